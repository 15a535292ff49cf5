// Text helpers: trimming, Czech case mapping, blanks, the run-time string comparison and the
// Czech forms of a counted noun.
#include "engine/Text.h"

#include <QtTest>

// Qt Test calls the slot ending in _data first and then the slot of the same name once for each
// row it made. Text goes into the engine as UTF-8 std::string and comes back as QString, so a
// failed comparison prints readable letters.
class TestText : public QObject {
    Q_OBJECT

private slots:
    void trimming_data();
    void trimming();
    void caseMapping_data();
    void caseMapping();
    void blank_data();
    void blank();
    void prefixComparison_data();
    void prefixComparison();
    void countedNouns_data();
    void countedNouns();
};

void TestText::trimming_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("both");
    QTest::addColumn<QString>("right");

    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("only blanks") << "    " << "" << "";
    QTest::newRow("blanks around") << "  Novák Jan  " << "Novák Jan" << "  Novák Jan";
    QTest::newRow("inner blanks kept") << "a  b" << "a  b" << "a  b";
    // Trimming takes off spaces alone: "\tx\t " loses its last space and keeps both tabs. isBlank
    // below differs, as it also counts tab, CR and LF.
    QTest::newRow("tabs are not blanks") << "\tx\t " << "\tx\t" << "\tx\t";
    // The letters at both ends take two bytes in UTF-8, so a trim that misjudged their bytes would
    // break a letter.
    QTest::newRow("Czech letters at the ends") << " Žluťoučký kůň " << "Žluťoučký kůň" << " Žluťoučký kůň";
}

void TestText::trimming()
{
    QFETCH(QString, input);
    QFETCH(QString, both);
    QFETCH(QString, right);
    QCOMPARE(QString::fromStdString(engine::trimBlanks(input.toStdString())), both);
    QCOMPARE(QString::fromStdString(engine::trimRight(input.toStdString())), right);
}

void TestText::caseMapping_data()
{
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");

    QTest::newRow("ascii") << "NOVAK JAN 12" << "novak jan 12";
    // None of these letters is ASCII, so a mapping of single bytes by the ASCII rule would leave
    // the row unchanged.
    QTest::newRow("every Czech letter") << "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ" << "áčďéěíňóřšťúůýž";
    QTest::newRow("Slovak letters") << "ĹĽÔÄŔ" << "ĺľôäŕ";
    QTest::newRow("name") << "ŘEHOŘ ČESTMÍR" << "řehoř čestmír";
    QTest::newRow("empty") << "" << "";
}

void TestText::caseMapping()
{
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    // Both directions run on the same row, so a new row must hold letters whose mapping can be
    // reversed.
    QCOMPARE(QString::fromStdString(engine::toLower(upper.toStdString())), lower);
    QCOMPARE(QString::fromStdString(engine::toUpper(lower.toStdString())), upper);
}

void TestText::blank_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("blank");

    QTest::newRow("empty") << "" << true;
    QTest::newRow("spaces") << "   " << true;
    QTest::newRow("tab, CR, LF") << " \t\r\n" << true;
    QTest::newRow("a letter") << "  x " << false;
    QTest::newRow("a Czech letter") << "ž" << false;
}

void TestText::blank()
{
    QFETCH(QString, input);
    QFETCH(bool, blank);
    QCOMPARE(engine::isBlank(input.toStdString()), blank);
}

void TestText::prefixComparison_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("equal");

    QTest::newRow("same") << "novák" << "novák" << true;
    QTest::newRow("left begins with right") << "novák jan" << "novák" << true;
    // The comparison is not symmetric: the length of the right side decides how much is compared.
    // An empty right side matches whatever the left is, while "" against "a" fails.
    QTest::newRow("empty right matches") << "novák" << "" << true;
    QTest::newRow("both empty") << "" << "" << true;
    QTest::newRow("longer right never matches") << "novák" << "novák jan" << false;
    QTest::newRow("right longer than empty left") << "" << "a" << false;
    // The two share "nov" and part at the fourth letter, á against a.
    QTest::newRow("differs") << "nováková" << "novat" << false;
    QTest::newRow("case counts") << "Novák" << "novák" << false;
    QTest::newRow("accent counts") << "novak" << "novák" << false;
    QTest::newRow("trailing blanks count") << "novák" << "novák " << false;
}

void TestText::prefixComparison()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(bool, equal);
    QCOMPARE(engine::prefixEquals(left.toStdString(), right.toStdString()), equal);
}

void TestText::countedNouns_data()
{
    // The column type must match the streamed values exactly, hence the ull suffix in the rows.
    QTest::addColumn<qulonglong>("n");
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<QString>("records");

    // One takes the singular, two to four the second form, and zero and five upwards the third.
    QTest::newRow("none") << 0ull << "0 bajtů" << "0 vět";
    QTest::newRow("one") << 1ull << "1 bajt" << "1 věta";
    QTest::newRow("two") << 2ull << "2 bajty" << "2 věty";
    QTest::newRow("four") << 4ull << "4 bajty" << "4 věty";
    QTest::newRow("five") << 5ull << "5 bajtů" << "5 vět";
    QTest::newRow("eleven") << 11ull << "11 bajtů" << "11 vět";
    // The whole number chooses the form, not its last digit: 21 does not go like 1, nor 22 like 2.
    QTest::newRow("twenty-one") << 21ull << "21 bajtů" << "21 vět";
    QTest::newRow("twenty-two") << 22ull << "22 bajtů" << "22 vět";
    QTest::newRow("a hundred and one") << 101ull << "101 bajtů" << "101 vět";
    // 4294967295 is 2^32 - 1, the largest unsigned 32-bit value.
    QTest::newRow("largest count") << 4294967295ull << "4294967295 bajtů" << "4294967295 vět";
}

void TestText::countedNouns()
{
    QFETCH(qulonglong, n);
    QFETCH(QString, bytes);
    QFETCH(QString, records);
    QCOMPARE(QString::fromStdString(engine::bytesCounted(n)), bytes);
    QCOMPARE(QString::fromStdString(engine::recordsCounted(n)), records);
}

QTEST_GUILESS_MAIN(TestText)
#include "test_text.moc"
