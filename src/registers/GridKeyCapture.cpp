#include "registers/GridKeyCapture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace registers {

GridKeyCapture::GridKeyCapture(QWidget& grid, std::function<void(const QKeyEvent&)> onKey)
    : QObject(&grid), m_grid(grid), m_onKey(std::move(onKey))
{
    m_grid.installEventFilter(this);
    if (m_grid.hasFocus())
        watchApplication(true);
}

GridKeyCapture::~GridKeyCapture()
{
    watchApplication(false);
}

void GridKeyCapture::watchApplication(bool watch)
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeEventFilter(this);
        // The latest filter of the application sees an event first: the window area's own
        // filter for Ctrl+Tab came before this one.
        if (watch)
            app->installEventFilter(this);
    }
}

bool GridKeyCapture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_grid)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        watchApplication(true);
        break;
    case QEvent::FocusOut:
        watchApplication(false);
        break;
    case QEvent::ShortcutOverride: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
        event->accept();
        m_onKey(*static_cast<QKeyEvent*>(event));
        return true;
    case QEvent::KeyRelease:
        event->accept();
        return true;
    default:
        break;
    }
    return false;
}

} // namespace registers
