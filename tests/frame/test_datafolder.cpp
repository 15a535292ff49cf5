// The data of a start: the table search path, the first-run result table and the eleven
// tables in their work areas.
#include "FrameFixture.h"

#include "engine/DbfTable.h"
#include "engine/Schema.h"
#include "engine/WorkArea.h"
#include "frame/DataFolder.h"
#include "frame/RuntimeSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using frame::DataFolder;
using frame::RuntimeSettings;

namespace {
// The engine takes paths as byte strings, so the name is put into the encoding the file system
// uses.
std::string local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// A failed QVERIFY or QCOMPARE in a helper marks the test as failed but returns from the helper
// alone; the calling test runs on.
void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), qint64(text.size()));
}

void corrupt(const QString& path, qint64 keepBytes)
{
    QFile file(path);
    // ReadWrite keeps the contents. WriteOnly alone would empty the file on opening, and resize
    // would then leave no original bytes to read.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.resize(keepBytes));
}
} // namespace

// The tests play successive program starts over one folder. init() gives every test and every data
// row a fresh folder with a template but no result table. After that the state lives on disk,
// because folder() builds a new DataFolder at each call. Tests of refusals take a snapshot before
// the call and compare it afterwards, to show that a refused start changed no file.
class TestDataFolder : public QObject {
    Q_OBJECT
private slots:
    void init();
    void searchPathAndDates();
    void firstRunCopiesTheTemplate();
    void templateInTheStartDirectoryComesFirst();
    void withoutTemplateTheBuiltInOneServes();
    void laterRunLeavesTheResultTableAlone();
    void startMakesWholeWhatAKilledSearchLeft();
    void templateWithoutTheResultFields();
    void dataFolderThatCannotBeMade();
    void narrowResultFieldsAreRefused_data();
    void narrowResultFieldsAreRefused();
    void tablesOpenInTheirWorkAreas();
    void upperCaseNamesAreFound_data();
    void upperCaseNamesAreFound();
    void badTables_data();
    void badTables();
    void secondOpenOfTheResultTableIsRefused();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString root() const { return m_dir->path(); }
    // Settings are derived anew each time, so nothing remembered from an earlier call can hide
    // what is on disk now.
    DataFolder folder() const { return DataFolder(RuntimeSettings::forStartDirectory(root())); }
};

void TestDataFolder::init()
{
    // Assigning the new folder destroys the previous one, and QTemporaryDir removes its files with
    // it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    std::string error;
    QVERIFY2(fixture::writeDataFolder(root(), true, &error), error.c_str());
}

void TestDataFolder::searchPathAndDates()
{
    const RuntimeSettings settings = RuntimeSettings::forStartDirectory(root());
    // The order matters: the start directory is searched before data, which
    // templateInTheStartDirectoryComesFirst relies on.
    QCOMPARE(settings.tableSearchPath(), QStringList({root(), root() + "/data"}));
    QCOMPARE(settings.findTable("hltemp"), root() + "/data/hltemp.dbf");
    // A table found nowhere gives an empty path, not a guess at where it would be.
    QCOMPARE(settings.findTable("nothing"), QString());
    QCOMPARE(settings.path("Dokumentace"), root() + "/Dokumentace");

    // The dates the windows show read day.month.year.
    const std::string dated = local(root() + "/data/datumy.dbf");
    std::string error;
    {
        // The inner scope ends the writing table before the same file is opened again for reading.
        auto table = engine::DbfTable::create(dated, {{"DATUM", 'D', 8, 0, false}}, &error);
        QVERIFY2(table, error.c_str());
        std::string record = table->blankRecord();
        QVERIFY2(table->setField(record, 0, engine::Value::of("20260307"), &error), error.c_str());
        QVERIFY2(table->append({record}, &error), error.c_str());
    }
    auto table = engine::DbfTable::open(dated, engine::DbfTable::Mode::ReadOnly, &error);
    QVERIFY2(table, error.c_str());
    // The stored form stays year, month, day: 20260307 on disk is shown as 07.03.2026. Conversion
    // happens in value(), while rawBytes() gives the field as it lies in the file.
    QCOMPARE(table->rawBytes(1, 0), std::string_view("20260307"));
    QCOMPARE(QString::fromStdString(table->value(1, 0).text), QString("07.03.2026"));
}

void TestDataFolder::firstRunCopiesTheTemplate()
{
    const DataFolder data = folder();
    QVERIFY(data.hasContainer());
    // Without this the test could pass on a result table that was already there.
    QVERIFY(!QFile::exists(data.resultTablePath()));
    // Starts from a value other than the expected one, so the comparison below proves that the
    // call set it.
    DataFolder::Created how = DataFolder::Created::No;
    std::string error;
    QVERIFY2(data.createResultTable(&how, &error), error.c_str());
    QCOMPARE(how, DataFolder::Created::FromTemplate);

    const auto table = engine::DbfTable::open(local(data.resultTablePath()), engine::DbfTable::Mode::ReadOnly, &error);
    QVERIFY2(table, error.c_str());
    for (const engine::FieldSpec& field : engine::resultTableFields())
        QVERIFY2(table->fieldIndex(field.name) >= 0, field.name.c_str());
    // One record is what the fixture's template holds; a result table made from the built-in
    // structure would have none.
    QCOMPARE(table->recordCount(), 1u);
    QCOMPARE(table->value(1, table->fieldIndex("jmeno")).text, std::string("Novák Jan"));
    // The template itself stays where it was.
    QVERIFY(QFile::exists(root() + "/data/hltemp.dbf"));
}

void TestDataFolder::templateInTheStartDirectoryComesFirst()
{
    std::string error;
    // Now both places have a template, an empty one here and one with a record in data. The record
    // count of the copy tells which was taken.
    QVERIFY(engine::DbfTable::create(local(root() + "/hltemp.dbf"), engine::resultTableFields(), &error));
    DataFolder::Created how = DataFolder::Created::No;
    QVERIFY2(folder().createResultTable(&how, &error), error.c_str());
    QCOMPARE(how, DataFolder::Created::FromTemplate);
    const auto table = engine::DbfTable::open(local(folder().resultTablePath()), engine::DbfTable::Mode::ReadOnly, &error);
    QVERIFY(table);
    QCOMPARE(table->recordCount(), 0u);   // the empty one of the start directory, not data's
}

void TestDataFolder::withoutTemplateTheBuiltInOneServes()
{
    // The fixture puts its template only in data, so after this the search path holds none at all.
    QVERIFY(QFile::remove(root() + "/data/hltemp.dbf"));
    DataFolder::Created how = DataFolder::Created::No;
    std::string error;
    QVERIFY2(folder().createResultTable(&how, &error), error.c_str());
    QCOMPARE(how, DataFolder::Created::BuiltIn);
    const auto table = engine::DbfTable::open(local(folder().resultTablePath()), engine::DbfTable::Mode::ReadOnly, &error);
    QVERIFY2(table, error.c_str());
    QCOMPARE(table->recordCount(), 0u);
    // The built-in structure must match the schema in its number of fields, and the widths below
    // must meet the minimums that narrowResultFieldsAreRefused checks.
    QCOMPARE(table->fields().size(), engine::resultTableFields().size());
    const int calias = table->fieldIndex("calias");
    QVERIFY(calias >= 0);
    // The longest table names that calias has to hold, such as i_spravasnb_os, have 14 characters.
    QVERIFY(table->fields()[calias].length >= 14);
    QVERIFY(table->fields()[table->fieldIndex("hlorder")].length >= 7);
}

void TestDataFolder::laterRunLeavesTheResultTableAlone()
{
    DataFolder::Created how = DataFolder::Created::No;
    std::string error;
    QVERIFY(folder().createResultTable(&how, &error));
    // An earlier search left its hits; the template changes meanwhile.
    {
        // The block ends the workspace, and with it the hold on the result table, before the next
        // start is played.
        engine::Workspace workspace;
        QCOMPARE(folder().openTables(workspace, &error), DataFolder::Fault::None);
        engine::WorkArea* hledat = workspace.area("hledat");
        QVERIFY(hledat);
        std::string record = hledat->table().blankRecord();
        QVERIFY(hledat->table().setField(record, hledat->table().fieldIndex("jmeno"), engine::Value::of("Hit"), &error));
        QVERIFY(workspace.append(*hledat, {record}, &error));
    }
    // Replaces the template with an empty one. If the next call copied it again, the hit would be
    // lost and the snapshots would differ.
    QVERIFY(engine::DbfTable::create(local(root() + "/data/hltemp.dbf"), engine::resultTableFields(), &error));
    const QMap<QString, QByteArray> before = fixture::snapshot(root());

    QVERIFY(folder().createResultTable(&how, &error));
    // `how` still held FromTemplate from the first call, so No must come from the second.
    QCOMPARE(how, DataFolder::Created::No);
    QCOMPARE(fixture::snapshot(root()), before);
}

// A search killed while it wrote leaves records beyond the count and no end marker; the next
// start cuts them off before anything reads the result table, and keeps every counted hit.
void TestDataFolder::startMakesWholeWhatAKilledSearchLeft()
{
    DataFolder::Created how = DataFolder::Created::No;
    std::string error;
    QVERIFY(folder().createResultTable(&how, &error));
    const QString path = root() + "/data/hledat.dbf";
    {
        engine::Workspace workspace;
        QCOMPARE(folder().openTables(workspace, &error), DataFolder::Fault::None);
        engine::WorkArea* hledat = workspace.area("hledat");
        std::vector<std::string> records;
        for (const char* name : {"První", "Druhý"}) {
            records.push_back(hledat->table().blankRecord());
            QVERIFY(hledat->table().setField(records.back(), hledat->table().fieldIndex("jmeno"),
                                             engine::Value::of(name), &error));
        }
        // Both records go in with one call. With the record copied from the template the table now
        // counts three, and "Druhý" is the last.
        QVERIFY(workspace.append(*hledat, records, &error));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    // A DBF header stores its numbers with the low byte first: the record length in bytes 10 and
    // 11, the record count from byte 4 on. Two bytes of the count are enough for so few records.
    // The casts keep bytes above 127 from turning negative.
    const qsizetype recordLength = static_cast<unsigned char>(whole[10]) | static_cast<unsigned char>(whole[11]) << 8;
    const std::uint32_t counted = static_cast<unsigned char>(whole[4]) | static_cast<unsigned char>(whole[5]) << 8;
    QVERIFY(counted >= 2);
    // The file ends with a one-byte end marker, so the last record starts recordLength + 1 bytes
    // before the end.
    const QByteArray lastRecord = whole.mid(whole.size() - 1 - recordLength, recordLength);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Drops the end marker and adds one whole record and a third of another, while the header
    // keeps the old count. Both kinds of leftover, a complete record and a torn one, are thus
    // present.
    file.write(whole.left(whole.size() - 1) + lastRecord + lastRecord.left(recordLength / 3));
    file.close();

    engine::Workspace workspace;
    QCOMPARE(folder().openTables(workspace, &error), DataFolder::Fault::None);
    QCOMPARE(workspace.area("hledat")->recordCount(), counted);
    // The last counted record must still be the last real hit; cutting one record too many would
    // show here.
    QCOMPARE(workspace.area("hledat")->table().value(counted, workspace.area("hledat")->table().fieldIndex("jmeno")).text,
             std::string("Druhý"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared while the workspace is still open, so the repair must reach the disk during
    // opening. Equality of all bytes also shows that the end marker is back.
    QCOMPARE(file.readAll(), whole);
}

void TestDataFolder::templateWithoutTheResultFields()
{
    std::string error;
    // A valid table, but with JMENO alone; the message has to name the file and a field it lacks.
    QVERIFY(engine::DbfTable::create(local(root() + "/data/hltemp.dbf"), {{"JMENO", 'C', 20, 0, false}}, &error));
    DataFolder::Created how = DataFolder::Created::No;
    QVERIFY(!folder().createResultTable(&how, &error));
    QVERIFY2(QString::fromStdString(error).contains("hltemp.dbf"), error.c_str());
    QVERIFY2(QString::fromStdString(error).contains("HLORDER"), error.c_str());
    // A refused template must leave no half-made result table, which the next start would take for
    // an existing one.
    QVERIFY(!QFile::exists(folder().resultTablePath()));
}

void TestDataFolder::dataFolderThatCannotBeMade()
{
    // A separate directory is needed, because init() has already made a real data folder in the
    // shared one.
    QTemporaryDir start;
    // An ordinary file takes the name data, so no folder of that name can be created.
    writeText(start.filePath("data"), "no folder");
    std::string error;
    DataFolder::Created how = DataFolder::Created::No;
    QVERIFY(!DataFolder(RuntimeSettings::forStartDirectory(start.path())).createResultTable(&how, &error));
    QCOMPARE(QString::fromStdString(error), "Složku " + start.filePath("data") + " nelze vytvořit (cesta vede přes soubor, který není složka).");
}

void TestDataFolder::narrowResultFieldsAreRefused_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("fault");
    // Width 6 is one below the minimum of 7, as 13 in the last row is one below 14; these rows fix
    // the exact limits.
    QTest::newRow("template, hlorder") << "hltemp" << "HLORDER" << 6
                                       << "pole HLORDER tabulky hltemp je příliš úzké (6 znaků, potřeba je aspoň 7).";
    QTest::newRow("template, calias") << "hltemp" << "CALIAS" << 10
                                      << "pole CALIAS tabulky hltemp je příliš úzké (10 znaků, potřeba je aspoň 14).";
    // Width 4 also checks the Czech form of the count: "4 znaky", where 6, 10 and 13 take "znaků".
    QTest::newRow("result table, hlorder") << "hledat" << "HLORDER" << 4
                                           << "pole HLORDER tabulky hledat je příliš úzké (4 znaky, potřeba je aspoň 7).";
    QTest::newRow("result table, calias") << "hledat" << "CALIAS" << 13
                                          << "pole CALIAS tabulky hledat je příliš úzké (13 znaků, potřeba je aspoň 14).";
}

void TestDataFolder::narrowResultFieldsAreRefused()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(int, width);
    QFETCH(QString, fault);

    std::vector<engine::FieldSpec> fields = engine::resultTableFields();
    // Names are compared exactly, so the rows must spell the fields in capitals as the schema
    // does.
    for (engine::FieldSpec& spec : fields)
        if (QString::fromStdString(spec.name) == field)
            spec.length = std::uint16_t(width);
    const QString path = root() + "/data/" + table + ".dbf";
    std::string error;
    // For hltemp this replaces the fixture's template; for hledat it puts a result table in place
    // before the first start.
    QVERIFY(engine::DbfTable::create(local(path), fields, &error));
    const QMap<QString, QByteArray> before = fixture::snapshot(root());

    DataFolder::Created how = DataFolder::Created::No;
    const bool created = folder().createResultTable(&how, &error);
    // The two tables are refused at different steps. A narrow template stops createResultTable. A
    // narrow result table already exists, so that call leaves it alone and reports No, and
    // openTables is the one to fail. Either way the message is left in `error` for the comparison
    // below.
    if (table == "hltemp") {
        QVERIFY(!created);
        QVERIFY(!QFile::exists(folder().resultTablePath()));
    } else {
        QVERIFY(created);
        QCOMPARE(how, DataFolder::Created::No);
        engine::Workspace workspace;
        QCOMPARE(folder().openTables(workspace, &error), DataFolder::Fault::Failed);
        QVERIFY(workspace.areas().empty());
    }
    QCOMPARE(QString::fromStdString(error), "Soubor " + path + ": " + fault);
    QCOMPARE(fixture::snapshot(root()), before);
}

void TestDataFolder::tablesOpenInTheirWorkAreas()
{
    DataFolder::Created how = DataFolder::Created::No;
    std::string error;
    QVERIFY(folder().createResultTable(&how, &error));
    engine::Workspace workspace;
    QCOMPARE(folder().openTables(workspace, &error), DataFolder::Fault::None);

    const std::vector<engine::WorkArea*> areas = workspace.areas();
    // The ten tables of the container and the result table.
    QCOMPARE(areas.size(), std::size_t(11));
    const QStringList expected = {"stb_ob_rp", "stb_ob_ap", "stb_os_az_rp", "stb_os_az_ap", "i_spravasnb_os",
                                  "i_spravasnb_ob", "dodatky", "vkr", "cis_utvaru", "hledat", "zpmirtak"};
    // Work areas are numbered from 1 and the list from 0, hence number - 1; hledat is expected in
    // area 10.
    for (int number = 1; number <= 11; ++number) {
        engine::WorkArea* area = workspace.area(number);
        QVERIFY(area);
        QCOMPARE(QString::fromStdString(area->alias()), expected[number - 1]);
        QCOMPARE(area->order(), std::string());   // stored order
        QCOMPARE(area->recno(), 1u);               // on its first record
        // The result table alone is opened for writing, and exclusively; this is what a second
        // start runs into in secondOpenOfTheResultTableIsRefused.
        QCOMPARE(area->table().mode(), area->alias() == "hledat" ? engine::DbfTable::Mode::ExclusiveWrite
                                                                 : engine::DbfTable::Mode::ReadOnly);
    }
    QCOMPARE(QString::fromStdString(workspace.area("dodatky")->field("jmeno").text), fixture::nameIn("dodatky", 1));
    QVERIFY(workspace.area("stb_os_az_rp")->hasTag("jmeno"));
    QVERIFY(workspace.area("hledat")->hasTag("kr_jmeno"));
    // Opening the tables leaves no work area selected, so code that needs a current one has to
    // select it first.
    QCOMPARE(workspace.selected(), nullptr);
}

void TestDataFolder::upperCaseNamesAreFound_data()
{
    QTest::addColumn<bool>("resultTableFirst");   // made before the names change, or on this start
    QTest::addColumn<bool>("lowerResultTableToo");
    QTest::newRow("later run") << true << false;
    QTest::newRow("first run") << false << false;
    QTest::newRow("both names of the result table") << true << true;
}

void TestDataFolder::upperCaseNamesAreFound()
{
    QFETCH(bool, resultTableFirst);
    QFETCH(bool, lowerResultTableToo);
    DataFolder::Created how = DataFolder::Created::No;
    std::string error;
    if (resultTableFirst)
        QVERIFY(folder().createResultTable(&how, &error));
    QDir data(root() + "/data");
    // The list of names is complete before the first rename, so renamed files do not turn up in
    // the loop again.
    for (const QString& name : data.entryList(QDir::Files))
        QVERIFY(data.rename(name, name.toUpper()));
    QVERIFY(data.exists("MIRTAK.DBC") && data.exists("MIRTAK.DCT") && data.exists("STB_OS_AZ_RP.DBF"));
    // QFile::copy refuses an existing target, so this row needs a file system that tells
    // HLEDAT.DBF from hledat.dbf.
    if (lowerResultTableToo)
        QVERIFY(QFile::copy(data.filePath("HLEDAT.DBF"), data.filePath("hledat.dbf")));
    // On a later run the table exists in capitals and keeps that name. On a first run there is
    // none, so the new one gets the lower-case name. With both present the lower-case one is
    // taken.
    const QString expected = data.filePath(resultTableFirst && !lowerResultTableToo ? "HLEDAT.DBF" : "hledat.dbf");

    QCOMPARE(folder().containerPath(), data.filePath("MIRTAK.DBC"));
    QCOMPARE(folder().resultTablePath(), expected);
    QVERIFY(folder().createResultTable(&how, &error));
    // On the first run the template is by now HLTEMP.DBF, so FromTemplate shows that it too is
    // found in capitals.
    QCOMPARE(how, resultTableFirst ? DataFolder::Created::No : DataFolder::Created::FromTemplate);
    engine::Workspace workspace;
    QCOMPARE(folder().openTables(workspace, &error), DataFolder::Fault::None);
    QCOMPARE(workspace.areas().size(), std::size_t(11));
    QCOMPARE(QString::fromStdString(workspace.area("stb_os_az_rp")->table().path()), data.filePath("STB_OS_AZ_RP.DBF"));
    QCOMPARE(QString::fromStdString(workspace.area("dodatky")->field("jmeno").text), fixture::nameIn("dodatky", 1));

    // A hit goes into the result table under the name it has, with no second file beside it.
    engine::WorkArea* hledat = workspace.area("hledat");
    QCOMPARE(QString::fromStdString(hledat->table().path()), expected);
    std::string record = hledat->table().blankRecord();
    QVERIFY(hledat->table().setField(record, hledat->table().fieldIndex("jmeno"), engine::Value::of("Hit"), &error));
    QVERIFY(workspace.append(*hledat, {record}, &error));
    // QDir matches name filters without regard to case unless told otherwise, so this pattern
    // finds both spellings.
    const QStringList resultTables = data.entryList({"hledat.*"}, QDir::Files);
    QCOMPARE(resultTables.size(), lowerResultTableToo ? 2 : 1);
    // filter() does regard case, so the exact spelling must be among the files; value(0) gives an
    // empty string if it is not.
    QCOMPARE(data.filePath(resultTables.filter(QFileInfo(expected).fileName()).value(0)), expected);
}

void TestDataFolder::badTables_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("damage");      // 0: remove, >0: cut to that many bytes, -1: a table without the needed
                                          // fields, -2: a text file
    QTest::addColumn<QString>("fault");   // a part of the message
    QTest::newRow("missing register table") << "data/vkr.dbf" << 0 << "neexistuje";
    // The fixed part of a DBF header takes 32 bytes: 20 bytes cut into it, while the 40 of the
    // next row keep it whole and break off in the field descriptions.
    QTest::newRow("truncated register table") << "data/stb_ob_ap.dbf" << 20 << "příliš krátký";
    QTest::newRow("malformed header") << "data/zpmirtak.dbf" << 40 << "zpmirtak.dbf";
    QTest::newRow("register table without its number") << "data/dodatky.dbf" << -1 << "REG_CIS";
    QTest::newRow("truncated container") << "data/mirtak.dbc" << 10 << "mirtak.dbc";
    // openTables does not make a result table that is absent; that belongs to createResultTable,
    // which has to run first.
    QTest::newRow("missing result table") << "data/hledat.dbf" << 0 << "hledat.dbf";
    // 0x72 is the letter r, the first byte of the text written below. %1 stands for the temporary
    // folder, whose path is known only at run time.
    QTest::newRow("a text file in place of a table")
        << "data/vkr.dbf" << -2 << "vkr.dbf: neznámý druh tabulky (první bajt 0x72) (tabulka vkr databáze %1/data/mirtak.dbc)";
}

void TestDataFolder::badTables()
{
    QFETCH(QString, file);
    QFETCH(int, damage);
    QFETCH(QString, fault);
    if (fault.contains("%1"))
        fault = fault.arg(root());

    DataFolder::Created how = DataFolder::Created::No;
    std::string error;
    // Runs while every file is still whole, so the failure below comes from openTables and the
    // damage alone.
    QVERIFY(folder().createResultTable(&how, &error));
    const QString path = root() + "/" + file;
    if (damage == 0)
        QVERIFY(QFile::remove(path));
    else if (damage > 0)
        corrupt(path, damage);
    else if (damage == -1)
        QVERIFY(engine::DbfTable::create(local(path), {{"JMENO", 'C', 20, 0, false}}, &error));
    else
        writeText(path, "root:x:0:0:root:/root:/bin/bash\n");
    // Taken after the damage, so the comparison at the end covers what openTables did and nothing
    // else.
    const QMap<QString, QByteArray> before = fixture::snapshot(root());

    engine::Workspace workspace;
    QCOMPARE(folder().openTables(workspace, &error), DataFolder::Fault::Failed);
    const QString message = QString::fromStdString(error);
    QVERIFY2(message.contains(QFileInfo(file).fileName()), qPrintable(message));
    QVERIFY2(message.contains(fault), qPrintable(message));
    // Opening is all or nothing: tables opened before the faulty one must not stay behind in the
    // workspace.
    QVERIFY(workspace.areas().empty());
    QCOMPARE(fixture::snapshot(root()), before);
}

void TestDataFolder::secondOpenOfTheResultTableIsRefused()
{
    DataFolder::Created how = DataFolder::Created::No;
    std::string error;
    QVERIFY(folder().createResultTable(&how, &error));
    engine::Workspace first;
    QCOMPARE(folder().openTables(first, &error), DataFolder::Fault::None);
    const QMap<QString, QByteArray> before = fixture::snapshot(root());

    engine::Workspace second;
    // This has a fault value of its own, so a caller can tell a table in use from a damaged one,
    // which gives Failed.
    QCOMPARE(folder().openTables(second, &error), DataFolder::Fault::ResultTableInUse);
    QVERIFY(second.areas().empty());
    QCOMPARE(fixture::snapshot(root()), before);
    // The refused attempt must not disturb the workspace that holds the tables.
    QCOMPARE(first.areas().size(), std::size_t(11));

    // Once the first has ended, the folder opens again.
    first.closeAll();
    // Uses the workspace that was refused before, which shows that a failed opening leaves it fit
    // for another try.
    QCOMPARE(folder().openTables(second, &error), DataFolder::Fault::None);
}

QTEST_GUILESS_MAIN(TestDataFolder)
#include "test_datafolder.moc"
