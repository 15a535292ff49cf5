#pragma once
// A container with a plain one-pixel border, and plain borders around the boxes it is given.
// The window repaints its panels on every move; the style's frames are drawn as paths and cost
// more than everything inside them.
#include <QFrame>

#include <vector>

class QLineEdit;

namespace registers {

class PlainPanel : public QFrame {
    Q_OBJECT
public:
    explicit PlainPanel(QWidget* parent = nullptr);
    // The box loses its own frame; the panel draws one around it.
    void addBox(QLineEdit* box);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<const QLineEdit*> m_boxes;
};

} // namespace registers
