/*
 * Splits keyboard movement in two: gridMoveForKey() turns a key into a move or nothing, and
 * applyMove() carries a move out on the work area.
 */
#include "registers/GridMoves.h"

#include "engine/WorkArea.h"

namespace registers {

std::optional<GridMove> gridMoveForKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag is masked out, so arrows on the numeric pad count too, while Shift, Ctrl or
    // Alt gives no move.
    if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier)
        return std::nullopt;
    switch (key) {
    case Qt::Key_Up: return GridMove::Up;
    case Qt::Key_Down: return GridMove::Down;
    case Qt::Key_Home: return GridMove::Home;
    case Qt::Key_End: return GridMove::End;
    case Qt::Key_PageDown: return GridMove::PageDown;
    case Qt::Key_PageUp: return GridMove::PageUp;
    default: return std::nullopt;
    }
}

void applyMove(engine::WorkArea& area, GridMove move)
{
    switch (move) {
    case GridMove::Up: area.skip(-1); break;
    case GridMove::Down: area.skip(1); break;
    case GridMove::Home: area.goTop(); break;
    case GridMove::End: area.goBottom(); break;
    // A page is the constant kPageSize, whatever number of rows is in view.
    case GridMove::PageDown: area.skip(kPageSize); break;
    case GridMove::PageUp: area.skip(-kPageSize); break;
    }
}

bool seekLetter(engine::WorkArea& area, const QString& caption)
{
    return area.seek(caption.toStdString(), "jmeno");
}

} // namespace registers
