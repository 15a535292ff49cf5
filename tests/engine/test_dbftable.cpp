// Reading tables of every variant and field type, NULL bits, deleted records, the record count,
// and the Czech messages for broken files.
#include "DbfBuilder.h"

#include "engine/DbfTable.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using engine::DbfTable;
using namespace fixture;

namespace {

// Builds table and memo files byte by byte, opens them through DbfTable and compares values,
// structure or the Czech fault with what was put in. Most tests fill a RawTable and pass its bytes
// to openBytes, which writes them to the shared temporary folder and opens the file read-only. A
// memo file has to be written before that call, since opening a table with a memo field looks for
// it. A fault in the structure makes opening return null with a message, while a fault in one
// value comes back in Value::fault and leaves the table usable. File names are used again from row
// to row, each row overwriting the file of the one before.
std::string le16(std::uint16_t v)
{
    return {char(v & 0xFF), char(v >> 8)};
}

// Copying the bits is the defined way to see a double as an integer; le64 then lays them out with
// the lowest byte first, as a B field stores them.
std::string doubleBytes(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return le64(bits);
}

} // namespace

class TestDbfTable : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::string path(const char* name) const { return m_dir.filePath(name).toStdString(); }

    // Writes the bytes under `name`, replacing what an earlier row left there, and opens the
    // result. Without `error` the message is dropped and the caller sees only a null pointer.
    std::unique_ptr<DbfTable> openBytes(const char* name, const std::string& bytes, std::string* error = nullptr)
    {
        writeFile(path(name), bytes);
        std::string ignored;
        return DbfTable::open(path(name), DbfTable::Mode::ReadOnly, error ? error : &ignored);
    }

private slots:
    void fieldValues_data();
    void fieldValues();
    void nullBits();
    void varcharLengthBit();
    void memoVariants_data();
    void memoVariants();
    void codePages_data();
    void codePages();
    void undefinedBytes();
    void lowerMapLowersCzechLetters_data();
    void lowerMapLowersCzechLetters();
    void deletedRecordsAreRead();
    void recordCountIsWhatTheFileHolds_data();
    void recordCountIsWhatTheFileHolds();
    void tablesCutShortAreRefused_data();
    void tablesCutShortAreRefused();
    void fieldLookupIgnoresCase();
    void headerItems();
    void filesThatCannotBeOpened_data();
    void filesThatCannotBeOpened();
    void brokenFiles_data();
    void brokenFiles();
    void brokenMemoValues_data();
    void brokenMemoValues();
    void outOfRangeAccessIsHarmless();
};

void TestDbfTable::fieldValues_data()
{
    QTest::addColumn<char>("type");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("expected");

    // The order of the values follows the columns above. `stored` must be exactly `length` bytes,
    // or the next field of the record would be shifted.
    auto row = [](const char* name, char type, int length, int decimals, const std::string& stored, const char* expected) {
        QTest::newRow(name) << type << length << decimals << QByteArray::fromStdString(stored) << QString::fromUtf8(expected);
    };
    row("C trailing blanks removed", 'C', 10, 0, padRight(cp1250("Žluťák"), 10), "Žluťák");
    // Only trailing blanks are padding; leading ones belong to the text.
    row("C leading blanks kept", 'C', 8, 0, "  ab    ", "  ab");
    row("C all blank is empty", 'C', 5, 0, "     ", "");
    row("C every Czech letter", 'C', 30, 0, padRight(cp1250("ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž"), 30),
        "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž");
    row("N trimmed", 'N', 8, 2, "   12.50", "12.50");
    row("N negative", 'N', 5, 0, "  -17", "-17");
    row("N blank", 'N', 5, 0, "     ", "");
    row("F stored text", 'F', 10, 3, "    -1.500", "-1.500");
    row("D as dd.mm.yyyy", 'D', 8, 0, "19500201", "01.02.1950");
    row("D leap day", 'D', 8, 0, "20240229", "29.02.2024");
    row("D blank", 'D', 8, 0, "        ", "");
    // A date of eight zeros reads as an empty text, not as a fault.
    row("D zeros are blank", 'D', 8, 0, "00000000", "");
    row("L T", 'L', 1, 0, "T", "T");
    row("L y", 'L', 1, 0, "y", "T");
    row("L F", 'L', 1, 0, "F", "F");
    row("L n", 'L', 1, 0, "n", "F");
    // Neither true nor false gives an empty text, so a caller has to expect three answers from an
    // L field.
    row("L unknown", 'L', 1, 0, "?", "");
    row("L blank", 'L', 1, 0, " ", "");
    row("I negative", 'I', 4, 0, le32(std::uint32_t(-5)), "-5");
    row("I largest", 'I', 4, 0, le32(2147483647u), "2147483647");
    // A Y field is a whole number of ten-thousandths: 123400 gives 12.3400, with the zeros at the
    // end kept.
    row("Y four places", 'Y', 8, 4, le64(123400), "12.3400");
    row("Y negative", 'Y', 8, 4, le64(std::uint64_t(-15001)), "-1.5001");
    // Two 32-bit numbers: the Julian day, where 2433314 is 1 February 1950, and the milliseconds
    // since midnight, where 45296000 is 12 × 3600 + 34 × 60 + 56 = 45296 seconds.
    row("T date and time", 'T', 8, 0, le32(2433314) + le32(45296000), "01.02.1950 12:34:56");
    row("T blank", 'T', 8, 0, std::string(8, '\0'), "");
    // The text is the shortest that gives the number back; the two declared decimals do not turn
    // it into 0.10.
    row("B shortest", 'B', 8, 2, doubleBytes(0.1), "0.1");
    row("B whole", 'B', 8, 0, doubleBytes(-2500), "-2500");
}

void TestDbfTable::fieldValues()
{
    QFETCH(char, type);
    QFETCH(int, length);
    QFETCH(int, decimals);
    QFETCH(QByteArray, stored);
    QFETCH(QString, expected);

    RawTable t;
    // The second field shows that the reader steps over exactly `length` bytes, whatever the type
    // of the first.
    t.fields = {{"POLE", type, std::uint8_t(length), std::uint8_t(decimals)}, {"DALSI", 'C', 3}};
    t.records = {record({stored.toStdString(), "abc"})};
    std::string error;
    const auto table = openBytes("values.dbf", t.bytes(), &error);
    QVERIFY2(table, error.c_str());
    const engine::Value v = table->value(1, 0);
    QVERIFY2(v.fault.empty(), v.fault.c_str());
    QVERIFY(!v.isNull);
    QCOMPARE(QString::fromStdString(v.text), expected);
    // rawBytes returns the field as stored, with its blanks and undecoded.
    QCOMPARE(QByteArray::fromStdString(std::string(table->rawBytes(1, 0))), stored);
    QCOMPARE(table->value(1, 1).text, std::string("abc"));
    // The whole record: its deletion mark, then the fields at their offsets.
    const std::string_view whole = table->rawRecord(1);
    QCOMPARE(QByteArray::fromStdString(std::string(whole)), " " + stored + "abc");
    // Offsets count from the start of the record and include the deletion mark: after a first
    // field of 10 bytes the second begins at 11.
    QCOMPARE(whole.substr(table->fields()[1].offset, 3), std::string_view("abc"));
}

void TestDbfTable::nullBits()
{
    // Eleven nullable fields spread the bits over two bytes; the non-nullable ones take none.
    RawTable t;
    // 0x02 marks the field as nullable; bits are given out in field order, beginning with 0.
    for (int i = 0; i < 11; ++i)
        t.fields.push_back({"N" + std::to_string(i), 'C', 2, 0, 0x02});
    // The fixed field at index 3 takes no bit, so from there on a field's index is its bit plus
    // one: bit 3 belongs to field 4, bit 10 to field 11.
    t.fields.insert(t.fields.begin() + 3, RawField{"PEVNE", 'C', 2});
    t.fields.push_back({"_NullFlags", '0', 2, 0, 0x05});
    auto recordWith = [&](std::uint16_t nullMask) {
        // Each field holds ab even where its bit says NULL, so only the bit can make the
        // difference.
        std::vector<std::string> parts(12, "ab");
        parts.push_back(le16(nullMask));
        return record(parts);
    };
    // The second mask adds up to 0x0581, stored as the bytes 0x81 0x05; bits 7 and 8 stand on
    // either side of the byte boundary. The third sets all eleven bits.
    t.records = {recordWith(0), recordWith(0x0001 | 0x0080 | 0x0100 | 0x0400), recordWith(0x07FF)};
    std::string error;
    const auto table = openBytes("nulls.dbf", t.bytes(), &error);
    QVERIFY2(table, error.c_str());
    QCOMPARE(table->fields().size(), std::size_t(12));   // _NullFlags is not listed
    QCOMPARE(table->fields()[3].nullBit, -1);
    QCOMPARE(table->fields()[4].nullBit, 3);
    QCOMPARE(table->fields()[11].nullBit, 10);

    for (int f = 0; f < 12; ++f) {
        QVERIFY(!table->isNull(1, f));
        QCOMPARE(table->value(1, f).text, std::string("ab"));
    }
    const int nullInSecond[] = {0, 8, 9, 11};   // bits 0, 7, 8, 10
    for (int f = 0; f < 12; ++f) {
        const bool expected = std::find(std::begin(nullInSecond), std::end(nullInSecond), f) != std::end(nullInSecond);
        QCOMPARE(table->isNull(2, f), expected);
        // A NULL value must compare equal to Value::null(), so the ab in the record does not show
        // through.
        QCOMPARE(table->value(2, f), expected ? engine::Value::null() : engine::Value::of("ab"));
        // In the third record everything is NULL but PEVNE, which has no bit.
        QCOMPARE(table->isNull(3, f), f != 3);
    }
}

void TestDbfTable::varcharLengthBit()
{
    // V takes its length bit first, then its null bit; the nullable C before it takes bit 0.
    RawTable t;
    t.fields = {{"JMENO", 'C', 4, 0, 0x02}, {"POPIS", 'V', 6, 0, 0x02}, {"KONEC", 'C', 1}, {"_NullFlags", '0', 1, 0, 0x05}};
    // A set length bit means that the last byte of the V field holds the number of bytes used. In
    // the second record bit 1 is set and that byte is 2, giving ab. The third sets bits 1 and 2,
    // and NULL wins over the length. The fourth sets bits 0 and 1, so JMENO is NULL and POPIS has
    // length 0.
    t.records = {
        record({"abcd", cp1250("plný!?"), "x", std::string(1, '\0')}),   // full: no length bit
        record({"abcd", std::string("ab\0\0\0", 5) + '\x02', "x", std::string(1, '\x02')}),
        record({"abcd", std::string(6, '\0'), "x", std::string(1, '\x04' | '\x02')}),
        record({"    ", std::string("\0\0\0\0\0", 5) + '\x00', "x", std::string(1, '\x03')}),
    };
    std::string error;
    const auto table = openBytes("varchar.dbf", t.bytes(), &error);
    QVERIFY2(table, error.c_str());
    // The three bits follow field order: 0 for JMENO, then 1 and 2 for POPIS; KONEC takes none.
    QCOMPARE(table->fields()[0].nullBit, 0);
    QCOMPARE(table->fields()[1].lengthBit, 1);
    QCOMPARE(table->fields()[1].nullBit, 2);
    QCOMPARE(table->value(1, 1), engine::Value::of("plný!?"));
    QCOMPARE(table->value(2, 1), engine::Value::of("ab"));
    QCOMPARE(table->value(3, 1), engine::Value::null());
    QVERIFY(table->isNull(4, 0));
    // Length 0 is an empty text, which is not the same as NULL.
    QCOMPARE(table->value(4, 1), engine::Value::of(""));
}

// The version byte decides the kind of memo file and so which builder the test calls. Block size 1
// makes each block number a plain byte position.
void TestDbfTable::memoVariants_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("pointerWidth");
    QTest::addColumn<QString>("memoName");
    QTest::addColumn<int>("blockSize");

    QTest::newRow("visual, fpt, 4-byte pointers, block 64") << 0x30 << 4 << "memo1.fpt" << 64;
    QTest::newRow("visual, fpt, block 512") << 0x30 << 4 << "memo2.fpt" << 512;
    QTest::newRow("visual, fpt, block 1") << 0x31 << 4 << "memo3.fpt" << 1;
    QTest::newRow("FoxPro 2, fpt, 10-digit pointers") << 0xF5 << 10 << "memo4.fpt" << 64;
    QTest::newRow("dBase III, dbt") << 0x83 << 10 << "memo5.dbt" << 512;
    QTest::newRow("dBase IV, dbt") << 0x8B << 10 << "memo6.dbt" << 512;
}

void TestDbfTable::memoVariants()
{
    QFETCH(int, version);
    QFETCH(int, pointerWidth);
    QFETCH(QString, memoName);
    QFETCH(int, blockSize);

    // The second memo is longer than a block of any size used here, so it has to be read across
    // block boundaries. The first is stored in Windows-1250 and expected back as UTF-8 with its
    // line break.
    const std::vector<std::string> memos = {cp1250("Poznámka: Říjen\r\nřádek 2"), std::string(700, 'x')};
    std::vector<std::uint32_t> blocks;
    std::string memo;
    if (version == 0x83)
        memo = dbt3Memo(memos, &blocks);
    else if (version == 0x8B)
        memo = dbt4Memo(memos, &blocks);
    else
        memo = fptMemo(std::uint16_t(blockSize), memos, &blocks);
    // Writes a block number in the table's own form, either four binary bytes or ten digits
    // aligned right. Block 0 means no memo and is all blanks in the form with digits.
    auto pointer = [&](std::uint32_t block) {
        if (pointerWidth == 4)
            return le32(block);
        return block ? padLeft(std::to_string(block), 10) : std::string(10, ' ');
    };
    RawTable t;
    t.version = std::uint8_t(version);
    t.fields = {{"JMENO", 'C', 5}, {"POZN", 'M', std::uint8_t(pointerWidth)}};
    // The middle record has no memo and must give an empty text without a fault; the third shows
    // that the reader goes by the pointer.
    t.records = {record({"prvni", pointer(blocks[0])}), record({"druhy", pointer(0)}), record({"treti", pointer(blocks[1])})};
    // The memo file is found by the table's name, so both share the part before the dot: memo5.dbf
    // goes with memo5.dbt.
    const std::string base = memoName.section('.', 0, 0).toStdString();
    // The memo comes first, because opening the table fails when its memo file is missing.
    writeFile(path(memoName.toUtf8().constData()), memo);
    std::string error;
    const auto table = openBytes((base + ".dbf").c_str(), t.bytes(), &error);
    QVERIFY2(table, error.c_str());
    QCOMPARE(table->version(), std::uint8_t(version));
    QCOMPARE(table->value(1, 1), engine::Value::of("Poznámka: Říjen\r\nřádek 2"));
    QCOMPARE(table->value(2, 1), engine::Value::of(""));
    QCOMPARE(table->value(3, 1), engine::Value::of(std::string(700, 'x')));
}

void TestDbfTable::codePages_data()
{
    QTest::addColumn<int>("mark");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("name");

    QTest::newRow("Windows-1250") << 0xC8 << QByteArray("\x8E\x9D\xE8\xF8") << QString::fromUtf8("Žťčř") << "Windows-1250";
    // Tables with no mark or an unknown one open without a fault and are read as Windows-1250.
    QTest::newRow("unmarked is Windows-1250") << 0x00 << QByteArray("\x8E\x9D\xE8\xF8") << QString::fromUtf8("Žťčř") << "Windows-1250";
    QTest::newRow("unknown mark is Windows-1250") << 0x7F << QByteArray("\xE8") << QString::fromUtf8("č") << "Windows-1250";
    QTest::newRow("Windows-1252") << 0x03 << QByteArray("\xE9\x80") << QString::fromUtf8("é€") << "Windows-1252";
    // The same letter has another byte here: č is 0x9F in CP852 and 0xE8 in Windows-1250, so a
    // wrong choice of code page shows at once.
    QTest::newRow("CP852") << 0x64 << QByteArray("\xAC\xFD\xA6\x9F") << QString::fromUtf8("ČřŽč") << "CP852";
    QTest::newRow("CP437") << 0x01 << QByteArray("\x81\xE1") << QString::fromUtf8("üß") << "CP437";
}

void TestDbfTable::codePages()
{
    QFETCH(int, mark);
    QFETCH(QByteArray, stored);
    QFETCH(QString, expected);
    QFETCH(QString, name);

    RawTable t;
    t.codePageMark = std::uint8_t(mark);
    t.fields = {{"JMENO", 'C', 6}};
    // The padding is added to the stored bytes; the blank is the same byte in these code pages.
    t.records = {record({padRight(stored.toStdString(), 6)})};
    std::string error;
    const auto table = openBytes("codepage.dbf", t.bytes(), &error);
    QVERIFY2(table, error.c_str());
    QCOMPARE(QString::fromUtf8(table->codePage().name()), name);
    QCOMPARE(QString::fromStdString(table->value(1, 0).text), expected);

    // Encoding must lead back to the very same bytes, so text that is read and written again does
    // not change.
    std::string back;
    QVERIFY(table->codePage().encode(expected.toStdString(), back));
    QCOMPARE(QByteArray::fromStdString(back), stored);
}

void TestDbfTable::undefinedBytes()
{
    // Windows-1250 leaves 0x81 undefined; like Windows itself it reads as U+0081 and writes back
    // unchanged, so no byte of a delivered table is lost.
    const auto& cp = engine::CodePage::windows1250();
    QCOMPARE(cp.decode("a\x81z"), std::string("a\xC2\x81z"));
    std::string out;
    QVERIFY(cp.encode("a\xC2\x81z", out));
    QCOMPARE(out, std::string("a\x81z"));
    // U+FFFD has no byte in Windows-1250. encode reports that by returning false, but still fills
    // `out`, with a question mark in place of the character; a caller that ignores the result
    // stores that mark.
    QVERIFY(!cp.encode("a\xEF\xBF\xBDz", out));
    // `out` still held the result of the call before, so encode replaces its content and does not
    // append.
    QCOMPARE(out, std::string("a?z"));
    QVERIFY(!cp.encode("a\xC3", out));   // a cut UTF-8 sequence
    QCOMPARE(out, std::string("a?"));
    // ASCII control characters pass through as they are and do not count as failures.
    QVERIFY(cp.encode("\x7F\x01", out));
    QCOMPARE(out, std::string("\x7F\x01"));
}

void TestDbfTable::lowerMapLowersCzechLetters_data()
{
    QTest::addColumn<int>("mark");
    QTest::newRow("Windows-1250") << 0xC8;
    QTest::newRow("CP852") << 0x64;
}

void TestDbfTable::lowerMapLowersCzechLetters()
{
    QFETCH(int, mark);
    const auto& cp = engine::CodePage::forMark(std::uint8_t(mark));
    // Both strings list the letters in the same order, so the mapped bytes can be compared place
    // by place.
    const std::string upper = "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽABCZ", lower = "áčďéěíňóřšťúůýžabcz";
    std::string upperBytes, lowerBytes;
    QVERIFY(cp.encode(upper, upperBytes));
    QVERIFY(cp.encode(lower, lowerBytes));
    // Each letter is a single byte in both code pages, which is what lets a map from byte to byte
    // lower it.
    QCOMPARE(upperBytes.size(), lowerBytes.size());
    std::string mapped = upperBytes;
    for (auto& c : mapped)
        c = char(cp.lowerMap()[static_cast<unsigned char>(c)]);
    QCOMPARE(cp.decode(mapped), lower);
    // Lowering twice therefore gives the same as lowering once.
    for (auto& c : lowerBytes)   // small letters and other bytes stay
        QCOMPARE(cp.lowerMap()[static_cast<unsigned char>(c)], static_cast<unsigned char>(c));
    QCOMPARE(cp.lowerMap()[' '], std::uint8_t(' '));
    QCOMPARE(cp.lowerMap()['1'], std::uint8_t('1'));
}

// The table does not hide deleted records: they count, keep their number and can be read. Leaving
// them out is up to the caller, who asks isDeleted.
void TestDbfTable::deletedRecordsAreRead()
{
    RawTable t;
    t.fields = {{"JMENO", 'C', 5}};
    t.records = {record({"prvni"}), record({"druhy"}, true), record({"treti"})};
    const auto table = openBytes("deleted.dbf", t.bytes());
    QVERIFY(table);
    QCOMPARE(table->recordCount(), 3u);
    QVERIFY(!table->isDeleted(1));
    QVERIFY(table->isDeleted(2));
    QCOMPARE(table->value(2, 0).text, std::string("druhy"));
    // The deleted record before it does not move this one up; it remains number 3.
    QCOMPARE(table->value(3, 0).text, std::string("treti"));
}

// The header's count holds as long as the file has at least that many whole records; what follows
// them is not read as records.
void TestDbfTable::recordCountIsWhatTheFileHolds_data()
{
    QTest::addColumn<int>("headerCount");
    QTest::addColumn<bool>("endMark");
    QTest::addColumn<QByteArray>("trailing");
    QTest::addColumn<int>("expected");

    QTest::newRow("as the header says") << 3 << true << QByteArray() << 3;
    // The third record lies in the file, yet the header does not count it.
    QTest::newRow("header counts fewer") << 2 << true << QByteArray() << 2;
    QTest::newRow("no end mark") << 3 << false << QByteArray() << 3;
    QTest::newRow("trailing bytes after the end mark") << 3 << true << QByteArray("garbage") << 3;
    // A record takes 6 bytes here, so these 4 are no whole record, and the header does not count
    // them.
    QTest::newRow("half a record after the counted ones") << 3 << false << QByteArray(" abc") << 3;
    // The three records are still in the file; a count of 0 makes the table empty.
    QTest::newRow("empty table") << 0 << true << QByteArray() << 0;
}

void TestDbfTable::recordCountIsWhatTheFileHolds()
{
    QFETCH(int, headerCount);
    QFETCH(bool, endMark);
    QFETCH(QByteArray, trailing);
    QFETCH(int, expected);

    RawTable t;
    t.fields = {{"JMENO", 'C', 5}};
    t.records = {record({"prvni"}), record({"druhy"}), record({"treti"})};
    t.headerCount = std::uint32_t(headerCount);
    t.endMark = endMark;
    const auto table = openBytes("count.dbf", t.bytes() + trailing.toStdString());
    QVERIFY(table);
    QCOMPARE(table->recordCount(), std::uint32_t(expected));
    // Reading the last counted record shows that the count and the position agree. An empty table
    // has none, and record 0 is not valid.
    if (expected > 0)
        QCOMPARE(table->value(std::uint32_t(expected), 0).text, std::string(expected == 2 ? "druhy" : "treti"));
}

// The opposite case: the header promises more whole records than the file has. Such a table is
// refused as a whole, so no one takes part of the records for all of them.
void TestDbfTable::tablesCutShortAreRefused_data()
{
    // The largest count here does not fit into an int, hence the wider column type.
    QTest::addColumn<qulonglong>("headerCount");
    QTest::addColumn<QByteArray>("trailing");
    QTest::addColumn<QString>("fault");

    QTest::newRow("header counts more than the file holds")
        << 9ull << QByteArray() << "soubor je useknutý (vět podle hlavičky: 9, celých vět v souboru: 3)";
    // The fourth record has 4 of its 6 bytes and does not count as whole.
    QTest::newRow("the last counted record is half there")
        << 4ull << QByteArray(" abc") << "soubor je useknutý (vět podle hlavičky: 4, celých vět v souboru: 3)";
    // At 6 bytes a record this count asks for 25769803680 bytes, more than 32 bits can hold, and
    // the message must still give the count unchanged.
    QTest::newRow("a huge count over three records")
        << 0xFFFFFFF0ull << QByteArray() << "soubor je useknutý (vět podle hlavičky: 4294967280, celých vět v souboru: 3)";
}

void TestDbfTable::tablesCutShortAreRefused()
{
    QFETCH(qulonglong, headerCount);
    QFETCH(QByteArray, trailing);
    QFETCH(QString, fault);

    RawTable t;
    t.fields = {{"JMENO", 'C', 5}};
    t.records = {record({"prvni"}), record({"druhy"}), record({"treti"})};
    t.headerCount = std::uint32_t(headerCount);
    // Without the end mark the trailing bytes follow the third record directly and look like the
    // start of a fourth.
    t.endMark = false;
    std::string error;
    const auto table = openBytes("cut.dbf", t.bytes() + trailing.toStdString(), &error);
    QVERIFY(!table);
    // The whole message is compared, so any change to its wording has to be made here too.
    QCOMPARE(QString::fromStdString(error), "Soubor " + m_dir.filePath("cut.dbf") + ": " + fault);
}

void TestDbfTable::fieldLookupIgnoresCase()
{
    RawTable t;
    t.fields = {{"JMENO", 'C', 5}, {"KR_JMENO", 'C', 5}};
    t.records = {record({"abcde", "fghij"})};
    const auto table = openBytes("names.dbf", t.bytes());
    QVERIFY(table);
    QCOMPARE(table->fieldIndex("kr_jmeno"), 1);
    QCOMPARE(table->fieldIndex("Jmeno"), 0);
    // The beginning of a name is no match, and -1 stands for a field that does not exist.
    QCOMPARE(table->fieldIndex("jmen"), -1);
    // One byte for the deletion mark and five for JMENO come first.
    QCOMPARE(table->fields()[1].offset, 6u);
}

void TestDbfTable::headerItems()
{
    RawTable t;
    t.version = 0x03;
    t.tableFlags = 0x01;
    t.fields = {{"JMENO", 'C', 5}};
    t.records = {record({"abcde"})};
    const auto table = openBytes("header.dbf", t.bytes());
    QVERIFY(table);
    QCOMPARE(table->version(), std::uint8_t(0x03));
    QCOMPARE(table->recordLength(), std::uint16_t(6));
    // RawTable has no member for the date; this is the one its bytes() writes into the header.
    QCOMPARE(table->lastUpdate().year, 2024);
    QCOMPARE(table->lastUpdate().month, 5);
    QCOMPARE(table->lastUpdate().day, 17);
    QCOMPARE(table->mode(), DbfTable::Mode::ReadOnly);
}

void TestDbfTable::filesThatCannotBeOpened_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("fault");

    QTest::newRow("missing") << "chybi.dbf" << false << "soubor neexistuje";
    QTest::newRow("missing folder") << "nic/chybi.dbf" << false << "soubor neexistuje";
    // A folder can be opened for reading on Unix, so without a check of its own the fault would
    // show only later and say something else.
    QTest::newRow("a folder") << "slozka" << false << "není to soubor, ale složka";
    QTest::newRow("a folder, for writing") << "slozka" << true << "není to soubor, ale složka";
    // Opening a pipe for reading normally waits until someone opens it for writing. Nobody does so
    // here, so a plain open would hang the test.
    QTest::newRow("a pipe does not block") << "roura" << false << "není to obyčejný soubor";
    QTest::newRow("a pipe, for writing") << "roura" << true << "není to obyčejný soubor";
    QTest::newRow("read-only file, for writing") << "jencteni.dbf" << true << "soubor nelze otevřít pro zápis (přístup odepřen)";
}

void TestDbfTable::filesThatCannotBeOpened()
{
    QFETCH(QString, file);
    QFETCH(bool, writable);
    QFETCH(QString, fault);

    // This runs for each row; from the second on the folder already exists, which mkpath takes as
    // success.
    QDir(m_dir.path()).mkpath("slozka");
    ::mkfifo(path("roura").c_str(), 0600);
    RawTable t;
    t.fields = {{"A", 'C', 1}};
    writeFile(path("jencteni.dbf"), t.bytes());
    ::chmod(path("jencteni.dbf").c_str(), 0444);
    // Permission bits do not stop the superuser, so the expected refusal would not come and the
    // row would fail for no good reason.
    if (writable && file == "jencteni.dbf" && ::geteuid() == 0)
        QSKIP("the superuser may write any file");

    std::string error;
    const auto table = DbfTable::open(path(file.toUtf8().constData()),
                                      writable ? DbfTable::Mode::ExclusiveWrite : DbfTable::Mode::ReadOnly, &error);
    QVERIFY(!table);
    // Both arguments are filled in by one call, so a percent sign in the folder's path cannot be
    // mistaken for the second place.
    QCOMPARE(QString::fromStdString(error), QString::fromUtf8("Soubor %1: %2").arg(m_dir.filePath(file), fault));
}

void TestDbfTable::brokenFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("memo");   // written as broken.fpt when not empty
    QTest::addColumn<QString>("fault");

    // A sound table that each case copies and spoils in one point, so that the fault reported is
    // the one meant. Its record takes 1 + 5 + 8 = 14 bytes, the figure in several messages below.
    auto good = [] {
        RawTable t;
        t.fields = {{"JMENO", 'C', 5}, {"DATUM", 'D', 8}};
        t.records = {record({"abcde", "19991231"})};
        return t;
    };
    // An empty `memo` means that no memo file is written.
    auto row = [](const char* name, const std::string& bytes, const char* fault, const std::string& memo = {}) {
        QTest::newRow(name) << QByteArray::fromStdString(bytes) << QByteArray::fromStdString(memo) << QString::fromUtf8(fault);
    };
    row("empty file", "", "soubor je příliš krátký na hlavičku tabulky (má 0 bajtů, hlavička 32 bajtů)");
    // The explicit length keeps the NUL byte in the string. The rows with 0, 1, 2 and 20 bytes
    // also go through the Czech forms bajtů, bajt and bajty.
    row("two bytes", std::string("\x30\x00", 2), "soubor je příliš krátký na hlavičku tabulky (má 2 bajty, hlavička 32 bajtů)");
    row("one byte", "\x30", "soubor je příliš krátký na hlavičku tabulky (má 1 bajt, hlavička 32 bajtů)");
    row("header cut off", good().bytes().substr(0, 20), "soubor je příliš krátký na hlavičku tabulky (má 20 bajtů");
    // The 360 bytes are 32 for the header, 2 × 32 for the fields, 1 for the mark that ends them
    // and the 263 that a Visual FoxPro header adds.
    row("header shorter than it says", good().bytes().substr(0, 100), "hlavička je kratší, než udává (soubor má 100 bajtů, hlavička má mít 360 bajtů)");
    {
        RawTable t = good();
        t.version = 0x04;
        row("unknown version", t.bytes(), "neznámý druh tabulky (první bajt 0x04)");
    }
    {
        RawTable t = good();
        // After the first 32 bytes only 8 are left, too few for a single field descriptor of 32.
        t.headerLength = 40;
        row("header length too small", t.bytes(), "hlavička udává neplatnou délku (40 bajtů)");
    }
    {
        RawTable t = good();
        t.fields[1].type = 'Z';
        row("unknown field type", t.bytes(), "pole DATUM má neznámý typ 'Z'");
    }
    {
        RawTable t = good();
        t.fields[1].length = 6;
        // The record is shortened along with the field, so that its length still agrees and only
        // the width of the date is wrong.
        t.records = {record({"abcde", "199912"})};
        row("date of wrong width", t.bytes(), "pole DATUM typu 'D' má nepřípustnou délku 6");
    }
    {
        RawTable t = good();
        // DATUM begins at byte 6 and ends at 14, past a record of 10.
        t.recordLength = 10;
        row("field past the record", t.bytes(), "pole DATUM přesahuje konec věty (končí na bajtu 14, věta má 10 bajtů)");
    }
    {
        RawTable t = good();
        // Here the fields fit but leave 6 bytes unexplained; that is refused too, as the offsets
        // could not be relied on.
        t.recordLength = 20;
        row("record longer than the fields", t.bytes(), "délka věty (20 bajtů) neodpovídá polím (ta dávají 14 bajtů)");
    }
    {
        RawTable t = good();
        // One byte has room for the deletion mark alone.
        t.recordLength = 1;
        row("record length below one field", t.bytes(), "hlavička udává neplatnou délku věty (1 bajt)");
    }
    {
        RawTable t = good();
        t.fields[0].name = "";
        row("field without a name", t.bytes(), "pole č. 1 nemá jméno");
    }
    {
        RawTable t;
        // The flag asks for a NULL bit, but there is no _NullFlags field to hold it.
        t.fields = {{"JMENO", 'C', 5, 0, 0x02}};
        t.records = {record({"abcde"})};
        row("nullable field without null flags", t.bytes(), "tabulka nemá pole _NullFlags, které její pole potřebují");
    }
    {
        RawTable t;
        // Nine nullable fields need nine bits, one more than the single byte of _NullFlags has.
        for (int i = 0; i < 9; ++i)
            t.fields.push_back({"N" + std::to_string(i), 'C', 1, 0, 0x02});
        t.fields.push_back({"_NullFlags", '0', 1, 0, 0x05});
        t.records = {record({"a", "b", "c", "d", "e", "f", "g", "h", "i", std::string(1, '\0')})};
        row("null flags too short", t.bytes(), "pole _NullFlags je příliš krátké (9 bitů se do něj nevejde)");
    }
    {
        RawTable t = good();
        // The header ends at byte 80. The first descriptor takes bytes 32 to 63, the second would
        // need 64 to 95.
        t.headerLength = 32 + 32 + 16;   // the second descriptor runs past the header
        t.fields.resize(2);
        std::string bytes = t.bytes();
        row("descriptor past the header", bytes, "popis pole č. 2 přesahuje hlavičku");
    }
    {
        RawTable t;
        t.fields = {{"POZN", 'M', 4}};
        // No record points to a memo, yet the field alone makes the memo file necessary.
        t.records = {record({le32(0)})};
        row("memo file missing", t.bytes(), "broken.fpt: soubor neexistuje");
    }
    {
        RawTable t;
        t.fields = {{"POZN", 'M', 4}};
        t.records = {record({le32(0)})};
        row("memo header cut off", t.bytes(), "broken.fpt: hlavička souboru memo je kratší než 512 bajtů (soubor má 100 bajtů)",
            std::string(100, '\0'));
    }
    {
        RawTable t;
        t.fields = {{"POZN", 'M', 4}};
        t.records = {record({le32(0)})};
        // The header has its full 512 bytes, so the length check passes and the zero block size is
        // what is found.
        row("memo block size zero", t.bytes(), "broken.fpt: hlavička souboru memo udává nulovou velikost bloku",
            std::string(512, '\0'));
    }
    {
        RawTable t;
        // Memo pointers are 4 or 10 bytes wide in the tables above; 7 is neither.
        t.fields = {{"POZN", 'M', 7}};
        t.records = {record({std::string(7, ' ')})};
        row("memo pointer of odd width", t.bytes(), "pole POZN typu 'M' má nepřípustnou délku 7");
    }
}

void TestDbfTable::brokenFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, memo);
    QFETCH(QString, fault);

    // A memo file left by an earlier row would let the row that expects none open its table.
    QFile::remove(m_dir.filePath("broken.fpt"));
    if (!memo.isEmpty())
        writeFile(path("broken.fpt"), memo.toStdString());
    std::string error;
    const auto table = openBytes("broken.dbf", bytes.toStdString(), &error);
    QVERIFY(!table);
    const QString message = QString::fromStdString(error);
    // The path stops at the dot, because the message names broken.dbf or broken.fpt, whichever has
    // the fault.
    QVERIFY2(message.startsWith("Soubor " + m_dir.filePath("broken.")), qPrintable(message));
    QVERIFY2(message.contains(fault), qPrintable(message));
}

void TestDbfTable::brokenMemoValues_data()
{
    QTest::addColumn<QByteArray>("pointer");
    QTest::addColumn<QString>("fault");

    // Blocks are 64 bytes, so block 1000 would begin at byte 64000, far behind the end of this
    // small file.
    QTest::newRow("pointer past the memo file") << QByteArray::fromStdString(le32(1000)) << "ukazatel memo míří za konec souboru (blok 1000)";
    // Block 3 begins at byte 192, inside the 512 bytes of the header.
    QTest::newRow("pointer into the header") << QByteArray::fromStdString(le32(3)) << "ukazatel memo míří do hlavičky souboru (blok 3)";
    QTest::newRow("memo longer than the file") << QByteArray::fromStdString(le32(9)) << "záznam memo je delší, než soubor dovoluje (blok 9)";
    // Multiplied by the block size this no longer fits into 32 bits; it must still be seen as past
    // the end and not wrap round to a place inside the file.
    QTest::newRow("largest pointer") << QByteArray::fromStdString(le32(0xFFFFFFFFu)) << "ukazatel memo míří za konec souboru";
}

void TestDbfTable::brokenMemoValues()
{
    QFETCH(QByteArray, pointer);
    QFETCH(QString, fault);

    std::vector<std::uint32_t> blocks;
    std::string memo = fptMemo(64, {"ok", "druhý"}, &blocks);
    // The header fills blocks 0 to 7, and ok with its 8 leading bytes fits into block 8, so the
    // second memo begins at 9. The row that points there and the change below rely on it.
    QCOMPARE(blocks[1], 9u);
    // Four bytes into a memo's own header stands its length, which now reaches beyond the end of
    // the file.
    memo.replace(9 * 64 + 4, 4, std::string("\x00\x00\x10\x00", 4));   // the second claims 1 MB
    writeFile(path("memofault.fpt"), memo);
    RawTable t;
    t.fields = {{"POZN", 'M', 4}, {"JMENO", 'C', 3}};
    t.records = {record({le32(blocks[0]), "one"}), record({pointer.toStdString(), "two"})};
    std::string error;
    const auto table = openBytes("memofault.dbf", t.bytes(), &error);
    QVERIFY2(table, error.c_str());
    // The damage to the second memo does not touch the first.
    QCOMPARE(table->value(1, 0), engine::Value::of("ok"));
    const engine::Value v = table->value(2, 0);
    // A faulty memo gives no text at all, not the part that could be read.
    QVERIFY(v.text.empty());
    const QString message = QString::fromStdString(v.fault);
    // The message names the memo file and not the table, followed by the record and the field that
    // hold the pointer.
    QVERIFY2(message.startsWith("Soubor " + m_dir.filePath("memofault.fpt") + ": "), qPrintable(message));
    QVERIFY2(message.contains(fault), qPrintable(message));
    QVERIFY2(message.contains(QString::fromUtf8(": věta 2, pole POZN: ")), qPrintable(message));
    QCOMPARE(table->value(2, 1).text, std::string("two"));   // the other fields still read
}

// Records count from 1 and fields from 0, so this table has only record 1 and field 0. Outside
// that range value() reports a fault, the raw calls give empty views, and isDeleted and isNull
// answer false; a false from these two is therefore no proof that the record or field exists.
void TestDbfTable::outOfRangeAccessIsHarmless()
{
    RawTable t;
    t.fields = {{"JMENO", 'C', 5}};
    t.records = {record({"abcde"})};
    const auto table = openBytes("range.dbf", t.bytes());
    QVERIFY(table);
    QVERIFY(!table->value(0, 0).fault.empty());
    QVERIFY(!table->value(2, 0).fault.empty());
    QVERIFY(!table->value(1, 1).fault.empty());
    // fieldIndex returns -1 for an unknown name, so passing its result on unchecked ends in a
    // fault and not in a read outside the record.
    QVERIFY(!table->value(1, -1).fault.empty());
    QVERIFY(table->rawBytes(2, 0).empty());
    QVERIFY(table->rawRecord(0).empty());
    QVERIFY(table->rawRecord(2).empty());
    QVERIFY(!table->isDeleted(5));
    QVERIFY(!table->isNull(1, 7));
}

QTEST_GUILESS_MAIN(TestDbfTable)
#include "test_dbftable.moc"
