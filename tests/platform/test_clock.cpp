// The clock control: the time in hours, minutes and seconds, going on by itself, and its date line.
#include "platform/Clock.h"

#include <QLabel>
#include <QtTest>

class TestClock : public QObject {
    Q_OBJECT
private slots:
    void showsTheTime_data();
    void showsTheTime();
    void goesOnEverySecond();
    void dateLineStaysAsSet();
};

void TestClock::showsTheTime_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");
    // Each part below ten needs its leading zero.
    QTest::newRow("morning") << QTime(7, 5, 9) << "07:05:09";
    QTest::newRow("afternoon in 24 hours") << QTime(16, 30, 0) << "16:30:00";
    QTest::newRow("midnight") << QTime(0, 0, 0) << "00:00:00";
}

void TestClock::showsTheTime()
{
    QFETCH(QTime, time);
    QFETCH(QString, text);
    platform::Clock clock;
    clock.setTimeSource([time] { return time; });
    // Checked right after the source is set, so the clock must read the new source at once and not
    // at its next tick.
    QCOMPARE(clock.timeText(), text);
    QCOMPARE(clock.findChild<QLabel*>("time")->text(), text);
}

void TestClock::goesOnEverySecond()
{
    platform::Clock clock;
    QTime now(10, 0, 0);
    // Captured by reference, so the change to now below reaches the clock without setting the
    // source again.
    clock.setTimeSource([&now] { return now; });
    QCOMPARE(clock.timeText(), QString("10:00:00"));
    now = QTime(10, 0, 1);
    // Nothing calls tick() here; the clock's own timer must pick up the new time. The limit of
    // 2500 ms leaves room for two ticks a second apart.
    QTRY_COMPARE_WITH_TIMEOUT(clock.timeText(), QString("10:00:01"), 2500);
}

void TestClock::dateLineStaysAsSet()
{
    platform::Clock clock;
    QCOMPARE(clock.dateLine(), QString());
    clock.setDateLine("pondělí - prosinec 21, 2026");
    // Called by hand to save a wait; a tick must renew the time without touching the date line.
    clock.tick();
    QCOMPARE(clock.dateLine(), QString("pondělí - prosinec 21, 2026"));
    QCOMPARE(clock.findChild<QLabel*>("date")->text(), clock.dateLine());
}

QTEST_MAIN(TestClock)
#include "test_clock.moc"
