// The unit code list shipped with the program, checked rule by rule: its shape, the order of
// the codes, the bodies and their row counts, the district departments and the known faults
// of the list as it was handed over.
#include "info/unitcodes/UnitCodes.h"

#include <QRegularExpression>
#include <QStringConverter>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The lines are the header, the rule and the rows, so this is kRowCount plus 2. All three numbers
// change together with the table of bodies when rows are added or removed.
constexpr int kLineCount = 1908;
constexpr int kRowCount = 1906;
constexpr int kRuleLength = 54;
// Counts each line break as two characters; the text itself is compared with it within a
// tolerance, after the breaks have been doubled.
constexpr qsizetype kCharactersWithCrLf = 64689;

// One row with its codes as numbers. A code of -1 marks a field that is not a proper number, which
// no valid field can produce.
struct Row {
    int kod1 = 0, kod2 = 0;
    std::optional<int> kod3;   // empty in one row
    QString popis;
};

// The length is passed along, so the conversion does not depend on a terminating zero.
QString fromUtf8(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString wholeText()
{
    const std::string_view text = unitcodes::text();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A code as the list writes it: decimal, no leading zero, no blank.
std::optional<int> codeValue(const std::string& field)
{
    // Accepts 0 to 99: "7" and "50" pass, while "07", " 7", "100" and an empty field give no
    // value. The expression is static so that it is compiled once for thousands of fields.
    static const QRegularExpression form(QStringLiteral("^(0|[1-9][0-9]?)$"));
    const QString text = fromUtf8(field);
    if (!form.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

// Turns the units into rows in the same order, so row i belongs to line i + 2 of the text.
// Malformed codes do not stop the parsing; they become -1 and are reported by
// codesAreSmallDecimalNumbers.
std::vector<Row> parsedRows()
{
    std::vector<Row> rows;
    for (const unitcodes::Unit& unit : unitcodes::units()) {
        Row row;
        row.kod1 = codeValue(unit.kod1).value_or(-1);
        row.kod2 = codeValue(unit.kod2).value_or(-1);
        // An empty kod3 stays without a value and is thereby kept apart from a malformed one,
        // which becomes -1.
        if (!unit.kod3.empty())
            row.kod3 = codeValue(unit.kod3).value_or(-1);
        row.popis = fromUtf8(unit.popis);
        rows.push_back(row);
    }
    return rows;
}

// Empty sorts before 0, as in the list.
std::tuple<int, int, int> sortKey(const Row& row)
{
    // The row (1, 8, empty) becomes (1, 8, -1) and so comes before (1, 8, 0). Malformed codes get
    // the same -1, so the key is meaningful only for well-formed rows.
    return {row.kod1, row.kod2, row.kod3.value_or(-1)};
}

// Valid for 0 to 15 only, since the number indexes the table unchecked; the caller filters kod2 to
// 1 to 15 first. Adding higher departments means extending the table.
QString roman(int number)
{
    static const char* const numerals[] = {"",   "I",   "II",   "III", "IV", "V",   "VI",  "VII",
                                           "VIII", "IX", "X",    "XI",  "XII", "XIII", "XIV", "XV"};
    return QString::fromLatin1(numerals[number]);
}

// The bodies with the description of their row (k, 0, 0) and their number of rows.
struct Body {
    int kod1;
    // Null when the body has no row (k, 0, 0); UTF-8 otherwise.
    const char* head;
    // Counts all rows with this kod1, the leadership row included.
    int rows;
};
// One entry for each kod1 in the list, in ascending order. Codes 11 and 22 to 49 are not used. The
// row counts must add up to kRowCount, so a change to one body has to be made here and in the
// constants.
const Body kBodies[] = {
    {0, "neurčeno", 1},
    {1, "S StB Praha vedení", 330},
    {2, "S StB České Budějovice vedení", 155},
    {3, "S StB Plzeň vedení", 155},
    {4, "S StB Ústí n./Labem vedení", 257},
    {5, "S StB Hradec Králové vedení", 163},
    {6, "S StB Brno vedení", 124},
    {7, "S StB Ostrava vedení", 189},
    {8, "S StB Bratislava vedení", 44},
    {9, "S StB Banská Bystrica vedení", 25},
    {10, "S StB Košice vedení", 35},
    {12, nullptr, 8},
    {13, "Úřad pro Pasovou a Cizineckou službu", 1},
    {14, "FS-ZS Praha", 2},
    {15, "MNO Praha", 1},
    {16, nullptr, 7},
    {17, nullptr, 7},
    {18, "UZI", 1},
    {19, "Ú OÚČ", 1},
    {20, "MNB velitelství StB", 2},
    {21, nullptr, 1},
    {50, "SEO FMV Praha", 15},
    {51, "I.správa FMV", 15},
    {52, "II.správa FMV", 103},
    {53, "III.správa FMV", 40},
    {54, "IV.správa FMV", 39},
    {55, "V.správa FMV", 28},
    {56, "VI.správa FMV", 17},
    {57, "VII.správa FMV", 5},
    {58, "VIII.správa FMV", 7},
    {59, "IX.správa FMV", 1},
    {60, "X.správa FMV Praha", 38},
    {61, "XI.správa FMV", 40},
    {62, "XII.správa FMV", 2},
    {63, "XIII.správa FMV", 2},
    {64, "XIV.správa FMV", 8},
    {65, "SNZ MV", 3},
    {66, "5.Zvláštní odbor MV", 2},
    {67, "HS PS OSH MV", 8},
    {68, "HS StB ČSR vedení", 9},
    {69, "SV-StB FMV", 8},
    {70, "MNB vedení", 6},
    {71, "Velitelství StB", 1},
};

// Bodies 1 to 10 share one scheme of kod2, which several tests rely on: 1 to 15 for numbered
// departments, 19 for investigation, 50 for SEO and from 51 for districts.
bool isRegional(const Row& row) { return row.kod1 >= 1 && row.kod1 <= 10; }
bool isDistrict(const Row& row) { return isRegional(row) && row.kod2 >= 51 && row.kod2 <= 99; }

// Counts code points. A letter such as č counts as 1, and a character that needs two UTF-16 units
// also counts as 1 where size() would say 2.
qsizetype characters(const QString& text)
{
    return static_cast<qsizetype>(text.toUcs4().size());
}

} // namespace

// Tests share the text, its lines and the parsed rows, all filled once in initTestCase and only
// read afterwards, so the order of the tests does not matter. Some go back to unitcodes::units()
// because the raw fields show what parsing hides, such as an empty kod1.
class TestUnitCodes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void textIsUtf8WithLfBreaks();
    void headerAndRule();
    void everyRowHasFourFields();
    void unitsAreTheRowsOfTheText();
    void codesAreSmallDecimalNumbers();
    void rowsStandInAscendingOrderWithoutRepeats();
    void bodiesTakeTheirFortyThreeCodes();
    void bodyTableCoversEveryRow();
    void bodies_data();
    void bodies();
    void bodiesWithoutLeadershipRow_data();
    void bodiesWithoutLeadershipRow();
    void pairsOfBodyAndDepartment();
    void numberedRegionalDepartments();
    void investigationAndSeoOfTheRegions();
    void districtDepartments();
    void descriptions();
    void emptyCodeStandsOnceBeforeItsDepartment();
    void doubleBlankStandsOnce();
    void writingIsNotUniform();
    void misspellingsAndMisnamedDepartment();
    void firstAndLastRow();
    void characterCountWithCrLf();

private:
    QString m_text;
    // Header and rule come first, so rows start at index 2.
    QStringList m_lines;
    std::vector<Row> m_rows;

    // Gives the first row with exactly these codes, or null. The pointer leads into m_rows and
    // stays valid because the vector is not changed after initTestCase.
    const Row* find(int kod1, int kod2, std::optional<int> kod3) const;
};

// Qt Test runs this once before all other tests and skips them if it fails.
void TestUnitCodes::initTestCase()
{
    m_text = wholeText();
    m_lines = m_text.split(QLatin1Char('\n'));
    m_rows = parsedRows();
    // Later tests call front() and back(), which need at least one row.
    QVERIFY(!m_rows.empty());
}

const Row* TestUnitCodes::find(int kod1, int kod2, std::optional<int> kod3) const
{
    for (const Row& row : m_rows) {
        // An optional without a value equals only another one without a value, so asking for kod3
        // 0 does not find the row whose kod3 is empty.
        if (row.kod1 == kod1 && row.kod2 == kod2 && row.kod3 == kod3)
            return &row;
    }
    return nullptr;
}

void TestUnitCodes::textIsUtf8WithLfBreaks()
{
    const std::string_view bytes = unitcodes::text();
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder converts while the result is assigned to the QString, so hasError() has to be
    // asked after this statement.
    const QString decoded = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    QVERIFY(!decoder.hasError());
    QCOMPARE(decoded, m_text);
    QVERIFY(!m_text.contains(QLatin1Char('\r')));
    QCOMPARE(m_lines.size(), kLineCount);
    // Splitting a text that ends in a break gives an empty last entry, which would also take the
    // place of a row in the line count.
    QVERIFY2(!m_lines.last().isEmpty(), "the last line is a row, not an empty line after a break");
}

void TestUnitCodes::headerAndRule()
{
    QCOMPARE(m_lines.at(0), QStringLiteral("Kód\t\t\tPopis"));
    QCOMPARE(m_lines.at(1), QString(kRuleLength, QLatin1Char('-')));
    // The header has as many tabs as a row has before its description.
    QCOMPARE(m_lines.at(0).count(QLatin1Char('\t')), m_lines.at(2).count(QLatin1Char('\t')));
}

void TestUnitCodes::everyRowHasFourFields()
{
    QCOMPARE(static_cast<int>(m_lines.size()) - 2, kRowCount);
    // Three tabs separate four fields, even when one of them is empty. The message counts lines
    // from 1, as an editor does.
    for (int i = 2; i < m_lines.size(); ++i)
        QVERIFY2(m_lines.at(i).count(QLatin1Char('\t')) == 3, qPrintable(QStringLiteral("line %1").arg(i + 1)));
}

void TestUnitCodes::unitsAreTheRowsOfTheText()
{
    const std::vector<unitcodes::Unit> units = unitcodes::units();
    QCOMPARE(static_cast<int>(units.size()), kRowCount);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const unitcodes::Unit& unit = units[i];
        // Joining the fields again must give back the line unchanged, so a trimmed blank or a
        // shifted field is noticed. The empty kod3 shows as two tabs next to each other.
        const QString joined = fromUtf8(unit.kod1 + '\t' + unit.kod2 + '\t' + unit.kod3 + '\t' + unit.popis);
        QCOMPARE(joined, m_lines.at(static_cast<qsizetype>(i) + 2));
    }
}

void TestUnitCodes::codesAreSmallDecimalNumbers()
{
    int empty = 0;
    for (const unitcodes::Unit& unit : unitcodes::units()) {
        const QString where = fromUtf8(unit.kod1 + ',' + unit.kod2 + ',' + unit.kod3);
        const std::optional<int> kod1 = codeValue(unit.kod1);
        const std::optional<int> kod2 = codeValue(unit.kod2);
        // The value is tested for presence before it is read. No lower limit is needed, since
        // codeValue accepts no minus sign.
        QVERIFY2(kod1 && *kod1 <= 71, qPrintable(where));
        QVERIFY2(kod2 && *kod2 <= 99, qPrintable(where));
        if (unit.kod3.empty()) {
            // The empty field is counted instead of parsed, because codeValue would reject it like
            // a malformed one.
            ++empty;
            continue;
        }
        const std::optional<int> kod3 = codeValue(unit.kod3);
        QVERIFY2(kod3 && *kod3 <= 99, qPrintable(where));
    }
    QCOMPARE(empty, 1);
}

void TestUnitCodes::rowsStandInAscendingOrderWithoutRepeats()
{
    for (std::size_t i = 1; i < m_rows.size(); ++i) {
        const QString where = QStringLiteral("row %1: %2").arg(i + 1).arg(m_rows[i].popis);
        // Strictly smaller, so two neighbours with equal codes fail as well as two in the wrong
        // order.
        QVERIFY2(sortKey(m_rows[i - 1]) < sortKey(m_rows[i]), qPrintable(where));
    }
    std::set<std::tuple<int, int, int>> codes;
    for (const Row& row : m_rows)
        codes.insert(sortKey(row));
    // Repeated codes would merge in the set and make it smaller than the number of rows.
    QCOMPARE(static_cast<int>(codes.size()), kRowCount);
}

void TestUnitCodes::bodiesTakeTheirFortyThreeCodes()
{
    // The three ranges hold 11, 10 and 22 codes, 43 together.
    std::set<int> expected;
    for (int k = 0; k <= 10; ++k)
        expected.insert(k);
    for (int k = 12; k <= 21; ++k)
        expected.insert(k);
    for (int k = 50; k <= 71; ++k)
        expected.insert(k);
    QCOMPARE(static_cast<int>(expected.size()), 43);

    std::set<int> present;
    for (const Row& row : m_rows)
        present.insert(row.kod1);
    // Comparing whole sets finds both a body that is absent and a kod1 that nobody expects.
    QCOMPARE(present, expected);
}

void TestUnitCodes::bodyTableCoversEveryRow()
{
    int total = 0;
    for (const Body& body : kBodies)
        total += body.rows;
    // Together with bodies(), which compares each count with the list, this sum leaves no room for
    // rows outside the table.
    QCOMPARE(total, kRowCount);
    QCOMPARE(static_cast<int>(std::size(kBodies)), 43);
}

void TestUnitCodes::bodies_data()
{
    QTest::addColumn<int>("kod1");
    QTest::addColumn<QString>("head");   // null: the body has no row (k, 0, 0)
    QTest::addColumn<int>("rows");

    for (const Body& body : kBodies) {
        // A null string, not an empty one, carries the absence of a leadership row through the
        // data table; bodies() asks isNull().
        const QString head = body.head ? QString::fromUtf8(body.head) : QString();
        QTest::addRow("%d %s", body.kod1, body.head ? body.head : "(no leadership row)")
            << body.kod1 << head << body.rows;
    }
}

void TestUnitCodes::bodies()
{
    QFETCH(int, kod1);
    QFETCH(QString, head);
    QFETCH(int, rows);

    // The rows of a body are counted by kod1 alone, so departments, sections and the leadership
    // row all enter the number.
    const int count = static_cast<int>(
        std::count_if(m_rows.begin(), m_rows.end(), [&](const Row& row) { return row.kod1 == kod1; }));
    QCOMPARE(count, rows);
    const Row* leadership = find(kod1, 0, 0);
    if (head.isNull()) {
        QVERIFY(!leadership);
    } else {
        QVERIFY(leadership);
        QCOMPARE(leadership->popis, head);
    }
}

// Describes the four bodies without a row (k, 0, 0) by their complete list of names, in the order
// of kod2.
void TestUnitCodes::bodiesWithoutLeadershipRow_data()
{
    QTest::addColumn<int>("kod1");
    QTest::addColumn<QStringList>("offices");   // kod2 1, 2, ... with kod3 0
    QTest::addColumn<int>("firstKod2");

    const QStringList seats = {QStringLiteral("Praha"),          QStringLiteral("České Budějovice"),
                               QStringLiteral("Plzeň"),          QStringLiteral("Ústí n./Labem"),
                               QStringLiteral("Hradec Králové"), QStringLiteral("Brno"),
                               QStringLiteral("Ostrava")};
    // Puts one prefix before each of the seven seats: "FIS" gives "FIS Praha" up to "FIS Ostrava".
    const auto offices = [&](const QString& prefix) {
        QStringList names;
        for (const QString& seat : seats)
            names << prefix + QLatin1Char(' ') + seat;
        return names;
    };
    QStringList bis = offices(QStringLiteral("BIS"));
    // An eighth office after the seven seats, which matches the 8 rows of body 12 in the table.
    bis << QStringLiteral("BIS CEVO");
    QStringList fbis = offices(QStringLiteral("FBIS"));
    // Index 5 is the sixth seat, Brno, and so the row (17, 6, 0).
    fbis[5] = QStringLiteral("FBIS Brano");   // as the list spells it

    QTest::newRow("12 BIS") << 12 << bis << 1;
    QTest::newRow("16 FIS") << 16 << offices(QStringLiteral("FIS")) << 1;
    QTest::newRow("17 FBIS") << 17 << fbis << 1;
    // The only row of this body has kod2 50, which is why the first kod2 is a column and not fixed
    // at 1.
    QTest::newRow("21 Operativní archiv") << 21 << QStringList{QStringLiteral("Operativní archiv MV")} << 50;
}

void TestUnitCodes::bodiesWithoutLeadershipRow()
{
    QFETCH(int, kod1);
    QFETCH(QStringList, offices);
    QFETCH(int, firstKod2);

    std::vector<const Row*> body;
    for (const Row& row : m_rows) {
        if (row.kod1 == kod1)
            body.push_back(&row);
    }
    // The sizes must agree before the loop, which uses one index for both lists.
    QCOMPARE(static_cast<int>(body.size()), static_cast<int>(offices.size()));
    for (int i = 0; i < offices.size(); ++i) {
        // kod2 rises by one with each office and has no gaps: for FIS, Praha is 1 and Ostrava is
        // 7.
        QCOMPARE(body[static_cast<std::size_t>(i)]->kod2, firstKod2 + i);
        QCOMPARE(body[static_cast<std::size_t>(i)]->kod3, std::optional<int>(0));
        QCOMPARE(body[static_cast<std::size_t>(i)]->popis, offices.at(i));
    }
}

void TestUnitCodes::pairsOfBodyAndDepartment()
{
    std::set<std::pair<int, int>> pairs, withDepartmentRow;
    for (const Row& row : m_rows) {
        pairs.insert({row.kod1, row.kod2});
        // An empty kod3 is not equal to 0. The pair (1, 8) still enters this set, through the row
        // that follows the empty one.
        if (row.kod3 == 0)
            withDepartmentRow.insert({row.kod1, row.kod2});
    }
    QCOMPARE(static_cast<int>(pairs.size()), 575);
    // The second set is part of the first, so the difference is the number of departments that
    // have sections but no row of their own: 41 of 575, leaving 534 with one.
    QCOMPARE(static_cast<int>(pairs.size() - withDepartmentRow.size()), 41);
}

void TestUnitCodes::numberedRegionalDepartments()
{
    int numbered = 0;
    for (const Row& row : m_rows) {
        // Also keeps roman() within its table.
        if (!isRegional(row) || row.kod2 < 1 || row.kod2 > 15)
            continue;
        ++numbered;
        const QString where = QStringLiteral("%1,%2: %3").arg(row.kod1).arg(row.kod2).arg(row.popis);
        // "V.odbor" is also written "V. odbor".
        const QRegularExpression department(QStringLiteral("(^| )%1\\. ?odbor( |$)").arg(roman(row.kod2)));
        QVERIFY2(department.match(row.popis).hasMatch(), qPrintable(where));
        // Rows with kod3 0 or empty stand for the department itself. For a section the number must
        // come last: kod3 3 requires the description to end in "3.oddělení".
        if (row.kod3.value_or(0) > 0) {
            const QRegularExpression section(QStringLiteral("(^| )%1\\.oddělení$").arg(*row.kod3));
            QVERIFY2(section.match(row.popis).hasMatch(), qPrintable(where));
        }
    }
    // Without this the test would pass if the filter let no row through.
    QVERIFY(numbered > 0);
}

void TestUnitCodes::investigationAndSeoOfTheRegions()
{
    int investigation = 0, seo = 0;
    for (const Row& row : m_rows) {
        if (!isRegional(row))
            continue;
        const QString where = QStringLiteral("%1,%2: %3").arg(row.kod1).arg(row.kod2).arg(row.popis);
        if (row.kod2 == 19) {
            ++investigation;
            // The first letter is left out so that both the capital and the small form of the word
            // match.
            QVERIFY2(row.popis.contains(QStringLiteral("yšetř")), qPrintable(where));
        }
        // Only the department row has to carry the name; its sections may be described otherwise.
        if (row.kod2 == 50 && row.kod3 == 0) {
            ++seo;
            QVERIFY2(row.popis.contains(QStringLiteral("SEO")), qPrintable(where));
        }
    }
    QVERIFY(investigation > 0);
    QVERIFY(seo > 0);

    // Among the further departments the lettered ones, such as "II.a odbor".
    const QRegularExpression lettered(QStringLiteral("(^| )[IVX]+\\.[a-z] odbor"));
    // One such row is enough; kod2 20 to 49 also holds departments without a letter.
    QVERIFY(std::any_of(m_rows.begin(), m_rows.end(), [&](const Row& row) {
        return isRegional(row) && row.kod2 >= 20 && row.kod2 <= 49 && lettered.match(row.popis).hasMatch();
    }));
}

void TestUnitCodes::districtDepartments()
{
    int departments = 0, ooMv = 0, sevens = 0, investigation = 0;
    for (const Row& row : m_rows) {
        if (!isDistrict(row))
            continue;
        // Rows with other values of kod3 are sections that this test does not count.
        if (row.kod3 == 0) {
            ++departments;
            if (row.popis.startsWith(QStringLiteral("OO-MV")))
                ++ooMv;
        } else if (row.kod3 == 7) {
            ++sevens;
            if (row.popis.contains(QStringLiteral("vyšetřování")))
                ++investigation;
        }
    }
    QCOMPARE(departments, 258);
    // Three of the 258 district departments do not begin with OO-MV, so the prefix cannot be
    // demanded of each row.
    QCOMPARE(ooMv, 255);
    QCOMPARE(sevens, 87);
    // All but one of the sections numbered 7 name investigation; counting both keeps that
    // exception fixed.
    QCOMPARE(investigation, 86);
}

void TestUnitCodes::descriptions()
{
    // Starting from the largest possible value lets the first row set the minimum.
    qsizetype shortest = std::numeric_limits<qsizetype>::max(), longest = 0;
    for (const Row& row : m_rows) {
        const qsizetype length = characters(row.popis);
        shortest = std::min(shortest, length);
        longest = std::max(longest, length);
        // A description equals its trimmed form only without blanks at either end; double blanks
        // inside are looked at in doubleBlankStandsOnce.
        QVERIFY2(row.popis == row.popis.trimmed(), qPrintable(row.popis));
        QVERIFY2(!row.popis.contains(QLatin1Char('\t')), qPrintable(row.popis));
    }
    QCOMPARE(shortest, qsizetype(3));
    QCOMPARE(longest, qsizetype(53));
}

void TestUnitCodes::emptyCodeStandsOnceBeforeItsDepartment()
{
    const auto empty = std::find_if(m_rows.begin(), m_rows.end(), [](const Row& row) { return !row.kod3; });
    QVERIFY(empty != m_rows.end());
    // find_if gave the first empty code, so none after it means exactly one. The check against
    // end() above must come first, as next() may not step beyond it.
    QVERIFY(std::none_of(std::next(empty), m_rows.end(), [](const Row& row) { return !row.kod3; }));
    QCOMPARE(empty->kod1, 1);
    QCOMPARE(empty->kod2, 8);
    QCOMPARE(empty->popis, QStringLiteral("S StB Praha VIII.odbor"));

    const auto next = std::next(empty);
    QVERIFY(next != m_rows.end());
    QCOMPARE(next->kod1, 1);
    QCOMPARE(next->kod2, 8);
    QCOMPARE(next->kod3, std::optional<int>(0));
    // The two descriptions differ in the writing of StB, so the rows are not copies of each other.
    QCOMPARE(next->popis, QStringLiteral("S STB Praha VIII.odbor"));

    // The empty field is the only empty code anywhere in the text.
    int emptyFields = 0;
    // The raw fields are read here because a row holds an empty kod1 or kod2 as -1, the same as a
    // malformed one.
    for (const unitcodes::Unit& unit : unitcodes::units())
        emptyFields += int(unit.kod1.empty()) + int(unit.kod2.empty()) + int(unit.kod3.empty());
    QCOMPARE(emptyFields, 1);
}

void TestUnitCodes::doubleBlankStandsOnce()
{
    std::vector<const Row*> found;
    for (const Row& row : m_rows) {
        if (row.popis.contains(QStringLiteral("  ")))
            found.push_back(&row);
    }
    // Has to hold before front() is used.
    QCOMPARE(static_cast<int>(found.size()), 1);
    QCOMPARE(sortKey(*found.front()), std::make_tuple(60, 7, 1));
    QCOMPARE(found.front()->popis, QStringLiteral("X.správa FMV VII.odbor  1.oddělení"));
}

void TestUnitCodes::writingIsNotUniform()
{
    // Counts rows, not occurrences, and respects case, which is what separates StB, Stb and STB.
    const auto occurs = [&](const QString& pattern) {
        const QRegularExpression expression(pattern);
        return std::count_if(m_rows.begin(), m_rows.end(),
                             [&](const Row& row) { return expression.match(row.popis).hasMatch(); });
    };
    QVERIFY(occurs(QStringLiteral("\\bStB\\b")) > 0);
    QVERIFY(occurs(QStringLiteral("\\bStb\\b")) > 0);
    QVERIFY(occurs(QStringLiteral("\\bSTB\\b")) > 0);
    QVERIFY(occurs(QStringLiteral("(^| )S StB ")) > 0);
    QVERIFY(occurs(QStringLiteral("(^| )S-StB ")) > 0);
    // This and the next check show that both spellings really occur, which is why
    // numberedRegionalDepartments allows an optional blank.
    QVERIFY(occurs(QStringLiteral("(^| )V\\.odbor")) > 0);
    QVERIFY(occurs(QStringLiteral("(^| )V\\. odbor")) > 0);
}

void TestUnitCodes::misspellingsAndMisnamedDepartment()
{
    // The same row that bodiesWithoutLeadershipRow expects at index 5 of its FBIS names.
    const Row* brano = find(17, 6, 0);
    QVERIFY(brano);
    QCOMPARE(brano->popis, QStringLiteral("FBIS Brano"));

    const Row* odbpr = find(54, 3, 0);
    QVERIFY(odbpr);
    QCOMPARE(odbpr->popis, QStringLiteral("IV.správa FMV III.odbpr"));

    // Section 1 of department III of the II.správa names department II.
    const Row* department = find(52, 3, 0);
    const Row* section = find(52, 3, 1);
    QVERIFY(department && section);
    // The blank before the numeral matters: "II.odbor" is also the end of "III.odbor", so without
    // it the check on the section would accept either department.
    QVERIFY(department->popis.contains(QStringLiteral(" III.odbor")));
    QVERIFY(section->popis.contains(QStringLiteral(" II.odbor")));
    QVERIFY(!section->popis.contains(QStringLiteral("III.odbor")));
}

void TestUnitCodes::firstAndLastRow()
{
    // The rows keep the order of the text, so front and back are its first and last row, and agree
    // with the ends of kBodies.
    const Row& first = m_rows.front();
    QCOMPARE(sortKey(first), std::make_tuple(0, 0, 0));
    QCOMPARE(first.popis, QStringLiteral("neurčeno"));
    const Row& last = m_rows.back();
    QCOMPARE(sortKey(last), std::make_tuple(71, 0, 0));
    QCOMPARE(last.popis, QStringLiteral("Velitelství StB"));
}

void TestUnitCodes::characterCountWithCrLf()
{
    const qsizetype breaks = m_text.count(QLatin1Char('\n'));
    // Breaks stand between lines, so there is one fewer than lines: 1907.
    QCOMPARE(breaks, qsizetype(kLineCount - 1));
    const qsizetype withLf = characters(m_text);
    // Each break is already counted once as LF, so CR adds one more character for each.
    const qsizetype withCrLf = withLf + breaks;
    qInfo("unit code text: %lld characters with LF, %lld with CR LF", static_cast<long long>(withLf),
          static_cast<long long>(withCrLf));
    // A relative deviation of 0.05 allows about 3234 characters either way, that is 61455 to
    // 67923. The exact count is only printed, so small changes of wording do not fail the test.
    const double deviation = double(withCrLf - kCharactersWithCrLf) / double(kCharactersWithCrLf);
    QVERIFY2(std::abs(deviation) <= 0.05, qPrintable(QStringLiteral("%1 characters").arg(withCrLf)));
}

// The list needs no widgets, so the test runs without a GUI application and without a display.
QTEST_GUILESS_MAIN(TestUnitCodes)
#include "test_unitcodes.moc"
