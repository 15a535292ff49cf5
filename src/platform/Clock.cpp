/*
 * Shows a time label above a date label; a one-second timer drives tick(), which reads the time
 * through a replaceable function. The date label changes only through setDateLine(), so midnight
 * alone does not move it on.
 */
#include "platform/Clock.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace platform {

Clock::Clock(QWidget* parent)
    : QWidget(parent)
    , m_time(new QLabel(this))
    , m_date(new QLabel(this))
    , m_timer(new QTimer(this))
    , m_now([] { return QTime::currentTime(); })
{
    m_time->setObjectName(QStringLiteral("time"));
    m_date->setObjectName(QStringLiteral("date"));
    QFont bold = m_time->font();
    bold.setBold(true);
    m_time->setFont(bold);
    for (QLabel* label : {m_time, m_date}) {
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::NoFrame);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(0);
    layout->addWidget(m_time);
    layout->addWidget(m_date);

    connect(m_timer, &QTimer::timeout, this, &Clock::tick);
    m_timer->start(1000);
    // The first timeout comes a second after the start, so this call fills the label at once.
    tick();
}

void Clock::setDateLine(const QString& line)
{
    m_date->setText(line);
}

QString Clock::dateLine() const
{
    return m_date->text();
}

QString Clock::timeText() const
{
    return m_time->text();
}

void Clock::setTimeSource(std::function<QTime()> source)
{
    // The source must be callable: tick() invokes it unchecked, here and at every timeout.
    m_now = std::move(source);
    tick();
}

void Clock::tick()
{
    m_time->setText(m_now().toString(QStringLiteral("HH:mm:ss")));
}

} // namespace platform
