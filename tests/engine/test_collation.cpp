// The Czech order of the tags and the prefix match of a seek, on the collation alone.
#include "engine/CodePage.h"
#include "engine/Collation.h"

#include <QtTest>

using engine::Collation;

namespace {

// Turns a prefix seek into a range test on bytes: the sought text yields two bounds, and the key
// matches when its full sort key lies in the half-open range from lower up to, but not including,
// upper. A key that equals upper already belongs to whatever follows the prefix.
bool beginsWith(const std::string& key, const std::string& sought)
{
    const Collation::Bounds bounds = Collation::czech().prefixBounds(sought);
    const std::string k = Collation::czech().sortKey(key);
    return bounds.lower <= k && k < bounds.upper;
}

} // namespace

// QtTest runs the slots in the order of declaration, and a slot with a _data partner once for each
// row the partner adds. The tests build on one another: full keys against bounds first, then the
// primary keys that stand in for full keys, then the weights of single bytes that stand in for
// primary keys.
class TestCollation : public QObject {
    Q_OBJECT
private slots:
    void collatorIsBuilt();
    void prefixMatch_data();
    void prefixMatch();
    void order_data();
    void order();
    void keysHaveNoZeroByte();
    void primaryKeyComparesLikeFullKey_data();
    void primaryKeyComparesLikeFullKey();
    void primaryPrefixIsThePrimaryKeyBeginning_data();
    void primaryPrefixIsThePrimaryKeyBeginning();
    void byteWeightsStringTogether_data();
    void byteWeightsStringTogether();
};

// Runs first because every later test goes through Collation::czech(); a collator that could not
// be built shows up here and not as a row of puzzling mismatches.
void TestCollation::collatorIsBuilt()
{
    QVERIFY(Collation::czech().isValid());
}

void TestCollation::prefixMatch_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("sought");
    QTest::addColumn<bool>("matches");

    QTest::newRow("small letters find a capitalised name") << "Novák Jan" << "nov" << true;
    QTest::newRow("capitals find a capitalised name") << "Novák Jan" << "NOV" << true;
    QTest::newRow("name in capitals") << "NOVÁK JAN" << "Nov" << true;
    // Vowel accents differ only below the first level of the collation, and the bounds have to be
    // drawn at the first level for á to match a in either direction.
    QTest::newRow("vowel accent of the key does not count") << "Novák" << "Novak" << true;
    QTest::newRow("vowel accent of the text does not count") << "Novakova Jana" << "Nováková" << true;
    QTest::newRow("é ě í ó ú ů ý") << "Kéta Děti Lípa Kóta Úl Důl Ýrec" << "keta deti lipa kota ul dul yrec" << true;
    // Czech counts "ch" as one letter that stands after h. Its weight is neither the weight of c
    // with something behind it nor that of h, so a seek for either single letter must miss
    // Chalupa.
    QTest::newRow("C does not find Ch") << "Chalupa" << "C" << false;
    QTest::newRow("C does not find CH in capitals") << "CHALUPA" << "C" << false;
    QTest::newRow("C finds C") << "Cibulka" << "C" << true;
    QTest::newRow("Ch finds Ch") << "Chalupa" << "Ch" << true;
    QTest::newRow("Ch finds CH in capitals") << "CHALUPA" << "Ch" << true;
    QTest::newRow("H does not find Ch") << "Chalupa" << "H" << false;
    QTest::newRow("Č does not find C") << "Cibulka" << "Č" << false;
    QTest::newRow("C does not find Č") << "Čapek" << "C" << false;
    QTest::newRow("Č finds Č") << "Čapek" << "Č" << true;
    QTest::newRow("č finds ČAPEK") << "ČAPEK" << "č" << true;
    // The stock Czech order of ICU sets only č, ch, ř, š and ž apart at the first level and treats
    // ď, ň and ť as accented d, n and t. These rows expect the latter three to be letters of their
    // own too, so they would fail with a plain stock collator.
    QTest::newRow("Ť does not find T") << "Tuček" << "Ť" << false;
    QTest::newRow("T does not find Ť") << "Ťápal" << "T" << false;
    QTest::newRow("Ť finds Ť") << "Ťápal" << "Ť" << true;
    QTest::newRow("ť finds ŤÁPAL") << "ŤÁPAL" << "ť" << true;
    QTest::newRow("D does not find Ď") << "Ďurica" << "D" << false;
    QTest::newRow("N does not find Ň") << "Ňuňa" << "N" << false;
    QTest::newRow("R does not find Ř") << "Řezník" << "R" << false;
    QTest::newRow("S does not find Š") << "Šťastný" << "S" << false;
    QTest::newRow("Z does not find Ž") << "Žák" << "Z" << false;
    QTest::newRow("Ž finds Ž") << "Žák" << "Ž" << true;
    QTest::newRow("a miss") << "Novák Jan" << "Nowak" << false;
    QTest::newRow("the whole key") << "Novák Jan" << "Novák Jan" << true;
    // The key's weights run out before those of the sought text, so its sort key sorts below the
    // lower bound.
    QTest::newRow("longer than the key") << "Novák" << "Novák Jan" << false;
    // With nothing sought the two bounds have to enclose every key, even the sort key of an empty
    // text, which the next row checks.
    QTest::newRow("an empty text matches any key") << "Novák" << "" << true;
    QTest::newRow("an empty text matches an empty key") << "" << "" << true;
    QTest::newRow("a text does not match an empty key") << "" << "A" << false;
    QTest::newRow("register number") << "123/45" << "123" << true;
    // Digits are compared place by place: 1234 and 124 part at the third digit, where 3 stands
    // against 4.
    QTest::newRow("register number miss") << "1234" << "124" << false;
}

void TestCollation::prefixMatch()
{
    QFETCH(QString, key);
    QFETCH(QString, sought);
    QFETCH(bool, matches);
    QCOMPARE(beginsWith(key.toStdString(), sought.toStdString()), matches);
}

void TestCollation::order_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("C before Č") << "Cibulka" << "Čapek";
    QTest::newRow("Č before D") << "Čapek" << "Dvořák";
    QTest::newRow("D before Ď") << "Dvořák" << "Ďurica";
    QTest::newRow("Ď before E") << "Ďurica" << "Eliáš";
    QTest::newRow("H before Ch") << "Hrubý" << "Chalupa";
    QTest::newRow("Ch before I") << "Chalupa" << "Ibl";
    QTest::newRow("N before Ň") << "Nový" << "Ňuňa";
    QTest::newRow("Ň before O") << "Ňuňa" << "Oliva";
    QTest::newRow("R before Ř") << "Rybář" << "Řezník";
    QTest::newRow("Ř before S") << "Řezník" << "Sýkora";
    QTest::newRow("S before Š") << "Svoboda" << "Šťastný";
    QTest::newRow("T before Ť") << "Tůma" << "Ťápal";
    QTest::newRow("Ť before U") << "Ťápal" << "Urban";
    QTest::newRow("Z before Ž") << "Zeman" << "Žák";
    QTest::newRow("accent after the plain letter") << "Novak" << "Novák";
    // b against c is decided at the first level, before the accent of á is looked at; the accent
    // counts only when all letters are equal.
    QTest::newRow("accent is weaker than a letter") << "Nováb" << "Novac";
    QTest::newRow("small before capital") << "novák" << "Novák";
    // By case alone the small letters would come first, as in the row above. Here the accent
    // decides earlier, so the capitals without an accent precede.
    QTest::newRow("case is weaker than an accent") << "NOVAK" << "novák";
    QTest::newRow("shorter first") << "Nov" << "Novák";
    // The blank has a weight of its own below the letters. Were it skipped, NovJan would be
    // compared with Nova, and j would sort after a.
    QTest::newRow("blank before letters") << "Nov Jan" << "Nova";
    QTest::newRow("empty first") << "" << "A";
    QTest::newRow("digits before letters") << "9" << "A";
}

// The comparison is strict, so two texts that get the same key fail as well. That is what proves
// accents and case are still present in the full key, although the prefix match ignores them.
void TestCollation::order()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    const std::string a = Collation::czech().sortKey(before.toStdString());
    const std::string b = Collation::czech().sortKey(after.toStdString());
    QVERIFY2(a < b, qPrintable(before + " < " + after));
}

// ICU ends its sort keys with a zero byte, which must not be left in the keys here. The search
// covers the whole length of the string, so a zero at the very end is found too. An empty text
// must still give a key with at least one byte.
void TestCollation::keysHaveNoZeroByte()
{
    for (const char* text : {"", "Novák Jan", "ČAPEK", "Ťápal 12/3", "Ďábel"}) {
        const std::string key = Collation::czech().sortKey(text);
        QVERIFY(!key.empty());
        QVERIFY2(key.find('\0') == std::string::npos, text);
    }
}

// The rows place keys below, inside and above the range of the sought text, since a primary key
// could agree on one side and fail on the other.
void TestCollation::primaryKeyComparesLikeFullKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("sought");
    QTest::newRow("match") << "Novák Jan" << "nov";
    QTest::newRow("whole") << "Novák" << "NOVAK";
    QTest::newRow("shorter key") << "No" << "Nov";
    QTest::newRow("before") << "Malý" << "Nov";
    QTest::newRow("after") << "Oliva" << "Nov";
    QTest::newRow("digraph") << "Chalupa" << "C";
    QTest::newRow("empty key") << "" << "C";
}

// A primary key holds the first level only, yet it has to fall on the same side of both bounds as
// the full key; then a seek can decide with the shorter key alone. Each bound is compared
// separately, so a failure tells which side went wrong.
void TestCollation::primaryKeyComparesLikeFullKey()
{
    QFETCH(QString, key);
    QFETCH(QString, sought);
    const Collation& czech = Collation::czech();
    const Collation::Bounds bounds = czech.prefixBounds(sought.toStdString());
    const std::string full = czech.sortKey(key.toStdString());
    std::string primary;
    czech.appendPrimaryKey(key.toStdU16String(), primary);
    QCOMPARE(primary < bounds.lower, full < bounds.lower);
    QCOMPARE(primary < bounds.upper, full < bounds.upper);
}

void TestCollation::primaryPrefixIsThePrimaryKeyBeginning_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("boundLength");
    QTest::newRow("short text") << "Nov" << 3;
    QTest::newRow("cut in a name") << "Novák Jan 12" << 3;
    // Where the prefix ends near "ch", a cut between c and h would give the weight of a plain c,
    // while the whole key holds the weight of ch. The prefix would then no longer be a beginning
    // of the key.
    QTest::newRow("cut before ch") << "Procházka Věra" << 2;
    QTest::newRow("cut on c of ch") << "Procházka Věra" << 1;
    QTest::newRow("ch at the cut in capitals") << "PROCHÁZKA VĚRA" << 1;
    QTest::newRow("long bound") << "Šťastný Řehoř Ďoubal" << 12;
    QTest::newRow("empty") << "" << 3;
}

// The prefix has to be longer than boundLength bytes or be the whole key. A prefix of just that
// length could equal a bound of the same length although the whole key, having more bytes, is
// greater.
void TestCollation::primaryPrefixIsThePrimaryKeyBeginning()
{
    QFETCH(QString, text);
    QFETCH(int, boundLength);
    const Collation& czech = Collation::czech();
    std::string whole, prefix;
    czech.appendPrimaryKey(text.toStdU16String(), whole);
    czech.appendPrimaryPrefix(text.toStdU16String(), static_cast<std::size_t>(boundLength), prefix);
    QVERIFY(prefix.size() > static_cast<std::size_t>(boundLength) || prefix == whole);
    // substr stops at the end of whole, so a prefix that is longer than the whole key fails here
    // as well.
    QCOMPARE(whole.substr(0, prefix.size()), prefix);
}

void TestCollation::byteWeightsStringTogether_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("name") << "Novák Jan 12";
    QTest::newRow("Czech letters") << "Šťastný Řehoř Ďoubal Ňuňa Žižka Čapek";
    QTest::newRow("capitals") << "ŠŤASTNÝ ŘEHOŘ";
    QTest::newRow("ch") << "Procházka";
    QTest::newRow("CH") << "CHALUPA";
    QTest::newRow("punctuation") << "O'Neill-Nový, Ing. (1/2)";
    QTest::newRow("soft hyphen") << "Pro\u00ADcházka";
}

void TestCollation::byteWeightsStringTogether()
{
    // Where the weights of a code page's characters hold (no bad pair, no character without
    // weight), strung together they are ICU's primary key; "ch" is always a bad pair.
    QFETCH(QString, text);
    const engine::CodePage& codePage = engine::CodePage::windows1250();
    std::array<char16_t, 256> characters{};
    // Each byte is decoded alone to learn its character. The view carries its length, so byte 0
    // counts as a character too; whatever does not decode to exactly one UTF-16 unit is entered as
    // U+FFFD.
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        const QString decoded = QString::fromStdString(codePage.decode(std::string_view(&c, 1)));
        characters[byte] = decoded.size() == 1 ? decoded[0].unicode() : u'\uFFFD';
    }
    const Collation::ByteWeights& weights = Collation::czech().byteWeights(characters);
    // A pair is indexed with its first byte in the high half: c is 0x63 and h is 0x68, so "ch" is
    // bit 0x6368.
    QVERIFY(weights.badPair.test(('c' << 8) | 'h'));
    QVERIFY(weights.badPair.test(('C' << 8) | 'H'));
    QVERIFY(!weights.badPair.test(('n' << 8) | 'o'));
    // Compares addresses, not contents: a second call with the same characters must return the
    // same object.
    QCOMPARE(&Collation::czech().byteWeights(characters), &weights);   // made once

    std::string bytes;
    QVERIFY(codePage.encode(text.toStdString(), bytes));
    std::string together;
    bool holds = true;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        // A text fails as soon as one byte has no weight or forms a bad pair with the byte behind
        // it; the last byte has no partner to check. Once false, holds stays false.
        holds = holds && !weights.weight[byte].empty()
                && !(i + 1 < bytes.size() && weights.badPair.test((byte << 8) | static_cast<unsigned char>(bytes[i + 1])));
        together += weights.weight[byte];
    }
    std::string primary;
    Collation::czech().appendPrimaryKey(text.toStdU16String(), primary);
    primary.pop_back();   // the level separator
    // When the weights do not hold, the cause must be "ch" or the soft hyphen, which has no weight
    // at the first level. A refusal for any other text would be a failure, so the rows without
    // them are forced into the comparison.
    if (holds)
        QCOMPARE(together, primary);
    else
        QVERIFY(text.contains("ch", Qt::CaseInsensitive) || text.contains(QChar(0xAD)));
}

QTEST_GUILESS_MAIN(TestCollation)
#include "test_collation.moc"
