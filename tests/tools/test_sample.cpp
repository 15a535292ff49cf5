// The sample data set and the fixture writers, read back through the engine and through
// Debian's dbfread as an independent reader.
#include "engine/Container.h"
#include "engine/DbfTable.h"
#include "engine/Schema.h"
#include "engine/Tag.h"
#include "engine/Text.h"
#include "info/unitcodes/UnitCodes.h"
#include "tools/sample/SampleData.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// At this scale a list of 40000 records shrinks to 800 and one of 1500 to 30, which keeps the
// tests that walk whole tables quick.
constexpr double smallScale = 0.02;
constexpr std::uint64_t seed = 7;

// Sizes of the published lists, which scale 1 reproduces.
const std::map<std::string, std::uint32_t> published = {
    {"stb_os_az_rp", 40000}, {"stb_os_az_ap", 22000},   {"stb_ob_rp", 3000}, {"stb_ob_ap", 2500},
    {"i_spravasnb_os", 3100}, {"i_spravasnb_ob", 1200}, {"dodatky", 1500},   {"vkr", 15700},
};

// The codes of the legend of file-kind abbreviations.
const std::set<std::string> legendCodes = {"A",  "KA", "TS", "KTS", "I",  "KI", "R",  "KB", "IS", "PB",
                                           "D",  "DS", "OB", "OS",  "SK", "PZ", "KO", "EV", "P",  "AP",
                                           "S",  "VO", "PO", "NO",  "NS", "VC", "N",  "DP", "VM"};

// Joins folder and name into the std::string form that the engine and the sample writers take.
std::string file(const QString& dir, const std::string& name)
{
    return (dir + "/" + QString::fromStdString(name)).toStdString();
}

// Returns null when the table does not open. The reason goes to the test log first, because the
// callers' plain QVERIFY on the pointer would not show it.
std::unique_ptr<engine::DbfTable> openTable(const std::string& path)
{
    std::string error;
    auto table = engine::DbfTable::open(path, engine::DbfTable::Mode::ReadOnly, &error);
    if (!table)
        qWarning("%s", error.c_str());
    return table;
}

// Record numbers start at 1. Only the text is returned, so a test that must tell NULL from an
// empty value reads the engine::Value itself and looks at isNull.
std::string text(const engine::DbfTable& table, std::uint32_t recno, const char* field)
{
    return table.value(recno, table.fieldIndex(field)).text;
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the first records of a table that are not deleted, NULLs told by the null flags.
const char* dbfreadScript = R"(
import sys, json, datetime
from dbfread import DBF
table = DBF(sys.argv[1], encoding='cp1250', char_decode_errors='strict')
nullable = [f.name for f in table.fields if f.name != '_NullFlags' and f.reserved1 & 2]
rows = []
for record in table:
    flags = int.from_bytes(record.get('_NullFlags', b''), 'little')
    row = {}
    for f in table.fields:
        if f.name == '_NullFlags':
            continue
        value = record[f.name]
        if f.name in nullable and flags >> nullable.index(f.name) & 1:
            value = None
        elif isinstance(value, datetime.date):
            value = value.strftime('%d.%m.%Y')
        elif value is None:
            value = ''
        row[f.name] = value
    rows.append(row)
    if len(rows) == int(sys.argv[2]):
        break
print(json.dumps(rows))
)";

// The container read as a plain table with its memo renamed to the usual extension, so that
// dbfread parses the rows and the property memos on its own.
const char* containerScript = R"(
import sys, json, shutil, os
from dbfread import DBF
folder = sys.argv[2]
shutil.copy(os.path.join(sys.argv[1], 'mirtak.dbc'), os.path.join(folder, 'copy.dbf'))
shutil.copy(os.path.join(sys.argv[1], 'mirtak.dct'), os.path.join(folder, 'copy.fpt'))
rows = []
for record in DBF(os.path.join(folder, 'copy.dbf'), encoding='cp1250'):
    raw = record['PROPERTY'] or b''
    if isinstance(raw, str):
        raw = raw.encode('cp1250')
    path = ''
    at = 0
    while at + 6 <= len(raw):
        length = int.from_bytes(raw[at:at + 4], 'little')
        id_length = int.from_bytes(raw[at + 4:at + 6], 'little')
        if length == 0:
            break
        ident = raw[at + 6]
        if ident == 1:
            path = raw[at + 6 + id_length:at + length].split(b'\0')[0].decode('cp1250')
        at += length
    rows.append([record['OBJECTTYPE'], record['OBJECTNAME'], path])
print(json.dumps(rows))
)";

// Runs the script with -c, so the first of args arrives as sys.argv[1]. On a timeout or a non-zero
// exit code it puts Python's error output into failure and returns a null document. Callers
// therefore test isArray() and show failure as the message.
QJsonDocument runPython(const char* script, const QStringList& args, QString* failure)
{
    QProcess python;
    python.start("/usr/bin/python3", QStringList{"-c", QString::fromUtf8(script)} + args);
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        *failure = QString::fromUtf8(python.readAllStandardError());
        return {};
    }
    // Output that is not valid JSON also gives a null document, but leaves failure untouched.
    return QJsonDocument::fromJson(python.readAllStandardOutput());
}

} // namespace

// Most tests read two data sets that initTestCase generates once from the same seed: the small one
// for structure and order, the full one for shares and rare values. The tests must leave both
// unchanged. A test that writes uses a folder of its own, either under m_root or in a separate
// temporary directory.
class TestSample : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void containerListsTheTenTables();
    void containerHoldsPathsOrNot();
    void tablesHaveTheirStructure_data();
    void tablesHaveTheirStructure();
    void recordCountsFollowTheScale_data();
    void recordCountsFollowTheScale();
    void sameSeedSameFiles();
    void otherSeedOtherContent();
    void personnelFileEntries();
    void birthDates_data();
    void birthDates();
    void namesCoverTheLetterBar();
    void namesCarryEveryCzechDiacritic();
    void registersStoredInNameOrder_data();
    void registersStoredInNameOrder();
    void fileKindsComeFromTheLegend();
    void unitCodeTableIsTheCodeList();
    void handOverCodesMostlyKnown();
    void notesCarryTheMarks();
    void registerNumbersHaveSeveralForms();
    void listNamesFitTheResultTable();
    void someRecordsDeleted();
    void dbfreadReadsTheSameRecords_data();
    void dbfreadReadsTheSameRecords();
    void dbfreadReadsTheContainer();

    void fixtureTableWithContainer();
    void fixtureErrors_data();
    void fixtureErrors();
    void containerWithoutPaths();
    void generateRejectsBadScale_data();
    void generateRejectsBadScale();
    void generateReportsUnwritableFolder();

private:
    // Holds both data sets and the folders some tests add. It is deleted with the test object.
    QTemporaryDir m_root;
    QString m_small;   // seed 7 at the small scale
    QString m_full;    // seed 7 at scale 1
};

// Qt Test runs none of the test functions when this one fails, so they can rely on both folders
// being there.
void TestSample::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_small = m_root.filePath("small");
    m_full = m_root.filePath("full");
    std::string error;
    QVERIFY2(sample::generate(m_small.toStdString(), {smallScale, seed}, &error), error.c_str());
    QVERIFY2(sample::generate(m_full.toStdString(), {1.0, seed}, &error), error.c_str());
}

void TestSample::containerListsTheTenTables()
{
    std::string error;
    const auto container = engine::Container::open(file(m_small, "mirtak.dbc"), &error);
    QVERIFY2(container, error.c_str());
    std::vector<std::string> names;
    for (const engine::ContainerTable& table : container->tables()) {
        names.push_back(table.name);
        // Some container entries store no path, yet the opened container must give the full path
        // of the file beside it for each table.
        QCOMPARE(QString::fromStdString(table.path), QString::fromStdString(file(m_small, table.name + ".dbf")));
        QVERIFY2(openTable(table.path), table.path.c_str());
    }
    // Compares the order as well as the names. dbfreadReadsTheContainer relies on the same order
    // when it pairs rows with tables.
    QCOMPARE(names, sample::containerTables());
    QCOMPARE(names.size(), std::size_t(10));
}

// Opens the container as an ordinary table and looks at the raw property memos, since
// engine::Container fills in a path where none is stored and so hides the difference.
void TestSample::containerHoldsPathsOrNot()
{
    const auto dbc = openTable(file(m_small, "mirtak.dbc"));
    QVERIFY(dbc);
    int withPath = 0, withoutPath = 0, databases = 0;
    for (std::uint32_t recno = 1; recno <= dbc->recordCount(); ++recno) {
        const std::string type = text(*dbc, recno, "OBJECTTYPE");
        // The row for the database itself has no table behind it and is counted apart from the ten
        // tables.
        if (type == "Database") {
            ++databases;
            continue;
        }
        QCOMPARE(QString::fromStdString(type), QString("Table"));
        std::string raw, fault;
        QVERIFY2(dbc->rawMemo(recno, dbc->fieldIndex("PROPERTY"), raw, &fault), fault.c_str());
        const std::string name = text(*dbc, recno, "OBJECTNAME");
        // An empty memo is how an entry without a path is stored.
        if (raw.empty()) {
            ++withoutPath;
        } else {
            ++withPath;
            // The terminating zero byte is part of the search, so the stored path must end right
            // after the extension. It is appended as a one-character string because a zero inside
            // a literal would cut the text short.
            QVERIFY2(raw.find(name + ".dbf" + std::string(1, '\0')) != std::string::npos, name.c_str());
        }
    }
    QCOMPARE(databases, 1);
    // Both kinds have to occur in the set, so that readers of the sample data meet an entry with a
    // path and one without.
    QVERIFY(withPath >= 1);
    QVERIFY(withoutPath >= 1);
    QCOMPARE(withPath + withoutPath, 10);
}

void TestSample::tablesHaveTheirStructure_data()
{
    QTest::addColumn<QString>("table");
    for (const std::string& table : sample::containerTables())
        QTest::newRow(table.c_str()) << QString::fromStdString(table);
    // The template is not in the container's list but has a field list of its own, so it gets an
    // extra row.
    QTest::newRow("hltemp") << "hltemp";
}

// Compares the written file with the field specifications in order: count, names, types and which
// fields take NULL.
void TestSample::tablesHaveTheirStructure()
{
    QFETCH(QString, table);
    const auto dbf = openTable(file(m_small, table.toStdString() + ".dbf"));
    QVERIFY(dbf);
    const std::vector<engine::FieldSpec>& specs = sample::fieldsOf(table.toStdString());
    QVERIFY(!specs.empty());
    QCOMPARE(dbf->fields().size(), specs.size());
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const engine::FieldDescriptor& field = dbf->fields()[i];
        QCOMPARE(QString::fromStdString(field.name), QString::fromStdString(specs[i].name));
        QCOMPARE(field.type, specs[i].type);
        QCOMPARE(field.nullable(), specs[i].nullable);
        // The length is compared for character fields alone. For other types the specification's
        // length is not held against the file.
        if (field.type == 'C')
            QCOMPARE(field.length, specs[i].length);
    }
    // Register tables share a frame: the name first, the register number second, the list's name
    // last. The engine's table info keeps the number field in lower case, hence the conversion
    // before comparing.
    if (engine::isRegisterTable(table.toStdString())) {
        QCOMPARE(QString::fromStdString(specs.front().name), QString("JMENO"));
        QCOMPARE(QString::fromStdString(specs.back().name), QString("DATABAZE"));
        const engine::TableInfo* info = engine::tableInfo(table.toStdString());
        QCOMPARE(QString::fromStdString(engine::toLower(specs[1].name)), QString::fromStdString(info->numberField));
    }
}

void TestSample::recordCountsFollowTheScale_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<uint>("small");
    QTest::addColumn<uint>("full");
    // The expected small size is the full size times the scale, rounded to the nearest whole:
    // 15700 * 0.02 gives 314, 3100 * 0.02 gives 62.
    for (const auto& [table, size] : published)
        QTest::newRow(table.c_str()) << QString::fromStdString(table) << uint(std::lround(size * smallScale)) << uint(size);
    // The unit table is a code list, so both scales must hold the complete list, and its size is
    // taken from the list itself.
    const uint units = uint(unitcodes::units().size());
    QTest::newRow("cis_utvaru does not scale") << "cis_utvaru" << units << units;
    QTest::newRow("zpmirtak does not scale") << "zpmirtak" << 1298u << 1298u;
    QTest::newRow("hltemp is empty") << "hltemp" << 0u << 0u;
}

void TestSample::recordCountsFollowTheScale()
{
    QFETCH(QString, table);
    QFETCH(uint, small);
    QFETCH(uint, full);
    const auto smallTable = openTable(file(m_small, table.toStdString() + ".dbf"));
    const auto fullTable = openTable(file(m_full, table.toStdString() + ".dbf"));
    QVERIFY(smallTable && fullTable);
    QCOMPARE(uint(smallTable->recordCount()), small);
    QCOMPARE(uint(fullTable->recordCount()), full);
}

// Generates the small set a second time and compares it byte for byte, so a time stamp or an
// unseeded random value in any of the files would fail here.
void TestSample::sameSeedSameFiles()
{
    const QString again = m_root.filePath("again");
    std::string error;
    QVERIFY2(sample::generate(again.toStdString(), {smallScale, seed}, &error), error.c_str());
    const QStringList files = QDir(m_small).entryList(QDir::Files);
    // The lists of names are compared first. The loop below goes through one list and would not
    // notice a file present only in the second folder.
    QCOMPARE(QDir(again).entryList(QDir::Files), files);
    QCOMPARE(files.size(), 13);   // container, its memo, ten tables, the template
    for (const QString& name : files)
        QVERIFY2(contents(m_small + "/" + name) == contents(again + "/" + name), qPrintable(name));
}

// The seed may change what the records say but not how many there are.
void TestSample::otherSeedOtherContent()
{
    const QString other = m_root.filePath("other");
    std::string error;
    QVERIFY2(sample::generate(other.toStdString(), {smallScale, seed + 1}, &error), error.c_str());
    for (const std::string table : {"stb_os_az_rp", "vkr", "zpmirtak"}) {
        const auto mine = openTable(file(m_small, table + ".dbf"));
        const auto theirs = openTable(file(other, table + ".dbf"));
        QVERIFY(mine && theirs);
        QCOMPARE(theirs->recordCount(), mine->recordCount());
        int differing = 0;
        // A record counts once, whether one or both of its fields differ. More than 10 of the
        // first 20 must differ, which leaves room for values that coincide by chance. For zpmirtak
        // the description is compared instead of a register number, and it also covers the records
        // whose name is blank.
        for (std::uint32_t recno = 1; recno <= 20; ++recno)
            differing += text(*mine, recno, "JMENO") != text(*theirs, recno, "JMENO") ||
                         text(*mine, recno, table == "zpmirtak" ? "POPIS" : "REG_CIS") !=
                             text(*theirs, recno, table == "zpmirtak" ? "POPIS" : "REG_CIS");
        QVERIFY2(differing > 10, table.c_str());
    }
}

// One personnel file takes up several consecutive records, and a filled name marks the first of
// them. The loop turns this into entry lengths: names filled, blank, blank, filled give the
// lengths 3 and 1.
void TestSample::personnelFileEntries()
{
    const auto table = openTable(file(m_small, "zpmirtak.dbf"));
    QVERIFY(table);
    QCOMPARE(table->recordCount(), std::uint32_t(sample::personnelRecords));
    // The first record must open an entry. Otherwise entries would still be empty when the loop
    // below reaches entries.back().
    QVERIFY(!engine::isBlank(text(*table, 1, "JMENO")));
    std::vector<int> entries;
    for (std::uint32_t recno = 1; recno <= table->recordCount(); ++recno) {
        const bool first = !engine::isBlank(text(*table, recno, "JMENO"));
        // The name and OEC are filled together on the first record of an entry and blank together
        // on the records that continue it.
        QCOMPARE(!engine::isBlank(text(*table, recno, "OEC")), first);
        QVERIFY(!text(*table, recno, "OD_KDY").empty());
        QVERIFY(!text(*table, recno, "POPIS").empty());
        if (first)
            entries.push_back(0);
        // Counts the opening record too, so no entry is shorter than 1.
        ++entries.back();
    }
    int ones = 0, threes = 0, longest = 0;
    for (const int length : entries) {
        QVERIFY(length >= 1 && length <= 60);
        ones += length == 1;
        threes += length == 3;
        longest = std::max(longest, length);
    }
    // At least one entry must run to between 52 and 60 records, and single-record and three-record
    // entries must each turn up twice or more.
    QVERIFY(longest > 51);
    QVERIFY(ones >= 2);
    QVERIFY(threes >= 2);
}

void TestSample::birthDates_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::newRow("stb_os_az_rp") << "stb_os_az_rp" << "DATUM_NAR";
    QTest::newRow("stb_os_az_ap") << "stb_os_az_ap" << "DATUM_NAR";
    QTest::newRow("i_spravasnb_os") << "i_spravasnb_os" << "DATUM_NARO";
    QTest::newRow("dodatky") << "dodatky" << "DAT_NAR";
}

// Sorts the values into three kinds: NULL, empty, and a date written as dd.mm.yyyy. It reads the
// full set because the share of NULLs is too unsteady in a small table.
void TestSample::birthDates()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    const auto dbf = openTable(file(m_full, table.toStdString() + ".dbf"));
    QVERIFY(dbf);
    const int index = dbf->fieldIndex(field.toStdString());
    const QRegularExpression form("^\\d\\d\\.\\d\\d\\.\\d{4}$");
    std::uint32_t nulls = 0, empties = 0;
    for (std::uint32_t recno = 1; recno <= dbf->recordCount(); ++recno) {
        const engine::Value value = dbf->value(recno, index);
        // NULL has to be asked for before the text, so that NULLs do not get counted among the
        // empty values.
        if (value.isNull) {
            ++nulls;
            continue;
        }
        if (value.text.empty()) {
            ++empties;
            continue;
        }
        const QString date = QString::fromStdString(value.text);
        QVERIFY2(form.match(date).hasMatch(), qPrintable(date));
        // The pattern checks digits and dots alone. Parsing also refuses days that do not exist,
        // such as 31.02.1950.
        const QDate day = QDate::fromString(date, "dd.MM.yyyy");
        QVERIFY2(day.isValid() && day.year() >= 1880 && day.year() <= 1975, qPrintable(date));
    }
    const double share = double(nulls) / dbf->recordCount();
    // The NULLs must make up about one record in twenty. In a table of 40000 that allows more than
    // 1400 and fewer than 2600.
    QVERIFY2(share > 0.035 && share < 0.065, qPrintable(QString::number(share)));
    QVERIFY(empties > 0);
}

// Collects the initials of all names in the largest list and requires one for each letter of the
// bar, rare ones such as Ť, W, X and Y included.
void TestSample::namesCoverTheLetterBar()
{
    const auto dbf = openTable(file(m_full, "stb_os_az_rp.dbf"));
    QVERIFY(dbf);
    std::set<std::string> initials;
    for (std::uint32_t recno = 1; recno <= dbf->recordCount(); ++recno) {
        const QString name = QString::fromStdString(text(*dbf, recno, "JMENO")).toUpper();
        // Czech treats CH as a letter of its own. Without this case such names would count under C
        // and the bar's Ch would find nothing.
        initials.insert(name.startsWith("CH") ? "CH" : name.left(1).toStdString());
    }
    for (const char* letter : {"A", "I", "B", "F", "C", "G", "Č", "Ch", "H", "E", "D", "L", "K", "J", "M", "Ť",
                               "T", "Š", "S", "Ř", "R", "P", "O", "N", "Ž", "Z", "Y", "X", "W", "V", "U"})
        QVERIFY2(initials.count(QString::fromUtf8(letter).toUpper().toStdString()), letter);
}

void TestSample::namesCarryEveryCzechDiacritic()
{
    const auto dbf = openTable(file(m_full, "stb_os_az_rp.dbf"));
    QVERIFY(dbf);
    QString all;
    for (std::uint32_t recno = 1; recno <= dbf->recordCount(); recno += 1)
        all += QString::fromStdString(text(*dbf, recno, "JMENO"));
    const QString letters = QString::fromUtf8("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ");
    // Lower and upper case are looked for separately, so a letter that occurs in one case alone
    // fails the test.
    for (const QChar letter : letters)
        QVERIFY2(all.contains(letter), qPrintable(QString(letter)));
    // Most names in mixed case, some in capitals.
    int capitals = 0;
    for (std::uint32_t recno = 1; recno <= dbf->recordCount(); ++recno) {
        const QString name = QString::fromStdString(text(*dbf, recno, "JMENO"));
        // A name counts as capitals when raising it to upper case changes nothing.
        capitals += name == name.toUpper();
    }
    // For 40000 records the bounds are 800 and 8000, that is between 2 and 20 percent.
    QVERIFY(capitals > int(dbf->recordCount() / 50));
    QVERIFY(capitals < int(dbf->recordCount() / 5));
}

void TestSample::registersStoredInNameOrder_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("byName");
    QTest::newRow("stb_os_az_rp") << "stb_os_az_rp" << true;
    QTest::newRow("stb_os_az_ap") << "stb_os_az_ap" << true;
    QTest::newRow("vkr") << "vkr" << true;
    QTest::newRow("dodatky") << "dodatky" << true;
    QTest::newRow("stb_ob_ap keeps its own order") << "stb_ob_ap" << false;
    QTest::newRow("i_spravasnb_ob keeps its own order") << "i_spravasnb_ob" << false;
}

// Builds the name index and counts the records that already stand where the index puts them. A
// table stored in name order has all of them in place. For the two tables that keep another order
// fewer than half may be, so a test of sorting has something to sort.
void TestSample::registersStoredInNameOrder()
{
    QFETCH(QString, table);
    QFETCH(bool, byName);
    const auto dbf = openTable(file(m_small, table.toStdString() + ".dbf"));
    QVERIFY(dbf);
    const engine::Tag tag = engine::Tag::build(*dbf, engine::tagsFor(table.toStdString()).front());
    // The test depends on the first tag being the one by name, so that is checked before its
    // positions are used.
    QCOMPARE(QString::fromStdString(tag.spec().name), QString("jmeno"));
    std::uint32_t inPlace = 0;
    // Tag positions start at 0 and record numbers at 1: position 0 of a sorted table holds record
    // 1.
    for (std::uint32_t position = 0; position < tag.size(); ++position)
        inPlace += tag.recnoAt(position) == position + 1;
    if (byName)
        QCOMPARE(inPlace, dbf->recordCount());
    else
        QVERIFY(inPlace < dbf->recordCount() / 2);
}

// Works in both directions: a code outside the legend fails at once, and the final comparison
// fails if some legend code was not used anywhere.
void TestSample::fileKindsComeFromTheLegend()
{
    const std::map<std::string, std::vector<const char*>> kindFields = {
        {"stb_os_az_rp", {"DRUH_SV", "PR_DRUHSV1", "PR_DRUHSV2", "PR_DRUHSV3"}},
        {"stb_ob_rp", {"DRUH_SV", "PREV_DRSV1", "PREV_DRSV2", "PREV_DRSV3"}},
        {"stb_os_az_ap", {"DRUH_SV"}},
        {"stb_ob_ap", {"DRUH_SV"}},
        {"vkr", {"TYP_SV"}},
    };
    std::set<std::string> seen;
    for (const auto& [table, fields] : kindFields) {
        const auto dbf = openTable(file(m_full, table + ".dbf"));
        QVERIFY(dbf);
        for (const char* field : fields)
            for (std::uint32_t recno = 1; recno <= dbf->recordCount(); ++recno) {
                const std::string code = text(*dbf, recno, field);
                // A record need not have a file kind, and the fields for previous kinds may be
                // empty too.
                if (code.empty())
                    continue;
                QVERIFY2(legendCodes.count(code), (table + " " + field + " " + code).c_str());
                seen.insert(code);
            }
    }
    QCOMPARE(seen, legendCodes);
}

void TestSample::unitCodeTableIsTheCodeList()
{
    const auto dbf = openTable(file(m_small, "cis_utvaru.dbf"));
    QVERIFY(dbf);
    const std::vector<unitcodes::Unit> units = unitcodes::units();
    QCOMPARE(std::size_t(dbf->recordCount()), units.size());
    for (std::uint32_t recno = 1; recno <= dbf->recordCount(); ++recno) {
        // The table keeps the order of the code list, so record 1 is units[0].
        const unitcodes::Unit& unit = units[recno - 1];
        QCOMPARE(text(*dbf, recno, "KOD1"), unit.kod1);
        QCOMPARE(text(*dbf, recno, "KOD2"), unit.kod2);
        QCOMPARE(text(*dbf, recno, "KOD3"), unit.kod3);
        QCOMPARE(text(*dbf, recno, "POPIS"), unit.popis);
    }
}

// Checks the three hand-over rows of each record against the unit list. Most codes must be known,
// but some must not be, so that the lookup of an unknown code has data to run on.
void TestSample::handOverCodesMostlyKnown()
{
    std::set<std::string> known;
    for (const unitcodes::Unit& unit : unitcodes::units())
        known.insert(unit.kod1 + "|" + unit.kod2 + "|" + unit.kod3);
    const auto dbf = openTable(file(m_full, "stb_os_az_rp.dbf"));
    QVERIFY(dbf);
    int codes = 0, found = 0, withoutSection = 0;
    for (std::uint32_t recno = 1; recno <= dbf->recordCount(); ++recno)
        for (const char* row : {"1", "2", "3"}) {
            const std::string kod1 = text(*dbf, recno, (std::string("KOD1_PRKM") + row).c_str());
            const std::string kod2 = text(*dbf, recno, (std::string("KOD2_PRKM") + row).c_str());
            const std::string kod3 = text(*dbf, recno, (std::string("KOD3_PRKM") + row).c_str());
            // The third field is named PREDAN_3 and not PREDANO_3, so its name cannot be put
            // together like the other two.
            const bool handedOver = !text(*dbf, recno, row == std::string("3") ? "PREDAN_3"
                                                                                : (std::string("PREDANO_") + row).c_str())
                                         .empty();
            // A code and its hand-over field come as a pair: both filled or both empty.
            QCOMPARE(!kod1.empty(), handedOver);
            if (kod1.empty())
                continue;
            ++codes;
            withoutSection += kod3.empty();
            // A code without a third part has no complete key to look up, so it counts as found
            // here and is tallied separately in withoutSection.
            found += known.count(kod1 + "|" + kod2 + "|" + kod3) || kod3.empty();
        }
    QVERIFY(codes > 1000);
    QVERIFY(withoutSection > 0);
    // With 1000 codes more than 850 would have to be found, and the next check wants at least one
    // that is not.
    QVERIFY2(found > codes * 0.85, qPrintable(QString("%1 of %2").arg(found).arg(codes)));
    QVERIFY(found < codes);
}

void TestSample::notesCarryTheMarks()
{
    const auto dbf = openTable(file(m_full, "stb_os_az_rp.dbf"));
    QVERIFY(dbf);
    // The second mark is two asterisks, a space and a number, and it must fill the whole field.
    const QRegularExpression secondMark("^\\*\\* \\d+$");
    int firstMarks = 0, secondMarks = 0, otherNotes = 0;
    for (std::uint32_t recno = 1; recno <= dbf->recordCount(); ++recno) {
        const std::string first = text(*dbf, recno, "POZN_1");
        const QString second = QString::fromStdString(text(*dbf, recno, "POZN_2"));
        firstMarks += first == "*";
        secondMarks += secondMark.match(second).hasMatch();
        otherNotes += !first.empty() && first != "*";
        // An asterisk in the first note is either the entire note or absent. One inside ordinary
        // text could be taken for a mark.
        QVERIFY(first == "*" || first.find('*') == std::string::npos);
    }
    // Of 40000 records, more than 100 but fewer than 2000 carry each mark, so marked records are
    // easy to find yet stay the exception.
    QVERIFY(firstMarks > 100 && firstMarks < 2000);
    QVERIFY(secondMarks > 100 && secondMarks < 2000);
    QVERIFY(otherNotes > 0);
}

// Each register number must have one of four forms, such as 1234, V-1234, 123/45 or ab-12, and
// each list must use at least three of them.
void TestSample::registerNumbersHaveSeveralForms()
{
    const std::vector<QRegularExpression> forms = {QRegularExpression("^\\d+$"), QRegularExpression("^[A-Z]+-\\d+$"),
                                                   QRegularExpression("^\\d+/\\d\\d$"),
                                                   QRegularExpression("^[a-z]+-\\d+$")};
    for (const auto& [table, size] : published) {
        const auto dbf = openTable(file(m_full, table + ".dbf"));
        QVERIFY(dbf);
        const std::string numberField = engine::tableInfo(table)->numberField;
        std::set<int> seen;
        for (std::uint32_t recno = 1; recno <= dbf->recordCount(); ++recno) {
            const QString number = QString::fromStdString(text(*dbf, recno, numberField.c_str()));
            int form = 0;
            // Stops at the first form that matches. If form reaches the size of the list, none
            // did, and the check below reports the number.
            while (form < int(forms.size()) && !forms[std::size_t(form)].match(number).hasMatch())
                ++form;
            QVERIFY2(form < int(forms.size()), qPrintable(number));
            seen.insert(form);
        }
        QVERIFY2(seen.size() >= 3, table.c_str());
    }
}

void TestSample::listNamesFitTheResultTable()
{
    std::set<std::string> names;
    // Stays 0 if the result table has no such field, and the width comparison below then fails.
    std::uint16_t resultWidth = 0;
    for (const engine::FieldSpec& field : engine::resultTableFields())
        if (field.name == "DATABAZE")
            resultWidth = field.length;
    for (const auto& [table, size] : published) {
        const auto dbf = openTable(file(m_small, table + ".dbf"));
        QVERIFY(dbf);
        const int index = dbf->fieldIndex("DATABAZE");
        // The list's name is carried into the result table, so the two fields must have the same
        // width or a name could be cut.
        QCOMPARE(dbf->fields()[std::size_t(index)].length, resultWidth);
        const std::string name = dbf->value(1, index).text;
        QVERIFY(!name.empty());
        for (std::uint32_t recno = 1; recno <= dbf->recordCount(); ++recno)
            QCOMPARE(dbf->value(recno, index).text, name);
        names.insert(name);
    }
    // The set drops duplicates, so two lists sharing one name would make it smaller than the
    // number of lists.
    QCOMPARE(names.size(), published.size());
}

void TestSample::someRecordsDeleted()
{
    int deleted = 0;
    for (const std::string table : {"stb_os_az_ap", "vkr", "stb_os_az_rp"}) {
        const auto dbf = openTable(file(m_full, table + ".dbf"));
        QVERIFY(dbf);
        for (std::uint32_t recno = 1; recno <= dbf->recordCount(); ++recno)
            deleted += dbf->isDeleted(recno);
    }
    // The three lists hold 77700 records together. Between 21 and 499 of them may be deleted,
    // which is enough to exercise skipping without changing the lists much.
    QVERIFY(deleted > 20);
    QVERIFY(deleted < 500);
}

void TestSample::dbfreadReadsTheSameRecords_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("stb_os_az_rp") << "stb_os_az_rp";
    QTest::newRow("stb_os_az_ap, date fields and deletions") << "stb_os_az_ap";
    QTest::newRow("vkr, a nullable title") << "vkr";
    QTest::newRow("zpmirtak") << "zpmirtak";
}

// Reads the same records once through dbfread and once through the engine and compares them field
// by field, so a mistake shared by the engine's own writer and reader would show up.
void TestSample::dbfreadReadsTheSameRecords()
{
    QFETCH(QString, table);
    const std::string path = file(m_full, table.toStdString() + ".dbf");
    // The full set is needed for this many rows: vkr has just 314 records at the small scale.
    constexpr int count = 400;
    QString failure;
    const QJsonDocument json = runPython(dbfreadScript, {QString::fromStdString(path), QString::number(count)}, &failure);
    QVERIFY2(json.isArray(), qPrintable(failure));
    const QJsonArray rows = json.array();
    QCOMPARE(rows.size(), count);

    const auto dbf = openTable(path);
    QVERIFY(dbf);
    std::uint32_t recno = 0;
    int nulls = 0;
    for (const QJsonValue& row : rows) {
        // dbfread leaves deleted records out, so the engine's record number has to move past them
        // to stay on the same record.
        do
            ++recno;
        while (dbf->isDeleted(recno));
        const QJsonObject fields = row.toObject();
        // The script drops the _NullFlags column from its rows, and the engine does not list it
        // among the fields either, so the counts agree.
        QCOMPARE(fields.size(), int(dbf->fields().size()));
        for (int index = 0; index < int(dbf->fields().size()); ++index) {
            const engine::Value value = dbf->value(recno, index);
            const QJsonValue theirs = fields.value(QString::fromStdString(dbf->fields()[std::size_t(index)].name));
            if (value.isNull) {
                ++nulls;
                QVERIFY(theirs.isNull());
            } else {
                // The script writes dates as dd.mm.yyyy and missing values as empty text, which is
                // the form the engine's text has.
                QCOMPARE(theirs.toString(), QString::fromStdString(value.text));
            }
        }
    }
    // Makes sure the comparison of NULLs really took place. zpmirtak is excused from having any.
    if (table != "zpmirtak")
        QVERIFY(nulls > 0);
}

void TestSample::dbfreadReadsTheContainer()
{
    // The script puts its renamed copies here, so that no extra files land in the shared small
    // set.
    QTemporaryDir scratch;
    QString failure;
    const QJsonDocument json = runPython(containerScript, {m_small, scratch.path()}, &failure);
    QVERIFY2(json.isArray(), qPrintable(failure));
    const QJsonArray rows = json.array();
    // One row for the database and ten for the tables.
    QCOMPARE(rows.size(), 11);
    QCOMPARE(rows[0].toArray()[0].toString(), QString("Database"));
    std::string error;
    const auto container = engine::Container::open(file(m_small, "mirtak.dbc"), &error);
    QVERIFY2(container, error.c_str());
    for (int i = 1; i < rows.size(); ++i) {
        const QJsonArray row = rows[i].toArray();
        // Row 0 is the database, so row 1 belongs to the container's first table.
        const engine::ContainerTable& table = container->tables()[std::size_t(i - 1)];
        QCOMPARE(row[0].toString(), QString("Table"));
        QCOMPARE(row[1].toString(), QString::fromStdString(table.name));
        const QString path = row[2].toString();
        // The stored path is a bare file name, relative to the container's folder, or empty for an
        // entry without one.
        QVERIFY(path.isEmpty() || path == QString::fromStdString(table.name) + ".dbf");
    }
}

// Checks the writers that other tests build their fixtures with, from rows in memory to a table
// and a container opened by the engine.
void TestSample::fixtureTableWithContainer()
{
    // Three named rows, one deleted; a NULL date of birth, an empty one and a date; Czech
    // letters at the start, in the middle and at the end of a name.
    QTemporaryDir dir;
    const std::string path = file(dir.path(), "stb_os_az_rp.dbf");
    // Field names are given in lower, upper and mixed case on purpose, as the writer has to accept
    // them all. The deletedKey entry is no field of the table: its presence marks the row as
    // deleted.
    const std::vector<sample::Row> rows = {
        {{"jmeno", engine::Value::of("Černý Jan")}, {"reg_cis", engine::Value::of("123/45")},
         {"datum_nar", engine::Value::null()}},
        {{"JMENO", engine::Value::of("ŠŤASTNÁ ŽOFIE")}, {"REG_CIS", engine::Value::of("V-1234")},
         {"DATUM_NAR", engine::Value::of("")}},
        {{"Jmeno", engine::Value::of("Novák Řehoř")}, {"Reg_cis", engine::Value::of("ab-12")},
         {"Datum_nar", engine::Value::of("01.02.1950")}, {std::string(sample::deletedKey), engine::Value::of("")}},
    };
    std::string error;
    QVERIFY2(sample::writeTable(path, "stb_os_az_rp", rows, &error), error.c_str());
    QVERIFY2(sample::writeContainer(dir.path().toStdString(), {"stb_os_az_rp"}, &error), error.c_str());

    const auto container = engine::Container::open(file(dir.path(), "mirtak.dbc"), &error);
    QVERIFY2(container, error.c_str());
    QCOMPARE(container->tables().size(), std::size_t(1));
    QCOMPARE(container->tables().front().path, path);

    const auto dbf = openTable(path);
    QVERIFY(dbf);
    QCOMPARE(dbf->recordCount(), 3u);
    QCOMPARE(text(*dbf, 1, "JMENO"), std::string("Černý Jan"));
    QCOMPARE(text(*dbf, 2, "JMENO"), std::string("ŠŤASTNÁ ŽOFIE"));
    QCOMPARE(text(*dbf, 3, "REG_CIS"), std::string("ab-12"));
    const int birth = dbf->fieldIndex("DATUM_NAR");
    // NULL and an empty date must stay two different things after writing and reading back.
    QVERIFY(dbf->isNull(1, birth));
    QVERIFY(!dbf->isNull(2, birth));
    QCOMPARE(dbf->value(2, birth).text, std::string());
    QCOMPARE(dbf->value(3, birth).text, std::string("01.02.1950"));
    QVERIFY(!dbf->isDeleted(1));
    // The deleted row is still stored and counted, and its values can be read. It merely carries
    // the mark.
    QVERIFY(dbf->isDeleted(3));
    // A field that the row does not mention is written as empty text.
    QCOMPARE(text(*dbf, 1, "KR_JMENO"), std::string());
}

void TestSample::fixtureErrors_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("null");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("named");   // what the message must name
    QTest::newRow("unknown table") << "seznam" << "JMENO" << false << "x" << "seznam";
    QTest::newRow("unknown field") << "dodatky" << "PRIJMENI" << false << "x" << "PRIJMENI";
    QTest::newRow("NULL where the field takes none") << "dodatky" << "JMENO" << true << "" << "JMENO";
    // 21 characters must be refused with an error rather than cut to the field's width.
    QTest::newRow("too long for the field") << "dodatky" << "REG_CIS" << false << QString(21, '1') << "REG_CIS";
    // The form is right but the day does not exist, so the writer has to check the calendar and
    // not just the digits.
    QTest::newRow("not a date") << "vkr" << "DAT_ZAV" << false << "31.02.1970" << "DAT_ZAV";
}

void TestSample::fixtureErrors()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(bool, null);
    QFETCH(QString, value);
    QFETCH(QString, named);
    QTemporaryDir dir;
    const std::string path = file(dir.path(), "t.dbf");
    // The value column is ignored when null is set.
    const sample::Row row = {{field.toStdString(), null ? engine::Value::null() : engine::Value::of(value.toStdString())}};
    std::string error;
    QVERIFY(!sample::writeTable(path, table.toStdString(), {row}, &error));
    // The message has to name the table or field at fault, so that a mistake in a fixture can be
    // found from the test output.
    QVERIFY2(QString::fromStdString(error).contains(named), error.c_str());
}

// The two entries differ in whether a path is stored, yet both must open with the path of the file
// beside the container. The tables themselves are not written, so opening a container cannot
// depend on their existence.
void TestSample::containerWithoutPaths()
{
    QTemporaryDir dir;
    std::string error;
    // The vector type is spelled out so that the entries carry the flag for storing a path.
    // fixtureTableWithContainer passes plain names instead.
    QVERIFY2(sample::writeContainer(dir.path().toStdString(),
                                    std::vector<sample::ContainerEntry>{{"dodatky", false}, {"vkr", true}}, &error),
             error.c_str());
    const auto container = engine::Container::open(file(dir.path(), "mirtak.dbc"), &error);
    QVERIFY2(container, error.c_str());
    QCOMPARE(container->tables().size(), std::size_t(2));
    QCOMPARE(container->tables()[0].path, file(dir.path(), "dodatky.dbf"));
    QCOMPARE(container->tables()[1].path, file(dir.path(), "vkr.dbf"));
}

void TestSample::generateRejectsBadScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -1.0;
    // NaN compares false with any bound, so a test for "too small or too large" alone would let it
    // through.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    // Computed from the limit, so the row stays valid if the limit changes.
    QTest::newRow("too large") << sample::maxScale * 2;
}

void TestSample::generateRejectsBadScale()
{
    QFETCH(double, scale);
    const QString dir = m_root.filePath("rejected");
    std::string error;
    QVERIFY(!sample::generate(dir.toStdString(), {scale, seed}, &error));
    QVERIFY2(QString::fromStdString(error).contains("Měřítko"), error.c_str());
    // The scale has to be checked before the folder is created. All rows use the same folder name,
    // so a folder left by one row would also fail the rows after it.
    QVERIFY(!QFileInfo::exists(dir));
}

// A plain file stands where the parent folder should be. This makes creating the folder fail
// whatever rights the user running the tests has, which a read-only folder would not do for root.
void TestSample::generateReportsUnwritableFolder()
{
    const QString blocker = m_root.filePath("blocker");
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const std::string dir = (blocker + "/data").toStdString();
    std::string error;
    QVERIFY(!sample::generate(dir, {smallScale, seed}, &error));
    // The message must name the folder that could not be written.
    QVERIFY2(QString::fromStdString(error).contains(QString::fromStdString(dir)), error.c_str());
}

// Starts with a QCoreApplication and no GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(TestSample)
#include "test_sample.moc"
