/*
 * Checks how the open tables are described to the user: their list names, the dates, the summary
 * rows and the window that shows them. Before the first test, four small tables are written to a
 * temporary folder and opened read-only in one shared workspace. The summary and window tests both
 * read that workspace, so the number of records and the work areas set up there are the values
 * they expect. The name and date tests call plain functions from data rows and do not use the
 * tables.
 */
#include "engine/DbfTable.h"
#include "engine/WorkArea.h"
#include "info/DatabaseInfo.h"
#include "info/DatabaseInfoWindow.h"

#include <QDate>
#include <QDir>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A table of `records` records with one name field.
bool writeTable(const QString& path, int records)
{
    std::string error;
    auto table = engine::DbfTable::create(path.toStdString(), {{"JMENO", 'C', 20, 0, false}}, &error);
    if (!table) {
        qWarning("%s", error.c_str());
        return false;
    }
    // The records are built in memory and appended in a single call. Each starts from a blank
    // record, whose field 0 gets "Novák 0", "Novák 1" and so on.
    std::vector<std::string> rows;
    for (int i = 0; i < records; ++i) {
        std::string record = table->blankRecord();
        if (!table->setField(record, 0, engine::Value::of("Novák " + std::to_string(i)), &error))
            return false;
        rows.push_back(std::move(record));
    }
    // With no records the append is skipped and the result is still true, which leaves an empty
    // but valid table, as hledat needs.
    return rows.empty() || table->append(rows, &error);
}

} // namespace

class TestDatabaseInfo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listNames_data();
    void listNames();
    void dates_data();
    void dates();
    void summariesListTheOpenTablesInWorkAreaOrder();
    void windowShowsOneRowPerTable();

private:
    // Declared before the workspace and so destroyed after it: the tables are released before the
    // folder is deleted.
    QTemporaryDir m_dir;
    engine::Workspace m_workspace;
};

void TestDatabaseInfo::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The work areas are opened out of order, 11, 1, 10, 9, so that a summary in ascending order
    // cannot come from the order of opening. The record counts all differ, so a row paired with
    // the wrong table is noticed.
    const struct { int area; const char* alias; int records; } tables[] = {
        {11, "zpmirtak", 4}, {1, "stb_ob_rp", 3}, {10, "hledat", 0}, {9, "cis_utvaru", 1},
    };
    for (const auto& table : tables) {
        const QString path = m_dir.filePath(QString::fromLatin1(table.alias) + QStringLiteral(".dbf"));
        QVERIFY(writeTable(path, table.records));
        std::string error;
        // The table object used for writing ended with writeTable, so the file is opened afresh
        // here. The test stops at the first table that fails and prints the engine's error.
        QVERIFY2(m_workspace.open(table.area, table.alias, path.toStdString(), engine::DbfTable::Mode::ReadOnly,
                                            {}, &error),
                 error.c_str());
    }
}

void TestDatabaseInfo::listNames_data()
{
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("name");
    QTest::newRow("persons rp") << "stb_os_az_rp" << "Osoby v registračních protokolech StB";
    // The alias is looked up without regard to case.
    QTest::newRow("any case") << "I_SPRAVASNB_OB" << "Objektové svazky I. správy SNB";
    QTest::newRow("result table") << "hledat" << "Výsledky posledního vyhledávání";
    QTest::newRow("personnel files") << "zpmirtak" << "Zpřístupněné personální spisy příslušníků StB";
    // An alias without a list name of its own is shown as it is, not left blank.
    QTest::newRow("unknown") << "jina" << "jina";
}

void TestDatabaseInfo::listNames()
{
    QFETCH(QString, alias);
    QFETCH(QString, name);
    QCOMPARE(info::listName(alias.toStdString()), name);
}

void TestDatabaseInfo::dates_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("text");
    QTest::newRow("padded") << 2002 << 4 << 7 << "07.04.2002";
    QTest::newRow("two digits") << 2021 << 12 << 31 << "31.12.2021";
    // A date with no value gives an empty text, and so does an impossible month such as 13 in the
    // next row. Valid days and months are padded to two digits.
    QTest::newRow("none") << 0 << 0 << 0 << "";
    QTest::newRow("month out of range") << 2002 << 13 << 1 << "";
}

void TestDatabaseInfo::dates()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, text);
    QCOMPARE(info::formatDate(engine::Date{year, month, day}), text);
}

void TestDatabaseInfo::summariesListTheOpenTablesInWorkAreaOrder()
{
    const std::vector<info::TableSummary> rows = info::tableSummaries(m_workspace);
    // The rows come in the order 1, 9, 10, 11. The empty table in work area 10 is listed too, with
    // 0 records.
    QCOMPARE(rows.size(), std::size_t(4));
    QCOMPARE(rows[0].workArea, 1);
    QCOMPARE(rows[0].alias, QStringLiteral("stb_ob_rp"));
    QCOMPARE(rows[0].list, QStringLiteral("Objektové svazky v registračních protokolech StB"));
    QCOMPARE(rows[0].records, 3u);
    QCOMPARE(rows[1].workArea, 9);
    QCOMPARE(rows[1].records, 1u);
    QCOMPARE(rows[2].workArea, 10);
    QCOMPARE(rows[2].records, 0u);
    QCOMPARE(rows[3].workArea, 11);
    QCOMPARE(rows[3].alias, QStringLiteral("zpmirtak"));
    QCOMPARE(rows[3].records, 4u);
    // The path may hold the platform's own separators, so they are turned into slashes before its
    // end is compared.
    QVERIFY(QDir::fromNativeSeparators(rows[3].file).endsWith(QStringLiteral("/zpmirtak.dbf")));
    // The tables were written just now, and the header keeps the day of the last write.
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    for (const info::TableSummary& row : rows)
        QCOMPARE(row.lastUpdate, today);
}

void TestDatabaseInfo::windowShowsOneRowPerTable()
{
    info::DatabaseInfoWindow window(m_workspace);
    QCOMPARE(window.objectName(), QStringLiteral("Form1"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Informace o databázích"));
    auto* grid = window.findChild<QTableWidget*>(QStringLiteral("Grid1"));
    QVERIFY(grid);
    // Grid rows follow the summaries, so row 0 is work area 1 and row 3 is work area 11 with its 4
    // records.
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(grid->columnCount(), int(info::DatabaseInfoWindow::ColumnCount));
    QCOMPARE(grid->item(3, info::DatabaseInfoWindow::ColumnAlias)->text(), QStringLiteral("zpmirtak"));
    QCOMPARE(grid->item(3, info::DatabaseInfoWindow::ColumnRecords)->text(), QStringLiteral("4"));
    QCOMPARE(grid->item(0, info::DatabaseInfoWindow::ColumnList)->text(),
             QStringLiteral("Objektové svazky v registračních protokolech StB"));
    QCOMPARE(grid->horizontalHeaderItem(info::DatabaseInfoWindow::ColumnLastUpdate)->text(),
             QStringLiteral("Poslední aktualizace"));
    // The grid is for reading only: no click or key may start editing a cell.
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
}

QTEST_MAIN(TestDatabaseInfo)
#include "test_databaseinfo.moc"
