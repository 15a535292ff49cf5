// The window rules as a plain class: the window list, the close-first test and step target,
// and the single-instance test.
#include "frame/WindowRules.h"

#include <QtTest>

using frame::WindowId;
using frame::WindowRules;

namespace {
// The tests give other windows ids from 10 upwards, so these two never clash with them.
constexpr WindowId kMain = 1;
constexpr WindowId kToolbar = 2;

// The state right after the program has started: main window and toolbar are known, the main
// window is active and no other window is open.
WindowRules startedRules()
{
    WindowRules rules;
    rules.setMainWindow(kMain, QStringLiteral("_MAINNAME"));
    rules.setToolbar(kToolbar, QStringLiteral("sditb1"));
    rules.activated(kMain);
    return rules;
}
} // namespace

class TestWindowRules : public QObject {
    Q_OBJECT
private slots:
    void childWindowNames_data();
    void childWindowNames();
    void generatedNamesAreUniqueAndNeverChildNames();
    void listOrderFollowsActivation();
    void closeFirst_data();
    void closeFirst();
    void closingTheActiveWindowReturnsToTheMainWindow();
    void singleInstance();
};

// The rows fix the rule: a name counts as a child window when it begins with "Form1" in any case,
// whatever follows. "Form" is too short, and "xForm1" has the text in the wrong place.
void TestWindowRules::childWindowNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("child");
    QTest::newRow("Form1") << "Form1" << true;
    QTest::newRow("form1") << "form1" << true;
    QTest::newRow("Form1zk") << "Form1zk" << true;
    QTest::newRow("Form1cu") << "Form1cu" << true;
    QTest::newRow("FORM1 upper") << "FORM1" << true;
    QTest::newRow("toolbar") << "sditb1" << false;
    QTest::newRow("Form2") << "Form2" << false;
    QTest::newRow("Form") << "Form" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("xForm1") << "xForm1" << false;
}

void TestWindowRules::childWindowNames()
{
    QFETCH(QString, name);
    QFETCH(bool, child);
    QCOMPARE(WindowRules::isChildWindowName(name), child);
}

// Generated names must not be taken for child windows, or a window with such a name would be drawn
// into the close-first rule.
void TestWindowRules::generatedNamesAreUniqueAndNeverChildNames()
{
    QSet<QString> names;
    for (int i = 0; i < 200; ++i) {
        const QString name = WindowRules::generateWindowName();
        QVERIFY(!name.isEmpty());
        QVERIFY2(!WindowRules::isChildWindowName(name), qPrintable(name));
        names.insert(name);
    }
    // The set drops duplicates, so 200 members mean that all 200 names differ.
    QCOMPARE(names.size(), 200);
}

void TestWindowRules::listOrderFollowsActivation()
{
    // The list has fixed ends: the main window comes first and the toolbar last. Between them the
    // most recently activated window leads. Opening 10 and then 11 gives 11, 10; activating 10
    // again gives 10, 11.
    WindowRules rules = startedRules();
    QCOMPARE(rules.windowNames(), QStringList({"_MAINNAME", "sditb1"}));

    rules.opened(10, "Form1", "rposstb");
    rules.activated(10);
    rules.opened(11, "Form1zk", "zkratkymirtak");
    rules.activated(11);
    QCOMPARE(rules.windowNames(), QStringList({"_MAINNAME", "Form1zk", "Form1", "sditb1"}));

    // Back to the register window: it is the second member again, and the active one.
    rules.activated(10);
    const std::vector<frame::WindowEntry> list = rules.windowList();
    QCOMPARE(list.size(), std::size_t(4));
    QCOMPARE(list[1].id, WindowId(10));
    QVERIFY(list[1].isActive);
    QVERIFY(!list[0].isActive && !list[2].isActive && !list[3].isActive);
    QCOMPARE(list[3].name, QString("sditb1"));

    // Activating the main window or the toolbar does not move them.
    rules.activated(kMain);
    rules.activated(kToolbar);
    QCOMPARE(rules.windowNames(), QStringList({"_MAINNAME", "Form1", "Form1zk", "sditb1"}));
    // The toolbar was activated last, yet the main window is still the active one: activating the
    // toolbar does not take that role over.
    QCOMPARE(rules.activeWindow(), std::optional<WindowId>(kMain));
}

void TestWindowRules::closeFirst_data()
{
    QTest::addColumn<QStringList>("opened");     // window names, opened and activated in this order
    QTest::addColumn<int>("active");             // index into `opened`, -1 for the main window
    QTest::addColumn<bool>("test");
    QTest::addColumn<int>("target");             // index into `opened`, -1 for none

    QTest::newRow("nothing open") << QStringList() << -1 << false << -1;
    QTest::newRow("Form1 child active") << QStringList{"Form1"} << 0 << true << 0;
    QTest::newRow("personnel-file window active") << QStringList{"form1"} << 0 << true << 0;
    // Here the two answers differ. Form1zk stands second in the list, so the test is true, but the
    // main window is active, so there is no step target. Code that relies on the test must still
    // be ready for an empty target.
    QTest::newRow("legend second, main active") << QStringList{"Form1zk"} << -1 << true << -1;
    QTest::newRow("legend second and active") << QStringList{"Form1zk"} << 0 << true << 0;
    QTest::newRow("unit codes on top of a child") << QStringList{"Form1", "Form1cu"} << 1 << true << 1;
    QTest::newRow("help window of another name") << QStringList{"Napoveda"} << 0 << false << -1;
    // Napoveda gets id 100 and Form1 id 101. Activating 101 last puts it second in the list, ahead
    // of Napoveda, and the target is 101.
    QTest::newRow("child active behind another name") << QStringList{"Napoveda", "Form1"} << 1 << true << 1;
}

void TestWindowRules::closeFirst()
{
    QFETCH(QStringList, opened);
    QFETCH(int, active);
    QFETCH(bool, test);
    QFETCH(int, target);

    WindowRules rules = startedRules();
    for (int i = 0; i < opened.size(); ++i) {
        // Ids are 100 plus the index, which lets the data rows name windows by position. The
        // modules m0, m1 and so on keep them distinct.
        rules.opened(WindowId(100 + i), opened[i], QStringLiteral("m%1").arg(i));
        rules.activated(WindowId(100 + i));
    }
    // Opening has left the last window active, so the wanted one is activated again here. This may
    // also change the order of the list, which the test being checked depends on.
    if (active < 0)
        rules.activated(kMain);
    else
        rules.activated(WindowId(100 + active));

    QCOMPARE(rules.closeFirstTest(), test);
    const std::optional<WindowId> expected = target < 0 ? std::nullopt : std::optional<WindowId>(100 + target);
    QCOMPARE(rules.closeFirstTarget(), expected);
}

void TestWindowRules::closingTheActiveWindowReturnsToTheMainWindow()
{
    WindowRules rules = startedRules();
    rules.opened(10, "Form1", "rposstb");
    rules.activated(10);
    QVERIFY(rules.closeFirstTest());
    // Closing the active window hands the active role back to the main window without a further
    // call to activated().
    rules.closed(10);
    QCOMPARE(rules.windowNames(), QStringList({"_MAINNAME", "sditb1"}));
    QCOMPARE(rules.activeWindow(), std::optional<WindowId>(kMain));
    QVERIFY(!rules.closeFirstTest());
    QCOMPARE(rules.closeFirstTarget(), std::nullopt);
    // A window that is gone can no longer become active.
    rules.activated(10);
    // An activation for an id no longer in the list is ignored, so one that arrives late cannot
    // bring the closed window back.
    QCOMPARE(rules.activeWindow(), std::optional<WindowId>(kMain));
}

void TestWindowRules::singleInstance()
{
    WindowRules rules = startedRules();
    for (const char* module : {"hlp", "infodata", "cutv", "zkratkymirtak"})
        QVERIFY(!rules.isOpen(module));
    // Two windows share both the name "Form1" and the module "informace", so they can be told
    // apart by id alone. The module counts as open until the last of them is closed: after 21
    // goes, 22 still keeps it open.
    rules.opened(20, "Form1cu", "cutv");
    rules.opened(21, "Form1", "informace");
    rules.opened(22, "Form1", "informace");
    QVERIFY(rules.isOpen("cutv"));
    QVERIFY(rules.isOpen("informace"));
    QVERIFY(!rules.isOpen("hlp"));
    QVERIFY(!rules.isOpen(""));   // the main window and the toolbar have no module
    rules.closed(20);
    QVERIFY(!rules.isOpen("cutv"));
    rules.closed(21);
    QVERIFY(rules.isOpen("informace"));
}

// The rules work on ids and names and need no widgets, so a main without a GUI application is
// enough.
QTEST_GUILESS_MAIN(TestWindowRules)
#include "test_windowrules.moc"
