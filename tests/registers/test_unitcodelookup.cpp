// The unit-code lookup over cis_utvaru: trimmed prefix parts, NULL parts, the first match in
// stored order, and the pointers and the selected table afterwards.
#include "RegisterTestSupport.h"
#include "registers/UnitCodeLookup.h"

#include <QtTest>

using namespace registers;
using regtest::null;
using regtest::text;

// Runs the unit-code lookup and its single-part comparison against small in-memory rows, one data
// row per case. Each lookup case starts from a fresh fixture holding a unit table and a register
// table, puts the record pointers and the selection in a known state, calls the lookup, then
// checks the returned text, both pointers and the selection. The comparison cases use only the
// values in their own rows. Value needs the metatype declaration because the data tables carry it
// as a column type.
Q_DECLARE_METATYPE(engine::Value)

class TestUnitCodeLookup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lookup_data();
    void lookup();
    void blankFirstPartTouchesNothing();
    void registerTableIsSelectedAgain();
    void partMatches_data();
    void partMatches();

private:
    // Owns the workspace and its tables, so references taken through area() must not outlive the
    // test function that takes them.
    std::unique_ptr<regtest::Fixture> m_fixture;
};

namespace {
// cis_utvaru in stored order; its parts may be NULL, so it has a structure of its own.
const std::vector<engine::FieldSpec> kUnitFields = {
    {"KOD1", 'C', 3, 0, true}, {"KOD2", 'C', 3, 0, true}, {"KOD3", 'C', 3, 0, true}, {"POPIS", 'C', 40, 0, false}};

// Only the three code parts can be passed as NULL; popis always becomes a text value.
sample::Row unit(engine::Value kod1, engine::Value kod2, engine::Value kod3, const char* popis)
{
    return {{"kod1", kod1}, {"kod2", kod2}, {"kod3", kod3}, {"popis", text(popis)}};
}
} // namespace

// Qt Test calls this before every data row, so pointer moves and selections made by one case
// cannot reach the next. The order of the unit rows matters: the numbers beside them are the
// record numbers expected in lookup_data().
void TestUnitCodeLookup::init()
{
    m_fixture = std::make_unique<regtest::Fixture>();
    QVERIFY2(m_fixture->addTable("cis_utvaru", kUnitFields,
                                 {
                                     unit(text("5"), null(), text("1"), "Bez odboru"),          // 1
                                     unit(text("1"), text("2"), text("0"), "Útvar 1-2-0"),     // 2
                                     unit(text("1"), text("2"), text("5"), "Útvar 1-2-5"),     // 3
                                     unit(text("1"), text("10"), text("5"), "  Útvar 1-10-5  "), // 4
                                     unit(text("1"), text("1"), text("50"), "Útvar 1-1-50"),   // 5
                                     unit(text(" 2"), text("3 "), text(""), "Útvar 2-3"),      // 6
                                     unit(text("12"), text("1"), text("1"), "Útvar 12-1-1"),   // 7
                                 }),
             m_fixture->error().c_str());
    QVERIFY2(m_fixture->addTable("stb_os_az_rp", regtest::persons(3)), m_fixture->error().c_str());
}

void TestUnitCodeLookup::cleanup()
{
    m_fixture.reset();
}

void TestUnitCodeLookup::lookup_data()
{
    QTest::addColumn<engine::Value>("kod1");
    QTest::addColumn<engine::Value>("kod2");
    QTest::addColumn<engine::Value>("kod3");
    // A null QString means that no result is expected, which differs from an empty description.
    QTest::addColumn<QString>("popis");   // null: nothing shown
    QTest::addColumn<int>("recno");       // cis_utvaru afterwards, 0 past the last record

    QTest::newRow("empty third part matches any") << text("1") << text("2") << text("") << "Útvar 1-2-0" << 2;
    QTest::newRow("all three parts") << text("1") << text("2") << text("5") << "Útvar 1-2-5" << 3;
    // Record 4 wins because 10 begins with 1 and 5 equals 5. Record 5 would match as well, since
    // 50 begins with 5, but it is stored later. The expected text also lacks the blanks stored
    // around the description.
    QTest::newRow("1 1 5: first of 1 10 5 and 1 1 50") << text("1") << text("1") << text("5") << "Útvar 1-10-5" << 4;
    QTest::newRow("1 1 50") << text("1") << text("1") << text("50") << "Útvar 1-1-50" << 5;
    QTest::newRow("blanks trimmed on both sides") << text(" 2 ") << text("3") << text("") << "Útvar 2-3" << 6;
    QTest::newRow("first part 1 before 12") << text("1") << text("") << text("") << "Útvar 1-2-0" << 2;
    QTest::newRow("12 only as itself") << text("12") << text("") << text("") << "Útvar 12-1-1" << 7;
    QTest::newRow("no such unit") << text("9") << text("9") << text("9") << QString() << 0;
    QTest::newRow("second part too long") << text("1") << text("100") << text("") << QString() << 0;
    // Record 1 agrees in its first and third parts, yet its NULL second part rejects it even
    // against an empty row part.
    QTest::newRow("NULL in the table matches nothing") << text("5") << text("") << text("1") << QString() << 0;
    QTest::newRow("NULL in the row matches nothing") << text("1") << null() << text("") << QString() << 0;
    // Unlike a blank first part, a NULL one still runs the search, so the unit pointer ends at 0
    // instead of staying put.
    QTest::newRow("NULL first part scans and finds nothing") << null() << text("2") << text("0") << QString() << 0;
}

void TestUnitCodeLookup::lookup()
{
    QFETCH(engine::Value, kod1);
    QFETCH(engine::Value, kod2);
    QFETCH(engine::Value, kod3);
    QFETCH(QString, popis);
    QFETCH(int, recno);

    engine::WorkArea& units = m_fixture->area("cis_utvaru");
    engine::WorkArea& persons = m_fixture->area("stb_os_az_rp");
    // Parks the register table on a known record so that the check for 2 below shows the lookup
    // left its pointer alone.
    persons.goRecord(2);
    m_fixture->workspace().select("stb_os_az_rp");

    const std::optional<QString> shown = lookUpUnitCode(m_fixture->workspace(), "stb_os_az_rp", {kod1, kod2, kod3});
    // QCOMPARE returns from the function on a mismatch, so the text is compared only when a result
    // was both expected and found.
    QCOMPARE(shown.has_value(), !popis.isNull());
    if (shown)
        QCOMPARE(*shown, popis);
    QCOMPARE(int(units.recno()), recno);
    QCOMPARE(int(persons.recno()), 2);
    QCOMPARE(m_fixture->workspace().selected(), &persons);
}

void TestUnitCodeLookup::blankFirstPartTouchesNothing()
{
    engine::WorkArea& units = m_fixture->area("cis_utvaru");
    // Record 5 is a marker. If the blank first part were searched like the other parts, it would
    // match anything, and 2 and 0 would then stop at record 2.
    units.goRecord(5);
    m_fixture->workspace().select("stb_os_az_rp");
    QVERIFY(!lookUpUnitCode(m_fixture->workspace(), "stb_os_az_rp", {text("  "), text("2"), text("0")}));
    QCOMPARE(int(units.recno()), 5);
    QCOMPARE(m_fixture->workspace().selected(), &m_fixture->area("stb_os_az_rp"));
}

void TestUnitCodeLookup::registerTableIsSelectedAgain()
{
    // Whatever was selected before, the lookup hands back the register table it was asked for.
    m_fixture->workspace().select("cis_utvaru");
    QVERIFY(lookUpUnitCode(m_fixture->workspace(), "stb_os_az_rp", {text("1"), text("2"), text("5")}));
    QCOMPARE(m_fixture->workspace().selected(), &m_fixture->area("stb_os_az_rp"));
}

void TestUnitCodeLookup::partMatches_data()
{
    QTest::addColumn<engine::Value>("tablePart");
    QTest::addColumn<engine::Value>("rowPart");
    QTest::addColumn<bool>("matches");
    QTest::newRow("equal") << text("1") << text("1") << true;
    QTest::newRow("1 begins 10") << text("10") << text("1") << true;
    // The comparison has a direction: the table part must begin with the row part, so swapping the
    // arguments changes the result.
    QTest::newRow("10 does not begin 1") << text("1") << text("10") << false;
    QTest::newRow("empty row part matches") << text("7") << text("") << true;
    QTest::newRow("blank row part matches") << text("7") << text("  ") << true;
    QTest::newRow("blanks trimmed") << text(" 12 ") << text(" 1") << true;
    QTest::newRow("other digit") << text("2") << text("1") << false;
    // An empty row part matches any text, but NULL is tested as a separate case and does not match
    // even that.
    QTest::newRow("NULL table part") << null() << text("") << false;
    QTest::newRow("NULL row part") << text("1") << null() << false;
}

void TestUnitCodeLookup::partMatches()
{
    QFETCH(engine::Value, tablePart);
    QFETCH(engine::Value, rowPart);
    QFETCH(bool, matches);
    QCOMPARE(unitCodePartMatches(tablePart, rowPart), matches);
}

// Supplies a main() without a GUI application. The moc output is included here because the
// Q_OBJECT class is defined in this source file and must be visible to it.
QTEST_GUILESS_MAIN(TestUnitCodeLookup)
#include "test_unitcodelookup.moc"
