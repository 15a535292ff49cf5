#pragma once
// The moves of a register window's grid, keys and buttons on the shared record pointer.
#include <QString>
#include <Qt>

#include <optional>

namespace engine { class WorkArea; }

namespace registers {

enum class GridMove { Up, Down, Home, End, PageDown, PageUp };

constexpr int kPageSize = 24;

// The six keys the grid handles, as plain keys (the keypad's included); nullopt for any other.
std::optional<GridMove> gridMoveForKey(int key, Qt::KeyboardModifiers modifiers);

// While the pointer stands past the last record, Up, Down, PgUp and PgDn do nothing.
void applyMove(engine::WorkArea& area, GridMove move);

// The letter bar: seeks the caption on tag jmeno for this seek only. On no match the pointer is
// left past the last record.
bool seekLetter(engine::WorkArea& area, const QString& caption);

} // namespace registers
