// The main window over the whole screen of a real X server, where activation, keyboard focus and
// window placement are the window system's: the keys reach what the reader expects right after a
// window opens, after the legend or the unit code list has opened on top of a register window,
// and in a pad opened by its hot key; the tips of a register window's lowest controls stay.
#include "FrameFixture.h"

#include "app/AppModules.h"
#include "engine/WorkArea.h"
#include "frame/DataFolder.h"
#include "frame/MainContext.h"
#include "frame/MainMenu.h"
#include "frame/MainWindow.h"
#include "frame/Toolbar.h"
#include "platform/BalloonTip.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "registers/RegisterWindow.h"

#include <QAbstractButton>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// Searches all widgets, not just top-level ones, because a module's window may sit inside the main
// window; it is recognised by its dynamic property "module". A window that exists but is not
// visible yet gives null, so callers poll with QTRY_VERIFY before they use the result.
QWidget* openWindow(const QString& module)
{
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->property("module").toString() == module && widget->isVisible())
            return widget;
    return nullptr;
}

// Uses the same test as openWindow, which stops at its first match and so can't tell one window
// from two. The count is what shows that a second press or key opened no duplicate.
int openCount(const QString& module)
{
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->property("module").toString() == module && widget->isVisible())
            ++count;
    return count;
}

// A key as the keyboard gives it: to the window that has the input focus, which hands it to its
// focus widget.
void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Asking Qt for the focus window, rather than naming a target widget, makes the test fail when
    // the focus has gone elsewhere. The result is null while no window of this application has the
    // input focus.
    QWindow* window = QGuiApplication::focusWindow();
    QVERIFY(window);
    QTest::keyClick(window, key, modifiers);
}

// Builds the text for failure messages, so that a failed focus check names the widget that did
// have the focus. A QLineEdit named Text1 inside a window named Main reads "Text1 (QLineEdit) in
// Main"; a null pointer reads "nothing".
QString describe(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    QString text = widget->objectName() + QStringLiteral(" (") + widget->metaObject()->className() + QLatin1Char(')');
    // A top-level widget is its own window(), so the " in ..." part is left out for it.
    if (const QWidget* window = widget->window(); window != widget)
        text += QStringLiteral(" in ") + window->objectName();
    return text;
}

} // namespace

// QtTest calls init and cleanup around each data row as well as each test, so every row starts
// with a new data folder, workspace and main window, and no row depends on windows left by the one
// before.
class TestMainWindowXcb : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hotKeyOpensThePadOnItsFirstBar_data();
    void hotKeyOpensThePadOnItsFirstBar();
    void windowsOpenWithTheirControlFocused_data();
    void windowsOpenWithTheirControlFocused();
    void dialogsOpenWithTheirControlFocused_data();
    void dialogsOpenWithTheirControlFocused();
    void toolWindowsLeaveTheKeysWithTheGrid_data();
    void toolWindowsLeaveTheKeysWithTheGrid();
    void tipsOfTheLowestControlsStay_data();
    void tipsOfTheLowestControlsStay();

private:
    frame::MainContext& context() { return m_main->context(); }
    // Looks a menu bar up by its prompt, so the Czech texts used in the tests have to match the
    // menu exactly.
    QAction* bar(const QString& prompt) { return m_main->menu().action(prompt); }
    void waitForActive(QWidget* window);
    void openBy(const QString& how);

    // The order of these three matters: members are destroyed in reverse, so the main window goes
    // before the workspace it was given, and the workspace before the folder its tables were
    // opened from. cleanup() follows the same order.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<engine::Workspace> m_workspace;
    std::unique_ptr<frame::MainWindow> m_main;
};

void TestMainWindowXcb::initTestCase()
{
    // On another platform plugin the activation and focus checked here would not come from an X
    // server. A failure in initTestCase keeps QtTest from running the tests at all.
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    // Both hooks are set once for the whole run. The first answers true for whatever it is given,
    // the second drops the message, so a message raised during these tests does not show up as a
    // failure by itself.
    platform::setShellOpenHook([](const QString&) { return true; });
    platform::setMessageHook([](const platform::Message&) {});
    // tipsOfTheLowestControlsStay gives the tip 2000 ms to appear and looks again 400 ms later.
    // Its waits have to be kept in step with these delays.
    platform::BalloonTip::setDelaysForTests(200, 5000);
}

void TestMainWindowXcb::init()
{
    // The folder comes first because openDataFolder needs its path, and the workspace has to be
    // filled before the main window is built on it.
    m_dir = std::make_unique<QTemporaryDir>();
    m_workspace = std::make_unique<engine::Workspace>();
    std::string error;
    QVERIFY2(fixture::openDataFolder(m_dir->path(), *m_workspace, &error), error.c_str());

    m_main = std::make_unique<frame::MainWindow>(*m_workspace, frame::RuntimeSettings::forStartDirectory(m_dir->path()));
    // The modules have to be in the registry before a test opens one by name through the context.
    app::registerModules(m_main->context().registry());
    // With no window manager to maximise it, the window takes the screen itself.
    m_main->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    m_main->show();
    m_main->activateWindow();
    // Typed keys go to the focus window, so a test can't begin until the main window is active.
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    // The toolbar need not exist as soon as the window is shown, so it is polled for.
    // openBy("toolbar") relies on this wait: it uses oToolbar() without a null check.
    QTRY_VERIFY(m_main->oToolbar());
}

void TestMainWindowXcb::cleanup()
{
    // A failed check can leave a menu open. An open popup takes keys and mouse clicks for itself,
    // so it is closed before the main window goes.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    m_main.reset();
    m_workspace.reset();
    m_dir.reset();
}

// Tests pass the main window here even after opening a module's window, since it is the main
// window that has to be active for the control inside it to hold the keyboard focus.
void TestMainWindowXcb::waitForActive(QWidget* window)
{
    QVERIFY(window);
    QTRY_VERIFY(window->isActiveWindow());
    // The window system may still hand the focus on: give it the time a reader's next key takes.
    QTest::qWait(150);
}

// The key travels as an int column and is cast back to Qt::Key in the test. The texts in "pad" and
// "firstBar" are compared with the live menu.
void TestMainWindowXcb::hotKeyOpensThePadOnItsFirstBar_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("pad");
    QTest::addColumn<bool>("childOpen");
    QTest::addColumn<QString>("firstBar");
    QTest::addColumn<QString>("opens");   // the module that Enter then opens, or "popup": the bar's own pop-up
    QTest::newRow("Alt+N") << int(Qt::Key_N) << "Nápověda" << false << "Nápověda" << "hlp";
    QTest::newRow("Alt+I") << int(Qt::Key_I) << "Informace o seznamech" << false << "Informace o seznamech"
                           << "informace";
    // While a list window is open the browse bar is disabled: the first enabled bar is the
    // search pop-up, which Enter opens.
    QTest::newRow("Alt+M with a list window open") << int(Qt::Key_M) << "Mirtak" << true << "Hledat ..."
                                                   << "popup";
}

void TestMainWindowXcb::hotKeyOpensThePadOnItsFirstBar()
{
    QFETCH(int, key);
    QFETCH(QString, pad);
    QFETCH(bool, childOpen);
    QFETCH(QString, firstBar);
    QFETCH(QString, opens);
    // The list window must be open and visible before the hot key is typed, because it decides
    // which bar of the pad is the first enabled one.
    if (childOpen) {
        QWidget* list = context().openModule("dodatky");
        waitForActive(m_main.get());
        QTRY_VERIFY(list->isVisible());
    }
    QMenu* menu = m_main->menu().pad(pad);
    QVERIFY(menu);
    typeKey(Qt::Key(key), Qt::AltModifier);
    QTRY_VERIFY(menu->isVisible());
    // A menu can be open with no bar highlighted, and activeAction() is then null. The lines below
    // use it without a further check.
    QVERIFY(menu->activeAction());
    QCOMPARE(menu->activeAction()->text(), firstBar);

    if (opens == "popup") {
        // Standing on a bar with a pop-up of its own does not open that pop-up yet: Enter does.
        QMenu* popup = menu->activeAction()->menu();
        QVERIFY(popup);
        // A check that something does not happen needs time to pass first: 200 ms for the pop-up
        // to open by itself, if it were going to.
        QTest::qWait(200);
        QVERIFY(!popup->isVisible());
        // Qt hands keys to the open popup, so Enter reaches the highlighted bar although typeKey
        // sends it to the focus window.
        typeKey(Qt::Key_Return);
        QTRY_VERIFY(popup->isVisible());
        popup->close();
    } else {
        typeKey(Qt::Key_Return);
        // The menu closing and the module's window appearing are separate events, so each is
        // polled for.
        QTRY_VERIFY(!menu->isVisible());
        QTRY_COMPARE(openCount(opens), 1);
    }
}

// Turns the word in a data row into the steps that open a window. A word with no branch of its own
// is taken as a module name, as with "rposstb" and "zpmirtak", so a misspelt word ends up in
// openModule. The final wait for the opened window is left to the caller.
void TestMainWindowXcb::openBy(const QString& how)
{
    if (how == "menu") {
        bar("Ve všech seznamech")->trigger();
    } else if (how == "toolbar") {
        QToolButton* cmd4 = m_main->oToolbar()->findChild<QToolButton*>("cmd4");
        QVERIFY(cmd4);
        QTest::mouseClick(cmd4, Qt::LeftButton);
    } else if (how == "results") {
        bar("Poslední vyhledávání")->trigger();
        QTRY_VERIFY(openWindow("fullhledatres"));
        // The button is clicked only after the focus has settled, so that the result window's own
        // opening can't take the focus back from the window that the click opens.
        waitForActive(m_main.get());
        auto* back = openWindow("fullhledatres")->findChild<QAbstractButton*>("Command3");
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
    } else if (how == "menu after a list window") {
        context().openModule("vkr");
        QTRY_VERIFY(openWindow("vkr"));
        waitForActive(m_main.get());
        bar("Ve všech seznamech")->trigger();
    } else if (how == "last search") {
        bar("Poslední vyhledávání")->trigger();
    } else if (how == "hit" || how == "back to the hits") {
        // Both words share the way to the register window. "hit" stops once Command2 has been
        // clicked, and the row expects "dodatky"; "back to the hits" goes on to close "dodatky"
        // and expects "fullhledatres" again.
        bar("Poslední vyhledávání")->trigger();
        QTRY_VERIFY(openWindow("fullhledatres"));
        waitForActive(m_main.get());
        auto* goTo = openWindow("fullhledatres")->findChild<QAbstractButton*>("Command2");
        QVERIFY(goTo);
        QTest::mouseClick(goTo, Qt::LeftButton);
        if (how == "hit")
            return;
        QTRY_VERIFY(openWindow("dodatky"));
        waitForActive(m_main.get());
        // Restricted to direct children because a register window can hold further buttons named
        // Command1 inside its groups, as Commandgroup1 does in "ossnb". The close button is the
        // window's own.
        auto* close = openWindow("dodatky")->findChild<QAbstractButton*>("Command1", Qt::FindDirectChildrenOnly);
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
    } else {
        context().openModule(how);
    }
}

void TestMainWindowXcb::windowsOpenWithTheirControlFocused_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<bool>("typeLetter");   // a letter typed at once lands in the focused box

    QTest::newRow("search window from the menu") << "menu" << "fullhledat" << "Text1" << true;
    QTest::newRow("search window from the toolbar") << "toolbar" << "fullhledat" << "Text1" << true;
    QTest::newRow("search window from the result window") << "results" << "fullhledat" << "Text1" << true;
    QTest::newRow("search window in place of a list window") << "menu after a list window" << "fullhledat"
                                                             << "Text1" << true;
    // The grid rows have typeLetter false: the test casts the focused control to QLineEdit before
    // it reads the text, and a grid would fail there.
    QTest::newRow("result window") << "last search" << "fullhledatres" << "Grid1" << false;
    QTest::newRow("result window back from a hit") << "back to the hits" << "fullhledatres" << "Grid1" << false;
    QTest::newRow("register window") << "rposstb" << "rposstb" << "Grid1" << false;
    QTest::newRow("register window on a hit") << "hit" << "dodatky" << "Grid1" << false;
    QTest::newRow("personnel-file window") << "zpmirtak" << "zpmirtak" << "Grid1" << false;
}

void TestMainWindowXcb::windowsOpenWithTheirControlFocused()
{
    QFETCH(QString, how);
    QFETCH(QString, module);
    QFETCH(QString, focused);
    QFETCH(bool, typeLetter);
    openBy(how);
    QTRY_VERIFY(openWindow(module));
    QWidget* window = openWindow(module);
    waitForActive(m_main.get());
    QWidget* control = window->findChild<QWidget*>(focused);
    QVERIFY(control);
    // Written as a pointer comparison with describe() in the message, since a plain QCOMPARE of
    // two widgets would say less about where the focus went.
    QVERIFY2(QApplication::focusWidget() == control, qPrintable("the focus is with " + describe(QApplication::focusWidget())));
    if (typeLetter) {
        typeKey(Qt::Key_K);
        auto* edit = qobject_cast<QLineEdit*>(control);
        QVERIFY(edit);
        // Comparing the whole text shows more than that the key arrived: the box was empty before,
        // and the letter came once. Key_K without Shift gives a small "k".
        QCOMPARE(edit->text(), QString("k"));
    }
}

void TestMainWindowXcb::dialogsOpenWithTheirControlFocused_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("dialogClass");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("close");     // the button that closes the dialog
    // The class names carry their namespace because the poll compares them with
    // metaObject()->className(). In the chooser, the button that should have the focus is also the
    // one that closes it.
    QTest::newRow("register chooser") << "browse" << "frame::RegisterChooser" << "Command1" << "Command1";
    QTest::newRow("find dialog") << "find" << "registers::FindDialog" << "Text1" << "Command2";
}

void TestMainWindowXcb::dialogsOpenWithTheirControlFocused()
{
    QFETCH(QString, opener);
    QFETCH(QString, dialogClass);
    QFETCH(QString, focused);
    QFETCH(QString, close);
    QWidget* list = nullptr;
    if (opener == "find") {
        list = context().openModule("rposstb");
        waitForActive(m_main.get());
    }
    // A modal dialog may run its own event loop: the check runs from a timer.
    QString seen;
    bool closed = false;
    QTimer poll;
    poll.setInterval(50);
    int rounds = 0;
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget* dialog = nullptr;
        // The dialog is created inside the opener, which hands no pointer out, so it has to be
        // found by its class.
        for (QWidget* widget : QApplication::allWidgets())
            if (widget->isVisible() && dialogClass == QLatin1String(widget->metaObject()->className()))
                dialog = widget;
        // Not open or not active yet: leave the timer running and look again at the next tick.
        if (!dialog || !dialog->isActiveWindow())
            return;
        // Ticks 1 to 3 return and the fourth goes on, so the check comes about 150 ms after the
        // dialog was first seen active, the same time that waitForActive gives.
        if (++rounds < 4)   // the window system may still hand the focus on
            return;
        // Stopped before the button is clicked, so that events handled while the dialog closes
        // can't bring another tick into this code.
        poll.stop();
        // The description is stored first and replaced by "ok" on a match, so a failed comparison
        // at the end prints the widget that had the focus.
        seen = describe(QApplication::focusWidget());
        // A window's own controls before those of its groups: the chooser's "Zpět" is its Command1.
        QWidget* expected = dialog->findChild<QWidget*>(focused);
        if (expected && QApplication::focusWidget() == expected)
            seen = QStringLiteral("ok");
        // The dialog is closed whether or not its button is found. If it stayed open, a modal
        // opener would not return and the test would hang.
        if (auto* button = dialog->findChild<QAbstractButton*>(close))
            button->click();
        else
            dialog->close();
        closed = true;
    });
    // Started before the opener is called, because the opener may not return until the dialog has
    // closed.
    poll.start();
    if (opener == "browse") {
        context().browse();
    } else {
        auto* find = list->findChild<QAbstractButton*>("Command4");
        QVERIFY(find);
        find->click();
    }
    // Covers an opener that returns at once with the dialog still open; after a modal one, closed
    // is already true.
    QTRY_VERIFY(closed);
    QCOMPARE(seen, QString("ok"));
}

// "table" is the alias of the work area whose record number shows whether the grid moved; "button"
// opens the window of "toolModule" from the list window.
void TestMainWindowXcb::toolWindowsLeaveTheKeysWithTheGrid_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("toolModule");
    QTest::newRow("Vysvětlivky in rposstb") << "rposstb" << "stb_os_az_rp" << "Command2" << "zkratkymirtak";
    QTest::newRow("Vysvětlivky in ossnb") << "ossnb" << "i_spravasnb_os" << "Command2" << "zkratkymirtak";
    QTest::newRow("Číselník útvarů in ossnb") << "ossnb" << "i_spravasnb_os" << "Command3" << "cutv";
    QTest::newRow("Číselník útvarů in obsnb") << "obsnb" << "i_spravasnb_ob" << "Command3" << "cutv";
}

void TestMainWindowXcb::toolWindowsLeaveTheKeysWithTheGrid()
{
    QFETCH(QString, module);
    QFETCH(QString, table);
    QFETCH(QString, button);
    QFETCH(QString, toolModule);
    QWidget* list = context().openModule(module);
    QVERIFY(list);
    waitForActive(m_main.get());
    QWidget* grid = list->findChild<QWidget*>("Grid1");
    auto* first = list->findChild<QAbstractButton*>("Command1", Qt::FindChildrenRecursively);
    auto* press = list->findChild<QAbstractButton*>(button);
    QVERIFY(grid && first && press);
    engine::WorkArea* area = m_workspace->area(table.toStdString());
    QVERIFY(area);

    // The first round opens the tool window. The second presses the same button while it is still
    // open, when the count has to stay at 1 and the focus has to stay with the grid just the same.
    for (int round = 1; round <= 2; ++round) {
        // From the first record in the window's order, so that Down has a record to go to.
        typeKey(Qt::Key_Home);
        const std::uint32_t before = area->recno();
        QVERIFY(before != 0);
        QTest::mouseClick(press, Qt::LeftButton);
        QTRY_VERIFY(openWindow(toolModule));
        QWidget* tool = openWindow(toolModule);
        // Waits for exposure, not activation: the tool window is expected to appear without
        // becoming active.
        QVERIFY(QTest::qWaitForWindowExposed(tool));
        QTest::qWait(250);   // whatever activation the new window asks for has come by now
        QCOMPARE(openCount(toolModule), 1);
        QVERIFY(tool->isVisible());
        QVERIFY2(m_main->isActiveWindow(), qPrintable("round " + QString::number(round) + ": the active window is "
                                                      + describe(QApplication::activeWindow())));
        QVERIFY2(QApplication::focusWidget() == grid,
                 qPrintable("round " + QString::number(round) + ": the focus is with " + describe(QApplication::focusWidget())));
        // The window rules see it so too: the close-first step would close the list window.
        QCOMPARE(context().activeWindow(), list);
        // The full proof that the keys still work: Down goes through the focus window to the grid
        // and has to move the work area's record. keyClick delivers the key before it returns, so
        // the record number is read at once.
        typeKey(Qt::Key_Down);
        QVERIFY2(area->recno() != before, qPrintable("round " + QString::number(round) + ": Down moved nothing"));
    }
}

void TestMainWindowXcb::tipsOfTheLowestControlsStay_data()
{
    QTest::addColumn<QString>("path");   // the control's container, if any, and its name
    QTest::newRow("sort button 1") << "Commandgroup1/Command1";
    QTest::newRow("sort button 2") << "Commandgroup1/Command2";
    QTest::newRow("Zobrazit tipy") << "Check1";
    QTest::newRow("Vysvětlivky") << "Command2";
    QTest::newRow("Číselník útvarů") << "Command3";
    QTest::newRow("Hledat") << "Container8/Command4";
    QTest::newRow("notes") << "Container8/Command5";
    QTest::newRow("page forward") << "Container5/Command34";
}

void TestMainWindowXcb::tipsOfTheLowestControlsStay()
{
    QFETCH(QString, path);
    auto* list = qobject_cast<registers::RegisterWindow*>(context().openModule("ossnb"));
    QVERIFY(list);
    waitForActive(m_main.get());
    QWidget* control = nullptr;
    const QStringList parts = path.split('/');
    // A bare name is looked up among the window's own children only. "Command2" exists both there
    // and in Commandgroup1, and the path tells them apart: "Commandgroup1/Command2" is split into
    // the container and the button in it.
    if (parts.size() == 1) {
        control = list->findChild<QWidget*>(parts[0], Qt::FindDirectChildrenOnly);
    } else if (QWidget* container = list->findChild<QWidget*>(parts[0])) {
        control = container->findChild<QWidget*>(parts[1]);
    }
    // A missing container also ends here, since control is then still null.
    QVERIFY(control && control->isVisible());
    // In global coordinates, because the cursor position and the balloon's frame are global too.
    const QRect controlRect(control->mapToGlobal(QPoint(0, 0)), control->size());

    platform::BalloonTip* tip = list->balloonTip();
    // The spies have to exist before the cursor moves, or the first showing could go uncounted.
    QSignalSpy shown(tip, &platform::BalloonTip::shown);
    QSignalSpy hidden(tip, &platform::BalloonTip::hidden);
    QCursor::setPos(controlRect.center());
    QTRY_VERIFY(control->underMouse());
    QTRY_VERIFY_WITH_TIMEOUT(tip->isShowing(), 2000);
    // A tip that opened over its control would take the pointer from it and might hide and show
    // again in turn. After 400 ms, one shown and no hidden signal rule such flicker out.
    QTest::qWait(400);
    QVERIFY(tip->isShowing());
    QCOMPARE(shown.count(), 1);
    QCOMPARE(hidden.count(), 0);
    QWidget* balloon = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("BalloonTip") && widget->isVisible())
            balloon = widget;
    QVERIFY(balloon);
    QVERIFY(!balloon->frameGeometry().intersects(controlRect));
    // Takes the pointer to the top right corner, away from the low controls, so that the next
    // row's window does not open with the pointer resting on one of them.
    QCursor::setPos(m_main->geometry().topRight() + QPoint(-5, 5));
}

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestMainWindowXcb)
#include "test_mainwindow_xcb.moc"
