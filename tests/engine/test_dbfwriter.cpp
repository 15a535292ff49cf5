// Writing: create, setField for every writable type, append and zap leaving a valid file at
// every step, the exclusive lock, and copy.
#include "DbfBuilder.h"

#include "engine/DbfTable.h"
#include "engine/FileImage.h"
#include "support/FileSizeLimit.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <ctime>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::DbfTable;
using engine::FieldSpec;
using engine::Value;
using namespace fixture;

namespace {

// The result table's shape: the fields a search writes, the date of birth nullable.
std::vector<FieldSpec> hitFields()
{
    // The widths add up to 191 bytes; with the deletion flag in front and one byte of null flags
    // behind, a record takes 193. That number sets the sizes in the full-disk and large-append
    // tests, so a change of width moves them too. dat_nar is plain text of 10 characters, not a
    // 'D' field, which is why the tests may store "x" in it.
    return {{"hlorder", 'C', 7},  {"klic", 'C', 30},      {"jmeno", 'C', 40},          {"databaze", 'C', 30},
            {"reg_cis", 'C', 20}, {"dat_nar", 'C', 10, 0, true}, {"kr_jmeno", 'C', 30}, {"calias", 'C', 14},
            {"veta", 'N', 10}};
}

// Record numbers count from 1, field indexes from 0. NULL is spelled out as "<NULL>" so that a
// comparison can tell it from an empty value, whose text is "".
std::vector<std::string> valuesOf(const DbfTable& table, std::uint32_t recno)
{
    // One entry per field in table order, so the result can be compared with a whole expected
    // record at once.
    std::vector<std::string> out;
    for (int f = 0; f < int(table.fields().size()); ++f) {
        const Value v = table.value(recno, f);
        out.push_back(v.isNull ? "<NULL>" : v.text);
    }
    return out;
}

// Reads the record count from the raw bytes, independently of DbfTable, so a wrong count in the
// file cannot be hidden by the reader. The string must hold at least 8 bytes.
std::uint32_t headerCount(const std::string& bytes)
{
    // The count is little-endian: bytes 05 01 00 00 give 5 + 1 * 256 = 261. Without the cast to
    // unsigned char, a byte of 0x80 or more could be sign-extended on platforms where char is
    // signed and would spoil the higher bits.
    return std::uint32_t(static_cast<unsigned char>(bytes[4])) | std::uint32_t(static_cast<unsigned char>(bytes[5])) << 8
           | std::uint32_t(static_cast<unsigned char>(bytes[6])) << 16 | std::uint32_t(static_cast<unsigned char>(bytes[7])) << 24;
}

// The header length stored at bytes 8 and 9 of a table file.
std::size_t headerLengthOf(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = file.read(10);
    // A file that cannot be opened or has fewer than 10 bytes yields 0, so the size check that
    // uses this value fails instead of reading past the end.
    return head.size() < 10 ? 0
                            : std::size_t(static_cast<unsigned char>(head[8]))
                                  | std::size_t(static_cast<unsigned char>(head[9])) << 8;
}

} // namespace

// One object runs all the tests, so they share the temporary directory and whatever earlier tests
// left in it. Each test therefore keeps to its own file names. The rows of a data-driven test use
// the same name again, which works because the table handle is local: its lock goes when the
// function returns, even if a check fails half way.
class TestDbfWriter : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::string path(const char* name) const { return m_dir.filePath(name).toStdString(); }

    // The table comes back open and exclusively locked, and it stays so until the caller resets or
    // drops the pointer. On failure the result is null and the reason goes to the test log.
    std::unique_ptr<DbfTable> createHits(const char* name)
    {
        std::string error;
        auto table = DbfTable::create(path(name), hitFields(), &error);
        if (!table)
            qWarning("%s", error.c_str());
        return table;
    }

    // Goes the way a real writer does: a blank record is filled field by field in memory and only
    // append touches the file. It returns bool because QVERIFY returns from the function it stands
    // in; callers wrap the call in QVERIFY to stop the test itself.
    bool appendHit(DbfTable& table, const std::string& jmeno, const Value& datNar, int veta)
    {
        std::string rec = table.blankRecord();
        std::string error;
        // The chain stops at the first failure, so error still holds the message of the step that
        // failed and nothing is appended. klic, databaze, reg_cis and kr_jmeno are not set and
        // stay blank.
        const bool ok = table.setField(rec, table.fieldIndex("hlorder"), Value::of("jmeno"), &error)
                        && table.setField(rec, table.fieldIndex("jmeno"), Value::of(jmeno), &error)
                        && table.setField(rec, table.fieldIndex("dat_nar"), datNar, &error)
                        && table.setField(rec, table.fieldIndex("calias"), Value::of("i_spravasnb_os"), &error)
                        && table.setField(rec, table.fieldIndex("veta"), Value::of(std::to_string(veta)), &error)
                        && table.append({rec}, &error);
        if (!ok)
            qWarning("%s", error.c_str());
        return ok;
    }

private slots:
    // Qt Test runs the private slots in the order declared here. A slot ending in _data is not a
    // test; it fills the table of rows for the slot with the same name and runs before it.
    void systemErrorsInCzech_data();
    void systemErrorsInCzech();
    void creatingReportsInCzech_data();
    void creatingReportsInCzech();
    void roundTrip_data();
    void roundTrip();
    void setFieldRejects_data();
    void setFieldRejects();
    void createdHeader();
    void appendKeepsTheFileValid();
    void cutOffBetweenRecordAndHeader();
    void cutOffInsideZap();
    void openingForWritingMakesTheTableWhole_data();
    void openingForWritingMakesTheTableWhole();
    void failedAppendLeavesTheTableAsItWas_data();
    void failedAppendLeavesTheTableAsItWas();
    void zapEmptiesTableAndMemo();
    void readsSeeAppendedRecords();
    void readsFollowTheFileAcrossLargeAppends();
    void replaceChangesOneField();
    void exclusiveLockInSameProcess();
    void exclusiveLockFromAnotherProcess();
    void createRefusesATableInUse();
    void readOnlyTablesAreNeverWritten();
    void copyClearsIndexFlagAndTakesMemo();
    void writingClearsIndexFlag();
    void olderVariants_data();
    void olderVariants();
};

void TestDbfWriter::roundTrip_data()
{
    QTest::addColumn<char>("type");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("C Czech") << 'C' << 20 << 0 << "Řehoř Čestmír" << "Řehoř Čestmír";
    // The width counts bytes in the table's code page, not in UTF-8: "Žabka" is 6 bytes in UTF-8
    // but 5 in the file, and must fit a field of 5.
    QTest::newRow("C exactly full") << 'C' << 5 << 0 << "Žabka" << "Žabka";
    QTest::newRow("C leading blanks") << 'C' << 6 << 0 << "  ab" << "  ab";
    QTest::newRow("C empty") << 'C' << 6 << 0 << "" << "";
    // The Cyrillic letter has no place in the code page. Such a letter is replaced and the value
    // is still accepted, unlike a text that is too long, which setField refuses.
    QTest::newRow("C letter outside the code page becomes ?") << 'C' << 6 << 0 << "aжb" << "a?b";
    QTest::newRow("N integer") << 'N' << 10 << 0 << "4711" << "4711";
    QTest::newRow("N decimals") << 'N' << 8 << 2 << "3.5" << "3.50";
    // -2.25 is exact in binary and so a true tie between -2.2 and -2.3; the expected result takes
    // the even digit.
    QTest::newRow("N negative") << 'N' << 6 << 1 << "-2.25" << "-2.2";
    QTest::newRow("N empty") << 'N' << 6 << 0 << "" << "";
    QTest::newRow("F") << 'F' << 10 << 3 << "1.25" << "1.250";
    QTest::newRow("D from dd.mm.yyyy") << 'D' << 8 << 0 << "01.02.1950" << "01.02.1950";
    // Both spellings of a date are taken as input, but reading back gives dd.mm.yyyy only.
    QTest::newRow("D from yyyymmdd") << 'D' << 8 << 0 << "19991231" << "31.12.1999";
    QTest::newRow("D empty") << 'D' << 8 << 0 << "" << "";
    QTest::newRow("L true") << 'L' << 1 << 0 << "T" << "T";
    QTest::newRow("L false") << 'L' << 1 << 0 << "F" << "F";
    QTest::newRow("L empty") << 'L' << 1 << 0 << "" << "";
    QTest::newRow("I") << 'I' << 4 << 0 << "-123456" << "-123456";
    QTest::newRow("Y") << 'Y' << 8 << 4 << "12.5" << "12.5000";
    // A leap day and the last second of a day, the places where a slip in the day number or a
    // rounding of the time would show as another date.
    QTest::newRow("T") << 'T' << 8 << 0 << "29.02.2024 23:59:59" << "29.02.2024 23:59:59";
    // 0.1 has no exact binary form, so the reader has to give back the short text and not the
    // digits of the nearest double.
    QTest::newRow("B") << 'B' << 8 << 0 << "0.1" << "0.1";
    // The text is shorter than the field, so its real length has to be stored with the record; the
    // next row fills the field completely, where there is no spare byte.
    QTest::newRow("V shorter") << 'V' << 10 << 0 << "krátký" << "krátký";
    QTest::newRow("V full") << 'V' << 4 << 0 << "plný" << "plný";
    QTest::newRow("M") << 'M' << 4 << 0 << "Poznámka\r\nna dva řádky" << "Poznámka\r\nna dva řádky";
    // 300 letters are 300 bytes in the code page, so the text runs over several memo blocks of 64
    // bytes.
    QTest::newRow("M long") << 'M' << 4 << 0 << QString(300, QChar(u'ž')) << QString(300, QChar(u'ž'));
    QTest::newRow("M empty") << 'M' << 4 << 0 << "" << "";
}

void TestDbfWriter::roundTrip()
{
    QFETCH(char, type);
    QFETCH(int, length);
    QFETCH(int, decimals);
    QFETCH(QString, input);
    QFETCH(QString, expected);

    std::string error;
    // The field under test is nullable, so one table can check both a value and a NULL. The field
    // konec lies directly behind it and shows whether a value was written past its width.
    auto table = DbfTable::create(path("round.dbf"),
                                  {{"pole", type, std::uint16_t(length), std::uint8_t(decimals), true}, {"konec", 'C', 3}},
                                  &error);
    QVERIFY2(table, error.c_str());
    std::string rec = table->blankRecord();
    QVERIFY2(table->setField(rec, 0, Value::of(input.toStdString()), &error), error.c_str());
    QVERIFY(table->setField(rec, 1, Value::of("end"), &error));
    // The second record sets only the first field, to NULL; its konec stays blank and must read
    // back as an empty text.
    std::string nullRec = table->blankRecord();
    QVERIFY(table->setField(nullRec, 0, Value::null(), &error));
    QVERIFY2(table->append({rec, nullRec}, &error), error.c_str());
    table.reset();   // releases the lock

    // Reading goes through a new handle, so the checks see what reached the disk and not what the
    // writer still had in memory.
    const auto back = DbfTable::open(path("round.dbf"), DbfTable::Mode::ReadOnly, &error);
    QVERIFY2(back, error.c_str());
    QCOMPARE(back->recordCount(), 2u);
    const Value v = back->value(1, 0);
    QVERIFY2(v.fault.empty(), v.fault.c_str());
    QCOMPARE(QString::fromStdString(v.text), expected);
    // Matters most in the rows with empty input: an empty value in a nullable field must stay
    // empty and not turn into NULL.
    QVERIFY(!v.isNull);
    QCOMPARE(back->value(1, 1).text, std::string("end"));
    QVERIFY(back->isNull(2, 0));
    QCOMPARE(back->value(2, 1).text, std::string(""));
}

void TestDbfWriter::setFieldRejects_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("null");
    QTest::addColumn<QString>("fault");

    // The 13 bytes in the message are counted after conversion to the code page; in UTF-8 the same
    // text has 15, because of á and ů.
    QTest::newRow("text too long") << "jmeno" << "dvanáct znaků" << false << "pole JMENO: hodnota je delší (13 bajtů) než pole (10 bajtů)";
    QTest::newRow("number not a number") << "veta" << "12a" << false << "pole VETA: \"12a\" není číslo";
    QTest::newRow("number too wide") << "veta" << "1234567" << false << "pole VETA: číslo 1234567 se do pole šířky 6 nevejde";
    QTest::newRow("date not a date") << "datum" << "31.02.1999" << false << "pole DATUM: \"31.02.1999\" není datum";
    QTest::newRow("logical") << "ano" << "možná" << false << "pole ANO: \"možná\" není logická hodnota";
    // The value is a whole number but beyond the 32-bit range, which ends at 2147483647. It gets
    // the same message as text that is no integer.
    QTest::newRow("integer") << "cislo" << "99999999999" << false << "pole CISLO: \"99999999999\" není celé číslo";
    // The input column is ignored here: the null flag makes the test pass Value::null() instead of
    // the empty text.
    QTest::newRow("NULL where not nullable") << "jmeno" << "" << true << "pole JMENO nepřipouští hodnotu NULL";
}

void TestDbfWriter::setFieldRejects()
{
    QFETCH(QString, field);
    QFETCH(QString, input);
    QFETCH(bool, null);
    QFETCH(QString, fault);

    std::string error;
    auto table = DbfTable::create(path("reject.dbf"),
                                  {{"jmeno", 'C', 10}, {"veta", 'N', 6}, {"datum", 'D'}, {"ano", 'L'}, {"cislo", 'I'}}, &error);
    QVERIFY2(table, error.c_str());
    std::string rec = table->blankRecord();
    // Kept to show that a refused value leaves the record buffer untouched, so a caller can go on
    // with the same record after an error.
    const std::string before = rec;
    const Value value = null ? Value::null() : Value::of(input.toStdString());
    // Fields are looked up in lower case here although the table holds their names in upper case,
    // as the messages show.
    QVERIFY(!table->setField(rec, table->fieldIndex(field.toStdString()), value, &error));
    QVERIFY2(QString::fromStdString(error).contains(fault), error.c_str());
    QVERIFY(QString::fromStdString(error).startsWith("Soubor " + m_dir.filePath("reject.dbf") + ": "));
    QCOMPARE(rec, before);
}

void TestDbfWriter::createdHeader()
{
    std::string error;
    auto table = DbfTable::create(path("header.dbf"), {{"jmeno", 'C', 10}, {"pozn", 'M'}, {"dat", 'D', 8, 0, true}}, &error);
    QVERIFY2(table, error.c_str());
    QCOMPARE(table->version(), std::uint8_t(0x30));
    QCOMPARE(table->codePage().mark(), std::uint8_t(0xC8));
    QCOMPARE(table->fields().size(), std::size_t(3));
    QCOMPARE(table->fields()[0].name, std::string("JMENO"));
    // Null bits are handed out only to fields that need one. dat is the third field but the first
    // nullable one, so it gets bit 0.
    QCOMPARE(table->fields()[2].nullBit, 0);
    // 1 for the deletion flag, 10 for jmeno, 4 for the memo reference, 8 for the date and 1 for
    // the null flags: 24 bytes. The null flags take room in the record but are not counted among
    // the three fields().
    QCOMPARE(table->recordLength(), std::uint16_t(1 + 10 + 4 + 8 + 1));
    const std::string bytes = readFile(path("header.dbf"));
    QCOMPARE(int(static_cast<unsigned char>(bytes[28])) & 0x01, 0);   // no structural index
    QCOMPARE(int(static_cast<unsigned char>(bytes[28])) & 0x02, 0x02); // a memo file
    QCOMPARE(bytes.back(), '\x1A');
    const std::string memo = readFile(path("header.fpt"));
    QCOMPARE(memo.size(), std::size_t(512));
    // Unlike the table, the memo header stores its numbers with the high byte first, so small
    // values sit in the last byte. The block size is 64 and the header takes 512 bytes, so the
    // first free block is 512 / 64 = 8.
    QCOMPARE(int(static_cast<unsigned char>(memo[7])), 64);
    QCOMPARE(int(static_cast<unsigned char>(memo[3])), 8);   // first free block after the header
    const std::time_t now = std::time(nullptr);
    std::tm tm {};
    localtime_r(&now, &tm);
    // The header carries the local date, hence localtime_r and not gmtime_r; tm_year counts from
    // 1900.
    QCOMPARE(table->lastUpdate().year, tm.tm_year + 1900);
    QCOMPARE(table->lastUpdate().day, tm.tm_mday);
}

void TestDbfWriter::appendKeepsTheFileValid()
{
    auto table = createHits("append.dbf");
    QVERIFY(table);
    // A new table is a header and one end marker, so the size less 1 is the header length. It has
    // to be measured before the first append.
    const std::size_t header = readFile(path("append.dbf")).size() - 1;
    for (int i = 1; i <= 3; ++i) {
        QVERIFY(appendHit(*table, "Novák " + std::to_string(i), i == 2 ? Value::null() : Value::of("01.01.1950"), i));
        const std::string bytes = readFile(path("append.dbf"));
        QCOMPARE(headerCount(bytes), std::uint32_t(i));
        // There is exactly one end marker: each append has to overwrite the old one and set a new
        // one behind the new record. A marker left in place would make the file a byte longer
        // every time and shift the records after it.
        QCOMPARE(bytes.size(), header + std::size_t(i) * table->recordLength() + 1);
        QCOMPARE(bytes.back(), '\x1A');
        std::string error;
        // The reader opens the file while the writer still holds its lock, as another program
        // might between two appends.
        const auto reader = DbfTable::open(path("append.dbf"), DbfTable::Mode::ReadOnly, &error);
        QVERIFY2(reader, error.c_str());
        QCOMPARE(reader->recordCount(), std::uint32_t(i));
        QCOMPARE(reader->value(std::uint32_t(i), reader->fieldIndex("jmeno")).text, "Novák " + std::to_string(i));
    }
    std::string error;
    const auto reader = DbfTable::open(path("append.dbf"), DbfTable::Mode::ReadOnly, &error);
    QVERIFY(reader->isNull(2, reader->fieldIndex("dat_nar")));
    QCOMPARE(reader->value(3, reader->fieldIndex("calias")).text, std::string("i_spravasnb_os"));
    QCOMPARE(reader->value(3, reader->fieldIndex("veta")).text, std::string("3"));
}

void TestDbfWriter::cutOffBetweenRecordAndHeader()
{
    // The state after the record write and before the header update: the records are on disk
    // but the count is the old one. A reader must see exactly the old table.
    auto table = createHits("cut.dbf");
    QVERIFY(table);
    QVERIFY(appendHit(*table, "první", Value::of("x"), 1));
    const std::string before = readFile(path("cut.dbf"));
    QVERIFY(appendHit(*table, "druhý", Value::of("y"), 2));
    QVERIFY(appendHit(*table, "třetí", Value::of("z"), 3));
    std::string after = readFile(path("cut.dbf"));
    table.reset();

    std::string crashed = after;
    // The first 8 bytes hold the version, the date of the last update and the count. Putting back
    // the old ones sets the count from 3 to 1 while the records "druhý" and "třetí" stay in the
    // file behind it.
    crashed.replace(0, 8, before.substr(0, 8));   // update date and count as they were
    writeFile(path("crashed.dbf"), crashed);
    std::string error;
    const auto reader = DbfTable::open(path("crashed.dbf"), DbfTable::Mode::ReadOnly, &error);
    QVERIFY2(reader, error.c_str());
    QCOMPARE(reader->recordCount(), 1u);
    QCOMPARE(reader->value(1, reader->fieldIndex("jmeno")).text, std::string("první"));

    // Opened for writing again, the table appends after its counted records.
    auto writer = DbfTable::open(path("crashed.dbf"), DbfTable::Mode::ExclusiveWrite, &error);
    QVERIFY2(writer, error.c_str());
    // The new record must land at number 2, over the uncounted "druhý", and not behind the
    // leftovers.
    QVERIFY(appendHit(*writer, "nový", Value::of("w"), 9));
    QCOMPARE(writer->recordCount(), 2u);
    QCOMPARE(writer->value(2, writer->fieldIndex("jmeno")).text, std::string("nový"));
    const std::string repaired = readFile(path("crashed.dbf"));
    // The file had three records and now has the first one and the new one, so it is one record
    // longer than before. The uncounted records are gone and cannot come back to life when the
    // count grows.
    QCOMPARE(repaired.size(), before.size() + writer->recordLength());
    QCOMPARE(repaired.back(), '\x1A');
}

void TestDbfWriter::cutOffInsideZap()
{
    auto table = createHits("zapcut.dbf");
    QVERIFY(table);
    QVERIFY(appendHit(*table, "a", Value::of("x"), 1));
    QVERIFY(appendHit(*table, "b", Value::of("x"), 2));
    const std::string full = readFile(path("zapcut.dbf"));
    table.reset();
    // The count is 0 already, the file is not yet cut.
    std::string crashed = full;
    // Zeroes just the four count bytes; both records and the end marker stay behind the header.
    crashed[4] = crashed[5] = crashed[6] = crashed[7] = '\0';
    writeFile(path("zapcut.dbf"), crashed);
    std::string error;
    const auto reader = DbfTable::open(path("zapcut.dbf"), DbfTable::Mode::ReadOnly, &error);
    QVERIFY2(reader, error.c_str());
    // The count in the header decides, not the size of the file, so the two records still there
    // are not seen.
    QCOMPARE(reader->recordCount(), 0u);
}

// What a writer stopped at any point can leave behind the counted records; the count is 3.
void TestDbfWriter::openingForWritingMakesTheTableWhole_data()
{
    QTest::addColumn<QString>("behind");   // w: whole record, t: torn record, m: end marker, g: other bytes
    QTest::newRow("as it should be") << "m";
    QTest::newRow("no end marker") << "";
    QTest::newRow("bytes behind the end marker") << "mg";
    QTest::newRow("whole records, no end marker") << "ww";
    QTest::newRow("whole records, then a torn one") << "wwt";
    QTest::newRow("a torn record") << "t";
    // The old end marker still stands where the fourth record should begin, so everything after it
    // is one byte out of step with the record grid.
    QTest::newRow("end marker before records being written") << "mwwt";
    // The tail looks complete, but the count still says 3, so the two records before the marker do
    // not belong to the table and are dropped like the others.
    QTest::newRow("records not yet counted, end marker") << "wwm";
}

void TestDbfWriter::openingForWritingMakesTheTableWhole()
{
    QFETCH(QString, behind);
    auto table = createHits("whole.dbf");
    QVERIFY(table);
    for (int i = 1; i <= 3; ++i)
        QVERIFY(appendHit(*table, "Svoboda " + std::to_string(i), Value::of("02.03.1951"), i));
    const std::string intact = readFile(path("whole.dbf"));
    QVERIFY(appendHit(*table, "Navíc", Value::of("04.05.1960"), 4));
    // The fourth record starts where the end marker of intact stood, at intact.size() - 1. Cutting
    // it out of the file gives the true bytes of a record as the writer leaves them.
    const std::string record = readFile(path("whole.dbf")).substr(intact.size() - 1, table->recordLength());
    table.reset();

    // The end marker is taken off first, so that each letter of behind adds its bytes directly
    // after the third counted record.
    std::string left = intact.substr(0, intact.size() - 1);
    for (const QChar c : behind) {
        if (c == 'w')
            left += record;
        else if (c == 't')
            left += record.substr(0, record.size() / 2);
        else if (c == 'm')
            left += '\x1A';
        else
            left += "\x1A\x1A  zbytek";
    }
    writeFile(path("whole.dbf"), left);

    std::string error;
    {
        // The inner block closes the reader before the file is compared and then opened for
        // writing.
        const auto reader = DbfTable::open(path("whole.dbf"), DbfTable::Mode::ReadOnly, &error);
        QVERIFY2(reader, error.c_str());
        QCOMPARE(reader->recordCount(), 3u);
    }
    QVERIFY(readFile(path("whole.dbf")) == left);   // a reader never writes

    // Opening alone has to repair the table; nothing is appended before the file is compared with
    // intact.
    const auto writer = DbfTable::open(path("whole.dbf"), DbfTable::Mode::ExclusiveWrite, &error);
    QVERIFY2(writer, error.c_str());
    QCOMPARE(writer->recordCount(), 3u);
    QVERIFY(readFile(path("whole.dbf")) == intact);
    QCOMPARE(writer->value(3, writer->fieldIndex("jmeno")).text, std::string("Svoboda 3"));
}

// A write that fails part of the way (as on a full disk) gives a message and leaves the file as
// it was before the append, byte for byte; once there is room again, appending goes on.
void TestDbfWriter::failedAppendLeavesTheTableAsItWas_data()
{
    // Halves let one whole number express a torn record. With records of 193 bytes, 1 gives 193 /
    // 2 = 96 bytes and 5 gives 5 * 193 / 2 = 482, which is two records and a half.
    QTest::addColumn<int>("room");   // bytes the file may grow by, in halves of a record; -1: one byte less than all
    QTest::addColumn<bool>("asBlock");   // the records back to back in one buffer (appendBlock)
    const std::pair<const char*, int> rooms[] = {{"no room", 0}, {"half a record", 1}, {"two records", 4},
                                                 {"two and a half records", 5}, {"all but the end marker", -1}};
    // Both ways of appending go through the same five limits, ten rows in all, so that neither can
    // lose its way back after a failure.
    for (const bool asBlock : {false, true})
        for (const auto& [name, room] : rooms)
            QTest::newRow(qPrintable(QString(name) + (asBlock ? ", one block" : ""))) << room << asBlock;
}

void TestDbfWriter::failedAppendLeavesTheTableAsItWas()
{
    QFETCH(int, room);
    QFETCH(bool, asBlock);
    auto table = createHits("full.dbf");
    QVERIFY(table);
    for (int i = 1; i <= 3; ++i)
        QVERIFY(appendHit(*table, "Dvořák " + std::to_string(i), Value::of("06.07.1948"), i));
    const std::string before = readFile(path("full.dbf"));
    const std::size_t recordLength = table->recordLength();

    std::vector<std::string> batch;
    std::string error;
    for (int i = 4; i <= 8; ++i) {
        std::string record = table->blankRecord();
        QVERIFY(table->setField(record, table->fieldIndex("jmeno"), Value::of("Nový " + std::to_string(i)), &error));
        batch.push_back(record);
    }
    // The block holds the same bytes as the batch, so append and appendBlock must leave the same
    // file and can share all the checks below.
    std::string block;
    for (const std::string& record : batch)
        block += record;
    // Called twice, once under the size limit and once without it. It reads table, block and batch
    // by reference, so both calls write the same records.
    auto append = [&] { return asBlock ? table->appendBlock(block, &error) : table->append(batch, &error); };
    // The first new record replaces the old end marker, so five records of 193 bytes end at
    // before.size() - 1 + 965. With a growth of 964 that is exactly the limit: all the records fit
    // and only the new end marker fails.
    const std::size_t grow = room < 0 ? batch.size() * recordLength - 1 : std::size_t(room) * recordLength / 2;
    bool appended = true;
    {
        // The limit holds only inside this block. It has to be gone before the second append,
        // which needs the full room.
        testsupport::FileSizeLimit limit(before.size() + grow);
        appended = append();
    }
    QVERIFY(!appended);
    QVERIFY2(QString::fromStdString(error).contains("zápis selhal"), error.c_str());
    QVERIFY2(QString::fromStdString(error).contains(QString::fromStdString(path("full.dbf"))), error.c_str());
    // The table in memory must go back along with the file. If it counted the failed records,
    // later appends would start at the wrong place.
    QCOMPARE(table->recordCount(), 3u);
    QVERIFY(readFile(path("full.dbf")) == before);

    // A block that ends inside a record is refused before anything is written.
    QVERIFY(!table->appendBlock(std::string_view(block).substr(0, block.size() - 1), &error));
    // One byte short of five records is 964 bytes, which 193 does not divide. Accepting it would
    // put every later record out of step.
    QVERIFY2(QString::fromStdString(error).contains("není celý počet vět"), error.c_str());
    QVERIFY(readFile(path("full.dbf")) == before);

    // The same open table is used again without reopening, so the failed attempt must not have
    // left it in a state that blocks or misplaces further writes.
    QVERIFY2(append(), error.c_str());
    QCOMPARE(table->recordCount(), 8u);
    QCOMPARE(table->value(8, table->fieldIndex("jmeno")).text, std::string("Nový 8"));
    QCOMPARE(readFile(path("full.dbf")).size(), before.size() + batch.size() * recordLength);
}

void TestDbfWriter::zapEmptiesTableAndMemo()
{
    std::string error;
    auto table = DbfTable::create(path("zap.dbf"), {{"jmeno", 'C', 10}, {"pozn", 'M'}}, &error);
    QVERIFY2(table, error.c_str());
    // Header and end marker only; the table must have this size again after the zap.
    const std::size_t emptySize = readFile(path("zap.dbf")).size();
    for (int i = 0; i < 5; ++i) {
        std::string rec = table->blankRecord();
        QVERIFY(table->setField(rec, 0, Value::of("x" + std::to_string(i)), &error));
        // 100 bytes need more than one block of 64, so the memo file clearly grows and its cut can
        // be seen.
        QVERIFY(table->setField(rec, 1, Value::of(std::string(100, 'm')), &error));
        QVERIFY(table->append({rec}, &error));
    }
    QVERIFY(readFile(path("zap.fpt")).size() > 512);
    QVERIFY2(table->zap(&error), error.c_str());
    QCOMPARE(table->recordCount(), 0u);
    const std::string bytes = readFile(path("zap.dbf"));
    QCOMPARE(bytes.size(), emptySize);
    QCOMPARE(headerCount(bytes), 0u);
    QCOMPARE(bytes.back(), '\x1A');
    // Only the memo header is left; the texts of the deleted records must not stay behind.
    QCOMPARE(readFile(path("zap.fpt")).size(), std::size_t(512));

    // Appending after the zap starts from record 1 again, memo blocks from the first.
    std::string rec = table->blankRecord();
    QVERIFY(table->setField(rec, 1, Value::of("znovu"), &error));
    QVERIFY(table->append({rec}, &error));
    QCOMPARE(table->recordCount(), 1u);
    QCOMPARE(table->value(1, 1).text, std::string("znovu"));
    // The short text fits into one block directly behind the header. A file longer than that would
    // mean that the first free block was not reset with the zap.
    QCOMPARE(readFile(path("zap.fpt")).size(), std::size_t(512 + 64));
}

void TestDbfWriter::readsSeeAppendedRecords()
{
    auto table = createHits("live.dbf");
    QVERIFY(table);
    QCOMPARE(table->recordCount(), 0u);
    for (int i = 1; i <= 50; ++i) {
        QVERIFY(appendHit(*table, "hit " + std::to_string(i), Value::of("d"), i));
        QCOMPARE(table->recordCount(), std::uint32_t(i));
        // Read through the writing handle itself, straight after each append: what it knows of the
        // file has to follow its own writes without reopening.
        QCOMPARE(table->value(std::uint32_t(i), table->fieldIndex("jmeno")).text, "hit " + std::to_string(i));
    }
    QCOMPARE(table->value(17, table->fieldIndex("veta")).text, std::string("17"));
    std::string error;
    QVERIFY(table->appendBlank(&error));
    QCOMPARE(table->recordCount(), 51u);
    // Nine empty texts, one for each field. dat_nar is nullable, yet in a blank record it is empty
    // and not "<NULL>".
    QCOMPARE(valuesOf(*table, 51), std::vector<std::string>(9, ""));
}

// Batches that grow the file by megabytes, a zap and appends after it: every record reads back,
// and the file on disk says the same after it is opened again.
void TestDbfWriter::readsFollowTheFileAcrossLargeAppends()
{
    auto table = createHits("large.dbf");
    QVERIFY(table);
    const int jmeno = table->fieldIndex("jmeno");
    const int datNar = table->fieldIndex("dat_nar");
    const int veta = table->fieldIndex("veta");
    std::string error;
    // Builds the records first to first + count - 1 and appends them in one call. The text and the
    // number come from n and every seventh date is NULL, so any record can be checked from its
    // number alone.
    auto batch = [&](std::uint32_t first, std::uint32_t count) {
        std::vector<std::string> records;
        for (std::uint32_t n = first; n < first + count; ++n) {
            std::string record = table->blankRecord();
            if (!table->setField(record, jmeno, Value::of("Šťastný " + std::to_string(n)), &error)
                || !table->setField(record, datNar, n % 7 ? Value::of("01.02.1950") : Value::null(), &error)
                || !table->setField(record, veta, Value::of(std::to_string(n)), &error))
                return false;
            records.push_back(std::move(record));
        }
        return table->append(records, &error);
    };
    // 5000 records of 193 bytes are 965,000 bytes.
    const std::uint32_t perBatch = 5000;   // about 1 MB a batch
    for (std::uint32_t b = 0; b < 6; ++b) {
        QVERIFY2(batch(b * perBatch + 1, perBatch), error.c_str());
        const std::uint32_t count = (b + 1) * perBatch;
        QCOMPARE(table->recordCount(), count);
        // The first record, one from the middle, the first of the newest batch and the last: the
        // borders between old and new data are where a stale view of the file would show. In the
        // fourth batch this includes 15001 = 7 * 2143, whose date is NULL.
        for (const std::uint32_t recno : {1u, count / 2, count - perBatch + 1, count}) {
            QCOMPARE(table->value(recno, jmeno).text, "Šťastný " + std::to_string(recno));
            QCOMPARE(table->value(recno, veta).text, std::to_string(recno));
            QCOMPARE(table->isNull(recno, datNar), recno % 7 == 0);
        }
    }
    QVERIFY2(table->zap(&error), error.c_str());
    QCOMPARE(table->recordCount(), 0u);
    // After the zap the file is far smaller than before, so the table must drop what it knew of
    // the old size and start at record 1 again.
    QVERIFY2(batch(1, 3), error.c_str());
    QCOMPARE(table->value(3, jmeno).text, std::string("Šťastný 3"));
    // Copied before the reset, since the table is needed to ask for it. From here on the name
    // hides the member function path().
    const std::string path = table->path();
    table.reset();

    auto reopened = DbfTable::open(path, DbfTable::Mode::ReadOnly, &error);
    QVERIFY2(reopened, error.c_str());
    QCOMPARE(reopened->recordCount(), 3u);
    QCOMPARE(reopened->value(2, jmeno).text, std::string("Šťastný 2"));
    struct stat st{};
    QCOMPARE(::stat(path.c_str(), &st), 0);
    // Three records, the header and one end marker: nothing of the earlier 30,000 records may
    // remain behind them.
    QCOMPARE(std::size_t(st.st_size), std::size_t(reopened->recordLength()) * 3 + headerLengthOf(path) + 1);
}

void TestDbfWriter::replaceChangesOneField()
{
    auto table = createHits("replace.dbf");
    QVERIFY(table);
    QVERIFY(appendHit(*table, "Starý", Value::of("x"), 1));
    QVERIFY(appendHit(*table, "Druhý", Value::of("y"), 2));
    std::string error;
    QVERIFY2(table->replace(1, table->fieldIndex("jmeno"), Value::of("Nový"), &error), error.c_str());
    // NULL is set by a flag in the record's null byte, so replace has to change that byte as well
    // as the field; the neighbouring jmeno is checked below.
    QVERIFY(table->replace(2, table->fieldIndex("dat_nar"), Value::null(), &error));
    // The table has two records. A number past the end is refused, and replace does not append.
    QVERIFY(!table->replace(3, 0, Value::of("x"), &error));
    table.reset();
    const auto reader = DbfTable::open(path("replace.dbf"), DbfTable::Mode::ReadOnly, &error);
    QCOMPARE(reader->value(1, reader->fieldIndex("jmeno")).text, std::string("Nový"));
    QCOMPARE(reader->value(1, reader->fieldIndex("veta")).text, std::string("1"));
    QVERIFY(reader->isNull(2, reader->fieldIndex("dat_nar")));
    QCOMPARE(reader->value(2, reader->fieldIndex("jmeno")).text, std::string("Druhý"));
}

void TestDbfWriter::exclusiveLockInSameProcess()
{
    auto table = createHits("lock.dbf");
    QVERIFY(table);
    std::string error;
    // The second open comes from the same process. A lock that the system keeps per process, as
    // with fcntl, would let it through, so the lock has to work between two handles as well.
    QVERIFY(!DbfTable::open(path("lock.dbf"), DbfTable::Mode::ExclusiveWrite, &error));
    QCOMPARE(QString::fromStdString(error),
             QString::fromUtf8("Soubor %1: tabulku právě používá jiný program").arg(m_dir.filePath("lock.dbf")));
    // Reading stays possible; the lock only keeps out a second writer.
    QVERIFY(DbfTable::open(path("lock.dbf"), DbfTable::Mode::ReadOnly, &error));
    table.reset();
    // The handle is a temporary and is closed at the end of the statement, which gives the lock
    // back at once.
    QVERIFY2(DbfTable::open(path("lock.dbf"), DbfTable::Mode::ExclusiveWrite, &error), error.c_str());
}

void TestDbfWriter::exclusiveLockFromAnotherProcess()
{
    auto table = createHits("lock2.dbf");
    QVERIFY(table);
    const std::string file = path("lock2.dbf");
    // Tries to open the table in a child process and passes the outcome on as its exit code: 0 for
    // opened, 10 for refused because it is in use, 20 for any other error. A child that did not
    // exit normally gives -1.
    auto childOpens = [&file] {
        const pid_t pid = fork();
        if (pid == 0) {
            std::string error;
            const auto other = DbfTable::open(file, DbfTable::Mode::ExclusiveWrite, &error);
            // _exit and not exit or return: the child is a copy of the test program and must not
            // run its cleanup, such as removing the temporary directory, or go on with the
            // remaining tests.
            _exit(other ? 0 : error.find("tabulku právě používá jiný program") != std::string::npos ? 10 : 20);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    QCOMPARE(childOpens(), 10);
    table.reset();
    QCOMPARE(childOpens(), 0);
}

void TestDbfWriter::createRefusesATableInUse()
{
    auto table = createHits("busy.dbf");
    QVERIFY(table);
    QVERIFY(appendHit(*table, "drží", Value::of("x"), 1));
    std::string error;
    // create would replace an existing file, so it has to look at the lock before it cuts
    // anything. The checks at the end show that the one record is still there.
    QVERIFY(!DbfTable::create(path("busy.dbf"), hitFields(), &error));
    QVERIFY2(QString::fromStdString(error).contains(QString::fromUtf8("tabulku právě používá jiný program")), error.c_str());
    // Copying a table onto itself while it is open must fail too and leave the contents alone.
    QVERIFY(!DbfTable::copy(path("busy.dbf"), path("busy.dbf"), &error));
    QCOMPARE(table->recordCount(), 1u);
    QCOMPARE(headerCount(readFile(path("busy.dbf"))), 1u);
}

void TestDbfWriter::readOnlyTablesAreNeverWritten()
{
    // The file is put together by the fixture and not by DbfTable::create, so the test does not
    // depend on the writing code it wants to see refuse.
    RawTable t;
    t.fields = {{"JMENO", 'C', 5}};
    t.records = {record({"abcde"})};
    writeFile(path("delivered.dbf"), t.bytes());
    ::chmod(path("delivered.dbf").c_str(), 0444);
    struct stat before {};
    ::stat(path("delivered.dbf").c_str(), &before);

    std::string error;
    auto table = DbfTable::open(path("delivered.dbf"), DbfTable::Mode::ReadOnly, &error);
    QVERIFY2(table, error.c_str());
    std::string rec = table->blankRecord();
    // setField is refused as well, although it is given only a buffer in memory: for a memo field
    // it may have to write to the memo file.
    QVERIFY(!table->setField(rec, 0, Value::of("x"), &error));
    QVERIFY(!table->append({rec}, &error));
    QVERIFY2(QString::fromStdString(error).contains(QString::fromUtf8("jen pro čtení")), error.c_str());
    QVERIFY(!table->zap(&error));
    QVERIFY(!table->replace(1, 0, Value::of("x"), &error));
    table.reset();
    QCOMPARE(readFile(path("delivered.dbf")), t.bytes());
    struct stat after {};
    ::stat(path("delivered.dbf").c_str(), &after);
    // Comparing the contents alone would miss a rewrite with the same bytes; the time of the last
    // change would still move. The file mode does not settle it either, as the superuser can write
    // to a file with mode 0444.
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
}

void TestDbfWriter::copyClearsIndexFlagAndTakesMemo()
{
    std::vector<std::uint32_t> blocks;
    // blocks receives the number of the block where the memo text starts; the record below has to
    // carry it for the memo to be found.
    writeFile(path("hltemp.fpt"), fptMemo(64, {cp1250("memo šablony")}, &blocks));
    RawTable t;
    t.tableFlags = 0x01 | 0x02;
    t.fields = {{"JMENO", 'C', 6}, {"POZN", 'M', 4}, {"DAT_NAR", 'C', 4, 0, 0x02}, {"_NullFlags", '0', 1, 0, 0x05}};
    // The last byte is the null flags. Bit 0 belongs to DAT_NAR, the only nullable field, and
    // makes it NULL although its own four bytes are just blanks.
    t.records = {record({cp1250("šablon"), le32(blocks[0]), "    ", std::string(1, '\x01')})};
    t.endMark = false;   // bytes after the records instead: the copy does not take them
    writeFile(path("hltemp.dbf"), t.bytes() + "junk");

    std::string error;
    QVERIFY2(DbfTable::copy(path("hltemp.dbf"), path("hledat.dbf"), &error), error.c_str());
    const std::string bytes = readFile(path("hledat.dbf"));
    // 0x03 becomes 0x02: the index flag goes because no index is copied, while the memo flag stays
    // because the memo file is.
    QCOMPARE(int(static_cast<unsigned char>(bytes[28])), 0x02);
    QCOMPARE(headerCount(bytes), 1u);
    QCOMPARE(bytes.back(), '\x1A');
    // The copy is built under temporary names; after a success neither of them may be left next to
    // the result.
    QVERIFY(!QFile::exists(m_dir.filePath("hledat.dbf.tmp~")));
    QVERIFY(!QFile::exists(m_dir.filePath("hledat.fpt.tmp~")));
    // Opening for writing succeeds only if copy has given up its own lock.
    auto copy = DbfTable::open(path("hledat.dbf"), DbfTable::Mode::ExclusiveWrite, &error);
    QVERIFY2(copy, error.c_str());
    QCOMPARE(copy->value(1, 0).text, std::string("šablon"));
    // The record still holds the old block number, so the text is found only if the copied memo
    // file keeps its blocks in the same places.
    QCOMPARE(copy->value(1, 1).text, std::string("memo šablony"));
    QVERIFY(copy->isNull(1, 2));
    // The template is left as it was.
    QCOMPARE(readFile(path("hltemp.dbf")), t.bytes() + "junk");

    const QString missing = m_dir.filePath("nic.dbf");
    QVERIFY(!DbfTable::copy(missing.toStdString(), path("x.dbf"), &error));
    // The message names the missing source, not the target.
    QCOMPARE(QString::fromStdString(error), QString::fromUtf8("Soubor %1: soubor neexistuje").arg(missing));
}

void TestDbfWriter::writingClearsIndexFlag()
{
    RawTable t;
    t.tableFlags = 0x01;
    t.fields = {{"JMENO", 'C', 5}};
    t.records = {record({"abcde"})};
    writeFile(path("indexed.dbf"), t.bytes());
    std::string error;
    auto table = DbfTable::open(path("indexed.dbf"), DbfTable::Mode::ExclusiveWrite, &error);
    QVERIFY2(table, error.c_str());
    QCOMPARE(int(static_cast<unsigned char>(readFile(path("indexed.dbf"))[28])), 0x01);   // opening alone writes nothing
    QVERIFY(table->appendBlank(&error));
    const std::string bytes = readFile(path("indexed.dbf"));
    // The first write clears the flag, since the index knows nothing of the new record and must no
    // longer be taken as matching the table.
    QCOMPARE(int(static_cast<unsigned char>(bytes[28])), 0x00);
    QCOMPARE(headerCount(bytes), 2u);
}

void TestDbfWriter::olderVariants_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("memo");
    QTest::newRow("dBase III") << 0x03 << false;
    QTest::newRow("FoxPro 2 with memo") << 0xF5 << true;
}

void TestDbfWriter::olderVariants()
{
    QFETCH(int, version);
    QFETCH(bool, memo);
    std::vector<FieldSpec> fields = {{"jmeno", 'C', 10}, {"datum", 'D'}};
    if (memo)
        fields.push_back({"pozn", 'M'});
    std::string error;
    // The version is given explicitly here; without it create makes a table of version 0x30, as
    // createdHeader checks.
    auto table = DbfTable::create(path("old.dbf"), fields, &error, std::uint8_t(version));
    QVERIFY2(table, error.c_str());
    std::string rec = table->blankRecord();
    QVERIFY(table->setField(rec, 0, Value::of("Čapek"), &error));
    QVERIFY(table->setField(rec, 1, Value::of("09.01.1890"), &error));
    if (memo)
        QVERIFY(table->setField(rec, 2, Value::of("R.U.R."), &error));
    QVERIFY(table->append({rec}, &error));
    table.reset();
    const auto reader = DbfTable::open(path("old.dbf"), DbfTable::Mode::ReadOnly, &error);
    QVERIFY2(reader, error.c_str());
    QCOMPARE(reader->version(), std::uint8_t(version));
    QCOMPARE(reader->value(1, 0).text, std::string("Čapek"));
    QCOMPARE(reader->value(1, 1).text, std::string("09.01.1890"));
    if (memo) {
        // In this version the memo reference takes 10 bytes, against 4 in version 0x30. The field
        // spec gives no length, so create has to choose it by the version.
        QCOMPARE(reader->fields()[2].length, std::uint16_t(10));
        QCOMPARE(reader->value(1, 2).text, std::string("R.U.R."));
    }
    // These versions have no place for null flags. A nullable field makes create fail rather than
    // quietly lose the NULLs later.
    QVERIFY(!DbfTable::create(path("old2.dbf"), {{"x", 'C', 3, 0, true}}, &error, std::uint8_t(version)));
}

void TestDbfWriter::systemErrorsInCzech_data()
{
    QTest::addColumn<int>("err");
    QTest::addColumn<QString>("text");
    QTest::newRow("access denied") << EACCES << "přístup odepřen";
    // Two different error numbers share one text, as the difference means nothing to the user.
    QTest::newRow("not permitted") << EPERM << "přístup odepřen";
    QTest::newRow("disk full") << ENOSPC << "na disku není místo";
    QTest::newRow("read-only file system") << EROFS << "disk je jen pro čtení";
    QTest::newRow("input/output") << EIO << "chyba čtení nebo zápisu na disku";
    QTest::newRow("missing") << ENOENT << "soubor nebo složka neexistuje";
    // A number without a text of its own still appears in the message, so a rare error can be
    // looked up.
    QTest::newRow("an unknown number") << 9999 << "systémová chyba č. 9999";
}

void TestDbfWriter::systemErrorsInCzech()
{
    QFETCH(int, err);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(engine::systemFault(err)), text);
}

void TestDbfWriter::creatingReportsInCzech_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("fault");
    // The rows only name the paths. The file "soubor" and the folder "zamceno" are made in the
    // test itself, which runs after this function.
    QTest::newRow("no such folder") << m_dir.filePath("chybi/novy.dbf") << "soubor nelze vytvořit (soubor nebo složka neexistuje)";
    QTest::newRow("a file in the way") << m_dir.filePath("soubor/novy.dbf")
                                       << "soubor nelze vytvořit (cesta vede přes soubor, který není složka)";
    // The superuser may write into any folder, but not into /sys.
    QTest::newRow("access denied") << (::geteuid() == 0 ? QString("/sys/mirtak-novy.dbf") : m_dir.filePath("zamceno/novy.dbf"))
                                   << "soubor nelze vytvořit (přístup odepřen)";
}

void TestDbfWriter::creatingReportsInCzech()
{
    QFETCH(QString, target);
    QFETCH(QString, fault);
    // A plain file that stands where the second row needs a folder, which makes the path unusable.
    // Writing it again for each row does no harm.
    writeFile(path("soubor"), "x");
    QDir(m_dir.path()).mkpath("zamceno");
    ::chmod(path("zamceno").c_str(), 0555);

    // A valid table without records is enough as a source, so the copy can fail only at the
    // target.
    RawTable t;
    t.fields = {{"JMENO", 'C', 5}};
    writeFile(path("zdroj.dbf"), t.bytes());
    std::string error;
    QVERIFY(!DbfTable::copy(path("zdroj.dbf"), target.toStdString(), &error));
    QCOMPARE(QString::fromStdString(error), "Soubor " + target + ": " + fault);
    QVERIFY(!DbfTable::create(target.toStdString(), hitFields(), &error));
    // For create only the reason in brackets is compared: section('(', 1) returns what follows the
    // first "(", and the bracket is put back in front. The words before it may differ from those
    // of copy.
    QVERIFY2(QString::fromStdString(error).contains("(" + fault.section('(', 1)), error.c_str());
}

// The tests need no window system, so a main function without a GUI lets them run on a machine
// with no display.
QTEST_GUILESS_MAIN(TestDbfWriter)
#include "test_dbfwriter.moc"
