/*
 * Draws a balloon-shaped tool tip window, sized to its text and pointing at a place on the screen.
 * The owner sets the font and the content first, then calls placeAt, which measures both, picks
 * the side and stores the tail's place; showing comes last. The outline built from that stored
 * state serves as both window mask and painted shape, so the two agree. Measuring and painting
 * repeat the same title-row arithmetic and have to change together.
 */
#include "platform/BalloonTipWidget.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QWindow>

namespace platform {

namespace {
constexpr int kMargin = 8;
constexpr int kTail = 12;        // height of the tail
constexpr int kTailWidth = 14;
constexpr int kRadius = 7;
constexpr int kIconSize = 16;
constexpr int kMaxTextWidth = 340;

QFont titleFont(const QFont& base)
{
    QFont font(base);
    font.setBold(true);
    return font;
}
} // namespace

// Created without a parent, so no widget tree deletes it; BalloonTip does so in its destructor.
BalloonTipWidget::BalloonTipWidget()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                           | Qt::WindowTransparentForInput)
{
    setObjectName(QStringLiteral("BalloonTip"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // The pointer over the balloon is still over the control below it, which gets no Leave that
    // would hide the tip.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BalloonTipWidget::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    // The xcb platform lets the pointer through a window only when the flag comes to it after
    // the window has been mapped; given at creation it is lost.
    if (QWindow* window = windowHandle(); window && visible) {
        // Clearing the flag first makes the second call a real change; setting a flag that is
        // already set would do nothing.
        window->setFlag(Qt::WindowTransparentForInput, false);
        window->setFlag(Qt::WindowTransparentForInput, true);
    }
}

// Leaves the window's size alone: placeAt has to follow for new content to fit.
void BalloonTipWidget::setContent(const QString& text, const QString& title, bool informationIcon)
{
    m_text = text;
    m_title = title;
    m_icon = informationIcon;
    update();
}

QSize BalloonTipWidget::contentSize() const
{
    const QFontMetrics textMetrics(font());
    const QRect textRect = textMetrics.boundingRect(QRect(0, 0, kMaxTextWidth, 10000), Qt::TextWordWrap, m_text);
    int width = textRect.width();
    int height = textRect.height();
    if (!m_title.isEmpty() || m_icon) {
        const QFontMetrics titleMetrics(titleFont(font()));
        // The title stays on one line, so a long one can widen the balloon past kMaxTextWidth.
        // With the icon, a title 100 pixels wide needs 16 + 6 + 100 = 122.
        const int titleWidth = (m_icon ? kIconSize + 6 : 0) + titleMetrics.horizontalAdvance(m_title);
        width = std::max(width, titleWidth);
        height += std::max(kIconSize, titleMetrics.height()) + 4;
    }
    return {width, height};
}

QRect BalloonTipWidget::bodyRect() const
{
    const int top = m_tailAtTop ? kTail : 0;
    // The tail's rows are taken off on either side, so changing sides moves the body but keeps its
    // size.
    return QRect(0, top, width() - 1, height() - kTail - 1);
}

QPainterPath BalloonTipWidget::outline() const
{
    const QRect body = bodyRect();
    QPainterPath path;
    path.addRoundedRect(body, kRadius, kRadius);
    // The tail's base lies one pixel inside the body, so that uniting the two leaves a single
    // contour with no line between them.
    QPolygon tail;
    if (m_tailAtTop)
        tail << QPoint(m_tailX, 0) << QPoint(m_tailX - kTailWidth / 2, body.top() + 1)
             << QPoint(m_tailX + kTailWidth / 2, body.top() + 1);
    else
        tail << QPoint(m_tailX, height() - 1) << QPoint(m_tailX - kTailWidth / 2, body.bottom() - 1)
             << QPoint(m_tailX + kTailWidth / 2, body.bottom() - 1);
    QPainterPath tailPath;
    tailPath.addPolygon(tail);
    tailPath.closeSubpath();
    return path.united(tailPath);
}

void BalloonTipWidget::placeAt(const QPoint& below, const QPoint& above)
{
    const QSize content = contentSize();
    // The extra pixel leaves room for the outline's pen. Content of 200 x 40 gives a window of 217
    // x 69, a body of 216 x 56 and, inside the margins, 200 x 40 again.
    const QSize size(content.width() + 2 * kMargin + 1, content.height() + 2 * kMargin + kTail + 1);
    QScreen* screen = QGuiApplication::screenAt(below);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size * 4);

    // Below also wins when neither side has room. With the area's bottom at 1039, a height of 80,
    // below at 1000 and above at 980, the balloon goes above, from 900.
    m_tailAtTop = below.y() + size.height() <= area.bottom() || above.y() - size.height() < area.top();
    m_anchor = m_tailAtTop ? below : above;
    int left = m_anchor.x() - 24;
    // The inner max keeps the upper bound from dropping under the lower one when the balloon is
    // wider than the screen.
    left = std::clamp(left, area.left(), std::max(area.left(), area.right() - size.width()));
    // The tail follows the anchor when the screen edge shifts the balloon, but stays off the
    // rounded corners.
    m_tailX = std::clamp(m_anchor.x() - left, kRadius + kTailWidth / 2, size.width() - kRadius - kTailWidth / 2);
    // Above, the tail's tip is the balloon's last row, one row short of the anchor.
    const int top = m_tailAtTop ? m_anchor.y() : m_anchor.y() - size.height();
    setGeometry(QRect(QPoint(left, top), size));
    // Needs the new geometry, because the outline is computed from the widget's current size.
    setMask(QRegion(outline().toFillPolygon().toPolygon()));
    update();
}

void BalloonTipWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::ToolTipText), 1));
    painter.setBrush(palette().color(QPalette::ToolTipBase));
    painter.drawPath(outline());

    QRect inner = bodyRect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    painter.setPen(palette().color(QPalette::ToolTipText));
    if (!m_title.isEmpty() || m_icon) {
        const QFont bold = titleFont(font());
        const int lineHeight = std::max(kIconSize, QFontMetrics(bold).height());
        int x = inner.left();
        if (m_icon) {
            const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
            icon.paint(&painter, QRect(x, inner.top() + (lineHeight - kIconSize) / 2, kIconSize, kIconSize));
            x += kIconSize + 6;
        }
        painter.setFont(bold);
        painter.drawText(QRect(x, inner.top(), inner.right() - x, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, m_title);
        inner.setTop(inner.top() + lineHeight + 4);
    }
    painter.setFont(font());
    painter.drawText(inner, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_text);
}

} // namespace platform
