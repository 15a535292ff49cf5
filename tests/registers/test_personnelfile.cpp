/*
 * Checks the moves by entries over a table in which the first record of an entry carries the name,
 * and the window that shows that table in a grid with the name and the OEC in labels. initTestCase
 * writes and opens the table once; the record pointer of that work area is shared by the tests,
 * the moves and the windows, and init puts it back on record 1. Tests that start elsewhere set the
 * pointer before they open a window, because a window shows the record it finds. Rows count from 0
 * and records from 1, so record n is in row n - 1.
 */
#include "engine/DbfTable.h"
#include "engine/WorkArea.h"
#include "registers/PersonnelFileWindow.h"
#include "support/GridKeys.h"
#include "support/RecordingContext.h"

#include <QApplication>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

// The fixture: entries of 1, 3, 56 (more than 51), 1 and 2 records, 63 records in all; the
// last record is a further record of its entry, so it has no name.
//   record  1      Adámek Jan         (1 record)
//   records 2-4    Bártová Eva        (3 records)
//   records 5-60   Čermák Oldřich     (56 records)
//   record  61     Dvořák Petr        (1 record)
//   records 62-63  Šťastný Zdeněk     (2 records)
struct Entry { const char* name; const char* oec; int records; };
// The counts fix the record numbers used throughout the tests: 1 + 3 + 56 + 1 + 2 = 63. A changed
// count shifts the records after it, and with them the expected records, rows and labels.
const Entry fixtureEntries[] = {
    {"Adámek Jan", "100001", 1}, {"Bártová Eva", "100002", 3}, {"Čermák Oldřich", "100003", 56},
    {"Dvořák Petr", "100004", 1}, {"Šťastný Zdeněk", "100005", 2},
};

// Writes one row per record, the first of an entry with its name and OEC and the further ones
// without. The field numbers passed to setField follow the order of the list given to create(). An
// empty list of entries gives a table with no records. False when the file cannot be created or
// the rows cannot be appended.
bool writePersonnelTable(const QString& path, const std::vector<Entry>& entries)
{
    std::string error;
    auto table = engine::DbfTable::create(path.toStdString(),
                                          {{"JMENO", 'C', 40, 0, false}, {"OEC", 'C', 10, 0, false},
                                           {"OD_KDY", 'C', 10, 0, false}, {"DO_KDY", 'C', 10, 0, false},
                                           {"SOUCAST", 'C', 40, 0, false}, {"POPIS", 'C', 60, 0, false}},
                                          &error);
    if (!table) {
        qWarning("%s", error.c_str());
        return false;
    }
    std::vector<std::string> rows;
    for (const Entry& entry : entries) {
        for (int i = 0; i < entry.records; ++i) {
            std::string record = table->blankRecord();
            const bool first = i == 0;
            // A further record of an entry may hold blanks in jmeno: it still has no name.
            table->setField(record, 0, engine::Value::of(first ? entry.name : "   "), &error);
            table->setField(record, 1, engine::Value::of(first ? entry.oec : ""), &error);
            table->setField(record, 2, engine::Value::of("01.01.1970"), &error);
            table->setField(record, 3, engine::Value::of("31.12.1989"), &error);
            table->setField(record, 4, engine::Value::of("S StB Praha"), &error);
            // The number counts inside the entry, not in the table: record 4 is the third of its
            // entry and holds řádek 3, which shows whether the grid puts the right record in a
            // row.
            table->setField(record, 5, engine::Value::of("řádek " + std::to_string(i + 1)), &error);
            rows.push_back(std::move(record));
        }
    }
    return table->append(rows, &error);
}

} // namespace

// The tests share one open table and one context, and open windows of their own where they need
// them. m_dir is declared first, so it is destroyed last and the folder outlives the context that
// works on the table in it.
class TestPersonnelFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void moves_data();
    void moves();
    void movesPastTheLastRecordDoNothing();
    void lastRecordIsTheTableSize();

    void windowNamesAndCaptions();
    void openingShowsTheCurrentRecord();
    void keys_data();
    void keys();
    void otherKeysDoNothing_data();
    void otherKeysDoNothing();
    void everyKey_data();
    void everyKey();
    void wheelMovesByEntries();
    void clickRefreshesOnlyOnANamedRow();
    void alignButtonSizesColumnsAndFocusesTheGrid();
    void backButtonClosesTheWindow();
    void currentRowStaysHighlightedWithoutFocus();

private:
    std::unique_ptr<registers::PersonnelFileWindow> openWindow();
    // Label1 shows the name and Label2 the OEC; Label4 and Label3 are their captions. The result
    // is null when no label has that object name.
    QLabel* label(QWidget* window, const char* name) { return window->findChild<QLabel*>(QLatin1String(name)); }
    QTableView* grid(QWidget* window) { return window->findChild<QTableView*>(QStringLiteral("Grid1")); }

    QTemporaryDir m_dir;
    testsupport::RecordingContext m_context;
    // Comes from the workspace of m_context and is not deleted here; valid once initTestCase has
    // opened the table.
    engine::WorkArea* m_area = nullptr;
};

void TestPersonnelFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("zpmirtak.dbf"));
    QVERIFY(writePersonnelTable(path, {std::begin(fixtureEntries), std::end(fixtureEntries)}));
    std::string error;
    m_area = m_context.workspace().open(11, "zpmirtak", path.toStdString(), engine::DbfTable::Mode::ReadOnly, {}, &error);
    QVERIFY2(m_area, error.c_str());
    QCOMPARE(m_area->recordCount(), 63u);
}

// Qt Test calls this before each test function and each data row. It is needed because the pointer
// stays where the last test left it, which after movesPastTheLastRecordDoNothing is past the end
// of the table.
void TestPersonnelFile::init()
{
    m_area->goRecord(1);
}

// A move goes to the nearest record with a name in its direction but covers at most 51 records,
// and downwards it also ends on the last record, named or not. The column moved is the result the
// move must return, false just where the pointer cannot change.
void TestPersonnelFile::moves_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<int>("to");
    QTest::newRow("up on record 1") << 1 << false << false << 1;
    QTest::newRow("down over an entry of 1") << 1 << true << true << 2;
    QTest::newRow("down over an entry of 3") << 2 << true << true << 5;
    QTest::newRow("up to the entry of 3") << 5 << false << true << 2;
    QTest::newRow("up from a further record to its first") << 4 << false << true << 2;
    QTest::newRow("up from the entry of 3 to the entry of 1") << 2 << false << true << 1;
    // Records 6 to 56 have no name, so the move uses up its 51 steps: 5 + 51 = 56.
    QTest::newRow("down in an entry of 56 stops after 51") << 5 << true << true << 56;
    QTest::newRow("down from inside the entry of 56") << 56 << true << true << 61;
    // The name of this entry is on record 5, 56 records away, so the move ends at 61 - 51 = 10;
    // from there record 5 is within reach.
    QTest::newRow("up over an entry of 56 stops after 51") << 61 << false << true << 10;
    QTest::newRow("up from inside the entry of 56") << 10 << false << true << 5;
    QTest::newRow("down to the last entry") << 61 << true << true << 62;
    // Record 63 has no name, yet it is the end of the table, so the move still counts as made.
    QTest::newRow("down stops on the last record") << 62 << true << true << 63;
    QTest::newRow("down on the last record") << 63 << true << false << 63;
    QTest::newRow("up from the last record") << 63 << false << true << 62;
}

void TestPersonnelFile::moves()
{
    QFETCH(int, from);
    QFETCH(bool, down);
    QFETCH(bool, moved);
    QFETCH(int, to);
    m_area->goRecord(static_cast<std::uint32_t>(from));
    const bool result = down ? registers::personnel::nextEntry(*m_area) : registers::personnel::previousEntry(*m_area);
    QCOMPARE(result, moved);
    QCOMPARE(int(m_area->recno()), to);
}

// Past the last record there is no current record, so both moves must refuse and leave the pointer
// there; even the move up does not bring it back to record 63.
void TestPersonnelFile::movesPastTheLastRecordDoNothing()
{
    m_area->goEof();
    QVERIFY(!registers::personnel::nextEntry(*m_area));
    QVERIFY(m_area->eof());
    QVERIFY(!registers::personnel::previousEntry(*m_area));
    QVERIFY(m_area->eof());
    QVERIFY(!registers::personnel::hasName(*m_area));
}

// Tries three tables: the fixture, whose last record has no name, a longer one whose last record
// has a name, and an empty one. In the first two goLast must land on the record whose number is
// the record count.
void TestPersonnelFile::lastRecordIsTheTableSize()
{
    QCOMPARE(registers::personnel::lastRecord(*m_area), 63u);
    registers::personnel::goLast(*m_area);
    QCOMPARE(m_area->recno(), 63u);
    QVERIFY(!registers::personnel::hasName(*m_area));

    // A table larger than the delivered one: every record stays reachable.
    const QString path = m_dir.filePath(QStringLiteral("zpmirtak_large.dbf"));
    QVERIFY(writePersonnelTable(path, {{"Adámek Jan", "1", 1297}, {"Bártová Eva", "2", 1}, {"Čermák Oldřich", "3", 2},
                                       {"Dvořák Petr", "4", 1}}));
    // A workspace of its own lets the large table take the same number 11 and the same name
    // zpmirtak as the shared table without disturbing m_area.
    engine::Workspace workspace;
    std::string error;
    engine::WorkArea* large = workspace.open(11, "zpmirtak", path.toStdString(), engine::DbfTable::Mode::ReadOnly, {}, &error);
    QVERIFY2(large, error.c_str());
    // 1297 + 1 + 2 + 1 = 1301 records. The names stand on 1, 1298, 1299 and 1301, so two moves
    // down from 1298 stop on 1299 and then on 1301.
    QCOMPARE(registers::personnel::lastRecord(*large), 1301u);
    large->goRecord(1298);
    QVERIFY(registers::personnel::nextEntry(*large));
    QCOMPARE(large->recno(), 1299u);
    QVERIFY(registers::personnel::nextEntry(*large));
    QCOMPARE(large->recno(), 1301u);
    registers::personnel::goLast(*large);
    QCOMPARE(large->recno(), 1301u);
    QCOMPARE(large->field("jmeno").text, std::string("Dvořák Petr"));

    // An empty table: End and the moves leave the pointer past the last record.
    const QString emptyPath = m_dir.filePath(QStringLiteral("zpmirtak_empty.dbf"));
    QVERIFY(writePersonnelTable(emptyPath, {}));
    engine::WorkArea* empty = workspace.open(12, "prazdna", emptyPath.toStdString(), engine::DbfTable::Mode::ReadOnly, {}, &error);
    QVERIFY2(empty, error.c_str());
    registers::personnel::goLast(*empty);
    QVERIFY(empty->eof());
    registers::personnel::goFirst(*empty);
    QVERIFY(empty->eof());
    QVERIFY(!registers::personnel::nextEntry(*empty));
}

// Opens the window over the shared context and waits until it is active, since key presses and
// focus checks need an active window. Null when the factory gives another type or the window does
// not become active; callers check it before use. The caller owns the window, so it is destroyed
// at the end of the test or of its block.
std::unique_ptr<registers::PersonnelFileWindow> TestPersonnelFile::openWindow()
{
    QWidget* widget = registers::createPersonnelFileWindow(m_context, {});
    std::unique_ptr<registers::PersonnelFileWindow> window(qobject_cast<registers::PersonnelFileWindow*>(widget));
    if (!window)
        return window;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    return window;
}

void TestPersonnelFile::windowNamesAndCaptions()
{
    auto window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->objectName(), QStringLiteral("form1"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Seznam zpřístupněných personálních spisů příslušníků StB"));
    QTableView* view = grid(window.get());
    QVERIFY(view);
    QCOMPARE(view->model()->columnCount(), 5);
    // All records get a row, also those without a name; the OEC is in the table but not among the
    // five columns.
    QCOMPARE(view->model()->rowCount(), 63);
    const QStringList headers = {QStringLiteral("Jméno, Příjmení"), QStringLiteral("Od kdy"), QStringLiteral("Do kdy"),
                                 QStringLiteral("Součást"), QStringLiteral("Popis činnosti - funkce")};
    for (int column = 0; column < 5; ++column)
        QCOMPARE(view->model()->headerData(column, Qt::Horizontal).toString(), headers[column]);
    QCOMPARE(view->model()->index(3, 4).data().toString(), QStringLiteral("řádek 3"));
    QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(view->showGrid());
    QCOMPARE(label(window.get(), "Label4")->text(), QStringLiteral("Jméno :"));
    QCOMPARE(label(window.get(), "Label3")->text(), QStringLiteral("OEC :"));
    auto* command1 = window->findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* command2 = window->findChild<QPushButton*>(QStringLiteral("Command2"));
    QCOMPARE(command1->text(), QStringLiteral("Zarovnat tabulku"));
    QCOMPARE(command2->text(), QStringLiteral("Zpět"));
    // With the buttons outside the tab order, the Tab key pressed below cannot take the focus from
    // the grid to them.
    QVERIFY(!(command1->focusPolicy() & Qt::TabFocus));
    QVERIFY(!(command2->focusPolicy() & Qt::TabFocus));
    QTRY_VERIFY(view->hasFocus());
    QTest::keyClick(view, Qt::Key_Tab);
    QVERIFY(!command1->hasFocus() && !command2->hasFocus());
}

// The first window lives in a block of its own so that it is gone before the second opens; what
// carries over is the pointer of the work area. Two presses of Down lead from record 1 over 2 to
// 5.
void TestPersonnelFile::openingShowsTheCurrentRecord()
{
    {
        auto window = openWindow();
        QVERIFY(window);
        QCOMPARE(label(window.get(), "Label1")->text(), QStringLiteral("Adámek Jan"));
        QCOMPARE(label(window.get(), "Label2")->text(), QStringLiteral("100001"));
        QCOMPARE(grid(window.get())->currentIndex().row(), 0);
        QTest::keyClick(grid(window.get()), Qt::Key_Down);
        QTest::keyClick(grid(window.get()), Qt::Key_Down);
        QCOMPARE(m_area->recno(), 5u);
    }
    // A later opening shows the record where the reader left the table.
    auto window = openWindow();
    QVERIFY(window);
    QCOMPARE(m_area->recno(), 5u);
    QCOMPARE(label(window.get(), "Label1")->text(), QStringLiteral("Čermák Oldřich"));
    QCOMPARE(label(window.get(), "Label2")->text(), QStringLiteral("100003"));
    QCOMPARE(grid(window.get())->currentIndex().row(), 4);
}

// The labels follow the record reached, not the entry it belongs to: 56 and 63 are further
// records, so both labels are expected empty there. The last row checks that an arrow on the
// numeric keypad, which Qt marks with KeypadModifier, counts as the plain key.
void TestPersonnelFile::keys_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("oec");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Down") << 2 << int(Qt::Key_Down) << 5 << "Čermák Oldřich" << "100003" << 0;
    QTest::newRow("Up") << 5 << int(Qt::Key_Up) << 2 << "Bártová Eva" << "100002" << 0;
    QTest::newRow("Down into a long entry") << 5 << int(Qt::Key_Down) << 56 << "" << "" << 0;
    QTest::newRow("Home") << 61 << int(Qt::Key_Home) << 1 << "Adámek Jan" << "100001" << 0;
    QTest::newRow("End") << 2 << int(Qt::Key_End) << 63 << "" << "" << 0;
    QTest::newRow("End from record 1") << 1 << int(Qt::Key_End) << 63 << "" << "" << 0;
    QTest::newRow("keypad Up") << 2 << int(Qt::Key_Up) << 1 << "Adámek Jan" << "100001" << int(Qt::KeypadModifier);
}

void TestPersonnelFile::keys()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    QFETCH(QString, name);
    QFETCH(QString, oec);
    QFETCH(int, modifiers);
    m_area->goRecord(static_cast<std::uint32_t>(from));
    auto window = openWindow();
    QVERIFY(window);
    QTableView* view = grid(window.get());
    QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(int(m_area->recno()), to);
    QCOMPARE(label(window.get(), "Label1")->text(), name);
    QCOMPARE(label(window.get(), "Label2")->text(), oec);
    QCOMPARE(view->currentIndex().row(), to - 1);
    QVERIFY(view->selectionModel()->isRowSelected(to - 1, {}));
}

// The first two rows are moves with nowhere to go; the others are keys on which an item view of Qt
// may act by itself, or an acting key with a modifier. Ctrl+End and Alt+Down start on record 2,
// where the plain keys would lead to 63 and 5.
void TestPersonnelFile::otherKeysDoNothing_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Up on record 1") << 1 << int(Qt::Key_Up) << 0;
    QTest::newRow("Down on the last record") << 63 << int(Qt::Key_Down) << 0;
    QTest::newRow("PgDown") << 2 << int(Qt::Key_PageDown) << 0;
    QTest::newRow("PgUp") << 5 << int(Qt::Key_PageUp) << 0;
    QTest::newRow("letter") << 2 << int(Qt::Key_C) << 0;
    QTest::newRow("Right") << 2 << int(Qt::Key_Right) << 0;
    QTest::newRow("Return") << 2 << int(Qt::Key_Return) << 0;
    QTest::newRow("Space") << 2 << int(Qt::Key_Space) << 0;
    QTest::newRow("Ctrl+End") << 2 << int(Qt::Key_End) << int(Qt::ControlModifier);
    QTest::newRow("Alt+Down") << 2 << int(Qt::Key_Down) << int(Qt::AltModifier);
}

void TestPersonnelFile::otherKeysDoNothing()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    m_area->goRecord(static_cast<std::uint32_t>(from));
    auto window = openWindow();
    QVERIFY(window);
    QTableView* view = grid(window.get());
    const QString name = label(window.get(), "Label1")->text();
    // Read before the key press, because PgDown could scroll the grid without changing the record.
    const int top = view->verticalScrollBar()->value();
    QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(int(m_area->recno()), from);
    QCOMPARE(view->currentIndex().row(), from - 1);
    QCOMPARE(label(window.get(), "Label1")->text(), name);
    QCOMPARE(view->verticalScrollBar()->value(), top);
}

void TestPersonnelFile::everyKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("to");
    // From the first record of the entry of 56 records (5 to 60).
    for (const testsupport::GridKeyPress& press : testsupport::gridKeyPresses()) {
        int to = 5;
        // PageUp and PageDown share the result of Other: this window has no move by pages, so
        // record 5 stays. The other targets differ from 5, which lets everyKey tell a key without
        // effect by its target alone.
        switch (press.acts) {
        case testsupport::GridKey::Up: to = 2; break;
        case testsupport::GridKey::Down: to = 56; break;
        case testsupport::GridKey::Home: to = 1; break;
        case testsupport::GridKey::End: to = 63; break;
        case testsupport::GridKey::PageUp:
        case testsupport::GridKey::PageDown:
        case testsupport::GridKey::Other: break;
        }
        QTest::newRow(press.name) << int(press.key) << int(press.modifiers) << to;
    }
}

// The four plain keys move by entries; any other key, whatever its modifiers, changes nothing
// and leaves the focus in the grid.
void TestPersonnelFile::everyKey()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, to);
    m_area->goRecord(5);
    auto window = openWindow();
    QVERIFY(window);
    QTableView* view = grid(window.get());
    QTRY_VERIFY(view->hasFocus());
    const int top = view->verticalScrollBar()->value();
    QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(int(m_area->recno()), to);
    QCOMPARE(view->currentIndex().row(), to - 1);
    QCOMPARE(QApplication::focusWidget(), view);
    QVERIFY(window->isVisible());
    if (to == 5) {
        QCOMPARE(label(window.get(), "Label1")->text(), QStringLiteral("Čermák Oldřich"));
        QCOMPARE(view->verticalScrollBar()->value(), top);
    }
}

void TestPersonnelFile::wheelMovesByEntries()
{
    m_area->goRecord(2);
    auto window = openWindow();
    QVERIFY(window);
    QTableView* view = grid(window.get());
    QWidget* viewport = view->viewport();
    const QPoint at = viewport->rect().center();
    // Sends one event straight to the viewport, where an item view receives the wheel. A delta of
    // 120 is one notch of a usual wheel, positive away from the reader.
    auto wheel = [&](int delta) {
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &event);
    };
    const int top = view->verticalScrollBar()->value();
    wheel(-120);   // towards the reader
    QCOMPARE(m_area->recno(), 5u);
    QCOMPARE(label(window.get(), "Label1")->text(), QStringLiteral("Čermák Oldřich"));
    wheel(120);
    QCOMPARE(m_area->recno(), 2u);
    wheel(120);
    QCOMPARE(m_area->recno(), 1u);
    wheel(120);   // on record 1 nothing
    QCOMPARE(m_area->recno(), 1u);
    QCOMPARE(label(window.get(), "Label1")->text(), QStringLiteral("Adámek Jan"));
    QCOMPARE(view->verticalScrollBar()->value(), top);

    // The wheel over the scroll bar moves by entries too, instead of scrolling.
    m_area->goRecord(63);
    // The pointer was moved without the window taking part, so the window has to show record 63
    // before the scroll position is read.
    window->refresh();
    const int bottom = view->verticalScrollBar()->value();
    QWheelEvent onBar(QPointF(2, 2), view->verticalScrollBar()->mapToGlobal(QPoint(2, 2)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->verticalScrollBar(), &onBar);
    QCOMPARE(m_area->recno(), 63u);   // down on the last record
    QCOMPARE(view->verticalScrollBar()->value(), bottom);
}

void TestPersonnelFile::clickRefreshesOnlyOnANamedRow()
{
    m_area->goRecord(1);
    auto window = openWindow();
    QVERIFY(window);
    QTableView* view = grid(window.get());
    // Scrolls the row into view first, because the click needs a place inside the visible part of
    // the grid and row 60 need not be there yet.
    auto click = [&](int row) {
        const QModelIndex index = view->model()->index(row, 1);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    };
    // The click makes record 3 current in the table and the grid, but with no name there the
    // labels keep what they showed, the data of record 1.
    click(2);   // record 3, a further record of Bártová Eva
    QCOMPARE(m_area->recno(), 3u);
    QCOMPARE(view->currentIndex().row(), 2);
    QCOMPARE(label(window.get(), "Label1")->text(), QStringLiteral("Adámek Jan"));
    QCOMPARE(label(window.get(), "Label2")->text(), QStringLiteral("100001"));

    click(60);   // record 61, Dvořák Petr
    QCOMPARE(m_area->recno(), 61u);
    QCOMPARE(view->currentIndex().row(), 60);
    QCOMPARE(label(window.get(), "Label1")->text(), QStringLiteral("Dvořák Petr"));
    QCOMPARE(label(window.get(), "Label2")->text(), QStringLiteral("100004"));

    // From the clicked row the keys go on.
    QTest::keyClick(view, Qt::Key_Up);
    // 61 - 51 = 10, so the key starts from the clicked record and not from the one current before
    // the click.
    QCOMPARE(m_area->recno(), 10u);
}

void TestPersonnelFile::alignButtonSizesColumnsAndFocusesTheGrid()
{
    auto window = openWindow();
    QVERIFY(window);
    QTableView* view = grid(window.get());
    view->setColumnWidth(1, 5);
    auto* command1 = window->findChild<QPushButton*>(QStringLiteral("Command1"));
    QTest::mouseClick(command1, Qt::LeftButton);
    const int aligned = view->columnWidth(1);
    QVERIFY(aligned > 5);
    // Fitting the column once more must change nothing; that proves the button set the width Qt
    // works out from the contents.
    view->resizeColumnToContents(1);
    QCOMPARE(view->columnWidth(1), aligned);
    QTRY_VERIFY(view->hasFocus());
    QCOMPARE(m_area->recno(), 1u);
}

void TestPersonnelFile::backButtonClosesTheWindow()
{
    auto window = openWindow();
    QVERIFY(window);
    // The context is shared by the tests and may still list windows closed earlier; the comparison
    // expects this one alone.
    m_context.closed.clear();
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    QCOMPARE(m_context.closed, std::vector<QWidget*>{window.get()});
    QVERIFY(!window->isVisible());
}

// Qt may paint a selection in another colour while the window is inactive; equal colours in both
// palette groups keep the current row visible when the focus is elsewhere.
void TestPersonnelFile::currentRowStaysHighlightedWithoutFocus()
{
    auto window = openWindow();
    QVERIFY(window);
    const QPalette palette = grid(window.get())->palette();
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::Highlight), palette.color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::HighlightedText),
             palette.color(QPalette::Active, QPalette::HighlightedText));
}

QTEST_MAIN(TestPersonnelFile)
#include "test_personnelfile.moc"
