/*
 * An event filter on one control asks the balloon tip to show on Enter and to hide on Leave. The
 * text is read at each Enter, so setText() takes effect the next time the pointer comes in.
 */
#include "platform/TipOnHover.h"

#include "platform/BalloonTip.h"

#include <QEvent>
#include <QWidget>

namespace platform {

TipOnHover* TipOnHover::install(BalloonTip* tip, QWidget* control, const QString& text, const QString& title, int icon,
                                int position)
{
    return new TipOnHover(tip, control, text, title, icon, position);
}

TipOnHover::TipOnHover(BalloonTip* tip, QWidget* control, const QString& text, const QString& title, int icon,
                       int position)
    : QObject(control), m_tip(tip), m_control(control), m_text(text), m_title(title), m_icon(icon), m_position(position)
{
    control->installEventFilter(this);
}

bool TipOnHover::eventFilter(QObject* watched, QEvent* event)
{
    // The QPointer becomes null when the tip is destroyed, and hovering then does nothing.
    if (watched == m_control && m_tip) {
        if (event->type() == QEvent::Enter)
            m_tip->showTip(m_control, m_text, m_title, m_icon, m_position);
        else if (event->type() == QEvent::Leave)
            m_tip->hideTip();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
