// Balloon tips under a real X server: a window over the whole 1920x1080 screen, the pointer
// moved onto a control, the tip shown after its delay. Where the tip has no room below the
// control it stands above it; it must never lie over the control, or the pointer would be in
// the balloon, the control would get a Leave and the tip would vanish at once.
#include "platform/BalloonTip.h"
#include "platform/TipOnHover.h"

#include <QCursor>
#include <QGridLayout>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtTest>

using platform::BalloonTip;

namespace {
QWidget* balloonWidget()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("BalloonTip"))
            return widget;
    return nullptr;
}

QRect globalRect(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}
} // namespace

class TestBalloonTipXcb : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tipStaysAndLeavesTheControlFree_data();
    void tipStaysAndLeavesTheControlFree();
    void pointerPassesThroughTheBalloon();

private:
    QPushButton* button(const QString& name) { return m_window->findChild<QPushButton*>(name); }
    QWidget* m_window = nullptr;
    BalloonTip* m_tip = nullptr;
};

void TestBalloonTipXcb::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080));
    BalloonTip::setDelaysForTests(200, 5000);
}

void TestBalloonTipXcb::init()
{
    // No window manager maximises it: the window takes the screen itself.
    m_window = new QWidget;
    m_window->setGeometry(QGuiApplication::primaryScreen()->geometry());
    auto* layout = new QGridLayout(m_window);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(1, 1);
    const QStringList names{"topLeft", "bottomLeft", "bottomRight", "middle"};
    const QPoint cells[] = {{0, 0}, {2, 0}, {2, 2}, {1, 1}};
    m_tip = new BalloonTip(m_window);
    for (int i = 0; i < names.size(); ++i) {
        auto* control = new QPushButton(names[i], m_window);
        control->setObjectName(names[i]);
        control->setMinimumSize(120, 28);
        layout->addWidget(control, cells[i].x(), cells[i].y());
        platform::TipOnHover::install(m_tip, control, "Přechod o stránku vpřed v tabulce (také klávesa PgDown).",
                                      "Ovládání Tabulky", BalloonTip::InformationIcon,
                                      names[i] == "middle" ? BalloonTip::AtPointer : BalloonTip::AnchoredOnControl);
    }
    button("middle")->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QCursor::setPos(m_window->geometry().topRight() + QPoint(-2, 2));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QTRY_COMPARE(m_window->geometry(), QGuiApplication::primaryScreen()->geometry());
}

void TestBalloonTipXcb::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestBalloonTipXcb::tipStaysAndLeavesTheControlFree_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("above");
    QTest::newRow("room below") << "topLeft" << false;
    QTest::newRow("at the bottom edge") << "bottomLeft" << true;
    QTest::newRow("in the bottom right corner") << "bottomRight" << true;
}

void TestBalloonTipXcb::tipStaysAndLeavesTheControlFree()
{
    QFETCH(QString, control);
    QFETCH(bool, above);
    QPushButton* target = button(control);
    QVERIFY(target);
    QSignalSpy shown(m_tip, &BalloonTip::shown);
    QSignalSpy hidden(m_tip, &BalloonTip::hidden);
    const QRect controlRect = globalRect(target);
    QCursor::setPos(controlRect.center());
    QTRY_VERIFY(target->underMouse());
    QTRY_VERIFY_WITH_TIMEOUT(m_tip->isShowing(), 2000);

    // Well past the delay the same tip still shows: no Leave took it away, none came again.
    QTest::qWait(600);
    QVERIFY(m_tip->isShowing());
    QCOMPARE(shown.count(), 1);
    QCOMPARE(hidden.count(), 0);
    QVERIFY(target->underMouse());

    QWidget* balloon = balloonWidget();
    QVERIFY(balloon && balloon->isVisible());
    const QRect balloonRect = balloon->frameGeometry();
    QVERIFY2(!balloonRect.intersects(controlRect),
             qPrintable(QString("balloon %1,%2 %3x%4 over the control %5,%6 %7x%8")
                            .arg(balloonRect.x()).arg(balloonRect.y()).arg(balloonRect.width()).arg(balloonRect.height())
                            .arg(controlRect.x()).arg(controlRect.y()).arg(controlRect.width()).arg(controlRect.height())));
    QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(balloonRect));
    if (above)
        QCOMPARE(balloonRect.bottom() + 1, controlRect.top());
    else
        QCOMPARE(balloonRect.top(), controlRect.bottom() + 1);
    QVERIFY(balloonRect.left() <= controlRect.center().x() && controlRect.center().x() <= balloonRect.right());

    // Leaving the control hides it.
    QCursor::setPos(m_window->geometry().topRight() + QPoint(-2, 2));
    QTRY_VERIFY(!m_tip->isShowing());
    QCOMPARE(hidden.count(), 1);
}

void TestBalloonTipXcb::pointerPassesThroughTheBalloon()
{
    // A tip at the pointer over a large control: the pointer moved onto the balloon is still
    // over the control, which gets no Leave.
    QPushButton* target = button("middle");
    QSignalSpy hidden(m_tip, &BalloonTip::hidden);
    QCursor::setPos(globalRect(target).center());
    QTRY_VERIFY(target->underMouse());
    QTRY_VERIFY_WITH_TIMEOUT(m_tip->isShowing(), 2000);
    QCOMPARE(m_tip->positionCode(), int(BalloonTip::AtPointer));
    QWidget* balloon = balloonWidget();
    QVERIFY(balloon->windowHandle()->flags() & Qt::WindowTransparentForInput);
    const QPoint onBalloon = balloon->frameGeometry().center();
    QVERIFY(globalRect(target).contains(onBalloon));
    QCursor::setPos(onBalloon);
    QTest::qWait(300);
    QVERIFY(target->underMouse());
    QVERIFY(m_tip->isShowing());
    QCOMPARE(hidden.count(), 0);
}

QTEST_MAIN(TestBalloonTipXcb)
#include "test_balloontip_xcb.moc"
