// The wait message: it stands for its time, or until a key press or a click.
#include "platform/WaitMessage.h"

#include <QElapsedTimer>
#include <QtTest>

using platform::WaitMessage;

class TestWaitMessage : public QObject {
    Q_OBJECT
private slots:
    void standsForItsTime();
    void inputEndsIt_data();
    void inputEndsIt();
};

void TestWaitMessage::standsForItsTime()
{
    WaitMessage wait(QStringLiteral("Načítá se..."));
    bool visibleMeanwhile = false;
    // exec() blocks until the message ends, so the look at it while it stands has to come from a
    // timer that fires inside exec().
    QTimer::singleShot(50, &wait, [&] { visibleMeanwhile = wait.isVisible(); });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(wait.exec(300), WaitMessage::Ended::TimeUp);
    // Timers may fire slightly early, so 5 ms of the 300 are forgiven.
    QVERIFY(clock.elapsed() >= 295);
    QVERIFY(visibleMeanwhile);
    QVERIFY(!wait.isVisible());
    QCOMPARE(wait.text(), QString("Načítá se..."));
    QVERIFY(wait.windowFlags() & Qt::FramelessWindowHint);
}

void TestWaitMessage::inputEndsIt_data()
{
    QTest::addColumn<bool>("key");
    QTest::addColumn<bool>("onOtherWidget");
    QTest::newRow("key") << true << false;
    QTest::newRow("click") << false << false;
    QTest::newRow("key to another window") << true << true;
    QTest::newRow("click in another window") << false << true;
}

void TestWaitMessage::inputEndsIt()
{
    QFETCH(bool, key);
    QFETCH(bool, onOtherWidget);
    // A second window of the program, to show that input ends the message even when it is sent to
    // another widget.
    QWidget other;
    other.show();
    WaitMessage wait(QStringLiteral("Načítá se..."));
    QWidget* target = onOtherWidget ? &other : static_cast<QWidget*>(&wait);
    // The input is also sent from a timer, 50 ms into the blocking exec().
    QTimer::singleShot(50, &wait, [&] {
        if (key)
            QTest::keyClick(target, Qt::Key_A);
        else
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
    });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(wait.exec(10000), WaitMessage::Ended::Input);
    // The message would stand for 10000 ms by itself, so an end before 5000 ms can only come from
    // the input.
    QVERIFY(clock.elapsed() < 5000);
    QVERIFY(!wait.isVisible());
}

QTEST_MAIN(TestWaitMessage)
#include "test_waitmessage.moc"
