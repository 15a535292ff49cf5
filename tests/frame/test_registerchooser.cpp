// The register chooser: its buttons and captions, its answers, and its Tab order.
#include "frame/RegisterChooser.h"
#include "platform/PictureButton.h"

#include <QPushButton>
#include <QtTest>

using frame::RegisterChooser;

// The chooser takes a reference to an int and writes its answer there. In these tests the int is
// declared before the chooser, so it outlives the object that writes to it.
class TestRegisterChooser : public QObject {
    Q_OBJECT
private slots:
    void window();
    void buttonsAndCaptions();
    void captionsWrapWithinTheButtons();
    void buttonsAnswerTheirCode_data();
    void buttonsAnswerTheirCode();
    void backAndCloseBoxAnswerNone_data();
    void backAndCloseBoxAnswerNone();
    void activationResetsTheAnswer();
    void tabStopsOnBackOnly();

private:
    // The search goes through all levels below the chooser and yields null when the group is
    // missing. Only buttonsAndCaptions checks for that; the other tests use the result directly.
    QWidget* group(RegisterChooser& chooser) { return chooser.findChild<QWidget*>("Commandgroup1"); }
    // The name "Command1" is used twice: for the first button inside the group and for the back
    // button on the chooser itself. Looking at direct children only is what tells them apart; a
    // recursive search could return the register button.
    QPushButton* back(RegisterChooser& chooser)
    {
        return chooser.findChild<QPushButton*>("Command1", Qt::FindDirectChildrenOnly);
    }
};

void TestRegisterChooser::window()
{
    // The parent is sized and shown first, so that it has a settled geometry to centre the chooser
    // over.
    QWidget parent;
    parent.resize(790, 560);
    parent.show();
    int answer = 5;
    RegisterChooser chooser(answer, &parent);
    QCOMPARE(chooser.objectName(), QString("Form1"));
    QCOMPARE(chooser.windowTitle(), QString("Výběr svazků"));
    QVERIFY(chooser.isModal());
    QCOMPARE(chooser.parentWidget(), &parent);
    const Qt::WindowFlags flags = chooser.windowFlags();
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    chooser.open();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    // Centred over the main window, as far as the screen lets it.
    QVERIFY(qAbs(chooser.geometry().center().y() - parent.geometry().center().y()) <= 2);
    // The horizontal check is dropped when the main window is wider than the screen: its centre
    // may then lie where a chooser kept on the screen cannot be centred. The containment check at
    // the end is made in either case.
    const QRect screen = chooser.screen()->availableGeometry();
    if (parent.frameGeometry().width() <= screen.width())
        QVERIFY(qAbs(chooser.geometry().center().x() - parent.geometry().center().x()) <= 2);
    QVERIFY(screen.contains(chooser.frameGeometry()));
}

void TestRegisterChooser::buttonsAndCaptions()
{
    int answer = 0;
    RegisterChooser chooser(answer);
    QWidget* commands = group(chooser);
    QVERIFY(commands);
    // The position in the list carries the meaning: entry code - 1 belongs to button "Command" +
    // code, so entry 0 is Command1. The comparison is exact, so the double spaces in the sixth and
    // eighth captions and the leading space in the ninth are part of the expected text.
    const QStringList expected = {
        "Seznam osob v registračních protokolech StB",
        "Seznam osob v archivních protokolech StB",
        "Seznam objektových svazků v regist. protokolech StB",
        "Seznam objektových svazků v archivních protokolech StB",
        "Seznam osob vedených na I.Správě SNB",
        "Seznam objektových svazků  v registr. protokolech I.Správy SNB",
        "Dodatky k seznamu osob",
        "Seznam  osob a objektových svazků VKR (Vojenská Kontra Rozvětka)",
        " Seznam zpřístupněných personálních spisů příslušníků StB",
    };
    QCOMPARE(RegisterChooser::captions(), expected);
    for (int code = 1; code <= 9; ++code) {
        auto* button = commands->findChild<platform::PictureButton*>(QString("Command%1").arg(code));
        QVERIFY2(button, qPrintable(QString::number(code)));
        QCOMPARE(button->text(), expected[code - 1]);
        QVERIFY(!button->icon().isNull());
    }
    // The loop finds the nine buttons by name; this count makes sure that the group holds no
    // further one.
    QCOMPARE(commands->findChildren<QPushButton*>().size(), 9);
    QVERIFY(back(chooser));
    QCOMPARE(back(chooser)->text(), QString("Zpět"));
    // The back button must stay outside the group, as the lookup in back() and the count of nine
    // both depend on it.
    QVERIFY(!commands->isAncestorOf(back(chooser)));
}

void TestRegisterChooser::captionsWrapWithinTheButtons()
{
    int answer = 0;
    RegisterChooser chooser(answer);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    const int oneLine = chooser.fontMetrics().height();
    for (int code = 1; code <= 9; ++code) {
        auto* button = group(chooser)->findChild<platform::PictureButton*>(QString("Command%1").arg(code));
        const QSize hint = button->sizeHint();
        QVERIFY(button->width() >= hint.width() && button->height() >= hint.height());
        // The whole caption fits in the room the button gives it.
        const QRect room(0, 0, button->width() - 8 - button->iconSize().width() - 8 - 8, 1000);
        const QRect needed = button->fontMetrics().boundingRect(room, Qt::TextWordWrap, button->text());
        QVERIFY2(needed.width() <= room.width() && needed.height() <= button->height() - 16,
                 qPrintable(button->text()));
    }
    // All nine stand the same height, however many lines their captions take.
    const int height = group(chooser)->findChild<QPushButton*>("Command1")->height();
    for (QPushButton* button : group(chooser)->findChildren<QPushButton*>())
        QCOMPARE(button->height(), height);
    // The long captions wrap onto more than one line.
    auto* longest = group(chooser)->findChild<platform::PictureButton*>("Command8");
    // With an icon 32 wide, 56 is the same deduction as above: 8 + 32 + 8 + 8. The text wrapped to
    // that width must come out taller than one line of the chooser's font.
    const QRect room(0, 0, longest->width() - 56, 1000);
    QVERIFY(longest->fontMetrics().boundingRect(room, Qt::TextWordWrap, longest->text()).height() > oneLine);
}

void TestRegisterChooser::buttonsAnswerTheirCode_data()
{
    QTest::addColumn<int>("code");
    for (int code = 1; code <= 9; ++code)
        QTest::addRow("Command%d", code) << code;
}

void TestRegisterChooser::buttonsAnswerTheirCode()
{
    QFETCH(int, code);
    // -1 is neither a button code nor the empty answer, so the 0 checked after opening must have
    // been written by the chooser.
    int answer = -1;
    RegisterChooser chooser(answer);
    // open() returns at once, unlike exec(), so the test can go on to click in the modal window.
    chooser.open();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QCOMPARE(answer, 0);
    // The click is delivered before mouseClick returns, so the answer, the hidden window and the
    // result can be checked without waiting.
    QTest::mouseClick(group(chooser)->findChild<QPushButton*>(QString("Command%1").arg(code)), Qt::LeftButton);
    QCOMPARE(answer, code);
    QVERIFY(!chooser.isVisible());
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
}

void TestRegisterChooser::backAndCloseBoxAnswerNone_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Zpět") << false;
    QTest::newRow("close box") << true;
}

void TestRegisterChooser::backAndCloseBoxAnswerNone()
{
    QFETCH(bool, closeBox);
    // 7 is a valid button code, so a 0 at the end cannot be the value the test started with.
    int answer = 7;
    RegisterChooser chooser(answer);
    chooser.open();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    if (closeBox)
        chooser.close();
    else
        QTest::mouseClick(back(chooser), Qt::LeftButton);
    QCOMPARE(answer, 0);
    QVERIFY(!chooser.isVisible());
}

void TestRegisterChooser::activationResetsTheAnswer()
{
    int answer = 3;
    RegisterChooser chooser(answer);
    chooser.open();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    answer = 4;   // an answer left from elsewhere
    // The event is sent straight to the chooser, so the reset does not depend on the window system
    // really switching windows. sendEvent works synchronously and does not take ownership, which
    // is why an event on the stack will do.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&chooser, &activate);
    QCOMPARE(answer, 0);
    // The reset must not disable the chooser: a click after it still gives its own code.
    QTest::mouseClick(group(chooser)->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    QCOMPARE(answer, 2);
}

void TestRegisterChooser::tabStopsOnBackOnly()
{
    int answer = 0;
    RegisterChooser chooser(answer);
    chooser.show();
    // Key presses go to the focus widget, and there is one only while the window is active. Being
    // exposed is therefore not enough here, and the focus itself is awaited on the next line.
    QVERIFY(QTest::qWaitForWindowActive(&chooser));
    QTRY_COMPARE(QApplication::focusWidget(), back(chooser));
    // Nine register buttons and the back button make ten possible stops. Twelve presses go past a
    // full round, so a register button that accepted Tab would be met.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), back(chooser));
    }
}

QTEST_MAIN(TestRegisterChooser)
#include "test_registerchooser.moc"
