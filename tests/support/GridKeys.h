/*
 * Pairs key presses with the plain key a grid should take them for, so that a single loop can try
 * wanted and unwanted keys alike. A caller sends key with modifiers, then compares the grid's
 * reaction with acts, where Other means that nothing may change. The table is built on the first
 * call and shared read-only afterwards, so its users see the same rows in the same order.
 */
#pragma once
// The keys the list windows' grids are tried with. A grid acts on a few plain keys (the keypad's
// arrows and page keys count as the plain ones); the same key with Shift, Ctrl, Alt or Meta is
// another key, and like every key a window does not list, it does nothing, Tab included.
#include <Qt>

#include <vector>

namespace testsupport {

// Other comes first and so has the value 0: an entry left without its last member would count as a
// key that does nothing.
enum class GridKey { Other, Up, Down, Home, End, PageUp, PageDown };

struct GridKeyPress {
    // Tells the rows apart in a test's output. It points to a string literal, so it stays valid
    // for the whole run.
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    GridKey acts;   // the plain key it is, or Other
};

// Inline, so that sources including this header share one function and with it one table.
inline const std::vector<GridKeyPress>& gridKeyPresses()
{
    using K = GridKey;
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Qt reports keypad keys with this modifier set. Comparing modifiers with NoModifier alone
    // would therefore reject "keypad Down", which has to act as Down.
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    // The keypad modifier excuses nothing else: shift | keypad with Down is Other, and so is the
    // keypad's 8 with NumLock, which arrives as the digit Key_8 and not as Key_Up. Shift+Tab is
    // listed as Key_Backtab, the key Qt delivers for it. A new row needs its acts value set by the
    // same rule.
    static const std::vector<GridKeyPress> presses = {
        {"Up", Qt::Key_Up, none, K::Up},
        {"Down", Qt::Key_Down, none, K::Down},
        {"Home", Qt::Key_Home, none, K::Home},
        {"End", Qt::Key_End, none, K::End},
        {"PgUp", Qt::Key_PageUp, none, K::PageUp},
        {"PgDn", Qt::Key_PageDown, none, K::PageDown},
        {"keypad Up", Qt::Key_Up, keypad, K::Up},
        {"keypad Down", Qt::Key_Down, keypad, K::Down},
        {"keypad Home", Qt::Key_Home, keypad, K::Home},
        {"keypad End", Qt::Key_End, keypad, K::End},
        {"keypad PgUp", Qt::Key_PageUp, keypad, K::PageUp},
        {"keypad PgDn", Qt::Key_PageDown, keypad, K::PageDown},
        {"Shift+Up", Qt::Key_Up, shift, K::Other},
        {"Shift+Down", Qt::Key_Down, shift, K::Other},
        {"Shift+Home", Qt::Key_Home, shift, K::Other},
        {"Shift+End", Qt::Key_End, shift, K::Other},
        {"Shift+PgUp", Qt::Key_PageUp, shift, K::Other},
        {"Shift+PgDn", Qt::Key_PageDown, shift, K::Other},
        {"Shift+keypad Down", Qt::Key_Down, shift | keypad, K::Other},
        {"Ctrl+Up", Qt::Key_Up, ctrl, K::Other},
        {"Ctrl+Down", Qt::Key_Down, ctrl, K::Other},
        {"Ctrl+Home", Qt::Key_Home, ctrl, K::Other},
        {"Ctrl+End", Qt::Key_End, ctrl, K::Other},
        {"Ctrl+PgUp", Qt::Key_PageUp, ctrl, K::Other},
        {"Ctrl+PgDn", Qt::Key_PageDown, ctrl, K::Other},
        {"Alt+Up", Qt::Key_Up, alt, K::Other},
        {"Alt+Down", Qt::Key_Down, alt, K::Other},
        {"Alt+Home", Qt::Key_Home, alt, K::Other},
        {"Alt+End", Qt::Key_End, alt, K::Other},
        {"Alt+letter", Qt::Key_X, alt, K::Other},
        {"Alt+digit", Qt::Key_7, alt, K::Other},
        {"Meta+Down", Qt::Key_Down, Qt::MetaModifier, K::Other},
        {"Ctrl+Shift+End", Qt::Key_End, ctrl | shift, K::Other},
        {"Tab", Qt::Key_Tab, none, K::Other},
        {"Shift+Tab", Qt::Key_Backtab, shift, K::Other},
        {"Ctrl+Tab", Qt::Key_Tab, ctrl, K::Other},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, ctrl | shift, K::Other},
        {"Alt+Tab", Qt::Key_Tab, alt, K::Other},
        {"Left", Qt::Key_Left, none, K::Other},
        {"Right", Qt::Key_Right, none, K::Other},
        {"Return", Qt::Key_Return, none, K::Other},
        {"keypad Enter", Qt::Key_Enter, keypad, K::Other},
        {"Escape", Qt::Key_Escape, none, K::Other},
        {"Space", Qt::Key_Space, none, K::Other},
        {"Backspace", Qt::Key_Backspace, none, K::Other},
        {"Delete", Qt::Key_Delete, none, K::Other},
        {"Insert", Qt::Key_Insert, none, K::Other},
        {"F2", Qt::Key_F2, none, K::Other},
        {"letter", Qt::Key_N, none, K::Other},
        {"capital letter", Qt::Key_N, shift, K::Other},
        {"digit", Qt::Key_5, none, K::Other},
        {"keypad 8 with NumLock", Qt::Key_8, keypad, K::Other},
        {"Ctrl+A", Qt::Key_A, ctrl, K::Other},
        {"Ctrl+C", Qt::Key_C, ctrl, K::Other},
        {"Ctrl+F4", Qt::Key_F4, ctrl, K::Other},
        {"Ctrl+F6", Qt::Key_F6, ctrl, K::Other},
        {"Ctrl+W", Qt::Key_W, ctrl, K::Other},
    };
    return presses;
}

} // namespace testsupport
