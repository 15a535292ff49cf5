// Index tags built in memory: key order, ties, NULLs, the date order, and the seek.
#include "IndexFixture.h"

#include "engine/Collation.h"
#include "engine/Tag.h"

#include <QTemporaryDir>
#include <QtTest>

using engine::Tag;
using engine::TagSpec;

namespace {

// Makes one row for each value. The second cell is the row's place in the list, counted from 1,
// which is also how the tests count records: the first value is record 1.
std::vector<fixture::Row> rowsOf(const QStringList& values)
{
    std::vector<fixture::Row> rows;
    int number = 0;
    for (const QString& value : values) {
        // The test is isNull, not isEmpty: QString() becomes a NULL, while "" stays an empty text.
        // The two have different places in the order, and a seek for the empty text must pass over
        // the NULLs.
        fixture::Cell cell = value.isNull() ? fixture::null : fixture::Cell(value.toStdString());
        rows.push_back({cell, std::to_string(++number)});
    }
    return rows;
}

// The letters of a text as a seek tells them, written out by hand: case and the accents of
// vowels do not count, "ch" is one letter, the soft hyphen weighs nothing; č, ď, ň, ř, š, ť and ž
// are letters of their own.
QStringList lettersOf(const QString& text)
{
    // Only small letters are listed, because the text is lowered before the lookup. A letter that
    // is not in the table stands for itself, so č stays apart from c.
    static const QHash<QChar, QChar> plainVowels{{u'á', u'a'}, {u'é', u'e'}, {u'ě', u'e'}, {u'í', u'i'},
                                                 {u'ó', u'o'}, {u'ú', u'u'}, {u'ů', u'u'}, {u'ý', u'y'}};
    const QString small = text.toLower();
    QStringList letters;
    for (qsizetype i = 0; i < small.size(); ++i) {
        // Both characters are taken in one step, so the h is not counted again. "Bachc" gives b,
        // a, ch, c: four letters out of five characters.
        if (small[i] == u'c' && i + 1 < small.size() && small[i + 1] == u'h') {
            letters << "ch";
            ++i;
        } else if (small[i] != u'\u00AD') {
            letters << QString(plainVowels.value(small[i], small[i]));
        }
    }
    return letters;
}

// A name begins with the sought text when its letters begin with the text's letters, where a
// final "c" of the text may also stand for the name's "ch".
bool beginsWith(const QString& name, const QString& sought)
{
    const QStringList nameLetters = lettersOf(name), soughtLetters = lettersOf(sought);
    // Lengths are compared in letters, not characters. "Bachc" has four letters and "Bach" three,
    // so the name is too short, and the loop below cannot read past its end. An empty text passes
    // here, skips the loop and matches every name.
    if (soughtLetters.size() > nameLetters.size())
        return false;
    for (qsizetype i = 0; i < soughtLetters.size(); ++i) {
        // "Proc" ends in c, so it accepts the ch of "Procházka". In "Procazka" the c is followed
        // by more letters and must meet a plain c. The exception works one way only: a sought "ch"
        // does not accept a name's c.
        const bool lastC = i + 1 == soughtLetters.size() && soughtLetters[i] == u"c";
        if (nameLetters[i] != soughtLetters[i] && !(lastC && nameLetters[i] == u"ch"))
            return false;
    }
    return true;
}

// The first position in tag order whose name begins with the text, by walking the whole tag.
std::optional<std::uint32_t> scanFor(const engine::DbfTable& table, const Tag& tag, const QString& sought)
{
    // This is the slow yardstick for Tag::seek: it uses the tag's order but none of its searching.
    // NULL names are skipped, so even the empty text, which begins every name, finds the first
    // name that is not NULL.
    for (std::uint32_t position = 0; position < tag.size(); ++position) {
        const std::uint32_t recno = tag.recnoAt(position);
        if (!table.isNull(recno, 0) && beginsWith(QString::fromStdString(table.value(recno, 0).text), sought))
            return position;
    }
    return std::nullopt;
}

// Lists the record numbers from the first position to the last, so that a test can compare the
// whole order with a list written by hand.
QList<int> orderOf(const Tag& tag)
{
    QList<int> recnos;
    for (std::uint32_t position = 0; position < tag.size(); ++position)
        recnos << static_cast<int>(tag.recnoAt(position));
    return recnos;
}

} // namespace

// Each test writes a small table, opens it read-only, builds a tag over its first field and checks
// either the order of the record numbers or the answer of a seek. The tag is handed the table
// again on every seek, so a test keeps both alive together. Seek answers with a position, which
// recnoAt turns into a record number; the tests use 0 for no match, since records count from 1.
class TestTag : public QObject {
    Q_OBJECT
private slots:
    void init();
    void nameOrder_data();
    void nameOrder();
    void equalKeysKeepRecordOrder();
    void positionsAreTheInverse();
    void dateOrder();
    void longDigitTexts_data();
    void longDigitTexts();
    void seek_data();
    void seek();
    void seekBeginsWith_data();
    void seekBeginsWith();
    void seekOnEmptyTable();
    void seekOnDateTag_data();
    void seekOnDateTag();
    void missingField();
    void seekAgreesWithScan_data();
    void seekAgreesWithScan();

private:
    std::unique_ptr<engine::DbfTable> tableOf(const QStringList& names, bool dates = false);
    std::unique_ptr<QTemporaryDir> m_dir;
    // The folder, table and tag of seekAgreesWithScan outlive a single row. Members are destroyed
    // in reverse order, so the tag and the table go before the folder that holds their file.
    std::unique_ptr<QTemporaryDir> m_scanDir;
    std::unique_ptr<engine::DbfTable> m_scanTable;
    std::optional<Tag> m_scanTag;
};

void TestTag::init()
{
    // Qt calls init before every test function and before every data row, so each starts with an
    // empty folder and can write names.dbf again.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Writes the values as a names table or, with dates set, as a table whose first field is DAT_NAR.
// Gives nullptr when writing fails, so callers check the result before building a tag. The file
// name matters too: missingField looks for names.dbf in the error text.
std::unique_ptr<engine::DbfTable> TestTag::tableOf(const QStringList& names, bool dates)
{
    const QString path = m_dir->filePath(dates ? "dates.dbf" : "names.dbf");
    std::vector<engine::FieldSpec> fields = fixture::registerFields();
    // The dates are kept in a character field of width 10, just enough for dd.mm.yyyy. That lets a
    // test store texts such as "neznámo" that are no date.
    if (dates)
        fields[0] = {"DAT_NAR", 'C', 10, 0, true};
    if (!fixture::writeTable(path, fields, rowsOf(names)))
        return nullptr;
    return fixture::openReadOnly(path);
}

void TestTag::nameOrder_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("order");

    // The order is given as record numbers, counted from 1 in the list of names. Here it reads
    // Cibulka, Čapek, Dvořák, Ďurica, Hrubý, Chalupa, Novák: "Ch" sorts as a letter after H, not
    // within C.
    QTest::newRow("Czech letters") << QStringList{"Novák", "Čapek", "Cibulka", "Chalupa", "Hrubý", "Ďurica", "Dvořák"}
                                   << QList<int>{3, 2, 7, 6, 5, 4, 1};
    QTest::newRow("ť ň ř š ž after their base letter")
        << QStringList{"Žák", "Zeman", "Ťápal", "Tůma", "Ňuňa", "Nový", "Řezník", "Rybář", "Šťastný", "Svoboda"}
        << QList<int>{6, 5, 8, 7, 10, 9, 4, 3, 2, 1};
    QTest::newRow("NULL first, then the empty text")
        << QStringList{"Adam", QString(), "", QString(), "Bém"} << QList<int>{2, 4, 3, 1, 5};
    // Letters decide first, so Nováček leads because č comes before k. Among the four equal
    // spellings the accent outweighs case: novak, Novak, Novák, NOVÁK.
    QTest::newRow("case and accents after the letters")
        << QStringList{"NOVÁK", "novak", "Novák", "Novak", "Nováček"} << QList<int>{5, 2, 4, 3, 1};
    QTest::newRow("names in capitals") << QStringList{"CHALUPA", "CIBULKA", "ČAPEK", "HRUBÝ"} << QList<int>{2, 3, 4, 1};
    // Digits are compared as text, not by value: 010, 1, 100, 20.
    QTest::newRow("register numbers") << QStringList{"20", "100", "1", "010"} << QList<int>{4, 3, 2, 1};
}

void TestTag::nameOrder()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, order);
    const auto table = tableOf(names);
    QVERIFY(table);
    const Tag tag = Tag::build(*table, {"jmeno", "jmeno", TagSpec::Kind::Text});
    QVERIFY(!tag.hasError());
    QCOMPARE(orderOf(tag), order);
}

void TestTag::equalKeysKeepRecordOrder()
{
    // Enough equal keys, spread over the table, that the sort cannot keep them by chance.
    QStringList names;
    // Record number i + 1 gets its name from i % 3, which gives 100 records to each of the three
    // keys.
    for (int i = 0; i < 300; ++i)
        names << (i % 3 == 0 ? "Novák Jan" : i % 3 == 1 ? "Adam" : QString());
    const auto table = tableOf(names);
    QVERIFY(table);
    const Tag tag = Tag::build(*table, {"jmeno", "jmeno", TagSpec::Kind::Text});
    QCOMPARE(tag.size(), 300u);
    std::uint32_t previous = 0;
    int group = 0;   // 0 NULL, 1 Adam, 2 Novák Jan
    for (std::uint32_t position = 0; position < tag.size(); ++position) {
        const std::uint32_t recno = tag.recnoAt(position);
        // The group follows from the record number alone: record 1 is Novák Jan (2), record 2 Adam
        // (1) and record 3 NULL (0). The table need not be read again.
        const int recnoGroup = (recno - 1) % 3 == 2 ? 0 : (recno - 1) % 3 == 1 ? 1 : 2;
        if (recnoGroup != group) {
            // Groups may only rise. Once Adam has begun, a later NULL would fail here. Record
            // numbers start low again in each group, so previous goes back to 0.
            QVERIFY(recnoGroup > group);
            group = recnoGroup;
            previous = 0;
        }
        QVERIFY2(recno > previous, qPrintable(QString("position %1").arg(position)));
        previous = recno;
    }
    QCOMPARE(group, 2);
}

void TestTag::positionsAreTheInverse()
{
    const auto table = tableOf({"Kos", "Adam", QString(), "Zeman", "Bém", "Adam"});
    QVERIFY(table);
    const Tag tag = Tag::build(*table, {"jmeno", "jmeno", TagSpec::Kind::Text});
    // The order is NULL, Adam (2), Adam (6), Bém, Kos, Zeman. The two Adams have equal keys, yet
    // each record must lead back to its own position and not to the first of the pair.
    for (std::uint32_t position = 0; position < tag.size(); ++position)
        QCOMPARE(tag.positionOf(tag.recnoAt(position)), position);
    QCOMPARE(tag.positionOf(3), 0u);   // the NULL
    QCOMPARE(tag.positionOf(4), 5u);   // Zeman
}

void TestTag::dateOrder()
{
    // The list mixes two spellings of one date, records 3 and 5, with texts that only look like
    // dates. 29.02.1952 is a date because 1952 is a leap year; 29.02.1951 and 30.02.1950 are not,
    // so they sort among the other texts, as does "1950", which has no day or month.
    const QStringList dates{"12.05.1950", QString(), "01.01.1949", "neznámo", "1.1.1949", "31.12.1950",
                            "", "30.02.1950", "15.06.1949", "29.02.1952", "29.02.1951", "1950"};
    const auto table = tableOf(dates, true);
    QVERIFY(table);
    const Tag tag = Tag::build(*table, {"dat_nar", "dat_nar", TagSpec::Kind::DayMonthYear});
    QVERIFY(!tag.hasError());
    // NULL; the dates by year, month, day (equal dates by record number); then the other texts
    // in collation order (the empty text, digits before letters).
    QCOMPARE(orderOf(tag), (QList<int>{2, 3, 5, 9, 1, 6, 10, 7, 12, 11, 8, 4}));
}

// Digits beyond the widths of a date make no date, however many there are (the year's digits
// are not added up past them).
void TestTag::longDigitTexts_data()
{
    QTest::addColumn<QString>("sought");
    QTest::addColumn<int>("recno");   // 0: no match
    QTest::newRow("ten digits") << "9999999999" << 1;
    QTest::newRow("a day of eleven digits") << "99999999999.1.1950" << 0;
    QTest::newRow("a year of eleven digits") << "1.1.99999999999" << 0;
    QTest::newRow("a year of twenty digits") << "01.01.99999999999999999999" << 0;
    QTest::newRow("the date among them") << "1.1.1950" << 2;
}

void TestTag::longDigitTexts()
{
    QFETCH(QString, sought);
    QFETCH(int, recno);
    // 4294967296 is 2 to the power of 32, which would wrap to 0 if its digits were added up in 32
    // bits. Only record 2 is a date, so it leads the order, and seeking "1.1.1950" finds it in
    // spite of the shorter spelling.
    const auto table = tableOf({"9999999999", "01.01.1950", "4294967296", "1.1.999999", "99.99.9999"}, true);
    QVERIFY(table);
    const Tag tag = Tag::build(*table, {"dat_nar", "dat_nar", TagSpec::Kind::DayMonthYear});
    QVERIFY(!tag.hasError());
    // The one date, then the other texts in collation order.
    QCOMPARE(orderOf(tag), (QList<int>{2, 4, 3, 5, 1}));
    const std::optional<std::uint32_t> position = tag.seek(*table, sought.toStdString());
    QCOMPARE(position ? static_cast<int>(tag.recnoAt(*position)) : 0, recno);
}

void TestTag::seek_data()
{
    QTest::addColumn<QString>("sought");
    QTest::addColumn<int>("recno");   // 0: no match

    // The NULL stands first in the tag, followed by Cibulka, Čapek, Chalupa, the three spellings
    // of Novák Jan (records 2, 7 and 3), Novák Jana, Tuček and Ťápal. A seek for "NOVÁK JAN"
    // therefore gives record 2, although record 3 is spelled exactly so.
    QTest::newRow("first of equal keys") << "Novák" << 2;
    QTest::newRow("small letters") << "nov" << 2;
    QTest::newRow("capitals") << "NOVÁK JAN" << 2;
    QTest::newRow("accent does not count") << "Novak Jan" << 2;
    QTest::newRow("whole key") << "Novák Jana" << 8;
    QTest::newRow("longer than every key") << "Novák Janička" << 0;
    QTest::newRow("C, not Ch or Č") << "C" << 4;
    QTest::newRow("Ch") << "Ch" << 6;
    QTest::newRow("Č") << "Č" << 5;
    QTest::newRow("T, not Ť") << "T" << 9;
    QTest::newRow("Ť") << "Ť" << 10;
    QTest::newRow("a letter without names") << "X" << 0;
    QTest::newRow("after the last key") << "Ž" << 0;
    QTest::newRow("before the first key") << "A" << 0;
    QTest::newRow("empty text: the first text") << "" << 4;
}

void TestTag::seek()
{
    QFETCH(QString, sought);
    QFETCH(int, recno);
    const auto table = tableOf({QString(), "Novák Jan", "NOVÁK JAN", "Cibulka", "Čapek", "Chalupa",
                                "Novák Jan", "Novák Jana", "Tuček", "Ťápal"});
    QVERIFY(table);
    const Tag tag = Tag::build(*table, {"jmeno", "jmeno", TagSpec::Kind::Text});
    const std::optional<std::uint32_t> position = tag.seek(*table, sought.toStdString());
    QCOMPARE(position ? static_cast<int>(tag.recnoAt(*position)) : 0, recno);
    // At position 0 there is no key before the match to compare with. The check suits texts
    // answered by their own letters. It would not suit a final c answered by a ch name, because
    // names with č, such as Pročková, lie between the two places.
    if (position && *position > 0) {
        // The match is the first one: the key before it lies below the text.
        const auto bounds = engine::Collation::czech().prefixBounds(sought.toStdString());
        QVERIFY(tag.keyOf(*table, tag.recnoAt(*position - 1)) < bounds.lower);
    }
}

void TestTag::seekBeginsWith_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("sought");
    QTest::addColumn<QString>("found");   // empty: no match

    // In these names c occurs only as part of ch, so a sought final c has to be answered by a ch
    // name. That name can lie well beyond the place of c: for "C" the answer Chaloupka comes after
    // Čapek, Čech Petr and Hácha.
    const QStringList noPlainC{"Novák", "Procházka Jan", "Chaloupka", "Pročková", "Prokop", "Čech Petr", "Richter",
                               "Hácha", "Prouza", "Čapek", "Tichý", "Mach", "Procházková"};
    // The same names with plain c names added. Both kinds now match a final c, and the plain c
    // must win because it sorts before ch.
    const QStringList plainC = noPlainC + QStringList{"Procek", "Cejnar", "Čecil", "Ricka", "Macek", "Hácek"};

    QTest::newRow("Proc, no plain c: Procházka") << noPlainC << "Proc" << "Procházka Jan";
    QTest::newRow("Proc, plain c: Procek") << plainC << "Proc" << "Procek";
    QTest::newRow("proc in small letters") << noPlainC << "proc" << "Procházka Jan";
    QTest::newRow("PROC in capitals") << noPlainC << "PROC" << "Procházka Jan";
    QTest::newRow("C, no plain C: Chaloupka") << noPlainC << "C" << "Chaloupka";
    QTest::newRow("C, plain C: Cejnar") << plainC << "C" << "Cejnar";
    QTest::newRow("c in small letters") << noPlainC << "c" << "Chaloupka";
    QTest::newRow("Ch") << plainC << "Ch" << "Chaloupka";
    QTest::newRow("CH in capitals") << plainC << "CH" << "Chaloupka";
    QTest::newRow("cH") << plainC << "cH" << "Chaloupka";
    QTest::newRow("Ch, only plain C") << QStringList{"Cejnar", "Cibulka", "Hrubý"} << "Ch" << "";
    QTest::newRow("Ric, no plain c") << noPlainC << "Ric" << "Richter";
    QTest::newRow("Ric, plain c") << plainC << "Ric" << "Ricka";
    QTest::newRow("Tic") << noPlainC << "tic" << "Tichý";
    QTest::newRow("Mac, no plain c") << noPlainC << "Mac" << "Mach";
    QTest::newRow("Mac, plain c") << plainC << "Mac" << "Macek";
    QTest::newRow("Čec, no plain c") << noPlainC << "Čec" << "Čech Petr";
    QTest::newRow("čec in small letters") << noPlainC << "čec" << "Čech Petr";
    QTest::newRow("Čec, plain c") << plainC << "Čec" << "Čecil";
    QTest::newRow("ČEC in capitals") << plainC << "ČEC" << "Čecil";
    QTest::newRow("Hác, vowel accent") << noPlainC << "Hac" << "Hácha";
    QTest::newRow("Hác, accent sought") << noPlainC << "Hác" << "Hácha";
    QTest::newRow("Hác, plain c") << plainC << "Hác" << "Hácek";
    QTest::newRow("Proch: all of a key") << QStringList{"Procházka Jan", "Proch", "Prokop"} << "Proch" << "Proch";
    // Both Proch and Procházka Jan match through their ch; Proch comes first because it ends where
    // the other goes on.
    QTest::newRow("Proc: all of a key") << QStringList{"Procházka Jan", "Proch", "Prokop"} << "Proc" << "Proch";
    QTest::newRow("Proč is no c") << QStringList{"Procházka", "Prokop"} << "Proč" << "";
    QTest::newRow("Proč finds only č") << noPlainC << "Proč" << "Pročková";
    QTest::newRow("c within the text stays c") << noPlainC << "Procazka" << "";
    QTest::newRow("miss after the c names") << noPlainC << "Prc" << "";
    QTest::newRow("miss: no c and no ch") << QStringList{"Prodan", "Pročka", "Prokop"} << "Proc" << "";
    QTest::newRow("miss: ch too short") << QStringList{"Novák", "Bach"} << "Bachc" << "";
    QTest::newRow("Bac, plain c and ch") << QStringList{"Bach", "Bac", "Bachová"} << "Bac" << "Bac";
    QTest::newRow("c of a name in capitals") << QStringList{"ČAPEK", "CHALUPA JAN", "HORÁK"} << "c" << "CHALUPA JAN";
    QTest::newRow("C after the last key") << QStringList{"Adam", "Bém"} << "C" << "";
}

void TestTag::seekBeginsWith()
{
    QFETCH(QStringList, names);
    QFETCH(QString, sought);
    QFETCH(QString, found);
    const auto table = tableOf(names);
    QVERIFY(table);
    const Tag tag = Tag::build(*table, {"jmeno", "jmeno", TagSpec::Kind::Text});
    const std::optional<std::uint32_t> position = tag.seek(*table, sought.toStdString());
    const std::optional<std::uint32_t> scanned = scanFor(*table, tag, sought);
    // The seek is held against the scan, and the name found against the row. The second check also
    // covers the scan itself, so the two cannot agree on a wrong answer unnoticed.
    QCOMPARE(position, scanned);
    // No match gives a null QString, which compares equal to the empty text in the rows. Names are
    // compared instead of record numbers, so a row stays valid when names are added to the lists.
    const auto nameAt = [&](std::optional<std::uint32_t> at) {
        return at ? QString::fromStdString(table->value(tag.recnoAt(*at), 0).text) : QString();
    };
    QCOMPARE(nameAt(position), found);
}

void TestTag::seekOnEmptyTable()
{
    const auto table = tableOf({});
    QVERIFY(table);
    const Tag tag = Tag::build(*table, {"jmeno", "jmeno", TagSpec::Kind::Text});
    QCOMPARE(tag.size(), 0u);
    // With no records there is no position to return. Even the empty text, which elsewhere finds
    // the first text, must give no match.
    QVERIFY(!tag.seek(*table, "A"));
    QVERIFY(!tag.seek(*table, ""));
}

void TestTag::seekOnDateTag_data()
{
    QTest::addColumn<QString>("sought");
    QTest::addColumn<int>("recno");
    // Records 3 and 5 hold the same date in two spellings, and the seek gives the first by record
    // number. A date nobody has gives no match instead of the nearest date. "nez" still works as
    // the beginning of a text, past all the dates.
    QTest::newRow("a whole date, other spelling") << "1.1.1949" << 3;
    QTest::newRow("a date nobody has") << "02.01.1949" << 0;
    QTest::newRow("a text that is no date") << "nez" << 4;
}

void TestTag::seekOnDateTag()
{
    QFETCH(QString, sought);
    QFETCH(int, recno);
    const auto table = tableOf({"12.05.1950", QString(), "01.01.1949", "neznámo", "1.1.1949"}, true);
    QVERIFY(table);
    const Tag tag = Tag::build(*table, {"dat_nar", "dat_nar", TagSpec::Kind::DayMonthYear});
    const std::optional<std::uint32_t> position = tag.seek(*table, sought.toStdString());
    QCOMPARE(position ? static_cast<int>(tag.recnoAt(*position)) : 0, recno);
}

void TestTag::missingField()
{
    const auto table = tableOf({"Kos", "Adam"});
    QVERIFY(table);
    const Tag tag = Tag::build(*table, {"kr_jmeno", "kr_jmeno", TagSpec::Kind::Text});
    QVERIFY(tag.hasError());
    QVERIFY(QString::fromStdString(tag.errorString()).contains("kr_jmeno"));
    QVERIFY(QString::fromStdString(tag.errorString()).contains("names.dbf"));
    // A tag with an error still lists every record, in record order: by name, Adam (2) would come
    // before Kos (1). Seek finds nothing, although the table does hold an Adam.
    QCOMPARE(orderOf(tag), (QList<int>{1, 2}));
    QVERIFY(!tag.seek(*table, "Adam"));
}

void TestTag::seekAgreesWithScan_data()
{
    QTest::addColumn<QString>("sought");
    // The rows carry no expected answer, since scanFor works it out. The empty text gets the row
    // name "empty" so that it can be recognised in the results.
    for (const char* sought : {"", "n", "N", "Nov", "nováK", "Novák Jan", "Novák Jana", "Novák Jan 7", "Novák Jan 77",
                               "C", "c", "Ch", "CH", "Ci", "Č", "Ča", "H", "Ha", "Bac", "Bach", "Bachová", "Proc",
                               "proc", "PROC", "Proch", "Pro", "Bachov", "Nováko", "Čap", "Tuc", "Tuč", "Ť", "T", "Tu", "Ďu", "D", "Ř", "R", "Ž", "Z", "A", "a", "Zz", "1",
                               "12", "Šťastná Eva 1", "Šťastná Eva 19", "x", "Žák Petr 59", "Žák Petr 6", "Ňu"})
        QTest::newRow(sought[0] ? sought : "empty") << QString::fromUtf8(sought);
}

void TestTag::seekAgreesWithScan()
{
    // Names enough for many samples, with "ch" at every place, capitals, accents, numbers and a
    // soft hyphen (a character without weight), against the first record in tag order whose name
    // begins with the text letter by letter.
    static const char* surnames[] = {"Novák", "NOVÁK", "Nováková", "Bach", "Bachová", "Bac", "Procházka",
                                     "Pro\u00ADcházka", "Chalupa", "CHALUPA", "Cibulka", "Čapek", "Ťápal", "Tuček",
                                     "Ďurica", "Dvořák", "Řezník", "Rybář", "Žák", "Zeman", "Šťastná", "Ňuňa"};
    static const char* firstNames[] = {"Jan", "Jana", "Petr", "Eva", "Michal", "Karel"};
    // Built on the first row only and then reused, because 1500 records and their tag would
    // otherwise be made anew for every sought text.
    if (!m_scanTable) {
        QStringList names;
        for (int i = 0; i < 1500; ++i) {
            // 22 and 6 are the lengths of the two lists and must change with them. 7 and 22 share
            // no factor, so each run of 22 records uses every surname once, and the first name
            // moves on after each run. For i = 23, 161 % 22 = 7 gives the surname with the soft
            // hyphen and 23 / 22 = 1 gives Jana. Every 97th record, from the first on, is NULL
            // instead.
            const int surname = (i * 7) % 22, firstName = (i / 22) % 6;
            names << (i % 97 == 0 ? QString()
                                  : QString::fromUtf8(surnames[surname]) + " " + firstNames[firstName] + " "
                                        + QString::number(i % 100));
        }
        // Without the move, init would replace m_dir before the next row and delete the folder
        // under the open table.
        m_scanDir = std::move(m_dir);   // kept for all rows
        m_dir = std::make_unique<QTemporaryDir>();
        const QString path = m_scanDir->filePath("names.dbf");
        QVERIFY(fixture::writeTable(path, fixture::registerFields(), rowsOf(names)));
        m_scanTable = fixture::openReadOnly(path);
        QVERIFY(m_scanTable);
        m_scanTag = Tag::build(*m_scanTable, {"jmeno", "jmeno", TagSpec::Kind::Text});
    }
    const engine::DbfTable* table = m_scanTable.get();
    const Tag& tag = *m_scanTag;

    QFETCH(QString, sought);
    QCOMPARE(tag.seek(*table, sought.toStdString()), scanFor(*table, tag, sought));
}

QTEST_GUILESS_MAIN(TestTag)
#include "test_tag.moc"
