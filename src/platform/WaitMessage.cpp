/*
 * Shows a frameless text window and holds the caller in a local event loop, while the program goes
 * on handling events. The loop ends through a single-shot timer or through the application-wide
 * filter, which notes a press in m_byInput so that exec() can tell the two apart.
 */
#include "platform/WaitMessage.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace platform {

WaitMessage::WaitMessage(const QString& text, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_text(text)
{
    setObjectName(QStringLiteral("WaitMessage"));
    setWindowTitle(text);
    setFocusPolicy(Qt::StrongFocus);
    QFont bigger = font();
    bigger.setPointSizeF(bigger.pointSizeF() * 1.2);
    setFont(bigger);
    // Measured after setFont(), so the window fits the enlarged text with 24 pixels to spare on
    // either side.
    const QFontMetrics metrics(font());
    setFixedSize(metrics.horizontalAdvance(m_text) + 48, metrics.height() + 28);
}

WaitMessage::Ended WaitMessage::exec(int durationMs)
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QEventLoop loop;
    m_loop = &loop;
    m_byInput = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    qApp->installEventFilter(this);
    show();
    raise();
    activateWindow();
    // A negative duration counts as zero and ends the wait as soon as the loop runs.
    timer.start(std::max(0, durationMs));
    loop.exec();
    qApp->removeEventFilter(this);
    // The loop is a local of this call, so the pointer must not outlive it.
    m_loop = nullptr;
    hide();
    return m_byInput ? Ended::Input : Ended::TimeUp;
}

bool WaitMessage::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (m_loop) {
            m_byInput = true;
            m_loop->quit();
        }
        return true;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
        // A release is swallowed but does not end the wait, as its press may have come before the
        // message.
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void WaitMessage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.drawRect(frame);
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

} // namespace platform
