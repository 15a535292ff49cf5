/*
 * Shows a fixed-size picture and runs its own countdown: showing the window centres it and starts
 * the timer, and the first timeout marks it done and accepts the dialog. Until that mark is set,
 * key presses are swallowed and close requests refused, so neither ends it early.
 */
#include "frame/SplashWindow.h"

#include "frame/Pictures.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace frame {

SplashWindow::SplashWindow(int durationMs)
    : QDialog(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Splash"));
    setModal(true);
    setFixedSize(520, 260);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(durationMs);
    m_timer1->setTimerType(Qt::PreciseTimer);
    connect(m_timer1, &QTimer::timeout, this, [this] {
        m_timer1->stop();
        // Set before accept(), so that a close event raised while the dialog finishes is let
        // through by closeEvent().
        m_done = true;
        accept();
    });
}

int SplashWindow::durationMs() const
{
    return m_timer1->interval();
}

void SplashWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Showing the window again neither restarts a running countdown nor begins a second one after
    // the end.
    if (!m_timer1->isActive() && !m_done)
        m_timer1->start();
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, pictures::splash(size()));
}

void SplashWindow::keyPressEvent(QKeyEvent* event)
{
    // No key handling of its own: not even Esc closes it.
    event->accept();
}

void SplashWindow::closeEvent(QCloseEvent* event)
{
    if (m_done)
        event->accept();
    else
        event->ignore();
}

} // namespace frame
