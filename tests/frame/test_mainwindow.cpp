// The main window with its menu and toolbar, and the window rules as the frame carries them out.
#include "FrameFixture.h"

#include "app/AppModules.h"
#include "engine/WorkArea.h"
#include "frame/DataFolder.h"
#include "frame/MainContext.h"
#include "frame/MainMenu.h"
#include "frame/MainWindow.h"
#include "frame/RegisterChooser.h"
#include "frame/Toolbar.h"
#include "platform/BalloonTip.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ModalChildWindow.h"
#include "platform/ShellOpen.h"
#include "support/GridKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Counts the clicks and keys that reach a widget.
class InputSpy : public QObject {
public:
    // The filter sits on this one widget. Input to a child widget is counted only if the child
    // leaves it unaccepted and Qt passes it up to the parent.
    explicit InputSpy(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    // Presses are counted and releases are not, so a plain click adds one and a key stroke adds
    // one.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            ++count;
            break;
        default:
            break;
        }
        // False lets the event go on to the widget, so watching does not change what the input
        // does.
        return false;
    }
};

// What a test saw of a dialog running inside the main window.
struct ChildDialog {
    // The defaults are the failing answers: if no dialog was found, found stays false and topLevel
    // stays true, and the checks in the tests fail instead of passing unnoticed.
    bool found = false;
    bool topLevel = true;
    bool inTheArea = false;
    bool centred = false;
    bool fixedSize = false;
    Qt::WindowFlags frameFlags;
    QString frameTitle;
};

// Must be called while the dialog is open, so the tests call it from a timer that fires inside the
// dialog's own event loop. A null dialog gives the defaults; a dialog without an MDI frame around
// it fills in only found and topLevel.
ChildDialog lookAt(QWidget* dialog, QMdiArea* area)
{
    ChildDialog seen;
    if (!dialog)
        return seen;
    seen.found = true;
    // A dialog that Qt itself treats as modal also counts as top level here, because the modal
    // child windows are meant to block input without Qt's window modality.
    seen.topLevel = dialog->isWindow() || QApplication::activeModalWidget() != nullptr;
    auto* frame = qobject_cast<QMdiSubWindow*>(dialog->parentWidget());
    if (!frame)
        return seen;
    // Three things must hold together: the frame belongs to this area, it has not become a window
    // of its own, and it is the area's active child.
    seen.inTheArea = frame->mdiArea() == area && !frame->isWindow() && area->activeSubWindow() == frame;
    const QPoint centre = area->viewport()->rect().center();
    // Two pixels are allowed for integer rounding. An area 801 wide has its centre at 400; a frame
    // 300 wide placed at (801 - 300) / 2 = 250 runs to 549 and has its centre at 399.
    seen.centred = qAbs(frame->geometry().center().x() - centre.x()) <= 2
                   && qAbs(frame->geometry().center().y() - centre.y()) <= 2;
    // Equal minimum and maximum sizes leave nothing for the user to resize.
    seen.fixedSize = frame->minimumSize() == frame->maximumSize();
    seen.frameFlags = frame->windowFlags();
    seen.frameTitle = frame->windowTitle();
    return seen;
}

// A window that counts its activations, as the register windows act on theirs.
class CountingWindow : public QWidget, public frame::ActivationAware {
public:
    // The object name is what the window rules list and compare, the title is what the frame
    // shows. Both get the same text, so a test can look for either.
    explicit CountingWindow(const QString& name) { setObjectName(name); setWindowTitle(name); resize(300, 200); }
    void windowActivated() override { ++activations; }
    int activations = 0;
};

// The event is delivered before this returns, so a test can look at the result at once. It also
// lets a test activate or hover a widget without help from the window system.
void send(QWidget* widget, QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// Every test gets its own data folder, workspace and main window from init(), so none sees windows
// or records left by another. The two hooks of initTestCase() write into m_shell and m_messages in
// place of opening a folder or showing a message box.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mainWindow();
    void toolbarIsMadeOnceAtTheFirstActivation();
    void toolbarMembers();
    void toolbarTips_data();
    void toolbarTips();
    void clockDateLine_data();
    void clockDateLine();
    void menuPadsAndBars();
    void hotKeysOpenThePads_data();
    void hotKeysOpenThePads();
    void childWindowsOpenInsideAndToolWindowsAlone();
    void activationReachesTheWindow();
    void browseItemDisabledWhileTheTestHolds();
    void closeButtonClosesTheActiveWindow();
    void closeFirstLeavesTheMainWindow();
    void browseClosesFirstAndOpensTheChosenList_data();
    void browseClosesFirstAndOpensTheChosenList();
    void searchAndLastSearchCloseFirst();
    void chooserIsAModalChildWindow();
    void findDialogIsAModalChildWindow();
    void gridKeysInsideTheMainWindow_data();
    void gridKeysInsideTheMainWindow();
    void singleInstanceWindows();
    void informationOpensEveryTime();
    void documentationFolder();
    void closeEndsTheLoop();
    void closeWithAChildActive();

private:
    // "Nápověda" and "Informace o seznamech" name both a pad and a bar under it. The tests that
    // trigger them rely on getting the bar.
    QAction* bar(const QString& prompt) { return m_main->menu().action(prompt); }
    QToolButton* toolButton(const QString& name) { return m_main->oToolbar()->findChild<QToolButton*>(name); }
    // Holds only windows inside the area; a tool window stands outside it and is not counted here.
    QList<QMdiSubWindow*> children() { return m_main->windowArea()->subWindowList(); }
    int openOf(const QString& module);
    CountingWindow* openChild(const QString& name = "Form1");

    // The main window is built on the workspace, and the workspace is opened on the folder.
    // Declared in this order, the members are also destroyed in the right one: window, workspace,
    // folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<engine::Workspace> m_workspace;
    std::unique_ptr<frame::MainWindow> m_main;
    QStringList m_shell;
    QList<platform::Message> m_messages;
};

void TestMainWindow::initTestCase()
{
    // Set once for the whole run, and they capture this object, which outlives all the tests. True
    // tells the caller that the folder was opened.
    platform::setShellOpenHook([this](const QString& path) { m_shell << path; return true; });
    platform::setMessageHook([this](const platform::Message& message) { m_messages << message; });
    platform::BalloonTip::setDelaysForTests(1, 5000);
}

// The order matters: the data must be open before the main window is built on it, the modules must
// be registered before a test opens one, and the window must be shown and active before the
// toolbar can exist.
void TestMainWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_workspace = std::make_unique<engine::Workspace>();
    std::string error;
    QVERIFY2(fixture::openDataFolder(m_dir->path(), *m_workspace, &error), error.c_str());

    m_main = std::make_unique<frame::MainWindow>(*m_workspace, frame::RuntimeSettings::forStartDirectory(m_dir->path()));
    frame::ModuleRegistry& registry = m_main->context().registry();
    app::registerModules(registry);
    // The three test modules differ in what the rules look at. "Form1" begins with form1 and opens
    // inside the area, "Jiné" does not begin with it, and "Form1zk" begins with it but is a window
    // of its own.
    registry.add("testchild", [](frame::AppContext&, const frame::ModuleArgs&) { return new CountingWindow("Form1"); });
    registry.add("testother", [](frame::AppContext&, const frame::ModuleArgs&) { return new CountingWindow("Jiné"); });
    registry.add("testtool", [](frame::AppContext&, const frame::ModuleArgs&) {
        auto* window = new CountingWindow("Form1zk");
        // The flags are set before the window is handed over, since it is by them that a tool
        // window is left outside the MDI area.
        window->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
        return window;
    });
    m_main->showMaximized();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    // The toolbar is made at the first activation, so waiting for it here lets the tests use
    // oToolbar() without a null check.
    QTRY_VERIFY(m_main->oToolbar());
    // Drops whatever the start itself recorded, so that a test can compare the lists with exactly
    // what it caused.
    m_shell.clear();
    m_messages.clear();
}

void TestMainWindow::cleanup()
{
    // Users go before what they use: the window first, then its workspace, then the folder with
    // the files.
    m_main.reset();
    m_workspace.reset();
    m_dir.reset();
}

// Looks through all widgets of the application, because a module's window may be a child in the
// area or a window of its own. A widget without the property gives an empty string and so does not
// match a module name.
int TestMainWindow::openOf(const QString& module)
{
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->property("module").toString() == module && !widget->isHidden()
            && !(widget->parentWidget() && widget->parentWidget()->isHidden()))
            ++count;
    return count;
}

// Any name other than "Form1" opens "testother", whose window is called "Jiné". The unchecked cast
// is valid because init() registers both modules with a CountingWindow.
CountingWindow* TestMainWindow::openChild(const QString& name)
{
    const QString module = name == "Form1" ? "testchild" : "testother";
    return static_cast<CountingWindow*>(m_main->context().openModule(module));
}

void TestMainWindow::mainWindow()
{
    QCOMPARE(m_main->windowTitle(), QString("Mirtak"));
    QVERIFY(m_main->isMaximized());
    QVERIFY(!m_main->objectName().isEmpty());
    // The close rules pick windows whose name begins with form1 in either case. If the main window
    // had such a name, it would be taken for one of them.
    QVERIFY(!m_main->objectName().startsWith("form1", Qt::CaseInsensitive));
    // The main window holds place 0 of the list, which is why other tests look at place 1 for the
    // first window opened after it.
    QCOMPARE(m_main->context().rules().windowNames().first(), m_main->objectName());
    QCOMPARE(m_main->menuBar()->objectName(), QString("mtmenu"));
    for (const char* name : {"Label1", "Label2"}) {
        auto* label = m_main->findChild<QLabel*>(name);
        QVERIFY2(label && label->isVisible(), name);
        QCOMPARE(label->text(), QString("Mirtak"));
    }
    QVERIFY(!m_main->windowArea()->background().texture().isNull());
    // Without this menu a right click on the toolbar offers nothing, so the user cannot hide the
    // toolbar that way.
    QCOMPARE(m_main->createPopupMenu(), nullptr);
}

void TestMainWindow::toolbarIsMadeOnceAtTheFirstActivation()
{
    // The window from init() already has its toolbar. This one is not shown, so its first
    // activation comes only when the test sends it.
    frame::MainWindow fresh(*m_workspace, frame::RuntimeSettings::forStartDirectory(m_dir->path()));
    QCOMPARE(fresh.oToolbar(), nullptr);
    QVERIFY(fresh.findChildren<QToolBar*>().isEmpty());
    send(&fresh, QEvent::WindowActivate);
    frame::Toolbar* toolbar = fresh.oToolbar();
    QVERIFY(toolbar);
    // Further activations must find the existing toolbar and leave it; the same pointer and a
    // count of one show that.
    for (int i = 0; i < 3; ++i)
        send(&fresh, QEvent::WindowActivate);
    QCOMPARE(fresh.oToolbar(), toolbar);
    QCOMPARE(fresh.findChildren<QToolBar*>().size(), 1);

    // After a modal dialog over the main window, still the one toolbar.
    QCOMPARE(m_main->findChildren<QToolBar*>().size(), 1);
    // browse() returns only when the chooser is closed, so the closing is queued beforehand and
    // runs inside the chooser's event loop.
    QTimer::singleShot(0, this, [] {
        if (QWidget* modal = platform::ModalChildWindow::current())
            modal->close();
    });
    m_main->context().browse();
    send(m_main.get(), QEvent::WindowActivate);
    QCOMPARE(m_main->findChildren<QToolBar*>().size(), 1);
}

void TestMainWindow::toolbarMembers()
{
    frame::Toolbar* toolbar = m_main->oToolbar();
    QCOMPARE(toolbar->objectName(), QString("sditb1"));
    QCOMPARE(toolbar->windowTitle(), QString("Nástroje"));
    QCOMPARE(m_main->toolBarArea(toolbar), Qt::TopToolBarArea);
    QVERIFY(!toolbar->isMovable());
    QVERIFY(!toolbar->isFloatable());
    // A hidden toggle action keeps the toolbar out of menus that could switch it off.
    QVERIFY(!toolbar->toggleViewAction()->isVisible());
    QVERIFY(toolbar->isVisible());
    QVERIFY(m_main->context().rules().windowNames().contains("sditb1"));

    QStringList members;
    for (QAction* action : toolbar->actions()) {
        // A button or the clock carries its name on the widget. Qt makes a widget for a separator
        // as well, but the name is on the action, so separators have to take the other branch.
        if (QWidget* widget = toolbar->widgetForAction(action); widget && !action->isSeparator())
            members << widget->objectName();
        else
            members << action->objectName();
    }
    QCOMPARE(members, QStringList({"cmd1", "Separator3", "cmd4", "cmd3", "Separator2", "Separator1", "Clock1", "Command1"}));
    for (const char* name : {"cmd1", "cmd4", "cmd3", "Command1"}) {
        QToolButton* button = toolButton(name);
        QVERIFY2(button, name);
        QVERIFY(!button->icon().isNull());
        QVERIFY(button->text().isEmpty());
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }
    QVERIFY(toolbar->findChild<platform::Clock*>("Clock1"));
    QVERIFY(toolbar->balloonTip());
}

void TestMainWindow::toolbarTips_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tip");
    QTest::newRow("cmd1") << "cmd1" << "Procházet mirtak.";
    QTest::newRow("cmd4") << "cmd4" << "Hledat ve všech svazcích.";
    QTest::newRow("cmd3") << "cmd3" << "Ukončit aktivní okno.";
    QTest::newRow("Command1") << "Command1" << "Základní ovládání aplikace.";
}

void TestMainWindow::toolbarTips()
{
    QFETCH(QString, button);
    QFETCH(QString, tip);
    platform::BalloonTip* balloon = m_main->oToolbar()->balloonTip();
    // Enter and Leave are sent directly, so the real pointer does not matter. The balloon appears
    // after a delay and is waited for, while on Leave it must be gone at once.
    send(toolButton(button), QEvent::Enter);
    QTRY_VERIFY(balloon->isShowing());
    QCOMPARE(balloon->text(), tip);
    QCOMPARE(balloon->title(), QString());
    QCOMPARE(balloon->positionCode(), 4);
    send(toolButton(button), QEvent::Leave);
    QVERIFY(!balloon->isShowing());
}

// The line is weekday, month, day and year: 1 March 2025 gives "sobota - březen 1, 2025", with the
// day as 1 and not 01. The names must be Czech whatever the language of the machine running the
// tests.
void TestMainWindow::clockDateLine_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("line");
    QTest::newRow("Monday in December") << QDate(2026, 12, 21) << "pondělí - prosinec 21, 2026";
    QTest::newRow("first of a month, no leading zero") << QDate(2025, 3, 1) << "sobota - březen 1, 2025";
    QTest::newRow("Sunday") << QDate(2024, 6, 30) << "neděle - červen 30, 2024";
}

void TestMainWindow::clockDateLine()
{
    QFETCH(QDate, date);
    QFETCH(QString, line);
    QCOMPARE(frame::Toolbar::dateLine(date), line);
    auto* clock = m_main->oToolbar()->findChild<platform::Clock*>("Clock1");
    QCOMPARE(clock->dateLine(), frame::Toolbar::dateLine(QDate::currentDate()));
    // The time changes while the test runs, so only its form is checked: two digits each for
    // hours, minutes and seconds.
    QVERIFY(QTime::fromString(clock->timeText(), "HH:mm:ss").isValid());
}

void TestMainWindow::menuPadsAndBars()
{
    QStringList pads;
    for (QAction* pad : m_main->menuBar()->actions())
        pads << pad->text();
    QCOMPARE(pads, QStringList({"Mirtak", "Informace o seznamech", "Nápověda"}));

    // An empty string stands for a separator, as prompts() below returns one for it.
    const QStringList mirtak = {"Procházet Mirtak", "Hledat ...", "", "Zavřít"};
    const QStringList search = {"Ve všech seznamech", "Poslední vyhledávání"};
    const QStringList lists = {"Informace o seznamech", "Informace o databázích", "Číselník útvarů", "",
                               "Originál soubor vydaný MVČR"};
    const QStringList help = {"Nápověda", "", "O programu"};
    QStringList withoutPicture;
    // Besides returning the texts, this adds to withoutPicture any bar that lacks an icon, has an
    // ampersand or has a shortcut. That list therefore means something only after all four menus
    // have gone through.
    auto prompts = [&withoutPicture](QMenu* menu) {
        QStringList texts;
        for (QAction* action : menu->actions()) {
            texts << (action->isSeparator() ? QString() : action->text());
            if (!action->isSeparator() && (action->icon().isNull() || action->text().contains('&')
                                           || !action->shortcut().isEmpty()))
                withoutPicture << action->text();
        }
        return texts;
    };
    frame::MainMenu& menu = m_main->menu();
    QCOMPARE(prompts(menu.pad("Mirtak")), mirtak);
    // The second bar, "Hledat ...", is itself a menu, so its bars are read through the action's
    // own menu.
    QCOMPARE(prompts(menu.pad("Mirtak")->actions()[1]->menu()), search);
    QCOMPARE(prompts(menu.pad("Informace o seznamech")), lists);
    QCOMPARE(prompts(menu.pad("Nápověda")), help);
    // Every bar has its picture, no underlined letter and no key text.
    QCOMPARE(withoutPicture, QStringList());
    for (QAction* pad : m_main->menuBar()->actions())
        QVERIFY(!pad->text().contains('&'));
}

void TestMainWindow::hotKeysOpenThePads_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("pad");
    QTest::newRow("Alt+M") << int(Qt::Key_M) << "Mirtak";
    QTest::newRow("Alt+I") << int(Qt::Key_I) << "Informace o seznamech";
    QTest::newRow("Alt+N") << int(Qt::Key_N) << "Nápověda";
}

void TestMainWindow::hotKeysOpenThePads()
{
    QFETCH(int, key);
    QFETCH(QString, pad);
    QMenu* menu = m_main->menu().pad(pad);
    // The menu has to be closed at the start, or the wait after the key would succeed without the
    // key having done anything.
    QVERIFY(!menu->isVisible());
    QTest::keyClick(m_main.get(), Qt::Key(key), Qt::AltModifier);
    QTRY_VERIFY(menu->isVisible());
    // On its first bar, so that Enter chooses it.
    QVERIFY(menu->activeAction());
    QCOMPARE(menu->activeAction(), menu->actions().constFirst());
    // An open popup would take the keyboard and mouse from whatever comes next, so the test waits
    // until it is gone.
    menu->close();
    QTRY_VERIFY(!menu->isVisible());
}

void TestMainWindow::childWindowsOpenInsideAndToolWindowsAlone()
{
    QWidget* child = m_main->context().openModule("testchild");
    QVERIFY(child);
    QCOMPARE(child->property("module").toString(), QString("testchild"));
    // A child window is wrapped in a frame, so its parent is the sub-window. The position, the
    // title and the deletion on close are all checked on that frame.
    auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    QVERIFY(sub);
    QCOMPARE(sub->mdiArea(), m_main->windowArea());
    QCOMPARE(sub->windowTitle(), QString("Form1"));
    QVERIFY(sub->testAttribute(Qt::WA_DeleteOnClose));
    const QRect area = m_main->windowArea()->viewport()->rect();
    QVERIFY(qAbs(sub->geometry().center().x() - area.center().x()) <= 2);
    QVERIFY(qAbs(sub->geometry().center().y() - area.center().y()) <= 2);

    QWidget* tool = m_main->context().openModule("testtool");
    QVERIFY(tool->isWindow());
    QVERIFY(tool->isVisible());
    QVERIFY(tool->windowFlags() & Qt::WindowStaysOnTopHint);
    // Still one: opening the tool window added nothing to the area.
    QCOMPARE(children().size(), 1);

    // An unregistered name gives null and opens nothing.
    QCOMPARE(m_main->context().openModule("no such module"), nullptr);

    // The raw pointer tells nothing about deletion; this one turns null when the widget is
    // destroyed. Closing only schedules the deletion, so child can still be passed a second time
    // below, as long as no event loop runs between the two calls.
    QPointer<QWidget> gone(child);
    QSignalSpy unloaded(m_main.get(), &frame::MainWindow::unloaded);
    m_main->context().closeWindow(child);
    QVERIFY(!m_main->context().isOpen("testchild"));
    // A second request for a window that has just closed leaves the main window alone.
    m_main->context().closeWindow(child);
    QVERIFY(m_main->isVisible());
    QCOMPARE(unloaded.count(), 0);
    QTRY_VERIFY(!gone);
    QVERIFY(children().isEmpty());
    m_main->context().closeWindow(tool);
    QVERIFY(!m_main->context().isOpen("testtool"));
}

void TestMainWindow::activationReachesTheWindow()
{
    CountingWindow* first = openChild();
    // At least one, because opening a window may activate it more than once. From here on the test
    // counts differences.
    QVERIFY(first->activations >= 1);
    CountingWindow* second = openChild("Jiné");
    const int before = first->activations;
    m_main->windowArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
    // Exactly one more: a switch between child windows must report the activation once, or the
    // register windows would do their work twice.
    QCOMPARE(first->activations, before + 1);
    QCOMPARE(m_main->context().activeWindow(), first);
    // Coming back to the main window is coming back to its active child window.
    send(m_main.get(), QEvent::WindowActivate);
    QVERIFY(first->activations >= before + 2);
    QCOMPARE(m_main->context().rules().windowNames()[1], QString("Form1"));
    Q_UNUSED(second);
}

void TestMainWindow::browseItemDisabledWhileTheTestHolds()
{
    QAction* browse = bar("Procházet Mirtak");
    QVERIFY(browse->isEnabled());
    CountingWindow* child = openChild();
    // The item follows the list of open windows: it is disabled while a window whose name begins
    // with form1 is open and enabled again when that window closes.
    QVERIFY(!browse->isEnabled());
    m_main->context().closeWindow(child);
    QVERIFY(browse->isEnabled());

    // A window of another name does not make the test hold; the legend does.
    CountingWindow* other = openChild("Jiné");
    QVERIFY(browse->isEnabled());
    QWidget* tool = m_main->context().openModule("testtool");
    QVERIFY(!browse->isEnabled());
    tool->close();
    // The window was closed directly and not through the context, so the list may catch up only
    // when events are processed; hence the wait.
    QTRY_VERIFY(browse->isEnabled());
    // Closed by its own title-bar close box, a child window leaves the list as well.
    CountingWindow* again = openChild();
    QVERIFY(!browse->isEnabled());
    // Closing the frame does what the close box does, since the box belongs to the frame and not
    // to the widget inside.
    again->parentWidget()->close();
    QTRY_VERIFY(browse->isEnabled());
    Q_UNUSED(other);
}

void TestMainWindow::closeButtonClosesTheActiveWindow()
{
    QToolButton* cmd3 = toolButton("cmd3");
    QTest::mouseClick(cmd3, Qt::LeftButton);   // nothing open: nothing happens
    QVERIFY(m_main->isVisible());
    QVERIFY(children().isEmpty());

    // The "Form1" window is opened last and is therefore the active one when the button is
    // clicked.
    openChild("Jiné");
    CountingWindow* child = openChild();
    QTest::mouseClick(cmd3, Qt::LeftButton);
    QVERIFY(!m_main->context().isOpen("testchild"));
    QVERIFY(m_main->context().isOpen("testother"));
    // The other window's name does not begin with form1: the next click leaves it.
    QTest::mouseClick(cmd3, Qt::LeftButton);
    QVERIFY(m_main->context().isOpen("testother"));
    QVERIFY(m_main->isVisible());
    Q_UNUSED(child);
}

void TestMainWindow::closeFirstLeavesTheMainWindow()
{
    // The legend as second member while the main window is active: the step would close the
    // main window, which this program never lets it do.
    QWidget* tool = m_main->context().openModule("testtool");
    send(m_main.get(), QEvent::WindowActivate);
    // Null means that the main window itself is active and no child or tool window is.
    QCOMPARE(m_main->context().activeWindow(), nullptr);
    QCOMPARE(m_main->context().rules().windowNames()[1], QString("Form1zk"));
    // The test holds although the step will do nothing. Holding depends on the window names, while
    // the step acts on the active window.
    QVERIFY(m_main->context().closeFirstTest());
    QSignalSpy unloaded(m_main.get(), &frame::MainWindow::unloaded);
    m_main->context().closeFirst();
    QVERIFY(m_main->isVisible());
    QCOMPARE(unloaded.count(), 0);
    QVERIFY(m_main->context().isOpen("testtool"));

    // With the legend itself active, the step closes it.
    send(tool, QEvent::WindowActivate);
    QCOMPARE(m_main->context().activeWindow(), tool);
    m_main->context().closeFirst();
    QVERIFY(!m_main->context().isOpen("testtool"));
}

void TestMainWindow::browseClosesFirstAndOpensTheChosenList_data()
{
    // "Zpět" is a marker that the test translates into the chooser's own button; the other names
    // are looked up in its button group.
    QTest::addColumn<QString>("button");   // in the chooser; empty for its close box
    QTest::addColumn<QString>("module");   // the list window that opens, empty for none
    QTest::newRow("Dodatky") << "Command7" << "dodatky";
    QTest::newRow("personnel files") << "Command9" << "zpmirtak";
    QTest::newRow("Zpět") << "Zpět" << "";
    QTest::newRow("close box") << "" << "";
}

void TestMainWindow::browseClosesFirstAndOpensTheChosenList()
{
    QFETCH(QString, button);
    QFETCH(QString, module);
    openChild();
    bool childClosedBeforeChooser = false;
    QString chooserTitle;
    // Runs inside the chooser's event loop, while the click on cmd1 further down is still waiting.
    // The locals captured by reference are alive for that whole time. What it sees is only stored
    // here and checked after the chooser has closed.
    QTimer::singleShot(0, this, [&] {
        auto* chooser = qobject_cast<frame::RegisterChooser*>(platform::ModalChildWindow::current());
        if (!chooser)
            return;
        chooserTitle = chooser->windowTitle();
        childClosedBeforeChooser = !m_main->context().isOpen("testchild");
        if (button.isEmpty())
            chooser->parentWidget()->close();   // the close box of its title bar
        else if (button == "Zpět")
            QTest::mouseClick(chooser->findChild<QPushButton*>("Command1", Qt::FindDirectChildrenOnly), Qt::LeftButton);
        else
            QTest::mouseClick(chooser->findChild<QWidget*>("Commandgroup1")->findChild<QPushButton*>(button),
                              Qt::LeftButton);
    });
    QTest::mouseClick(toolButton("cmd1"), Qt::LeftButton);
    QCOMPARE(chooserTitle, QString("Výběr svazků"));
    QVERIFY(childClosedBeforeChooser);
    if (module.isEmpty()) {
        // Zero is the answer for no choice, both for "Zpět" and for the close box. A chosen button
        // gives its number, as Command7 gives 7.
        QCOMPARE(m_main->context().vybersvazku(), 0);
        QTRY_VERIFY(children().isEmpty());
    } else {
        QVERIFY(m_main->context().isOpen(module));
        QCOMPARE(openOf(module), 1);
        QVERIFY(m_messages.isEmpty());
        // The two kinds of list window spell their name differently, "form1" and "Form1", which is
        // why the rules compare without regard to case. Place 1 also shows that the earlier child
        // has left the list.
        QCOMPARE(m_main->context().rules().windowNames()[1], module == "zpmirtak" ? QString("form1") : QString("Form1"));
        QCOMPARE(m_main->context().activeWindow()->property("module").toString(), module);
        // A register window's own activation makes its table the selected one.
        if (module == "dodatky") {
            QVERIFY(m_workspace->selected());
            QCOMPARE(QString::fromStdString(m_workspace->selected()->alias()), module);
        }
    }
}

// Three steps in a row, each of which must close the window the step before it opened: the test
// child, then the search, then its results. The single child at the end shows that nothing was
// left behind.
void TestMainWindow::searchAndLastSearchCloseFirst()
{
    openChild();
    bar("Ve všech seznamech")->trigger();
    QTRY_VERIFY(m_main->context().isOpen("fullhledat"));
    QVERIFY(!m_main->context().isOpen("testchild"));
    // The key box has the keys as the window opens.
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Text1"));

    bar("Poslední vyhledávání")->trigger();
    QTRY_VERIFY(m_main->context().isOpen("fullhledatres"));
    QVERIFY(!m_main->context().isOpen("fullhledat"));

    QTest::mouseClick(toolButton("cmd4"), Qt::LeftButton);
    QVERIFY(m_main->context().isOpen("fullhledat"));
    QVERIFY(!m_main->context().isOpen("fullhledatres"));
    QCOMPARE(children().size(), 1);
}

void TestMainWindow::chooserIsAModalChildWindow()
{
    QWidget* tool = m_main->context().openModule("testtool");
    CountingWindow* other = openChild("Jiné");
    // The spies are installed once both windows are open, so they count only what the test sends
    // from here on.
    InputSpy toolInput(tool);
    InputSpy otherInput(other);
    QMdiArea* area = m_main->windowArea();
    ChildDialog seen;
    // These start with values that fail the checks, so the test cannot pass if the timer code
    // stops early. focusStayed starts true because it is combined with each key's result in turn.
    bool menuOpened = true;
    int otherActivations = -1;
    bool chooserStayedActive = false;
    bool focusStayed = true;
    bool focusCameBack = false;
    QTimer::singleShot(0, this, [&] {
        // The results go into variables and are checked after the chooser has closed. A failed
        // QVERIFY in here would leave only the lambda, and the chooser would stay open with the
        // click on cmd1 still waiting.
        QDialog* chooser = platform::ModalChildWindow::current();
        seen = lookAt(qobject_cast<frame::RegisterChooser*>(chooser), area);
        if (!chooser)
            return;
        const int before = other->activations;
        // Nothing behind it takes input: the toolbar, the menu's hot key, another child window,
        // a tool window.
        QTest::mouseClick(toolButton("cmd4"), Qt::LeftButton);
        QTest::keyClick(m_main.get(), Qt::Key_M, Qt::AltModifier);
        QMenuBar* bar = m_main->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().first()).center());
        // Gives a menu that was only queued the chance to appear, so that its absence means
        // something.
        QApplication::processEvents();
        menuOpened = m_main->menu().pad("Mirtak")->isVisible();
        QTest::mouseClick(other, Qt::LeftButton);
        QTest::keyClick(other, Qt::Key_Escape);
        QTest::mouseClick(tool, Qt::LeftButton);
        QTest::keyClick(tool, Qt::Key_Escape);
        otherActivations = other->activations - before;
        // The clicks on the other child must not have moved the activation away from the chooser's
        // frame.
        chooserStayedActive = area->activeSubWindow() == chooser->parentWidget();
        // A tool window made active behind it hands the keys back to the chooser.
        tool->activateWindow();
        // Activation goes through the window system and takes time. The wait ends when the main
        // window is active again and the focus lies inside the chooser.
        focusCameBack = QTest::qWaitFor([&] {
            QWidget* focused = QApplication::focusWidget();
            return QApplication::activeWindow() == m_main.get() && focused && chooser->isAncestorOf(focused);
        });
        // Tab and Shift+Tab keep the focus inside the chooser.
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Backtab}) {
            if (QWidget* focused = QApplication::focusWidget())
                QTest::keyClick(focused, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget* focused = QApplication::focusWidget();
            focusStayed = focusStayed && focused && chooser->isAncestorOf(focused);
        }
        // The chooser itself does.
        QTest::mouseClick(chooser->findChild<QWidget*>("Commandgroup1")->findChild<QPushButton*>("Command7"),
                          Qt::LeftButton);
    });
    QTest::mouseClick(toolButton("cmd1"), Qt::LeftButton);

    QVERIFY(seen.found);
    QVERIFY2(!seen.topLevel, "the chooser is a window of its own");
    QVERIFY(seen.inTheArea);
    QVERIFY(seen.centred);
    QCOMPARE(seen.frameTitle, QString("Výběr svazků"));
    QVERIFY(seen.fixedSize);
    QVERIFY(!(seen.frameFlags & Qt::FramelessWindowHint));
    QVERIFY(seen.frameFlags & Qt::WindowTitleHint);
    QVERIFY(seen.frameFlags & Qt::WindowCloseButtonHint);
    // The chooser has a title bar with a close box, but it can be neither minimized nor maximized.
    QVERIFY(!(seen.frameFlags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!menuOpened);
    QCOMPARE(otherActivations, 0);
    QVERIFY(chooserStayedActive);
    QVERIFY(focusCameBack);
    QVERIFY(focusStayed);
    // The input was sent straight to these widgets, so zero means it was stopped before their
    // event filters saw it.
    QCOMPARE(toolInput.count, 0);
    QCOMPARE(otherInput.count, 0);
    QVERIFY(!m_main->context().isOpen("fullhledat"));
    // Its answer reached the browse action, and its frame is gone.
    QCOMPARE(m_main->context().vybersvazku(), 7);
    QVERIFY(m_main->context().isOpen("dodatky"));
    QCOMPARE(platform::ModalChildWindow::current(), nullptr);
    for (QMdiSubWindow* sub : children())
        QVERIFY(sub->windowTitle() != "Výběr svazků");
    // Afterwards the rest takes input again.
    QTest::mouseClick(toolButton("cmd4"), Qt::LeftButton);
    QTRY_VERIFY(m_main->context().isOpen("fullhledat"));
}

void TestMainWindow::findDialogIsAModalChildWindow()
{
    QWidget* list = m_main->context().openModule("dodatky");
    QVERIFY(list);
    auto* grid = list->findChild<QTableView*>("Grid1");
    auto* find = list->findChild<QWidget*>("Container8")->findChild<QPushButton*>("Command4");
    auto* letterA = list->findChild<QWidget*>("Container5")->findChild<QPushButton*>("Command3");
    engine::WorkArea& dodatky = *m_workspace->area("dodatky");
    // A known starting record: a key or click that got through the block and moved the table would
    // show as another number.
    dodatky.goRecord(2);
    // The spy watches the grid itself and not its viewport. Clicks on the viewport are covered by
    // the record number instead.
    InputSpy gridInput(grid);
    QMdiArea* area = m_main->windowArea();
    ChildDialog seen;
    std::uint32_t recnoWhileOpen = 0;
    bool typed = false;
    bool escapeClosed = false;
    QTimer::singleShot(0, this, [&] {
        QDialog* dialog = platform::ModalChildWindow::current();
        seen = lookAt(dialog, area);
        if (!dialog)
            return;
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_End);
        QTest::mouseClick(letterA, Qt::LeftButton);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
        QTest::mouseClick(toolButton("cmd4"), Qt::LeftButton);
        recnoWhileOpen = dodatky.recno();
        auto* text = dialog->findChild<QLineEdit*>("Text1");
        QTest::keyClicks(text, "nov");
        // The find button must become enabled by the typing, which shows that the dialog takes
        // input while everything behind it does not.
        typed = text->text() == "nov" && dialog->findChild<QPushButton*>("Command1")->isEnabled();
        // Escape is "Zpět" here as in a window of its own.
        QTest::keyClick(text, Qt::Key_Escape);
        // If Escape did not close the dialog, the button does, so that the waiting click below
        // returns and the failure is reported instead of the test hanging.
        escapeClosed = !dialog->isVisible();
        if (!escapeClosed)
            QTest::mouseClick(dialog->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    });
    QTest::mouseClick(find, Qt::LeftButton);

    QVERIFY(seen.found);
    QVERIFY2(!seen.topLevel, "the find dialog is a window of its own");
    QVERIFY(seen.inTheArea);
    QVERIFY(seen.centred);
    // Unlike the chooser, the find dialog has a frame without title bar and border.
    QVERIFY(seen.frameFlags & Qt::FramelessWindowHint);
    QCOMPARE(recnoWhileOpen, 2u);
    QCOMPARE(gridInput.count, 0);
    QVERIFY(typed);
    QVERIFY(escapeClosed);
    QVERIFY(!m_main->context().isOpen("fullhledat"));
    // Closed, it hands the keys back to the register window it was opened from.
    QCOMPARE(platform::ModalChildWindow::current(), nullptr);
    QCOMPARE(area->activeSubWindow(), list->parentWidget());
    // The focus may come back only after further events, so it is waited for. It must land on the
    // grid, not on the button that opened the dialog.
    QTRY_COMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(dodatky.recno(), 2u);
}

void TestMainWindow::gridKeysInsideTheMainWindow_data()
{
    QTest::addColumn<QString>("module");
    QTest::newRow("register window") << "dodatky";
    QTest::newRow("personnel-file window") << "zpmirtak";
}

// Inside the main window too, a key that the grid does not list changes nothing: not the record,
// not the focus, not the active child window.
void TestMainWindow::gridKeysInsideTheMainWindow()
{
    QFETCH(QString, module);
    // A second child window gives a stray key something to switch to; with only one, a change of
    // the active window could not show.
    openChild("Jiné");
    QWidget* list = m_main->context().openModule(module);
    QVERIFY(list);
    auto* grid = list->findChild<QTableView*>("Grid1");
    engine::WorkArea& table = *m_workspace->area(module.toStdString());
    table.goRecord(2);
    // Brings the window into the state it has when the user returns to it, with the focus on the
    // grid. The cast goes sideways from the widget to the interface, so the windows of both
    // modules must implement ActivationAware.
    dynamic_cast<frame::ActivationAware*>(list)->windowActivated();
    QTRY_COMPARE(QApplication::focusWidget(), grid);
    QMdiSubWindow* active = m_main->windowArea()->activeSubWindow();
    QCOMPARE(active, list->parentWidget());
    const int windows = children().size();

    for (const testsupport::GridKeyPress& press : testsupport::gridKeyPresses()) {
        // Keys that do act on the grid are left out, since they may move the record or the focus.
        if (press.acts != testsupport::GridKey::Other)
            continue;
        QTest::keyClick(grid, press.key, press.modifiers);
        // Lets anything the key only queued take effect before the checks. The key's name goes
        // into each failure message, as one loop covers them all.
        QApplication::processEvents();
        QVERIFY2(table.recno() == 2, press.name);
        QVERIFY2(m_main->windowArea()->activeSubWindow() == active, press.name);
        QVERIFY2(QApplication::focusWidget() == grid, press.name);
        QVERIFY2(children().size() == windows, press.name);
        QVERIFY2(!QApplication::activePopupWidget(), press.name);
    }
    QVERIFY(m_messages.isEmpty());
    // The menu's hot keys are the main window's, not the grid's: they still open the pads.
    QTest::keyClick(grid, Qt::Key_M, Qt::AltModifier);
    QMenu* pad = m_main->menu().pad("Mirtak");
    QTRY_VERIFY(pad->isVisible());
    pad->close();
}

void TestMainWindow::singleInstanceWindows()
{
    bar("Nápověda")->trigger();
    QTRY_COMPARE(openOf("hlp"), 1);
    bar("Nápověda")->trigger();
    QTest::mouseClick(toolButton("Command1"), Qt::LeftButton);
    // The count is already 1, so a waiting comparison would succeed at once. The pause gives a
    // wrongly opened second window time to appear before the count is taken.
    QTest::qWait(20);
    QCOMPARE(openOf("hlp"), 1);

    bar("Číselník útvarů")->trigger();
    QTRY_COMPARE(openOf("cutv"), 1);
    bar("Číselník útvarů")->trigger();
    QTest::qWait(20);
    QCOMPARE(openOf("cutv"), 1);

    bar("Informace o databázích")->trigger();
    QTRY_COMPARE(openOf("infodata"), 1);
    bar("Informace o databázích")->trigger();
    QTest::qWait(20);
    QCOMPARE(openOf("infodata"), 1);
    QVERIFY(m_messages.isEmpty());
}

// The opposite of the windows above: these two are not limited to one instance, so two triggers
// must end in two open windows each.
void TestMainWindow::informationOpensEveryTime()
{
    bar("Informace o seznamech")->trigger();
    bar("Informace o seznamech")->trigger();
    QTRY_COMPARE(openOf("informace"), 2);
    bar("O programu")->trigger();
    bar("O programu")->trigger();
    QTRY_COMPARE(openOf("oprogramu"), 2);
}

void TestMainWindow::documentationFolder()
{
    // This hook reports failure, and it stays in place for the tests that run later, since
    // initTestCase() sets the first one only once.
    platform::setShellOpenHook([this](const QString& path) { m_shell << path; return false; });
    bar("Originál soubor vydaný MVČR")->trigger();
    // The folder is looked for under the start directory given in init(), here the temporary
    // folder of this test.
    QTRY_COMPARE(m_shell, QStringList({m_dir->path() + "/Dokumentace"}));
    QVERIFY(m_messages.isEmpty());   // a failed open reports nothing
    QVERIFY(m_main->isVisible());
}

void TestMainWindow::closeEndsTheLoop()
{
    QSignalSpy unloaded(m_main.get(), &frame::MainWindow::unloaded);
    bar("Zavřít")->trigger();
    // With no child open, the bar closes the main window itself, and unloaded must be emitted
    // exactly once.
    QTRY_COMPARE(unloaded.count(), 1);
    QVERIFY(!m_main->isVisible());
}

void TestMainWindow::closeWithAChildActive()
{
    openChild();
    // Two signals tell the two outcomes apart: endRequested asks for the program to end, while
    // unloaded reports that the main window has closed. With a child active, the child closes and
    // only the request comes.
    QSignalSpy ended(&m_main->context(), &frame::MainContext::endRequested);
    QSignalSpy unloaded(m_main.get(), &frame::MainWindow::unloaded);
    bar("Zavřít")->trigger();
    QTRY_COMPARE(ended.count(), 1);
    QVERIFY(!m_main->context().isOpen("testchild"));
    QCOMPARE(unloaded.count(), 0);   // the main window closes when the program ends
}

// Provides main() with a QApplication, which the widgets need. The moc file has to be included
// after the class because its Q_OBJECT stands in a source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
