#include "registers/PlainPanel.h"

#include <QLineEdit>
#include <QPainter>

namespace registers {

namespace {
// The four sides of `rect` as filled one-pixel lines, the cheapest lines a raster painter draws.
void outline(QPainter& painter, const QRect& rect, const QColor& color)
{
    painter.fillRect(rect.left(), rect.top(), rect.width(), 1, color);
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, color);
    painter.fillRect(rect.left(), rect.top(), 1, rect.height(), color);
    painter.fillRect(rect.right(), rect.top(), 1, rect.height(), color);
}
} // namespace

PlainPanel::PlainPanel(QWidget* parent)
    : QFrame(parent)
{
    // The border takes the place of a frame: keep the frame's width for the contents margins.
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(1, 1, 1, 1);
}

void PlainPanel::addBox(QLineEdit* box)
{
    box->setFrame(false);
    box->setTextMargins(3, 2, 3, 2);
    m_boxes.push_back(box);
}

void PlainPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor line = palette().color(QPalette::Mid);
    outline(painter, rect(), line);
    for (const QLineEdit* box : m_boxes)
        outline(painter, box->geometry().adjusted(-1, -1, 1, 1), line);
}

} // namespace registers
