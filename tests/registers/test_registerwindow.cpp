// The common register window over small tables: keys, page buttons, letters, sort switch,
// caption, detail panel, "Hledat", "Vysvětlivky", notes, unit-code lookups, tips and "Zavřít".
#include "RegisterTestSupport.h"
#include "platform/BalloonTip.h"
#include "platform/MessageBox.h"
#include "registers/RegisterDefinition.h"
#include "registers/RegisterGridModel.h"
#include "registers/RegisterWindow.h"
#include "support/GridKeys.h"
#include "support/HoverEvents.h"
#include "support/RecordingContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace registers;

namespace {
// Size of the stb_os_az_rp table that init() builds; the expected records of the key, page button
// and letter tests are reckoned from it. It must exceed the 54 that a page forward from 30
// reaches, or those rows would stop at the last record instead.
constexpr int kCount = 60;
// A page step stops at either end of the table: it leads from 1 to 25 and from 40 back to 16, but
// from 50 only to 60 and from 11 only to 1.
constexpr int kPage = 24;   // records in a page
}

// Drives a real register window with keys and clicks and compares what it shows with the table
// beneath it. For each test, and each row of its data, init() builds fresh tables and a context
// that records opened and closed modules, while a hook collects messages; cleanup() takes these
// down again. A test normally sets the record pointer first, calls open(), acts on widgets found
// by object name and ends in verifyShows(). Tests that swap or extend the tables call newContext()
// before open().
class TestRegisterWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keys_data();
    void keys();
    void everyKey_data();
    void everyKey();
    void downOnTheLastThenUp();
    void pageButtons_data();
    void pageButtons();
    void letterBarObjects();
    void letters_data();
    void letters();
    void letterInNumberOrder();
    void letterWithoutName();
    void letterCWithOnlyChNames();
    void sortSwitchKeepsTheRecord();
    void caption_data();
    void caption();
    void emptyTableHasNoCurrentRecord();
    void headingStandsAtTheTopOfThePanel_data();
    void headingStandsAtTheTopOfThePanel();
    void detailBinding();
    void editingNeverReachesTheTable();
    void pastTheLastEveryBoxEmpty();
    void rowClick();
    void focusWithoutCurrentRecord();
    void nVetaAndTag();
    void nVetaNamingNoRecord_data();
    void nVetaNamingNoRecord();
    void closeWithReturnMark();
    void closeWithoutReturnMark();
    void findFoundAndNotFound();
    void singleWindowTwice_data();
    void singleWindowTwice();
    void notesExplanation();
    void unitCodeLookups();
    void tipsShowAndHide();
    void tipSwitch();
    void letterBarTipStays();
    void tabStaysInTheGridAndSkipsTheTipSwitch();
    void activationSelectsTheTable();

private:
    RegisterWindow* open(const QString& module, const frame::ModuleArgs& args = {});
    QWidget* child(const char* container, const char* object) const;
    QPushButton* button(const char* container, const char* object) const;
    QPushButton* windowButton(const char* object) const;
    QLineEdit* box(const char* container, const char* object) const;
    QTableView* grid() const;
    engine::WorkArea& persons() { return m_fixture->area("stb_os_az_rp"); }
    QString nameOf(std::uint32_t recno) const;
    void verifyShows(std::uint32_t recno);
    void goRecord(int recno);
    void newContext();

    // This member and the next two build on one another: the context works on the fixture's
    // workspace and the window on the context. They have to go in the reverse order, which
    // cleanup() sees to.
    std::unique_ptr<regtest::Fixture> m_fixture;
    std::unique_ptr<testsupport::RecordingContext> m_context;
    // Empties itself when the window is destroyed, so a window that has closed itself is not
    // deleted a second time by open() or cleanup().
    QPointer<RegisterWindow> m_window;
    std::vector<platform::Message> m_messages;
};

void TestRegisterWindow::initTestCase()
{
    // Set once for all tests. The tip tests take 30 ms without a tip as proof that none comes,
    // which holds only while the delay before a tip is shorter than that.
    platform::BalloonTip::setDelaysForTests(1, 5000);
}

void TestRegisterWindow::init()
{
    m_messages.clear();
    // The lambda holds this object, so cleanup() has to take the hook off again. Tests that expect
    // silence check that m_messages stayed empty.
    platform::setMessageHook([this](const platform::Message& message) { m_messages.push_back(message); });
    m_fixture = std::make_unique<regtest::Fixture>();
    std::vector<sample::Row> rows = regtest::persons(kCount);
    // Row indexes run from 0 and record numbers from 1, so rows[0] to rows[2] are records 1 to 3.
    // Their datum_nar holds a NULL, an empty text and a date, the three cases that detailBinding()
    // tells apart.
    rows[0]["datum_nar"] = regtest::null();
    rows[1]["datum_nar"] = regtest::text("");
    rows[2]["datum_nar"] = regtest::text("03.04.1951");
    rows[2]["kr_jmeno"] = regtest::text("Pavouk");
    rows[2]["pozn_1"] = regtest::text("*");
    // Record 2 carries the codes for unitCodeLookups(): 1 and 2 without a third part in the first
    // group, nothing in the second and a lone 9 in the third.
    rows[1]["kod1_prkm1"] = regtest::text("1");
    rows[1]["kod2_prkm1"] = regtest::text("2");
    rows[1]["kod1_prkm3"] = regtest::text("9");
    QVERIFY2(m_fixture->addTable("stb_os_az_rp", rows), m_fixture->error().c_str());
    // The unit with 0 as its third code is the one that an empty third part is expected to find.
    // The blanks round its text are there to check that the message shows it trimmed.
    QVERIFY2(m_fixture->addTable("cis_utvaru",
                                 {{{"kod1", regtest::text("1")}, {"kod2", regtest::text("2")},
                                   {"kod3", regtest::text("0")}, {"popis", regtest::text("  Správa sledování  ")}},
                                  {{"kod1", regtest::text("1")}, {"kod2", regtest::text("2")},
                                   {"kod3", regtest::text("5")}, {"popis", regtest::text("Odbor 5")}}}),
             m_fixture->error().c_str());
    QVERIFY2(m_fixture->addTable("dodatky", regtest::persons(10)), m_fixture->error().c_str());
    QVERIFY2(m_fixture->addTable("i_spravasnb_os", regtest::persons(10, "cislo_sv")), m_fixture->error().c_str());
    newContext();
}

void TestRegisterWindow::newContext()
{
    // Has to run again after m_fixture is replaced, because the old context was built on the
    // workspace of the old fixture.
    m_context = std::make_unique<testsupport::RecordingContext>(m_fixture->workspace());
    // The legend and the unit code list only need to appear: plain windows stand in for them.
    m_context->registry().add("zkratkymirtak", testsupport::RecordingContext::standIn("Form1zk"));
    m_context->registry().add("cutv", testsupport::RecordingContext::standIn("Form1cu"));
}

void TestRegisterWindow::cleanup()
{
    // Window first, then context, then fixture: each was built on the next, so another order would
    // leave it relying on something already destroyed. The delete does nothing when no window was
    // opened or it is already gone, as the pointer is then null.
    delete m_window.data();
    m_context.reset();
    m_fixture.reset();
    platform::setMessageHook({});
}

RegisterWindow* TestRegisterWindow::open(const QString& module, const frame::ModuleArgs& args)
{
    delete m_window.data();
    const RegisterDefinition* definition = registerDefinition(module);
    // A null result stands for an unknown module, a window that was not created or one that did
    // not become active. The tests wrap the call in QVERIFY and so stop there.
    if (!definition)
        return nullptr;
    m_window = RegisterWindow::create(*m_context, *definition, args);
    if (!m_window)
        return nullptr;
    m_context->setDialogParent(m_window);
    m_window->show();
    // Focus and key handling are dependable only in an active window, so the caller gets the
    // window after the window system has activated it.
    if (!QTest::qWaitForWindowActive(m_window))
        return nullptr;
    return m_window;
}

QWidget* TestRegisterWindow::child(const char* container, const char* object) const
{
    // Object names repeat from one container to the next: Text1 stands in Container1, Container2,
    // Container6 and Container8. The search therefore finds the container first and then looks
    // among its direct children only. A missing container or child gives null.
    QWidget* parent = m_window->findChild<QWidget*>(container);
    return parent ? parent->findChild<QWidget*>(object, Qt::FindDirectChildrenOnly) : nullptr;
}

QPushButton* TestRegisterWindow::button(const char* container, const char* object) const
{
    return qobject_cast<QPushButton*>(child(container, object));
}

QPushButton* TestRegisterWindow::windowButton(const char* object) const
{
    return m_window->findChild<QPushButton*>(object, Qt::FindDirectChildrenOnly);
}

QLineEdit* TestRegisterWindow::box(const char* container, const char* object) const
{
    return qobject_cast<QLineEdit*>(child(container, object));
}

QTableView* TestRegisterWindow::grid() const
{
    return m_window->findChild<QTableView*>("Grid1");
}

QString TestRegisterWindow::nameOf(std::uint32_t recno) const
{
    // Works out a record's name apart from the table, so that the grid can be checked against it.
    // Each record moves seven places on in the name list and wraps at its end: before the wrap,
    // record 1 has index 0, record 2 index 7 and record 3 index 14. The record number must be at
    // least 1.
    return regtest::personNames()[((recno - 1) * 7) % regtest::personNames().size()];
}

// The grid's current row, the heading box and the table's pointer agree on the record.
void TestRegisterWindow::verifyShows(std::uint32_t recno)
{
    // Fits only windows on stb_os_az_rp, since it reads persons(). A failed check leaves just this
    // helper: the test counts as failed, yet its caller goes on with the next line.
    QCOMPARE(persons().recno(), recno);
    // The record number is 0 past the last record and also in an empty table. The grid must then
    // have no current row at all.
    if (recno == 0) {
        QVERIFY(!grid()->currentIndex().isValid());
        QCOMPARE(box("Container1", "Text1")->text(), QString());
        return;
    }
    const QModelIndex current = grid()->currentIndex();
    QVERIFY(current.isValid());
    // The row is turned into a record through the model, as rows no longer follow the record
    // numbers once the table is in number order.
    QCOMPARE(m_window->gridModel()->recnoAt(current.row()), recno);
    QVERIFY(grid()->selectionModel()->isRowSelected(current.row(), {}));
    QCOMPARE(current.siblingAtColumn(0).data().toString(), nameOf(recno));
    QCOMPARE(box("Container1", "Text1")->text(), nameOf(recno));
}

// Puts the persons' pointer on the record; 0 stands for past the last record, as in verifyShows.
void TestRegisterWindow::goRecord(int recno)
{
    if (recno == 0)
        persons().goEof();
    else
        persons().goRecord(static_cast<std::uint32_t>(recno));
}

void TestRegisterWindow::keys_data()
{
    QTest::addColumn<int>("start");     // 0: past the last record
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expected");
    const int none = Qt::NoModifier;
    QTest::newRow("Up on the first") << 1 << int(Qt::Key_Up) << none << 1;
    QTest::newRow("Down") << 1 << int(Qt::Key_Down) << none << 2;
    QTest::newRow("Up") << 7 << int(Qt::Key_Up) << none << 6;
    QTest::newRow("Down on the last") << kCount << int(Qt::Key_Down) << none << kCount;
    QTest::newRow("Home") << 30 << int(Qt::Key_Home) << none << 1;
    QTest::newRow("End") << 30 << int(Qt::Key_End) << none << kCount;
    QTest::newRow("PgDn") << 1 << int(Qt::Key_PageDown) << none << 25;
    QTest::newRow("PgDn 10 before the end") << kCount - 10 << int(Qt::Key_PageDown) << none << kCount;
    QTest::newRow("PgUp") << 40 << int(Qt::Key_PageUp) << none << 16;
    QTest::newRow("PgUp 10 after the start") << 11 << int(Qt::Key_PageUp) << none << 1;
    QTest::newRow("keypad Down") << 3 << int(Qt::Key_Down) << int(Qt::KeypadModifier) << 4;
    // Past the last record there is nothing to step from, so the four relative keys do nothing,
    // while Home and End have a fixed goal and lead back to a record.
    QTest::newRow("Up past the last") << 0 << int(Qt::Key_Up) << none << 0;
    QTest::newRow("Down past the last") << 0 << int(Qt::Key_Down) << none << 0;
    QTest::newRow("PgUp past the last") << 0 << int(Qt::Key_PageUp) << none << 0;
    QTest::newRow("PgDn past the last") << 0 << int(Qt::Key_PageDown) << none << 0;
    QTest::newRow("Home past the last") << 0 << int(Qt::Key_Home) << none << 1;
    QTest::newRow("End past the last") << 0 << int(Qt::Key_End) << none << kCount;
    QTest::newRow("a letter does not search") << 5 << int(Qt::Key_N) << none << 5;
    QTest::newRow("Enter") << 5 << int(Qt::Key_Return) << none << 5;
    QTest::newRow("Space") << 5 << int(Qt::Key_Space) << none << 5;
    QTest::newRow("Right") << 5 << int(Qt::Key_Right) << none << 5;
    QTest::newRow("Delete") << 5 << int(Qt::Key_Delete) << none << 5;
    QTest::newRow("F2") << 5 << int(Qt::Key_F2) << none << 5;
    // A modifier takes the meaning from a key. The keypad flag is the exception: it says only
    // where the key sits, so the keypad's Down moves like the other one.
    QTest::newRow("Ctrl+End") << 5 << int(Qt::Key_End) << int(Qt::ControlModifier) << 5;
    QTest::newRow("Shift+Down") << 5 << int(Qt::Key_Down) << int(Qt::ShiftModifier) << 5;
}

void TestRegisterWindow::keys()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, expected);

    // The pointer is set before the window opens because the window takes over the table's current
    // record.
    goRecord(start);
    QVERIFY(open("rposstb"));
    QTRY_VERIFY(grid()->hasFocus());
    verifyShows(start);

    QTest::keyClick(grid(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    verifyShows(expected);
    QCOMPARE(m_messages.size(), std::size_t(0));
}

void TestRegisterWindow::everyKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expected");
    // Must be the record that everyKey() starts on. It lies more than a page from both ends, so no
    // step is cut short: the expected records are 29, 31, 6 and 54, with 1 and 60 for Home and
    // End.
    constexpr int start = 30;
    for (const testsupport::GridKeyPress& press : testsupport::gridKeyPresses()) {
        int expected = start;
        switch (press.acts) {
        case testsupport::GridKey::Up: expected = start - 1; break;
        case testsupport::GridKey::Down: expected = start + 1; break;
        case testsupport::GridKey::Home: expected = 1; break;
        case testsupport::GridKey::End: expected = kCount; break;
        case testsupport::GridKey::PageUp: expected = start - kPage; break;
        case testsupport::GridKey::PageDown: expected = start + kPage; break;
        case testsupport::GridKey::Other: break;
        }
        QTest::newRow(press.name) << int(press.key) << int(press.modifiers) << expected;
    }
}

// The six plain keys move; any other key, whatever its modifiers, leaves the record, the focus
// and the detail panel as they were.
void TestRegisterWindow::everyKey()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, expected);
    goRecord(30);
    QVERIFY(open("rposstb"));
    QTRY_VERIFY(grid()->hasFocus());
    QTest::keyClick(grid(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    verifyShows(expected);
    QVERIFY(grid()->hasFocus());
    QCOMPARE(QApplication::focusWidget(), grid());
    QVERIFY(m_context->opened.empty());
    QVERIFY(m_context->closed.empty());
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_messages.size(), std::size_t(0));
}

void TestRegisterWindow::downOnTheLastThenUp()
{
    QVERIFY(open("rposstb"));
    QTest::keyClick(grid(), Qt::Key_End);
    // Down on the last record must not push the pointer past the end. Otherwise the following Up
    // would start from no record and stay there, as keys_data() expects for start 0.
    QTest::keyClick(grid(), Qt::Key_Down);
    verifyShows(kCount);
    QTest::keyClick(grid(), Qt::Key_Up);
    verifyShows(kCount - 1);
}

void TestRegisterWindow::pageButtons_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");
    // The four buttons follow the rules of Home, PgUp, PgDn and End, down to the case past the
    // last record, where only the first and the last button move.
    QTest::newRow("first") << "Command1" << 30 << 1;
    QTest::newRow("page back") << "Command2" << 30 << 6;
    QTest::newRow("page back near the start") << "Command2" << 11 << 1;
    QTest::newRow("page forward") << "Command34" << 30 << 54;
    QTest::newRow("page forward near the end") << "Command34" << kCount - 10 << kCount;
    QTest::newRow("last") << "Command35" << 30 << kCount;
    QTest::newRow("page back past the last") << "Command2" << 0 << 0;
    QTest::newRow("page forward past the last") << "Command34" << 0 << 0;
    QTest::newRow("first past the last") << "Command1" << 0 << 1;
    QTest::newRow("last past the last") << "Command35" << 0 << kCount;
}

void TestRegisterWindow::pageButtons()
{
    QFETCH(QString, object);
    QFETCH(int, start);
    QFETCH(int, expected);
    goRecord(start);
    QVERIFY(open("rposstb"));
    QPushButton* page = button("Container5", object.toLatin1());
    QVERIFY(page);
    QVERIFY(page->text().isEmpty());
    QVERIFY(!page->icon().isNull());
    QTest::mouseClick(page, Qt::LeftButton);
    verifyShows(expected);
    // The click must not keep the focus on the button; it has to come back to the grid so that the
    // keys go on working.
    QTRY_VERIFY(grid()->hasFocus());
}

void TestRegisterWindow::letterBarObjects()
{
    QVERIFY(open("rposstb"));
    // The letters stand in the order of the button numbers and not of the alphabet: Command3 is A,
    // Command7 is C, Command10 is Ch and Command33 is U. Other tests rely on these numbers when
    // they press a letter.
    const QStringList captions = {"A", "I", "B", "F", "C", "G", "Č", "Ch", "H", "E", "D",
                                  "L", "K", "J", "M", "Ť", "T", "Š", "S", "Ř", "R", "P",
                                  "O", "N", "Ž", "Z", "Y", "X", "W", "V", "U"};
    for (int i = 0; i < captions.size(); ++i) {
        QPushButton* letter = button("Container5", QStringLiteral("Command%1").arg(i + 3).toLatin1());
        QVERIFY2(letter, qPrintable(QStringLiteral("Command%1").arg(i + 3)));
        QCOMPARE(letter->text(), captions[i]);
    }
    // The 31 letters, Command3 to Command33, and the four page buttons make 35, so an extra button
    // is noticed too.
    QCOMPARE(m_window->findChild<QWidget*>("Container5")->findChildren<QPushButton*>().size(), 35);
}

void TestRegisterWindow::letters_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::newRow("A") << "A" << "Adamec Petr";
    // In Czech, Ch is a letter of its own that sorts after H. With names in C and H at hand,
    // neither jump may end on a name in Ch, nor C on one in Č.
    QTest::newRow("C is not Ch") << "C" << "Cibulka Jan";
    QTest::newRow("Ch") << "Ch" << "Chalupa Ota";
    QTest::newRow("Č") << "Č" << "Čapek Josef";
    QTest::newRow("H is not Ch") << "H" << "Hájek Radek";
    QTest::newRow("N") << "N" << "Navrátil Petr";
    QTest::newRow("Ř") << "Ř" << "Řezníček Aleš";
    QTest::newRow("Š") << "Š" << "Šimek Roman";
    QTest::newRow("Ž") << "Ž" << "Žák Filip";
}

void TestRegisterWindow::letters()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);
    persons().goRecord(10);
    QVERIFY(open("rposstb"));
    QPushButton* letter = nullptr;
    for (QPushButton* candidate : m_window->findChild<QWidget*>("Container5")->findChildren<QPushButton*>())
        if (candidate->text() == caption)
            letter = candidate;
    QVERIFY(letter);
    QTest::mouseClick(letter, Qt::LeftButton);
    verifyShows(regtest::recnoOf(kCount, name));
    QCOMPARE(persons().order(), std::string());
    QTRY_VERIFY(grid()->hasFocus());
}

void TestRegisterWindow::letterInNumberOrder()
{
    QVERIFY(open("rposstb"));
    // Number order comes first, so the letter has to find a name while the grid is sorted by
    // something else, and that order must still be in force afterwards.
    QTest::mouseClick(button("Commandgroup1", "Command2"), Qt::LeftButton);
    QTest::mouseClick(button("Container5", "Command26"), Qt::LeftButton);   // "N"
    const std::uint32_t recno = regtest::recnoOf(kCount, "Navrátil Petr");
    verifyShows(recno);
    QCOMPARE(persons().order(), std::string("reg_cis"));
    QCOMPARE(std::uint32_t(grid()->currentIndex().row()), persons().positionOf(recno));
    // The neighbours in the grid are the neighbours in number order.
    const QString next = grid()->model()->index(grid()->currentIndex().row() + 1, 1).data().toString();
    QVERIFY(next > grid()->currentIndex().siblingAtColumn(1).data().toString());
}

void TestRegisterWindow::letterWithoutName()
{
    persons().goRecord(3);
    QVERIFY(open("rposstb"));
    QCOMPARE(box("Container2", "Text1")->text(), QString("Pavouk"));
    QTest::mouseClick(button("Container5", "Command30"), Qt::LeftButton);   // "X"
    // A letter that no name begins with leaves the table without a current record, unlike a failed
    // find, which returns to where it started.
    verifyShows(0);
    QCOMPARE(box("Container2", "Text1")->text(), QString());
    QCOMPARE(box("Container6", "Text1")->text(), QString());
    QCOMPARE(m_messages.size(), std::size_t(0));
    QTRY_VERIFY(grid()->hasFocus());
}

void TestRegisterWindow::letterCWithOnlyChNames()
{
    auto row = [](const char* name, const char* number) {
        return sample::Row{{"jmeno", regtest::text(name)}, {"reg_cis", regtest::text(number)}};
    };
    // No name starts with a plain C, so C goes on to Ch. Of the two names there, Chalupa sorts
    // before Chudoba, and record 4 is expected although record 2 is stored earlier. Č stays a
    // letter of its own: Čapek is not taken for C.
    QVERIFY2(m_fixture->addTable("vkr", {row("Dvořák Jan", "1"), row("Chudoba Petr", "2"), row("Čapek Emil", "3"),
                                         row("Chalupa Ota", "4"), row("Bém Karel", "5")}),
             m_fixture->error().c_str());
    newContext();
    QVERIFY(open("vkr"));
    QTest::mouseClick(button("Container5", "Command7"), Qt::LeftButton);   // "C"
    QCOMPARE(m_fixture->area("vkr").recno(), 4u);
    QCOMPARE(box("Container1", "Text1")->text(), QString("Chalupa Ota"));
    QTest::mouseClick(button("Container5", "Command10"), Qt::LeftButton);   // "Ch"
    QCOMPARE(m_fixture->area("vkr").recno(), 4u);
    QTest::mouseClick(button("Container5", "Command9"), Qt::LeftButton);   // "Č"
    QCOMPARE(m_fixture->area("vkr").recno(), 3u);
}

void TestRegisterWindow::sortSwitchKeepsTheRecord()
{
    persons().goRecord(10);
    QVERIFY(open("rposstb"));
    QPushButton* byName = button("Commandgroup1", "Command1");
    QPushButton* byNumber = button("Commandgroup1", "Command2");
    // The button of the order in force is disabled, and a table with no order set counts as sorted
    // by name.
    QVERIFY(!byName->isEnabled());
    QVERIFY(byNumber->isEnabled());

    QTest::mouseClick(byNumber, Qt::LeftButton);
    QCOMPARE(persons().order(), std::string("reg_cis"));
    QVERIFY(byName->isEnabled());
    QVERIFY(!byNumber->isEnabled());
    verifyShows(10);
    QCOMPARE(std::uint32_t(grid()->currentIndex().row()), persons().positionOf(10));
    QTRY_VERIFY(grid()->hasFocus());

    QTest::keyClick(grid(), Qt::Key_Home);
    QCOMPARE(box("Container1", "Text1")->text(), nameOf(persons().recnoAt(0)));
    QCOMPARE(grid()->model()->index(0, 1).data().toString(), QString("R-0000"));
    const std::uint32_t first = persons().recno();

    QTest::mouseClick(byName, Qt::LeftButton);
    QCOMPARE(persons().order(), std::string());
    QVERIFY(!byName->isEnabled());
    QVERIFY(byNumber->isEnabled());
    verifyShows(first);
    // Without a set order, rows and record numbers run together, so record n stands in row n - 1.
    QCOMPARE(grid()->currentIndex().row(), int(first) - 1);
}

void TestRegisterWindow::caption_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("many") << 250;
}

void TestRegisterWindow::caption()
{
    QFETCH(int, count);
    m_fixture = std::make_unique<regtest::Fixture>();
    QVERIFY2(m_fixture->addTable("stb_os_az_rp", regtest::persons(count)), m_fixture->error().c_str());
    newContext();
    QVERIFY(open("rposstb"));
    QCOMPARE(m_window->windowTitle(),
             QString("Seznam osob v registračních protokolech StB (%1 záznamů)").arg(count));
    QCOMPARE(m_window->objectName(), QString("Form1"));
}

void TestRegisterWindow::emptyTableHasNoCurrentRecord()
{
    m_fixture = std::make_unique<regtest::Fixture>();
    QVERIFY2(m_fixture->addTable("stb_os_az_rp", {}), m_fixture->error().c_str());
    newContext();
    QVERIFY(open("rposstb"));
    // With no record to land on, the keys, the letter A and the button for the last record must
    // all leave the pointer at 0.
    for (Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Down, Qt::Key_PageUp})
        QTest::keyClick(grid(), key);
    QTest::mouseClick(button("Container5", "Command3"), Qt::LeftButton);
    QTest::mouseClick(button("Container5", "Command35"), Qt::LeftButton);
    verifyShows(0);
}

void TestRegisterWindow::headingStandsAtTheTopOfThePanel_data()
{
    QTest::addColumn<QString>("module");
    QTest::newRow("rposstb") << "rposstb";
    QTest::newRow("dodatky") << "dodatky";
    QTest::newRow("ossnb") << "ossnb";
}

// The heading box heads the detail panel: beside the grid, above the panel's containers.
void TestRegisterWindow::headingStandsAtTheTopOfThePanel()
{
    QFETCH(QString, module);
    QVERIFY(open(module));
    // Positions are mapped to the window, since widgets may sit in different parents and their own
    // coordinates would not compare.
    auto rectOf = [this](const QWidget* widget) { return QRect(widget->mapTo(m_window, QPoint(0, 0)), widget->size()); };
    const QRect heading = rectOf(m_window->findChild<QWidget*>("Container1"));
    const QRect gridRect = rectOf(grid());
    QVERIFY2(heading.left() > gridRect.right(), "the heading box stands over the grid");
    QVERIFY(heading.top() <= gridRect.top());
    int containers = 0;
    // The pattern takes Container2 to Container4 and Container6 to Container9. It passes over
    // Container1, the heading itself, and Container5, which holds the letter and page buttons.
    for (QFrame* container : m_window->findChildren<QFrame*>(QRegularExpression("^Container[2-46-9]$"),
                                                             Qt::FindDirectChildrenOnly)) {
        const QRect panel = rectOf(container);
        QVERIFY2(panel.top() > heading.bottom(), qPrintable(container->objectName()));
        QCOMPARE(panel.left(), heading.left());
        QCOMPARE(panel.width(), heading.width());
        ++containers;
    }
    // Without this count the test would pass even if the pattern found no container.
    QVERIFY(containers >= 2);
}

void TestRegisterWindow::detailBinding()
{
    QVERIFY(open("rposstb"));
    // A missing value is shown as a word but an empty text as an empty box, so the panel has to
    // tell the two apart.
    QCOMPARE(box("Container6", "Text1")->text(), QString("neuvedeno"));   // NULL
    QTest::keyClick(grid(), Qt::Key_Down);
    QCOMPARE(box("Container6", "Text1")->text(), QString());              // an empty text
    QCOMPARE(box("Container8", "Text2")->text(), QString("1"));
    QTest::keyClick(grid(), Qt::Key_Down);
    QCOMPARE(box("Container6", "Text1")->text(), QString("03.04.1951"));
    QCOMPARE(box("Container2", "Text1")->text(), QString("Pavouk"));
    QCOMPARE(box("Container8", "Text25")->text(), QString("*"));
    QVERIFY(box("Container1", "Text1")->isReadOnly());
    for (const char* code : {"Text2", "Text3", "Text4", "Text6", "Text7", "Text8", "Text10", "Text11", "Text12"})
        QVERIFY2(box("Container8", code)->isReadOnly(), code);
    QVERIFY(!box("Container8", "Text1")->isReadOnly());
    QVERIFY(!box("Container6", "Text1")->isReadOnly());
}

void TestRegisterWindow::editingNeverReachesTheTable()
{
    persons().goRecord(3);
    QVERIFY(open("rposstb"));
    QLineEdit* cover = box("Container2", "Text1");
    cover->selectAll();
    QTest::keyClicks(cover, "Jiny");
    QCOMPARE(cover->text(), QString("Jiny"));
    // Leaving the record and coming back fills the box from the table again, which discards the
    // typed text.
    QTest::keyClick(grid(), Qt::Key_Down);
    QTest::keyClick(grid(), Qt::Key_Up);
    QCOMPARE(cover->text(), QString("Pavouk"));
    QCOMPARE(persons().field("kr_jmeno").text, std::string("Pavouk"));
}

void TestRegisterWindow::pastTheLastEveryBoxEmpty()
{
    persons().goRecord(3);
    QVERIFY(open("rposstb"));
    // The pointer is moved directly and not through the window, so a key is needed to make the
    // window read it again.
    persons().goEof();
    QTest::keyClick(grid(), Qt::Key_F5);   // any key redraws
    const QList<QLineEdit*> boxes = m_window->findChildren<QLineEdit*>();
    // The boxes number 32 in all. The count makes sure that the loop below cannot pass on an empty
    // or shortened list.
    QCOMPARE(boxes.size(), 1 + 5 + 26);
    for (QLineEdit* each : boxes)
        QVERIFY2(each->text().isEmpty(), qPrintable(each->parent()->objectName() + "." + each->objectName()));
}

void TestRegisterWindow::rowClick()
{
    QVERIFY(open("rposstb"));
    QTest::mouseClick(button("Commandgroup1", "Command2"), Qt::LeftButton);
    const QModelIndex row = grid()->model()->index(3, 0);
    // An item view takes mouse events on its viewport, and visualRect() gives the place in the
    // viewport's own coordinates.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(row).center());
    verifyShows(persons().recnoAt(3));
    QCOMPARE(grid()->currentIndex().row(), 3);
}

void TestRegisterWindow::focusWithoutCurrentRecord()
{
    persons().goEof();
    QVERIFY(open("rposstb"));
    QTRY_VERIFY(grid()->hasFocus());
    box("Container2", "Text1")->setFocus();
    // A Qt item view without a current index tends to choose one when it gains the focus. Here,
    // going away and back must leave both the grid and the pointer without a record.
    grid()->setFocus();
    QTRY_VERIFY(grid()->hasFocus());
    verifyShows(0);
}

void TestRegisterWindow::nVetaAndTag()
{
    frame::ModuleArgs args;
    // nVeta chooses the record to open on, while hlVeta is kept as the return mark that
    // closeWithReturnMark() finds again in the arguments of the opened module.
    args.nVeta = 42;
    args.hlVeta = 7;
    QVERIFY(open("rposstb", args));
    verifyShows(42);
    QCOMPARE(m_window->returnMark(), QString("7"));
    QCOMPARE(m_window->property("Tag").toString(), QString("7"));
}

void TestRegisterWindow::nVetaNamingNoRecord_data()
{
    QTest::addColumn<int>("nVeta");
    QTest::newRow("zero") << 0;
    QTest::newRow("one past the count") << kCount + 1;
    QTest::newRow("negative") << -3;
    QTest::newRow("far beyond") << 1000000;
}

void TestRegisterWindow::nVetaNamingNoRecord()
{
    QFETCH(int, nVeta);
    // A valid pointer is set first, because an nVeta that names no record must not fall back on it
    // but puts the table past the last record. Zero counts as given, too.
    persons().goRecord(5);
    frame::ModuleArgs args;
    args.nVeta = nVeta;
    QVERIFY(open("rposstb", args));
    verifyShows(0);
    QTest::keyClick(grid(), Qt::Key_Down);
    verifyShows(0);
    QTest::keyClick(grid(), Qt::Key_Home);
    verifyShows(1);
}

void TestRegisterWindow::closeWithReturnMark()
{
    frame::ModuleArgs args;
    args.nVeta = 5;
    args.hlVeta = 12;
    QVERIFY(open("rposstb", args));
    QTest::keyClick(grid(), Qt::Key_End);   // browsing elsewhere does not matter
    RegisterWindow* window = m_window;
    QTest::mouseClick(windowButton("Command1"), Qt::LeftButton);
    QCOMPARE(m_context->closed.size(), std::size_t(1));
    QCOMPARE(m_context->closed.front(), window);
    QCOMPARE(m_context->opened.size(), std::size_t(1));
    QCOMPARE(m_context->opened.front().module, QString("fullhledatres"));
    // The mark from hlVeta travels on as cZpet and nVeta is left out, so the record reached by
    // browsing plays no part.
    QCOMPARE(m_context->opened.front().args.cZpet, std::optional<int>(12));
    QVERIFY(!m_context->opened.front().args.nVeta);
    QTRY_VERIFY(!m_window);
}

void TestRegisterWindow::closeWithoutReturnMark()
{
    QVERIFY(open("rposstb"));
    QCOMPARE(windowButton("Command1")->text(), QString("Zavřít"));
    QTest::mouseClick(windowButton("Command1"), Qt::LeftButton);
    QCOMPARE(m_context->closed.size(), std::size_t(1));
    QVERIFY(m_context->opened.empty());
}

namespace {
// Types into the find dialog once it runs and presses "Hledat".
void answerFindDialog(const QString& text, bool byNumber)
{
    // This must be queued before the click that opens the dialog: that click does not return while
    // the modal dialog runs, and the timer fires inside the dialog's own event loop. The text is
    // captured by copy, since the caller's string is gone by then. If no dialog is active, nothing
    // is typed or pressed.
    QTimer::singleShot(0, [text, byNumber] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (byNumber)
            dialog->findChild<QRadioButton*>("Option2")->click();
        QTest::keyClicks(dialog->findChild<QLineEdit*>("Text1"), text);
        dialog->findChild<QPushButton*>("Command1")->click();
    });
}
} // namespace

void TestRegisterWindow::findFoundAndNotFound()
{
    persons().goRecord(8);
    QVERIFY(open("rposstb"));
    QTest::mouseClick(button("Commandgroup1", "Command2"), Qt::LeftButton);
    QPushButton* find = button("Container8", "Command4");
    QCOMPARE(find->text(), QString("Hledat"));

    answerFindDialog("nov", false);
    QTest::mouseClick(find, Qt::LeftButton);
    QCOMPARE(m_messages.size(), std::size_t(1));
    QCOMPARE(m_messages.back().text, QString("Záznam nalezen"));
    QCOMPARE(m_messages.back().icon, 64);
    QCOMPARE(m_messages.back().title, QString("Hledání"));
    verifyShows(regtest::recnoOf(kCount, "Novák Jan"));
    QCOMPARE(persons().order(), std::string("reg_cis"));

    answerFindDialog("xaver", false);
    QTest::mouseClick(find, Qt::LeftButton);
    QCOMPARE(m_messages.size(), std::size_t(2));
    QCOMPARE(m_messages.back().text, QString("Záznam nenalezen"));
    QCOMPARE(m_messages.back().icon, 16);
    verifyShows(regtest::recnoOf(kCount, "Novák Jan"));

    answerFindDialog("r-0011", true);
    QTest::mouseClick(find, Qt::LeftButton);
    QCOMPARE(m_messages.back().text, QString("Záznam nalezen"));
    verifyShows(2);   // record 2 is numbered 11
    QTRY_VERIFY(grid()->hasFocus());
}

void TestRegisterWindow::singleWindowTwice_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("single");
    QTest::addColumn<bool>("onPersons");   // the window browses stb_os_az_rp
    QTest::newRow("legend") << "rposstb" << "Command2" << "Vysvětlivky" << "zkratkymirtak" << true;
    QTest::newRow("unit list") << "ossnb" << "Command3" << "Číselník útvarů" << "cutv" << false;
}

void TestRegisterWindow::singleWindowTwice()
{
    QFETCH(QString, module);
    QFETCH(QString, command);
    QFETCH(QString, caption);
    QFETCH(QString, single);
    QFETCH(bool, onPersons);
    QVERIFY(open(module));
    QPushButton* opener = windowButton(command.toLatin1().constData());
    QVERIFY(opener);
    QCOMPARE(opener->text(), caption);
    QTest::mouseClick(opener, Qt::LeftButton);
    QTRY_VERIFY(grid()->hasFocus());
    QTest::mouseClick(opener, Qt::LeftButton);
    QTRY_VERIFY(grid()->hasFocus());
    // Both clicks ask the context for the window, but only the first opens one; the second finds
    // it there already.
    QCOMPARE(m_context->singleRequests, QStringList({single, single}));
    QCOMPARE(m_context->singleOpened, QStringList({single}));
    // The window opens on top and leaves the keys here.
    QCOMPARE(m_context->singleOpenings, std::vector<frame::Opening>(2, frame::Opening::KeepFocus));
    // The key reaches the grid although the other window has been opened. The step is skipped for
    // ossnb, as verifyShows() reads a different table.
    if (onPersons) {
        QTest::keyClick(grid(), Qt::Key_Down);
        verifyShows(2);
    }
}

void TestRegisterWindow::notesExplanation()
{
    const QString expected = QString::fromUtf8(
        "\tU záznamu označeném v\u00A0Poznámce1 symbolem „ * “ – Ministerstvo vnitra disponuje pravomocným rozsudkem týkající se uvedené osoby, kterým\n"
        "se určuje, že její evidence jako osoby uvedené v §2 odst. 1 písm. b) zákona č. 451/1991 Sb. je neoprávněná (případně rozhodnutím obsahově podobným).\n"
        "Toto označení (nebo jeho absence) má pouze informativní charakter a nemůže být proto použito jako průkazní materiál pro úřední jednání.\n"
        "V\u00A0případě, že se domníváte, že je toto označení chybné, nebo že v\u00A0některém případě takové označení chybí, obraťte se prosím na ministerstvo vnitra.\n"
        "Toto označení rovněž může být v\u00A0budoucnu doplňováno v\u00A0případech, kdy bude soudem o neoprávněnosti evidence konkrétní osoby teprve rozhodnuto.\n"
        "\n"
        "\tU záznamu označeném v\u00A0Poznámce2 symbolem „ ** + číslo “ – Osoba označená tímto symbolem předala ministerstvu vyjádření k\u00A0obsahu svazku\n"
        "nebo faktu registrace ve smyslu odst. 2 § 10a zákona č. 107/2002 Sb.");
    // These two lines check the expected text itself, so that an edit which turns a no-break space
    // into a plain one or loses a line shows up here first.
    QCOMPARE(expected.count(QChar(0x00A0)), 7);
    QCOMPARE(expected.split('\n').size(), 8);

    persons().goEof();   // the text does not read the record
    QVERIFY(open("rposstb"));
    QPushButton* notes = button("Container8", "Command5");
    QVERIFY(notes);
    QVERIFY(notes->text().isEmpty());
    QTest::mouseClick(notes, Qt::LeftButton);
    QCOMPARE(m_messages.size(), std::size_t(1));
    QCOMPARE(m_messages.front().text, expected);
    QCOMPARE(m_messages.front().icon, 64);
    QCOMPARE(m_messages.front().title, QString("Vysvětlivky k poznámkám"));
}

void TestRegisterWindow::unitCodeLookups()
{
    engine::WorkArea& units = m_fixture->area("cis_utvaru");
    persons().goRecord(2);   // hand-over 1: 1, 2, empty; hand-over 2 empty; hand-over 3: 9
    QVERIFY(open("rposstb"));

    // The unit table gets a known pointer first. With an empty first code nothing is looked up, so
    // it must still stand on record 2 after the click.
    units.goRecord(2);
    QTest::mouseClick(button("Container8", "Command1"), Qt::LeftButton);   // row 2: empty first part
    QVERIFY(m_messages.empty());
    QCOMPARE(int(units.recno()), 2);
    QTRY_VERIFY(grid()->hasFocus());

    QTest::mouseClick(button("Container8", "Command3"), Qt::LeftButton);   // row 1
    QCOMPARE(m_messages.size(), std::size_t(1));
    // Codes 1, 2 and empty lead to the unit 1, 2, 0: an empty third part counts as 0. The text
    // comes without its outer blanks.
    QCOMPARE(m_messages.front().text, QString("Správa sledování"));
    QCOMPARE(m_messages.front().icon, 64);
    QCOMPARE(m_messages.front().title, QString("Příslušný útvar"));
    QCOMPARE(int(units.recno()), 1);
    // The lookup works in another table, yet the persons' table has to be the selected one
    // afterwards.
    QCOMPARE(m_fixture->workspace().selected(), &persons());
    QTRY_VERIFY(grid()->hasFocus());

    QTest::mouseClick(button("Container8", "Command2"), Qt::LeftButton);   // row 3: no such unit
    QCOMPARE(m_messages.size(), std::size_t(1));
    // A code that no unit has leaves the unit table past its end and raises no message, so the
    // count is still 1.
    QVERIFY(units.eof());
    QCOMPARE(m_fixture->workspace().selected(), &persons());
    QTest::keyClick(grid(), Qt::Key_Down);
    verifyShows(3);
}

void TestRegisterWindow::tipsShowAndHide()
{
    QVERIFY(open("rposstb"));
    platform::BalloonTip* tip = m_window->balloonTip();
    QPushButton* last = button("Container5", "Command35");
    testsupport::enter(last);
    QTRY_VERIFY(tip->isShowing());
    QCOMPARE(tip->text(), QString("Přechod na konec tabulky (také klávesa END)."));
    QCOMPARE(tip->title(), QString("Ovládání Tabulky"));
    QCOMPARE(tip->positionCode(), 4);
    testsupport::leave(last);
    QTRY_VERIFY(!tip->isShowing());

    testsupport::enter(button("Container8", "Command3"));
    QTRY_VERIFY(tip->isShowing());
    QCOMPARE(tip->text(), QString("Zobrazí se Útvar odpovídající číslu."));
    QCOMPARE(tip->title(), QString("Číselník útvarů"));
    testsupport::leave(button("Container8", "Command3"));
    QTRY_VERIFY(!tip->isShowing());

    // No tips on the letter bar of this window, its letters, the grid or "Zavřít".
    for (QWidget* silent : {static_cast<QWidget*>(m_window->findChild<QWidget*>("Container5")),
                            static_cast<QWidget*>(button("Container5", "Command3")),
                            static_cast<QWidget*>(grid()), static_cast<QWidget*>(windowButton("Command1"))}) {
        testsupport::enter(silent);
        // The absence of a tip cannot be polled for, so the test waits a fixed time and then looks
        // once.
        QTest::qWait(30);
        QVERIFY2(!tip->isShowing(), qPrintable(silent->objectName()));
    }
}

void TestRegisterWindow::tipSwitch()
{
    QVERIFY(open("rposstb"));
    platform::BalloonTip* tip = m_window->balloonTip();
    auto* tipSwitch = m_window->findChild<QCheckBox*>("Check1");
    QVERIFY(tipSwitch);
    QCOMPARE(tipSwitch->text(), QString("Zobrazit tipy"));
    QVERIFY(tipSwitch->isChecked());
    QVERIFY(tip->isEnabled());

    QPushButton* first = button("Container5", "Command1");
    testsupport::enter(first);
    QTRY_VERIFY(tip->isShowing());
    QTest::mouseClick(tipSwitch, Qt::LeftButton);
    QVERIFY(!tipSwitch->isChecked());
    QVERIFY(!tip->isEnabled());
    // Switching off must hide the tip on show at once, so there is no waiting check here.
    QVERIFY(!tip->isShowing());
    testsupport::leave(first);
    testsupport::enter(first);
    QTest::qWait(30);
    QVERIFY(!tip->isShowing());

    QTest::mouseClick(tipSwitch, Qt::LeftButton);
    QVERIFY(tip->isEnabled());
    testsupport::leave(first);
    testsupport::enter(first);
    QTRY_VERIFY(tip->isShowing());
    QCOMPARE(tip->text(), QString("Přechod na začátak tabulky (také klávesa HOME)."));
}

void TestRegisterWindow::letterBarTipStays()
{
    QVERIFY(open("dodatky"));
    platform::BalloonTip* tip = m_window->balloonTip();
    QWidget* letterBar = m_window->findChild<QWidget*>("Container5");
    testsupport::enter(letterBar);
    QTRY_VERIFY(tip->isShowing());
    QCOMPARE(tip->text(), QString("Přechod na záznamy začínající příslušným písmenem."));
    QCOMPARE(tip->title(), QString("Ovládání Tabulky"));
    QCOMPARE(tip->positionCode(), 6);
    testsupport::leave(letterBar);
    QTest::qWait(30);
    // In this window the letter bar has a tip of its own, and leaving the bar does not hide it.
    QVERIFY(tip->isShowing());

    // A page button's tip takes its place and goes as the pointer leaves the button.
    testsupport::enter(button("Container5", "Command34"));
    // The old tip is still showing, so only the changed text tells that the new one has come.
    QTRY_COMPARE(tip->text(), QString("Přechod o stránku vpřed v tabulce (také klávesa PgDown)."));
    testsupport::leave(button("Container5", "Command34"));
    QTRY_VERIFY(!tip->isShowing());

    QTest::mouseClick(m_window->findChild<QCheckBox*>("Check1"), Qt::LeftButton);
    testsupport::enter(letterBar);
    QTest::qWait(30);
    QVERIFY(!tip->isShowing());
}

void TestRegisterWindow::tabStaysInTheGridAndSkipsTheTipSwitch()
{
    persons().goRecord(4);
    QVERIFY(open("rposstb"));
    QTRY_VERIFY(grid()->hasFocus());
    QTest::keyClick(grid(), Qt::Key_Tab);
    QVERIFY(grid()->hasFocus());
    QTest::keyClick(grid(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(grid()->hasFocus());
    verifyShows(4);
    // Out of the grid, Tab goes round the other controls and passes over the tip switch.
    auto* tipSwitch = m_window->findChild<QCheckBox*>("Check1");
    QVERIFY(!(tipSwitch->focusPolicy() & Qt::TabFocus));
    box("Container2", "Text1")->setFocus();
    // The walk ends at the grid, since Tab does not lead out of it again; the 80 steps keep the
    // loop finite if the grid is not reached.
    for (int i = 0; i < 80; ++i) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QVERIFY(focused != tipSwitch);
        if (focused == grid())
            break;
        QTest::keyClick(focused, Qt::Key_Tab);
    }
}

void TestRegisterWindow::activationSelectsTheTable()
{
    QVERIFY(open("rposstb"));
    m_fixture->workspace().select("cis_utvaru");
    box("Container2", "Text1")->setFocus();
    // Called directly, in place of a real change of windows. It must undo both changes made above,
    // the selected table and the focus.
    m_window->windowActivated();
    QCOMPARE(m_fixture->workspace().selected(), &persons());
    QTRY_VERIFY(grid()->hasFocus());
}

// A full application with widgets is needed here, unlike in the find tests, because real windows
// are shown.
QTEST_MAIN(TestRegisterWindow)
#include "test_registerwindow.moc"
