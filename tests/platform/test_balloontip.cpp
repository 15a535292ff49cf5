// The balloon-tip control: its delays, its switch, its place, and the hover helper.
#include "platform/BalloonTip.h"
#include "platform/TipOnHover.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

using platform::BalloonTip;

namespace {
// Delivers a bare event straight to the control, without moving the real pointer. sendEvent
// returns after the event is handled and does not take ownership, so the event can live on the
// stack.
void send(QWidget* control, QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(control, &event);
}

// Finds the balloon by its object name among the top-level widgets. Null means there is none,
// which cleanup() relies on.
QWidget* balloonWidget()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("BalloonTip"))
            return widget;
    return nullptr;
}
} // namespace

class TestBalloonTip : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsAfterTheDelayAndHidesByItself();
    void hideOnRequestAndBeforeItShows();
    void titleAndIcon();
    void switchOffHidesAndStopsTips();
    void newRequestReplacesTheTip();
    void positions_data();
    void positions();
    void hoverShowsAndLeaveHides();
    void realDelays();

private:
    // Made afresh by init() for each test. The button is a child of the window, so cleanup()
    // deletes just the window.
    QWidget* m_window = nullptr;
    QPushButton* m_button = nullptr;
    BalloonTip* m_tip = nullptr;
};

void TestBalloonTip::init()
{
    // The delays are static and outlast a single BalloonTip, so they are set again before each
    // test: 40 ms until a tip shows, 300 ms until it hides. Without this the long delays of
    // realDelays() could carry over to another test.
    BalloonTip::setDelaysForTests(40, 300);
    m_window = new QWidget;
    m_window->resize(300, 200);
    auto* layout = new QVBoxLayout(m_window);
    m_button = new QPushButton("Button", m_window);
    layout->addWidget(m_button);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_tip = new BalloonTip(m_window);
}

void TestBalloonTip::cleanup()
{
    delete m_window;
    m_window = nullptr;
    QVERIFY(!balloonWidget());   // the balloon goes with its window
}

void TestBalloonTip::showsAfterTheDelayAndHidesByItself()
{
    QSignalSpy shown(m_tip, &BalloonTip::shown);
    QSignalSpy hidden(m_tip, &BalloonTip::hidden);
    QElapsedTimer clock;
    // Started before the request, so the time measured includes the whole delay. Just the lower
    // bounds are checked, since a busy machine may show or hide the tip later.
    clock.start();
    m_tip->showTip(m_button, "Text of the tip");
    // No event loop has run since the request, so a tip that waits for its delay cannot be up yet.
    QVERIFY(!m_tip->isShowing());
    QTRY_VERIFY(m_tip->isShowing());
    QVERIFY(clock.elapsed() >= 40);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(m_tip->text(), QString("Text of the tip"));
    QCOMPARE(m_tip->title(), QString());
    QWidget* balloon = balloonWidget();
    QVERIFY(balloon && balloon->isVisible());
    // The tip must not take the keyboard focus or activate itself, or it would interrupt work in
    // the window.
    QVERIFY(!balloon->hasFocus());
    QVERIFY(balloon->testAttribute(Qt::WA_ShowWithoutActivating));
    QTRY_VERIFY(!m_tip->isShowing());
    // Both delays in a row: 40 ms of waiting and 300 ms of showing, so at least 340 ms since the
    // request.
    QVERIFY(clock.elapsed() >= 40 + 300);
    QCOMPARE(hidden.count(), 1);
}

void TestBalloonTip::hideOnRequestAndBeforeItShows()
{
    m_tip->showTip(m_button, "Early");
    m_tip->hideTip();
    // Well past the 40 ms delay, so a request that was still pending would have shown its tip by
    // now.
    QTest::qWait(100);
    QVERIFY(!m_tip->isShowing());

    m_tip->showTip(m_button, "Shown");
    QTRY_VERIFY(m_tip->isShowing());
    m_tip->hideTip();
    // Checked without a wait: hideTip() has to take effect before it returns.
    QVERIFY(!m_tip->isShowing());
}

void TestBalloonTip::titleAndIcon()
{
    m_tip->showTip(m_button, "Text", "Title", BalloonTip::InformationIcon, BalloonTip::AtPointer);
    QTRY_VERIFY(m_tip->isShowing());
    QCOMPARE(m_tip->title(), QString("Title"));
    QCOMPARE(m_tip->positionCode(), 6);
    // The title line makes the balloon taller than the text alone.
    const int withTitle = balloonWidget()->height();
    // If the titled tip were still up after this call, the wait below would end at once and the
    // height read would be that of the old balloon.
    m_tip->showTip(m_button, "Text");
    QTRY_VERIFY(m_tip->isShowing());
    QVERIFY(balloonWidget()->height() < withTitle);
}

void TestBalloonTip::switchOffHidesAndStopsTips()
{
    QVERIFY(m_tip->isEnabled());
    m_tip->showTip(m_button, "Tip");
    QTRY_VERIFY(m_tip->isShowing());
    m_tip->setEnabled(false);
    QVERIFY(!m_tip->isEnabled());
    QVERIFY(!m_tip->isShowing());
    m_tip->showTip(m_button, "Tip");
    // Three times the show delay, long enough for a tip to appear if the switch were ignored.
    QTest::qWait(120);
    QVERIFY(!m_tip->isShowing());

    // Switched off while a tip waits for its delay: it never comes.
    m_tip->setEnabled(true);
    m_tip->showTip(m_button, "Tip");
    // Comes before the event loop has run again, so the request is still waiting at this point.
    m_tip->setEnabled(false);
    QTest::qWait(120);
    QVERIFY(!m_tip->isShowing());

    m_tip->setEnabled(true);
    m_tip->showTip(m_button, "Again");
    QTRY_VERIFY(m_tip->isShowing());
}

void TestBalloonTip::newRequestReplacesTheTip()
{
    m_tip->showTip(m_button, "First");
    QTRY_VERIFY(m_tip->isShowing());
    // The second request names another control as well, so both the text and the target change
    // while the first tip is up.
    m_tip->showTip(m_window, "Second");
    QTRY_VERIFY(m_tip->isShowing());
    QCOMPARE(m_tip->text(), QString("Second"));
}

void TestBalloonTip::positions_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("onWindow");
    QTest::addColumn<bool>("atBottom");
    QTest::addColumn<bool>("atPointer");
    QTest::newRow("4 on a control") << 4 << false << false << false;
    QTest::newRow("4 on a control at the bottom of the screen") << 4 << false << true << false;
    // Position 4 depends on the control: on a button the tip is anchored at its edge, but on the
    // window itself it goes to the pointer, as with 6.
    QTest::newRow("4 on the window itself") << 4 << true << false << true;
    QTest::newRow("6 on a control") << 6 << false << false << true;
    QTest::newRow("6 at the bottom of the screen") << 6 << false << true << true;
}

void TestBalloonTip::positions()
{
    QFETCH(int, position);
    QFETCH(bool, onWindow);
    QFETCH(bool, atBottom);
    QFETCH(bool, atPointer);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (atBottom) {
        // The button's lower edge a few pixels above the screen's: no room for a tip below it.
        const int dy = screen.bottom() - 2 - m_button->mapToGlobal(QPoint(0, m_button->height() - 1)).y();
        // bottom() is the last row inside the screen. With 1079 there and the button's last row at
        // 400, dy is 1079 - 2 - 400 = 677, which puts that row at 1077.
        m_window->move(m_window->pos() + QPoint(0, dy));
        // A move may take effect late, so the test waits for it. The button's rectangle is read
        // afterwards, or it would describe the old place.
        QTRY_COMPARE(m_button->mapToGlobal(QPoint(0, m_button->height() - 1)).y(), screen.bottom() - 2);
    }
    const QRect button(m_button->mapToGlobal(QPoint(0, 0)), m_button->size());
    // For the bottom rows the pointer has to be low on the screen too, or a tip at the pointer
    // would find room below it.
    QCursor::setPos(atBottom ? button.center() : m_window->mapToGlobal(QPoint(5, 5)));
    QWidget* control = onWindow ? m_window : static_cast<QWidget*>(m_button);
    m_tip->showTip(control, "Tip", {}, BalloonTip::NoIcon, position);
    QTRY_VERIFY(m_tip->isShowing());
    QCOMPARE(m_tip->positionCode(), position);
    const QRect balloon = balloonWidget()->geometry();
    QVERIFY(screen.contains(balloon));
    // The tail points at the anchor from the balloon's top edge, or from its bottom edge when the
    // balloon stands above; anchored on a control it never covers the control.
    if (atPointer) {
        QCOMPARE(m_tip->anchor(), QCursor::pos());
    } else {
        // The row at height() is the first one under the button, and row 0 is its top row. For a
        // button from y = 100 with height 30 the anchors are at y = 130 and y = 100.
        const QPoint below = m_button->mapToGlobal(QPoint(m_button->width() / 2, m_button->height()));
        const QPoint above = m_button->mapToGlobal(QPoint(m_button->width() / 2, 0));
        QCOMPARE(m_tip->anchor(), atBottom ? above : below);
        QVERIFY(!balloon.intersects(button));
    }
    const QPoint anchor = m_tip->anchor();
    // A balloon above ends on the row just before the anchor: for an anchor at y = 100 its last
    // row is 99. One below starts on the anchor's own row. Either way it touches the button
    // without covering it.
    if (atBottom)
        QCOMPARE(balloon.bottom() + 1, anchor.y());
    else
        QCOMPARE(balloon.top(), anchor.y());
    // Sideways just this much is asked, that the anchor lies within the balloon's width; it need
    // not be in the middle.
    QVERIFY(balloon.left() <= anchor.x() && anchor.x() <= balloon.right());
}

void TestBalloonTip::hoverShowsAndLeaveHides()
{
    platform::TipOnHover::install(m_tip, m_button, "Hover text");
    send(m_button, QEvent::Enter);
    QTRY_VERIFY(m_tip->isShowing());
    QCOMPARE(m_tip->text(), QString("Hover text"));
    QCOMPARE(m_tip->title(), QString());
    QCOMPARE(m_tip->positionCode(), 4);
    send(m_button, QEvent::Leave);
    // The Leave was handled inside send(), so the tip has to be gone already, with no wait.
    QVERIFY(!m_tip->isShowing());

    // Leaving before the delay is over leaves no tip behind.
    send(m_button, QEvent::Enter);
    send(m_button, QEvent::Leave);
    QTest::qWait(120);
    QVERIFY(!m_tip->isShowing());
}

void TestBalloonTip::realDelays()
{
    // Longer delays, far enough apart to test both sides: at 120 ms the tip must still be waiting,
    // and a second after it appeared it must still be up.
    BalloonTip::setDelaysForTests(200, 5000);
    QCOMPARE(BalloonTip::showDelayMs(), 200);
    QCOMPARE(BalloonTip::hideDelayMs(), 5000);
    QElapsedTimer clock;
    clock.start();
    m_tip->showTip(m_button, "Tip");
    QTest::qWait(120);
    QVERIFY(!m_tip->isShowing());
    // The limit of 2000 ms leaves a slow machine ample time beyond the 200 ms delay; the check
    // after it makes sure the tip did not come early.
    QTRY_VERIFY_WITH_TIMEOUT(m_tip->isShowing(), 2000);
    QVERIFY(clock.elapsed() >= 200);
    QTest::qWait(1000);
    QVERIFY(m_tip->isShowing());   // still there well before its five seconds
}

QTEST_MAIN(TestBalloonTip)
#include "test_balloontip.moc"
