/*
 * Draws a text centred in a frame into an image and paints the widget from that image. The image
 * is made anew on a resize, or on showing when none of the right size exists; an ordinary repaint
 * just copies it.
 */
#include "info/InformationCanvas.h"

#include <QPainter>
#include <QPaintEvent>

#include <cmath>

namespace info {

InformationCanvas::InformationCanvas(QString text, QWidget* parent)
    : QWidget(parent)
    , m_text(std::move(text))
{
    // Tells Qt not to erase the background first, so paintEvent() must cover the area itself, with
    // the picture or with a plain fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void InformationCanvas::render()
{
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels while drawing stays in logical ones: at ratio 2 a widget
    // of 400 by 300 gets an image of 800 by 600.
    QImage picture(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    // Points become pixels as they do on the screen the canvas stands on.
    picture.setDotsPerMeterX(static_cast<int>(std::lround(logicalDpiX() / 0.0254)));
    // An inch is 0.0254 m, so 96 dots per inch become 3780 per metre.
    picture.setDotsPerMeterY(static_cast<int>(std::lround(logicalDpiY() / 0.0254)));
    {
        // The inner block ends the painter before the image is moved; an image must not be moved
        // while it is being painted on.
        QPainter painter(&picture);
        draw(painter, size());
    }
    m_picture = std::move(picture);
    ++m_renderCount;
    update();
}

void InformationCanvas::draw(QPainter& painter, const QSize& size)
{
    painter.fillRect(QRect(QPoint(0, 0), size), palette().color(backgroundRole()));
    // With no room left inside the margins, just the background is drawn.
    if (size.width() <= 2 * margin || size.height() <= 2 * margin)
        return;

    const QFont font(QStringLiteral("Arial"), 10);
    const QRectF frame(margin, margin, size.width() - 2.0 * margin, size.height() - 2.0 * margin);
    painter.setFont(font);
    painter.setPen(QPen(QBrush(Qt::black, Qt::SolidPattern), 1));
    // Without Qt::TextDontClip a text taller than the frame is cut at the frame, so the margins
    // stay clear.
    painter.drawText(frame, Qt::AlignCenter | Qt::TextWordWrap, m_text);
}

void InformationCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (m_picture.isNull())
        painter.fillRect(event->rect(), palette().color(backgroundRole()));
    else
        painter.drawImage(QPoint(0, 0), m_picture);
}

void InformationCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // While the widget is hidden and has no picture yet, a resize draws nothing; showEvent() makes
    // the picture later.
    if (isVisible() || !m_picture.isNull())
        render();
}

void InformationCanvas::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The sizes are compared in device pixels, so a changed pixel ratio also leads to a new
    // picture.
    if (m_picture.isNull() || m_picture.size() != size() * devicePixelRatioF())
        render();
}

} // namespace info
