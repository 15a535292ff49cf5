#pragma once
// The grid Grid1: a read-only view whose current row is the table's record pointer. It moves
// nothing itself: keys and clicks are handed to the window, which moves the pointer and shows it.
#include <QTableView>

class QKeyEvent;

namespace registers {

class RegisterGrid : public QTableView {
    Q_OBJECT
public:
    explicit RegisterGrid(QWidget* parent = nullptr);

    // Shows `row` as the current row (-1: no current row) and scrolls it into view.
    void showPointerRow(int row);
    int pointerRow() const { return m_pointerRow; }

signals:
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);   // every key that reaches the grid
    void rowClicked(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_pointerRow = -1;
};

} // namespace registers
