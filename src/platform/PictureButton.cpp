/*
 * Paints a push button in layers: the style draws the bevel, then the picture, the wrapped caption
 * and the focus frame go on top. sizeHint() and captionRect() use the same padding and gap, so a
 * button at its hinted width gives the caption exactly m_captionWidth pixels.
 */
#include "platform/PictureButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace platform {

namespace {
constexpr int kPadding = 8;
constexpr int kGap = 8;
constexpr int kFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter;
} // namespace

PictureButton::PictureButton(const QIcon& icon, const QString& caption, QWidget* parent)
    : QPushButton(icon, caption, parent)
{
    setIconSize(QSize(32, 32));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void PictureButton::setCaptionWidth(int width)
{
    m_captionWidth = width;
    updateGeometry();
}

QSize PictureButton::sizeHint() const
{
    // The height of 1000 is only room to wrap in; the result is as high as the wrapped lines. With
    // a 32-pixel icon and a width of 180 the hint is 236 wide and at least 48 high.
    const QRect text = fontMetrics().boundingRect(QRect(0, 0, m_captionWidth, 1000), kFlags, this->text());
    const int height = std::max(iconSize().height(), text.height());
    return {kPadding + iconSize().width() + kGap + m_captionWidth + kPadding, height + 2 * kPadding};
}

QSize PictureButton::minimumSizeHint() const
{
    return sizeHint();
}

QRect PictureButton::captionRect() const
{
    const int left = kPadding + iconSize().width() + kGap;
    return QRect(left, kPadding, width() - left - kPadding, height() - 2 * kPadding);
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Picture and caption are painted separately below, so the option passes on only the button's
    // state.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QRect picture(kPadding, (height() - iconSize().height()) / 2, iconSize().width(), iconSize().height());
    icon().paint(&painter, picture, Qt::AlignCenter, mode);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(captionRect(), kFlags, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace platform
