#pragma once
// Gives a list window's grid every key while it has the focus, before anything around it can
// act on the key: the focus chain (Tab, Shift+Tab), the window area's own keys (Ctrl+Tab moves
// to the next child window, Ctrl+F4 closes one), shortcuts. The grid's window decides what a
// key does; a key it does not handle does nothing. Only Alt with a letter or a digit, which may
// be a hot key of the menu, goes its usual way: to the menu, or else to the grid, which must
// then swallow it itself.
#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace registers {

class GridKeyCapture : public QObject {
public:
    GridKeyCapture(QWidget& grid, std::function<void(const QKeyEvent&)> onKey);
    ~GridKeyCapture() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchApplication(bool watch);

    QWidget& m_grid;
    std::function<void(const QKeyEvent&)> m_onKey;
};

} // namespace registers
