#pragma once
// A clock: the time (hh:mm:ss), updated every second, above a date line that its owner sets.
#include <QString>
#include <QTime>
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace platform {

class Clock : public QWidget {
    Q_OBJECT
public:
    explicit Clock(QWidget* parent = nullptr);

    void setDateLine(const QString& line);
    QString dateLine() const;
    QString timeText() const;

    // Tests: where the clock reads the time.
    void setTimeSource(std::function<QTime()> source);
    void tick();

private:
    QLabel* m_time;
    QLabel* m_date;
    QTimer* m_timer;
    std::function<QTime()> m_now;
};

} // namespace platform
