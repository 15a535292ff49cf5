#include "platform/BalloonTip.h"

#include "platform/BalloonTipWidget.h"

#include <QCursor>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {
// Shared by all instances. setDelaysForTests() changes what the next timer start uses, not a timer
// already running.
int g_showDelay = 200;
int g_hideDelay = 5000;
} // namespace

int BalloonTip::showDelayMs() { return g_showDelay; }
int BalloonTip::hideDelayMs() { return g_hideDelay; }

void BalloonTip::setDelaysForTests(int showMs, int hideMs)
{
    g_showDelay = showMs;
    g_hideDelay = hideMs;
}

BalloonTip::BalloonTip(QWidget* owner)
    : QObject(owner)
    , m_owner(owner)
    , m_showTimer(new QTimer(this))
    , m_hideTimer(new QTimer(this))
{
    m_showTimer->setSingleShot(true);
    m_hideTimer->setSingleShot(true);
    m_showTimer->setTimerType(Qt::PreciseTimer);
    m_hideTimer->setTimerType(Qt::PreciseTimer);
    connect(m_showTimer, &QTimer::timeout, this, &BalloonTip::display);
    connect(m_hideTimer, &QTimer::timeout, this, &BalloonTip::hideTip);
}

BalloonTip::~BalloonTip()
{
    // The widget is created without a parent, so no parent would free it. If no tip was ever
    // displayed the pointer is null and the delete does nothing.
    delete m_widget;
}

void BalloonTip::showTip(QWidget* control, const QString& text, const QString& title, int icon, int position)
{
    if (!m_enabled)
        return;
    // A new request replaces the tip that shows; it appears after the delay like any other.
    hideTip();
    // Held by a QPointer, so a control destroyed during the delay reads as null in display().
    m_control = control;
    m_text = text;
    m_title = title;
    m_icon = icon;
    m_position = position;
    m_showTimer->start(g_showDelay);
}

void BalloonTip::hideTip()
{
    m_showTimer->stop();
    m_hideTimer->stop();
    // hidden() is emitted only for a tip that was visible; a request still waiting is dropped
    // silently.
    if (m_widget && m_widget->isVisible()) {
        m_widget->hide();
        emit hidden();
    }
}

void BalloonTip::setEnabled(bool on)
{
    m_enabled = on;
    if (!on)
        hideTip();
}

bool BalloonTip::isShowing() const
{
    return m_widget && m_widget->isVisible();
}

void BalloonTip::display()
{
    if (!m_enabled)
        return;
    QWidget* control = m_control.data();
    // Anchored on the control: the middle of its lower edge, or of its upper edge when the tip
    // has no room below and stands above the control; the window itself, a vanished control and
    // position 6 take the mouse pointer.
    QPoint below = QCursor::pos();
    QPoint above = below;
    if (m_position == AnchoredOnControl && control && !control->isWindow()) {
        below = control->mapToGlobal(QPoint(control->width() / 2, control->height()));
        above = control->mapToGlobal(QPoint(control->width() / 2, 0));
    }
    if (!m_widget)
        m_widget = new BalloonTipWidget;
    if (m_owner)
        m_widget->setFont(m_owner->font());
    m_widget->setContent(m_text, m_title, m_icon == InformationIcon);
    m_widget->placeAt(below, above);
    m_anchor = m_widget->anchor();
    m_widget->show();
    m_widget->raise();
    m_hideTimer->start(g_hideDelay);
    emit shown();
}

} // namespace platform
