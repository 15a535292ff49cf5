// The match rule, through a whole search over one record, and on the bytes of other code pages.
#include "SearchFixture.h"

#include "engine/CodePage.h"
#include "search/core/KeyMatcher.h"
#include "search/core/SearchRun.h"

#include <QtTest>

using namespace searchtest;

// searchMatch() puts one record into a table and runs a real search over it, while otherCodePage()
// hands encoded bytes straight to KeyMatcher.
class MatchRuleTest : public QObject {
    Q_OBJECT
private slots:
    void searchMatch_data();
    void searchMatch();
    void otherCodePage_data();
    void otherCodePage();
};

void MatchRuleTest::searchMatch_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("isNull");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("match");

    const int jmeno = int(search::Kind::Jmeno), dnar = int(search::Kind::DNar), rcis = int(search::Kind::RCis);
    auto add = [](const char* name, const char* table, int kind, const char* field, const char* value, const char* key,
                  bool match) {
        // The fixed false is the isNull column; the two rows with a NULL are therefore added
        // without this helper at the end.
        QTest::newRow(name) << table << kind << field << false << QString::fromUtf8(value) << QString::fromUtf8(key)
                            << match;
    };
    add("lower key, capitals stored", "dodatky", jmeno, "jmeno", "NOVÁK JAN", "novák", true);
    add("capital key, lower stored", "vkr", jmeno, "jmeno", "novák jan", "NOVÁK", true);
    // The key runs over the blank into the second word, so the prefix is taken of the whole field
    // and not word by word.
    add("Czech capitals in the key", "stb_os_az_rp", jmeno, "jmeno", "žluťoučký kůň", "ŽLUŤOUČKÝ K", true);
    add("Czech capitals stored", "stb_os_az_ap", jmeno, "jmeno", "ŘEHOŘ ŠŤASTNÝ", "řehoř šť", true);
    add("every Czech letter", "stb_ob_ap", jmeno, "jmeno", "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ", "áčďéěíňóřšťúůýž", true);
    add("accent is a letter of its own", "stb_ob_rp", jmeno, "jmeno", "Novák", "novak", false);
    add("no accent stored", "stb_ob_rp", jmeno, "jmeno", "Novak", "novák", false);
    // Czech sorting treats ch as one letter. Matching does not, so the key c finds Chalupa.
    add("ch letter by letter", "dodatky", jmeno, "jmeno", "Chalupa", "c", true);
    // Blanks on both sides of the key are dropped before comparing, which leaves nov, the start of
    // Novák.
    add("blanks around the key", "dodatky", jmeno, "jmeno", "Novák", "   nov   ", true);
    add("blanks before the field", "dodatky", jmeno, "jmeno", "   Novák", "nová", true);
    add("whole field", "dodatky", jmeno, "jmeno", "Novák", "NOVÁK", true);
    add("inside, not at the start", "dodatky", jmeno, "jmeno", "Novák", "ovák", false);
    add("key longer than the field", "dodatky", jmeno, "jmeno", "Nov", "Nová", false);
    // Stored text is padded with blanks, so n, o, v and the blank would agree and only the x
    // fails. The next row stores that x and matches.
    add("padding is no text", "dodatky", jmeno, "jmeno", "Nov", "nov x", false);
    add("inner blank of the key", "dodatky", jmeno, "jmeno", "Nov x", "NOV X", true);
    add("empty field", "dodatky", jmeno, "jmeno", "", "a", false);
    add("blank field", "dodatky", jmeno, "jmeno", "     ", "a", false);
    add("date prefix with its points", "stb_os_az_rp", dnar, "datum_nar", "12.05.1950", "12.05.", true);
    add("whole date", "i_spravasnb_os", dnar, "datum_naro", "12.05.1950", "12.05.1950", true);
    // A date is matched as its text with leading zeros: 02.05.1950 begins with 0, the key with 2.
    add("date without leading zero", "dodatky", dnar, "dat_nar", "02.05.1950", "2.5.", false);
    add("year alone", "vkr", dnar, "dat_nar", "12.05.1950", "1950", false);
    add("number prefix", "stb_os_az_ap", rcis, "arch_cis", "12345", "123", true);
    add("number inside", "stb_os_az_ap", rcis, "arch_cis", "12345", "2345", false);
    add("number with blanks before it", "i_spravasnb_ob", rcis, "cis_sv", "   123/85", "123/", true);
    add("number longer key", "i_spravasnb_os", rcis, "cislo_sv", "12", "123", false);
    // A conversion that put a question mark in place of the foreign letter would turn this key
    // into ?ovák and find the record. The key must find nothing instead.
    add("key outside the code page", "dodatky", jmeno, "jmeno", "?ovák", "Жovák", false);
    add("question mark is a character", "dodatky", jmeno, "jmeno", "?ovák", "?OV", true);
    QTest::newRow("NULL date") << "dodatky" << dnar << "dat_nar" << true << QString() << "0" << false;
    QTest::newRow("NULL date, other table") << "stb_ob_ap" << dnar << "datum_nar" << true << QString() << "1"
                                           << false;
}

void MatchRuleTest::searchMatch()
{
    QFETCH(QString, table);
    QFETCH(int, kind);
    QFETCH(QString, field);
    QFETCH(bool, isNull);
    QFETCH(QString, value);
    QFETCH(QString, key);
    QFETCH(bool, match);

    sample::Row record = row({{"jmeno", "Jméno"}, {"databaze", "Seznam"}});
    // Set after the filler fields, so that when the tested field is jmeno itself its value
    // replaces the filler name.
    record[field.toStdString()] = isNull ? engine::Value::null() : engine::Value::of(value.toStdString());
    // The other tables stay empty, so the search can give one hit at most and the expected count
    // is 1 or 0.
    SearchFixture fixture({{table.toStdString(), {record}}});
    QVERIFY2(fixture.open(), fixture.error().c_str());

    const search::SearchOutcome outcome =
        search::runSearch(fixture.workspace(), search::Kind(kind), key.toStdString());
    QVERIFY2(outcome.ok(), outcome.error.c_str());
    QCOMPARE(outcome.hits, match ? 1u : 0u);
    // The count returned and the records left in hledat must agree, also when both are 0.
    QCOMPARE(fixture.hitCount(), outcome.hits);
    if (match)
        QCOMPARE(fixture.hit(1, "calias"), table.toUpper().toStdString());
}

void MatchRuleTest::otherCodePage_data()
{
    QTest::addColumn<int>("mark");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("match");

    for (int mark : {0x64, 0xC8}) {   // code page 852, Windows-1250
        const QByteArray name = engine::CodePage::forMark(std::uint8_t(mark)).name();
        QTest::newRow((name + " capitals").constData()) << mark << "ŘEHOŘ ŠŤASTNÝ" << "řehoř ŠŤ" << true;
        QTest::newRow((name + " small").constData()) << mark << "žluťoučký" << "ŽLUŤ" << true;
        QTest::newRow((name + " other letter").constData()) << mark << "Šťastný" << "sť" << false;
        QTest::newRow((name + " too long").constData()) << mark << "Žák" << "žáka" << false;
    }
}

void MatchRuleTest::otherCodePage()
{
    QFETCH(int, mark);
    QFETCH(QString, stored);
    QFETCH(QString, key);
    QFETCH(bool, match);

    const engine::CodePage& codePage = engine::CodePage::forMark(std::uint8_t(mark));
    // Makes sure the lookup gave the page asked for; with another one the row would pass or fail
    // for the wrong encoding.
    QCOMPARE(int(codePage.mark()), mark);
    std::string bytes;
    QVERIFY(codePage.encode(stored.toStdString(), bytes));
    // Pads the text as a table field is padded. Žák takes 3 bytes in either page and gets 17
    // blanks, so the key žáka meets a blank at its fourth byte.
    bytes.resize(20, ' ');
    const search::KeyMatcher matcher(key.toStdString(), codePage);
    // These keys can all be written in both pages, so a false below comes from the comparison and
    // not from a key that could never match.
    QVERIFY(matcher.canMatch());
    QCOMPARE(matcher.matches(bytes), match);
    // The same rule on UTF-8 text without padding has to give the same answer as on the bytes.
    QCOMPARE(matcher.matchesText(stored.toStdString()), match);
}

QTEST_GUILESS_MAIN(MatchRuleTest)
#include "test_matchrule.moc"
