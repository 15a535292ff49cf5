// The search without a window: table order, order in force, the special tables, the fields of
// a hit, the record pointers it leaves, and what it refuses.
#include "SearchFixture.h"

#include "engine/Schema.h"
#include "search/core/HitWriter.h"
#include "search/core/SearchRun.h"
#include "support/FileSizeLimit.h"

#include <QFile>
#include <QtTest>

using namespace searchtest;

namespace {

// The eight register tables in the order of the search, with the fields each kind reads.
struct Searched {
    // Table name in lower case. The hits carry it in upper case in calias, so tests convert it
    // before they compare.
    const char* table;
    // Field that a search by KrJmeno reads. For i_spravasnb_ob it is jmeno itself, so that table
    // is matched by the same text for both name kinds.
    const char* cover;
    const char* date;    // nullptr: the table has no date of birth
    // Field whose text ends up in the hit's reg_cis, whatever it is called in the table itself.
    const char* number;
};
// The order is part of what is tested: tableOrder expects the hits in exactly this sequence. Some
// tests also pick entries by index (0 dodatky, 1 vkr, 6 i_spravasnb_os, 7 i_spravasnb_ob), so a
// table moved here has to be moved there too.
const Searched searchedTables[] = {
    {"dodatky", "kr_jmeno", "dat_nar", "reg_cis"},
    {"vkr", "kr_jmeno", "dat_nar", "reg_cis"},
    {"stb_os_az_rp", "kr_jmeno", "datum_nar", "reg_cis"},
    {"stb_os_az_ap", "kr_jmeno", "datum_nar", "arch_cis"},
    {"stb_ob_ap", "kr_jmeno", "datum_nar", "arch_cis"},
    {"stb_ob_rp", "kr_jmeno", "datum_nar", "reg_cis"},
    {"i_spravasnb_os", "nazev_sv", "datum_naro", "cislo_sv"},
    {"i_spravasnb_ob", "jmeno", nullptr, "cis_sv"},
};

// Puts the same four values under the field names of the given table, so that one call can fill
// any of the eight. Values for which the table has no field of its own are dropped without a word.
sample::Row registerRow(const Searched& table, const char* name, const char* cover, const char* date,
                        const char* number)
{
    // databaze gets the plain table name here; hitFields uses longer texts to check that the field
    // is carried over into the hit.
    sample::Row record = row({{"jmeno", name}, {table.number, number}, {"databaze", table.table}});
    // Where the cover field is jmeno, writing the cover would overwrite the name just set. For
    // i_spravasnb_ob the row with "Klíč A" and "Klíč B" therefore keeps only "Klíč A".
    if (std::string(table.cover) != "jmeno")
        record[table.cover] = engine::Value::of(cover);
    // A table without a date of birth has no field to put it in; indexing the row with a null name
    // would be undefined.
    if (table.date)
        record[table.date] = engine::Value::of(date);
    return record;
}

// Gives a key that finds record 2 of everyTableOnce and not record 1. Each key is only the
// beginning of the stored text, such as "123/" for "123/45", and the name key is in capitals
// against a stored "Klíč A", so case must not matter.
const char* keyFor(search::Kind kind)
{
    switch (kind) {
    case search::Kind::Jmeno:
    case search::Kind::KrJmeno: return "KLÍČ";
    // Day and month alone: "01.02." is found in "01.02.1950" but not in "03.04.1960", the date of
    // record 1.
    case search::Kind::DNar: return "01.02.";
    case search::Kind::RCis: return "123/";
    }
    return "";
}

// Each table: record 1 matches no kind, record 2 matches every kind.
TableRows everyTableOnce()
{
    // One hit for each table that the kind searches, and at record 2, so a wrong record number
    // shows up. A search by date finds seven hits, a search by any other kind with its key from
    // keyFor finds eight.
    TableRows rows;
    for (const Searched& table : searchedTables)
        rows[table.table] = {registerRow(table, "Jiný", "Jiný", "03.04.1960", "999"),
                             registerRow(table, "Klíč A", "Klíč B", "01.02.1950", "123/45")};
    return rows;
}

// Shared rows for the tests that run once for each kind. The kind travels as an int and is cast
// back in the test, which also lets it serve as an index into an array of tags.
void addKinds()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("jmeno") << int(search::Kind::Jmeno);
    QTest::newRow("krjmeno") << int(search::Kind::KrJmeno);
    QTest::newRow("dnar") << int(search::Kind::DNar);
    QTest::newRow("rcis") << int(search::Kind::RCis);
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot with the same name and _data first
// to get its rows. Every test builds its own SearchFixture, so none depends on what another left
// in its tables.
class SearchRunTest : public QObject {
    Q_OBJECT
private slots:
    void tableOrder_data() { addKinds(); }
    void tableOrder();
    void progress_data() { addKinds(); }
    void progress();
    void pointersAfterSearch_data() { addKinds(); }
    void pointersAfterSearch();
    void orderInForce_data();
    void orderInForce();
    void kindTwoSpecialTables();
    void hitFields();
    void kindCodeWhole();
    void storedAsTheEngineWrites();
    void longTextsAreCut();
    void noHitsEmptiesResult();
    void manyHits();
    void failedWriteLeavesWholeHits();
    void resultOrderBuiltWithTheSearch_data() { addKinds(); }
    void resultOrderBuiltWithTheSearch();
    void missingFieldKeepsResult();
    void blankKeyRefused();
    void readOnlyResultRefused();
    void listChangedDuringTheRun();
};

// Compares the calias of the hits, read in record order, with the list of searched tables; a table
// that is left out, searched twice or searched out of turn breaks the comparison.
void SearchRunTest::tableOrder()
{
    QFETCH(int, kind);
    SearchFixture fixture(everyTableOnce());
    QVERIFY2(fixture.open(), fixture.error().c_str());

    const search::SearchOutcome outcome = search::runSearch(fixture.workspace(), search::Kind(kind),
                                                            keyFor(search::Kind(kind)));
    QVERIFY2(outcome.ok(), outcome.error.c_str());

    QStringList expected;
    // A table without a date of birth is expected to be passed over by DNar, which leaves seven
    // names instead of eight.
    for (const Searched& table : searchedTables)
        if (kind != int(search::Kind::DNar) || table.date)
            expected << QString(table.table).toUpper();
    QStringList found;
    for (std::uint32_t recno = 1; recno <= fixture.hitCount(); ++recno) {
        found << QString::fromStdString(fixture.hit(recno, "calias"));
        // Record 1 of each table matches no key, so every hit must point to record 2.
        QCOMPARE(fixture.hit(recno, "veta"), std::string("2"));
    }
    QCOMPARE(found, expected);
    QCOMPARE(outcome.hits, std::uint32_t(expected.size()));
}

// The key matches nothing, so the reported values depend on the tables gone through and not on
// hits.
void SearchRunTest::progress()
{
    QFETCH(int, kind);
    SearchFixture fixture(everyTableOnce());
    QVERIFY2(fixture.open(), fixture.error().c_str());
    QList<int> values;
    const search::SearchOutcome outcome = search::runSearch(
        fixture.workspace(), search::Kind(kind), "nic takového", [&values](int value) { values << value; });
    QVERIFY2(outcome.ok(), outcome.error.c_str());
    // The same nine values are expected for every kind, also for DNar, which passes over
    // i_spravasnb_ob: progress must not lose a step when a table is skipped.
    QCOMPARE(values, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
}

// Checks where the search leaves the record pointers: at the end of the file in each table it
// read, unmoved in a table it passed over, and on the last hit in hledat.
void SearchRunTest::pointersAfterSearch()
{
    QFETCH(int, kind);
    SearchFixture fixture(everyTableOnce());
    QVERIFY2(fixture.open(), fixture.error().c_str());
    // Set to record 2 beforehand, so that a pointer left alone can be told from one that the
    // search moved to the end of the file.
    fixture.area("i_spravasnb_ob").goRecord(2);
    fixture.area("cis_utvaru").goTop();

    const search::SearchOutcome outcome = search::runSearch(fixture.workspace(), search::Kind(kind),
                                                            keyFor(search::Kind(kind)));
    QVERIFY2(outcome.ok(), outcome.error.c_str());
    for (const Searched& table : searchedTables) {
        const engine::WorkArea& area = fixture.area(table.table);
        // DNar does not read i_spravasnb_ob, so its pointer must still be on the record chosen
        // above.
        if (kind == int(search::Kind::DNar) && !table.date)
            QCOMPARE(area.recno(), 2u);
        else
            QVERIFY2(area.eof(), table.table);
    }
    // The hits are numbered from 1, so the number of the last one equals their count: 7 for DNar,
    // 8 for the other kinds.
    QCOMPARE(fixture.area("hledat").recno(), outcome.hits);
}

// The second column lists the record numbers in the order the hits must come. By name the rows
// sort Adam (2), Bohumil (3), Cyril (1); by number they sort 10 (3), 20 (1), 30 (2). Neither
// equals the stored order, so an order that is ignored is noticed.
void SearchRunTest::orderInForce_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QList<int>>("veta");
    QTest::newRow("stored order") << "" << QList<int>{1, 2, 3};
    QTest::newRow("name order") << "jmeno" << QList<int>{2, 3, 1};
    QTest::newRow("number order") << "reg_cis" << QList<int>{3, 1, 2};
}

void SearchRunTest::orderInForce()
{
    QFETCH(QString, order);
    QFETCH(QList<int>, veta);
    const Searched& dodatky = searchedTables[0];
    const Searched& vkr = searchedTables[1];
    // The rows of vkr are stored against the alphabet, Zdena before Aleš. If the order set for
    // dodatky leaked into the next table, hits 4 and 5 would change places.
    SearchFixture fixture({{"dodatky",
                            {registerRow(dodatky, "Novák Cyril", "", "", "20"),
                             registerRow(dodatky, "Novák Adam", "", "", "30"),
                             registerRow(dodatky, "Novák Bohumil", "", "", "10")}},
                           {"vkr",
                            {registerRow(vkr, "Nováková Zdena", "", "", "1"),
                             registerRow(vkr, "Novák Aleš", "", "", "2")}}});
    QVERIFY2(fixture.open(), fixture.error().c_str());
    QVERIFY(fixture.area("dodatky").setOrder(order.toStdString()));

    // The key also finds "Nováková Zdena", so all five rows are hits: three from dodatky, then two
    // from vkr.
    const search::SearchOutcome outcome = search::runSearch(fixture.workspace(), search::Kind::Jmeno, "novák");
    QVERIFY2(outcome.ok(), outcome.error.c_str());
    QCOMPARE(outcome.hits, 5u);
    QList<int> found;
    // Only the first three hits belong to dodatky, the table whose order is set.
    for (std::uint32_t recno = 1; recno <= 3; ++recno) {
        QCOMPARE(fixture.hit(recno, "calias"), std::string("DODATKY"));
        found << std::stoi(fixture.hit(recno, "veta"));
    }
    QCOMPARE(found, veta);
    // The other table keeps its stored order, and the order set stays in force.
    QCOMPARE(fixture.hit(4, "veta"), std::string("1"));
    QCOMPARE(fixture.hit(5, "veta"), std::string("2"));
    QCOMPARE(QString::fromStdString(fixture.area("dodatky").order()), order);
}

// Covers the two tables whose fields differ most from the rest: i_spravasnb_os keeps the cover
// text in nazev_sv, and i_spravasnb_ob has no separate cover field at all.
void SearchRunTest::kindTwoSpecialTables()
{
    const Searched& os = searchedTables[6];
    const Searched& ob = searchedTables[7];
    // The row in dodatky has "Akce" in its name but not in its cover name. It must stay out of the
    // first search and appear in the second, which shows that each kind reads its own field.
    SearchFixture fixture({{"i_spravasnb_os", {registerRow(os, "Dvořák Karel", "Akce Dvořák", "", "1/60")}},
                           {"i_spravasnb_ob", {registerRow(ob, "Akce Řeka", "", "", "7/70")}},
                           {"dodatky", {registerRow(searchedTables[0], "Akce jméno", "Jiné krycí", "", "5")}}});
    QVERIFY2(fixture.open(), fixture.error().c_str());

    search::SearchOutcome outcome = search::runSearch(fixture.workspace(), search::Kind::KrJmeno, "akce");
    QVERIFY2(outcome.ok(), outcome.error.c_str());
    QCOMPARE(outcome.hits, 2u);
    QCOMPARE(fixture.hit(1, "calias"), std::string("I_SPRAVASNB_OS"));
    QCOMPARE(fixture.hit(1, "jmeno"), std::string("Dvořák Karel"));
    QCOMPARE(fixture.hit(1, "kr_jmeno"), std::string("Akce Dvořák"));
    QCOMPARE(fixture.hit(2, "calias"), std::string("I_SPRAVASNB_OB"));
    QCOMPARE(fixture.hit(2, "jmeno"), std::string("Akce Řeka"));
    // With no cover field in i_spravasnb_ob, its name fills both jmeno and kr_jmeno of the hit.
    QCOMPARE(fixture.hit(2, "kr_jmeno"), std::string("Akce Řeka"));

    // By name the persons' table reads its names, not the file titles.
    outcome = search::runSearch(fixture.workspace(), search::Kind::Jmeno, "akce");
    QVERIFY2(outcome.ok(), outcome.error.c_str());
    // "Dvořák Karel" does not match by name, so the persons' table drops out and dodatky comes in;
    // the count stays at two but the hits are different ones.
    QCOMPARE(outcome.hits, 2u);
    QCOMPARE(fixture.hit(1, "calias"), std::string("DODATKY"));
    QCOMPARE(fixture.hit(2, "calias"), std::string("I_SPRAVASNB_OB"));
}

// Follows the fields of a hit from four tables that name them differently. Each source row has its
// own values, so a value taken from the wrong field or the wrong table is seen.
void SearchRunTest::hitFields()
{
    // The odd rows have a purpose: a null dat_nar checks that null is carried over, "Nikdo" pushes
    // the match to record 2, and reg_cis1 holds a number that must not be taken in place of
    // arch_cis.
    SearchFixture fixture(
        {{"dodatky",
          {rowWithNull({{"jmeno", "Svoboda Růžena"}, {"reg_cis", "R-1"}, {"kr_jmeno", "Sokol"},
                        {"databaze", "Dodatky k seznamu"}},
                       "dat_nar")}},
         {"stb_os_az_ap",
          {row({{"jmeno", "Nikdo"}}),
           row({{"jmeno", "SVOBODA ŠTĚPÁN"}, {"arch_cis", "A-7"}, {"reg_cis1", "jiné"}, {"kr_jmeno", "Čáp"},
                {"datum_nar", "24.12.1931"}, {"databaze", "Archivní protokoly"}})}},
         {"i_spravasnb_os",
          {row({{"jmeno", "svoboda petr"}, {"cislo_sv", "44/81"}, {"nazev_sv", "Zámek"}, {"datum_naro", "01.01.1940"},
                {"databaze", "I. správa osoby"}})}},
         {"i_spravasnb_ob",
          {row({{"jmeno", "SVOBODA a syn"}, {"cis_sv", "9"}, {"databaze", "I. správa objekty"}})}}});
    QVERIFY2(fixture.open(), fixture.error().c_str());

    // The spaces around the key are dropped and its case is ignored for matching, yet klic must
    // keep the case as typed: "  SvoBODA  " is stored as "SvoBODA".
    const search::SearchOutcome outcome = search::runSearch(fixture.workspace(), search::Kind::Jmeno, "  SvoBODA  ");
    QVERIFY2(outcome.ok(), outcome.error.c_str());
    QCOMPARE(outcome.hits, 4u);
    for (std::uint32_t recno = 1; recno <= 4; ++recno) {
        QCOMPARE(fixture.hit(recno, "hlorder"), std::string("jmeno"));
        QCOMPARE(fixture.hit(recno, "klic"), std::string("SvoBODA"));
    }
    const std::vector<std::vector<std::string>> expected = {
        // jmeno, databaze, reg_cis, dat_nar, kr_jmeno, calias, veta
        {"Svoboda Růžena", "Dodatky k seznamu", "R-1", "", "Sokol", "DODATKY", "1"},
        {"SVOBODA ŠTĚPÁN", "Archivní protokoly", "A-7", "24.12.1931", "Čáp", "STB_OS_AZ_AP", "2"},
        {"svoboda petr", "I. správa osoby", "44/81", "01.01.1940", "Zámek", "I_SPRAVASNB_OS", "1"},
        {"SVOBODA a syn", "I. správa objekty", "9", "", "SVOBODA a syn", "I_SPRAVASNB_OB", "1"},
    };
    const char* fields[] = {"jmeno", "databaze", "reg_cis", "dat_nar", "kr_jmeno", "calias", "veta"};
    for (std::uint32_t recno = 1; recno <= 4; ++recno)
        for (int i = 0; i < 7; ++i)
            QCOMPARE(fixture.hit(recno, fields[i]), expected[recno - 1][i]);
    // An empty text alone does not tell null from blank, so it is asked for separately. Hit 1
    // comes from a null date; hit 4 comes from a table with no date field and must be blank, not
    // null.
    QVERIFY(fixture.hitIsNull(1, "dat_nar"));
    QVERIFY(!fixture.hitIsNull(2, "dat_nar"));
    QVERIFY(!fixture.hitIsNull(4, "dat_nar"));
}

// krjmeno is the longest of the kind codes, seven characters, and must arrive in hlorder uncut.
void SearchRunTest::kindCodeWhole()
{
    SearchFixture fixture(everyTableOnce());
    QVERIFY2(fixture.open(), fixture.error().c_str());
    const search::SearchOutcome outcome = search::runSearch(fixture.workspace(), search::Kind::KrJmeno, "klíč b");
    QVERIFY2(outcome.ok(), outcome.error.c_str());
    // Seven, not eight: i_spravasnb_ob lost its "Klíč B" in registerRow and holds only "Klíč A",
    // which this key does not match.
    QCOMPARE(outcome.hits, 7u);
    QCOMPARE(fixture.hit(1, "hlorder"), std::string("krjmeno"));
    QCOMPARE(fixture.hit(7, "calias"), std::string("I_SPRAVASNB_OS"));
}

// Reads each field of each hit, writes the value into a fresh record through the engine and
// compares the raw bytes. A hit that reads back correctly but is padded or aligned differently
// from the engine's own writing fails here.
void SearchRunTest::storedAsTheEngineWrites()
{
    SearchFixture fixture(everyTableOnce());
    QVERIFY2(fixture.open(), fixture.error().c_str());
    QCOMPARE(search::runSearch(fixture.workspace(), search::Kind::RCis, "123").hits, 8u);
    // Every field of every hit holds the bytes the engine writes for the value it reads back.
    const engine::DbfTable& hledat = fixture.area("hledat").table();
    for (std::uint32_t recno = 1; recno <= hledat.recordCount(); ++recno) {
        for (int field = 0; field < int(hledat.fields().size()); ++field) {
            // A new blank record for each field, so that nothing set for an earlier field can hide
            // a difference.
            std::string record = hledat.blankRecord();
            std::string error;
            // Null is passed on as null and not as the value read, so that the engine takes its
            // own way of writing a null.
            const engine::Value value =
                hledat.isNull(recno, field) ? engine::Value::null() : hledat.value(recno, field);
            QVERIFY2(hledat.setField(record, field, value, &error), error.c_str());
            const engine::FieldDescriptor& descriptor = hledat.fields()[field];
            QCOMPARE(std::string(hledat.rawBytes(recno, field)), record.substr(descriptor.offset, descriptor.length));
        }
    }
}

void SearchRunTest::longTextsAreCut()
{
    // A list whose names are wider than the result table's field, and a key wider than klic.
    SearchFixture fixture({});
    // The files are on disk but not yet open, which is the moment to replace dodatky.dbf with a
    // wider one. After open the engine would already have read the old header.
    QVERIFY(fixture.written());
    std::vector<engine::FieldSpec> fields = sample::fieldsOf("dodatky");
    for (engine::FieldSpec& field : fields)
        if (field.name == "JMENO")
            field.length = 200;
    const std::string name = "Řehoř " + std::string(150, 'x');
    std::string error;
    QVERIFY2(sample::writeTable(fixture.path("dodatky.dbf"), fields, {row({{"jmeno", name.c_str()}})}, &error),
             error.c_str());
    QVERIFY2(fixture.open(), fixture.error().c_str());

    // The key is 126 characters long and the name 156. Apart from case, the key is the beginning
    // of the name, so the row is still found although neither text fits its field in hledat.
    const std::string key = "řehoř " + std::string(120, 'X');
    const search::SearchOutcome outcome = search::runSearch(fixture.workspace(), search::Kind::Jmeno, key);
    QVERIFY2(outcome.ok(), outcome.error.c_str());
    QCOMPARE(outcome.hits, 1u);
    const engine::DbfTable& hledat = fixture.area("hledat").table();
    // Takes the width from the open table, so the expected cut follows the structure of hledat and
    // not a number repeated here.
    const auto width = [&hledat](const char* field) {
        return std::size_t(hledat.fields()[hledat.fieldIndex(field)].length);
    };
    // Single-byte code page: "Řehoř " is six characters.
    QCOMPARE(QString::fromStdString(fixture.hit(1, "jmeno")), QString::fromStdString(name).left(int(width("jmeno"))));
    // The cut is counted on a QString, in characters. In the UTF-8 std::string "ř" takes two
    // bytes, so cutting there would end too early.
    QCOMPARE(QString::fromStdString(fixture.hit(1, "klic")), QString::fromStdString(key).left(int(width("klic"))));
}

void SearchRunTest::noHitsEmptiesResult()
{
    SearchFixture fixture(everyTableOnce());
    QVERIFY2(fixture.open(), fixture.error().c_str());
    // Puts hits into hledat first; otherwise the empty table at the end would prove nothing.
    QVERIFY(search::runSearch(fixture.workspace(), search::Kind::Jmeno, "klíč").hits > 0);

    const search::SearchOutcome outcome = search::runSearch(fixture.workspace(), search::Kind::Jmeno, "Žádný");
    QVERIFY2(outcome.ok(), outcome.error.c_str());
    QCOMPARE(outcome.hits, 0u);
    QCOMPARE(fixture.hitCount(), 0u);
    // An empty table has no record to stand on, so the pointer is at the end of the file.
    QVERIFY(fixture.area("hledat").eof());
}

void SearchRunTest::manyHits()
{
    // More hits than one batch holds, twice over.
    std::vector<sample::Row> rows;
    // Every third row is a "Jiný" and no hit: of 10000 rows 3333 drop out and 6667 remain. reg_cis
    // repeats the record number, so each hit can be checked against its own veta.
    for (int i = 1; i <= 10000; ++i) {
        const std::string name = (i % 3 ? "Novák " : "Jiný ") + std::to_string(i);
        rows.push_back(row({{"jmeno", name.c_str()}, {"reg_cis", std::to_string(i).c_str()}}));
    }
    SearchFixture fixture({{"stb_ob_rp", rows}});
    QVERIFY2(fixture.open(), fixture.error().c_str());

    const search::SearchOutcome outcome = search::runSearch(fixture.workspace(), search::Kind::Jmeno, "NOVÁK");
    QVERIFY2(outcome.ok(), outcome.error.c_str());
    QCOMPARE(outcome.hits, 6667u);
    QCOMPARE(fixture.hitCount(), 6667u);
    std::uint32_t previous = 0;
    for (std::uint32_t recno = 1; recno <= outcome.hits; ++recno) {
        const std::uint32_t veta = std::stoul(fixture.hit(recno, "veta"));
        // The record numbers must rise strictly and skip the multiples of three. Together with the
        // count of 6667 this leaves no room for a hit lost or written twice where one batch meets
        // the next.
        QVERIFY(veta > previous && veta % 3 != 0);
        QCOMPARE(fixture.hit(recno, "reg_cis"), std::to_string(veta));
        previous = veta;
    }
    QCOMPARE(fixture.area("hledat").recno(), 6667u);
}

// A write that fails in the second batch, as on a full disk: the search stops and says so, and
// hledat holds the hits of the first batch, whole, with the end marker right after them.
void SearchRunTest::failedWriteLeavesWholeHits()
{
    // Every row matches, so hit n is "Novák n". There must be more than one and a half batches of
    // rows, or the limit below is never reached.
    std::vector<sample::Row> rows;
    for (int i = 1; i <= 3000; ++i)
        rows.push_back(row({{"jmeno", ("Novák " + std::to_string(i)).c_str()}}));
    SearchFixture fixture({{"stb_ob_rp", rows}});
    QVERIFY2(fixture.open(), fixture.error().c_str());
    // hledat is empty: its header and the end marker.
    QCOMPARE(fixture.hitCount(), 0u);
    // One byte of the empty table is the end marker; the rest is the header. All sizes below are
    // counted from this length.
    const std::size_t headerLength = std::size_t(QFile(QString::fromStdString(fixture.path("hledat.dbf"))).size()) - 1;
    const std::size_t recordLength = fixture.area("hledat").table().recordLength();

    search::SearchOutcome outcome;
    {
        // Room for the header and one and a half batches: the first batch fits and the second
        // fails partway. The limit holds only inside this block, so the checks and the second
        // search after it are free of it.
        testsupport::FileSizeLimit limit(headerLength + (search::HitWriter::batchSize * 3 / 2) * recordLength);
        outcome = search::runSearch(fixture.workspace(), search::Kind::Jmeno, "novák");
    }
    QVERIFY(!outcome.ok());
    const QString error = QString::fromStdString(outcome.error);
    QVERIFY2(error.startsWith("Hledání bylo přerušeno: "), qPrintable(error));
    QVERIFY2(error.contains(QString::fromStdString(fixture.path("hledat.dbf")) + ": zápis selhal"), qPrintable(error));
    // Only the full first batch counts as written. The message, the outcome and the header's count
    // must all give this same number.
    const std::uint32_t written = search::HitWriter::batchSize;
    QVERIFY2(error.endsWith(QString("zapsané před chybou: %1.").arg(written)), qPrintable(error));
    QCOMPARE(outcome.hits, written);
    QCOMPARE(fixture.hitCount(), written);
    // The last counted hit is read in full, to show that the failed second batch did not damage
    // the end of the first.
    QCOMPARE(fixture.hit(written, "jmeno"), "Novák " + std::to_string(written));
    QFile file(QString::fromStdString(fixture.path("hledat.dbf")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // What the second batch managed to write must be cut off again: header, one batch of records
    // and a single marker byte, nothing more.
    QCOMPARE(std::size_t(bytes.size()), headerLength + written * recordLength + 1);
    QCOMPARE(bytes.back(), '\x1A');

    // With room again, the next search runs through.
    outcome = search::runSearch(fixture.workspace(), search::Kind::Jmeno, "novák");
    QVERIFY2(outcome.ok(), outcome.error.c_str());
    QCOMPARE(fixture.hitCount(), 3000u);
}

void SearchRunTest::resultOrderBuiltWithTheSearch()
{
    QFETCH(int, kind);
    // Indexed by the kind, so the tags have to stand in the order of the values of search::Kind.
    const char* tags[] = {"jmeno", "kr_jmeno", "dat_nar", "reg_cis"};
    SearchFixture fixture(everyTableOnce());
    QVERIFY2(fixture.open(), fixture.error().c_str());
    engine::WorkArea& hledat = fixture.area("hledat");
    const search::SearchOutcome outcome = search::runSearch(fixture.workspace(), search::Kind(kind), keyFor(search::Kind(kind)));
    QVERIFY2(outcome.ok(), outcome.error.c_str());
    QVERIFY(outcome.hits > 0);
    // Returns with the order of the given kind built; the orders for the other three tags may
    // still be under way.
    search::orderResults(fixture.workspace(), search::Kind(kind));
    // The result window's order is there before it opens; the other three follow.
    QVERIFY(hledat.tagReady(tags[kind]));
    // Checks again and again while events are handled, because the remaining orders become ready
    // at no fixed time. It gives up after the time limit of Qt Test.
    QTRY_VERIFY(std::all_of(std::begin(tags), std::end(tags), [&](const char* tag) { return hledat.tagReady(tag); }));
    for (const char* tag : tags)
        QCOMPARE(hledat.tag(tag)->size(), outcome.hits);
    // A new search waits for what is still being built before it empties the table.
    search::orderResults(fixture.workspace(), search::Kind(kind));
    // Called straight after orderResults, while orders may still be reading hledat. The same
    // number of hits as before shows that neither the search nor the table suffered from the
    // overlap.
    QCOMPARE(search::runSearch(fixture.workspace(), search::Kind(kind), keyFor(search::Kind(kind))).hits, outcome.hits);
    QCOMPARE(fixture.hitCount(), outcome.hits);
}

void SearchRunTest::missingFieldKeepsResult()
{
    TableRows rows = everyTableOnce();
    // Two old hits that the refused search must leave alone; their klic "Starý" cannot come from
    // the search in this test.
    rows["hledat"] = {row({{"hlorder", "jmeno"}, {"klic", "Starý"}, {"calias", "VKR"}, {"veta", "1"}}),
                      row({{"hlorder", "jmeno"}, {"klic", "Starý"}, {"calias", "VKR"}, {"veta", "2"}})};
    SearchFixture fixture(rows);
    QVERIFY(fixture.written());
    std::vector<engine::FieldSpec> fields = sample::fieldsOf("dodatky");
    // Rewrites dodatky.dbf without one field before the tables are opened. Its only row matches
    // the key, so a search that did not check the fields first would have a hit to write.
    std::erase_if(fields, [](const engine::FieldSpec& field) { return field.name == "KR_JMENO"; });
    std::string error;
    QVERIFY2(sample::writeTable(fixture.path("dodatky.dbf"), fields, {row({{"jmeno", "Klíč"}})}, &error),
             error.c_str());
    QVERIFY2(fixture.open(), fixture.error().c_str());

    // Every kind needs the field for its hits; the search stops before it empties hledat.
    const search::SearchOutcome outcome = search::runSearch(fixture.workspace(), search::Kind::Jmeno, "klíč");
    QVERIFY(!outcome.ok());
    // The message has to name both the file and the field, so that the user can tell which table
    // is at fault.
    QVERIFY2(outcome.error.find("dodatky.dbf") != std::string::npos, outcome.error.c_str());
    QVERIFY2(outcome.error.find("kr_jmeno") != std::string::npos, outcome.error.c_str());
    QCOMPARE(fixture.hitCount(), 2u);
    QCOMPARE(fixture.hit(1, "klic"), std::string("Starý"));
}

// A key of spaces only has nothing left once trimmed. It must be refused before hledat is emptied,
// so the eight hits of the search before it are still there.
void SearchRunTest::blankKeyRefused()
{
    SearchFixture fixture(everyTableOnce());
    QVERIFY2(fixture.open(), fixture.error().c_str());
    QCOMPARE(search::runSearch(fixture.workspace(), search::Kind::Jmeno, "klíč").hits, 8u);
    const search::SearchOutcome outcome = search::runSearch(fixture.workspace(), search::Kind::Jmeno, "   ");
    QVERIFY(!outcome.ok());
    QCOMPARE(fixture.hitCount(), 8u);
}

void SearchRunTest::readOnlyResultRefused()
{
    SearchFixture fixture(everyTableOnce());
    QVERIFY(fixture.written());
    std::string error;
    // Opens the tables by hand in place of fixture.open(), because hledat has to be read-only
    // here. The work area numbers and tags are given as well, since the search finds its tables
    // through the workspace.
    for (const Searched& table : searchedTables)
        QVERIFY2(fixture.workspace().open(engine::tableInfo(table.table)->workArea, table.table,
                                          fixture.path((std::string(table.table) + ".dbf").c_str()),
                                          engine::DbfTable::Mode::ReadOnly, engine::tagsFor(table.table), &error),
                 error.c_str());
    QVERIFY2(fixture.workspace().open(10, "hledat", fixture.path("hledat.dbf"), engine::DbfTable::Mode::ReadOnly,
                                      engine::tagsFor("hledat"), &error),
             error.c_str());
    const search::SearchOutcome outcome = search::runSearch(fixture.workspace(), search::Kind::Jmeno, "klíč");
    QVERIFY(!outcome.ok());
    QVERIFY2(outcome.error.find("hledat.dbf") != std::string::npos, outcome.error.c_str());
}

void SearchRunTest::listChangedDuringTheRun()
{
    SearchFixture fixture(everyTableOnce());
    QVERIFY2(fixture.open(), fixture.error().c_str());
    int told = 0;
    // Counts the change notices of the workspace. The search is to report a changed list through
    // its outcome alone, so the count is still zero at the end.
    fixture.workspace().setChangeObserver([&told](const std::string&) { ++told; });
    QVERIFY(search::runSearch(fixture.workspace(), search::Kind::Jmeno, "klíč").hits > 0);

    // Another program rewrites a list (same length, other bytes) before the next search.
    QTest::qWait(20);   // on a later step of the file times
    const QString vkr = QString::fromStdString(fixture.path("vkr.dbf"));
    QFile file(vkr);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("999"));
    // "999" is the number of record 1 in vkr. Replacing it with text of the same length leaves the
    // header and all offsets valid, so only the content differs.
    bytes.replace("999", "998");
    // readAll left the position at the end; without the seek the bytes would be appended and the
    // file would double in length.
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();

    // Each search says it stopped, naming the file; the hits of the lists before it stay whole.
    for (int run = 0; run < 2; ++run) {
        const search::SearchOutcome outcome = search::runSearch(fixture.workspace(), search::Kind::Jmeno, "klíč");
        QVERIFY(!outcome.ok());
        QVERIFY2(QString::fromStdString(outcome.error).startsWith("Hledání bylo přerušeno: Soubor " + vkr
                                                                     + ": soubor se změnil"),
                 outcome.error.c_str());
        // dodatky comes before vkr in the search, so its hits are already written when the run
        // stops, and the outcome must count the same ones as the table.
        QCOMPARE(fixture.hitCount(), outcome.hits);
        for (std::uint32_t recno = 1; recno <= fixture.hitCount(); ++recno)
            QVERIFY(fixture.hit(recno, "calias") != "VKR");
    }
    QCOMPARE(told, 0);
}

// Starts the tests with a QCoreApplication, so no display is needed but events are still handled,
// which the waiting checks rely on.
QTEST_GUILESS_MAIN(SearchRunTest)
#include "test_searchrun.moc"
