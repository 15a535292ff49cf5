// The find dialog's logic without the dialog: the sought text, the seek and the return.
#include "RegisterTestSupport.h"
#include "registers/RegisterFind.h"

#include <QtTest>

using namespace registers;

// Checks the search helpers of the registers namespace without opening a window: how typed text
// becomes the sought text, when it is worth seeking, where a find leaves the record pointer and
// which captions belong to a table. Qt Test runs a slot once per row of its _data partner, so a
// new case is usually just a new row. The tests that move a pointer build their own fixture, so
// none sees where another left it.
class TestRegisterFind : public QObject {
    Q_OBJECT
private slots:
    void soughtText_data();
    void soughtText();
    void seekable_data();
    void seekable();
    void findRecord_data();
    void findRecord();
    void failedFindPastTheLastRecordStaysThere();
    void findKeepsTheOrderInForce();
    void findFinalCGoesOnAsCh_data();
    void findFinalCGoesOnAsCh();
    void captions_data();
    void captions();
};

void TestRegisterFind::soughtText_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("sought");
    // Only blanks are trimmed, and only a blank starts a new word: its first letter is raised and
    // the rest lowered. NOVÁK JAN gives Novák Jan, but a letter after a hyphen, an apostrophe or a
    // tab is not raised.
    QTest::newRow("blanks around") << "  novák  " << "Novák";
    QTest::newRow("capitals") << "NOVÁK JAN" << "Novák Jan";
    QTest::newRow("accented first letter") << "čapek" << "Čapek";
    QTest::newRow("hyphen starts no word") << "jan-novák" << "Jan-novák";
    QTest::newRow("digits unchanged") << "123" << "123";
    QTest::newRow("number with letters") << "ab-12" << "Ab-12";
    QTest::newRow("every Czech capital") << "ŘEHOŘ ŽIŽKA ŠŤASTNÝ ĎURICA ŇUŇO" << "Řehoř Žižka Šťastný Ďurica Ňuňo";
    QTest::newRow("two spaces keep two words") << "jan  novák" << "Jan  Novák";
    QTest::newRow("apostrophe") << "o'neil" << "O'neil";
    QTest::newRow("tab is no word start") << "jan\tnovák" << "Jan\tnovák";
    QTest::newRow("tab is not trimmed") << "\tnovák" << "\tnovák";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("one letter") << "x" << "X";
}

void TestRegisterFind::soughtText()
{
    QFETCH(QString, input);
    QFETCH(QString, sought);
    // The namespace must be written out, since inside this class the plain name would find the
    // slot and not the function under test.
    QCOMPARE(registers::soughtText(input), sought);
}

void TestRegisterFind::seekable_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("seekable");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("spaces") << "   " << false;
    QTest::newRow("tabs and line breaks") << " \t\r\n" << false;
    QTest::newRow("a letter") << "a" << true;
    QTest::newRow("a letter in blanks") << "  a " << true;
    QTest::newRow("a digit") << "7" << true;
}

void TestRegisterFind::seekable()
{
    QFETCH(QString, input);
    QFETCH(bool, seekable);
    QCOMPARE(isSeekable(input), seekable);
}

namespace {
// Stored order: Svoboda, Novotný, Adamec, Nováková, Novák; numbers in another order.
std::vector<sample::Row> findRows()
{
    auto row = [](const char* name, const char* number) {
        return sample::Row{{"jmeno", regtest::text(name)}, {"reg_cis", regtest::text(number)}};
    };
    // Neither column follows the record numbers: by name the records run 3, 5, 4, 2, 1 and by
    // number 3, 5, 2, 4, 1. A find that walked the stored order would stop on record 2 for "nov".
    return {row("Svoboda Lubomír", "R-0300"), row("Novotný Karel", "R-0100"), row("Adamec Petr", "AB-12"),
            row("Nováková Marie", "R-0200"), row("Novák Jan", "R-0050")};
}
} // namespace

void TestRegisterFind::findRecord_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("byNumber");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("recno");
    // The text becomes Nov and fits records 2, 4 and 5; the first of these in name order is Novák
    // Jan in record 5.
    QTest::newRow("name prefix, first in name order") << 1 << "nov" << false << true << 5;
    QTest::newRow("whole name") << 1 << " nováková marie " << false << true << 4;
    QTest::newRow("name not there") << 2 << "xaver" << false << false << 2;
    QTest::newRow("number") << 1 << "r-0100" << true << true << 2;
    QTest::newRow("number with letters capitalised") << 1 << "ab-12" << true << true << 3;
    QTest::newRow("number prefix") << 5 << "r-03" << true << true << 1;
    // A failed find returns to the record it started from, so recno repeats start wherever found
    // is false.
    QTest::newRow("number not there") << 3 << "r-9" << true << false << 3;
    QTest::newRow("name sought as number") << 4 << "novák" << true << false << 4;
}

void TestRegisterFind::findRecord()
{
    QFETCH(int, start);
    QFETCH(QString, input);
    QFETCH(bool, byNumber);
    QFETCH(bool, found);
    QFETCH(int, recno);

    regtest::Fixture fixture;
    QVERIFY2(fixture.addTable("stb_os_az_rp", findRows()), fixture.error().c_str());
    engine::WorkArea& area = fixture.area("stb_os_az_rp");
    area.goRecord(start);
    QCOMPARE(registers::findRecord(area, input, byNumber ? FindBy::Number : FindBy::Name), found);
    QCOMPARE(int(area.recno()), recno);
}

void TestRegisterFind::failedFindPastTheLastRecordStaysThere()
{
    regtest::Fixture fixture;
    QVERIFY2(fixture.addTable("stb_os_az_rp", findRows()), fixture.error().c_str());
    engine::WorkArea& area = fixture.area("stb_os_az_rp");
    // Past the end there is no record to return to, so a failed find must bring back that state
    // itself. The last find shows that the search covers the whole table and not just what follows
    // the pointer.
    area.goEof();
    QVERIFY(!registers::findRecord(area, "xaver", FindBy::Name));
    QVERIFY(area.eof());
    QVERIFY(!registers::findRecord(area, "999", FindBy::Number));
    QVERIFY(area.eof());
    QVERIFY(registers::findRecord(area, "adam", FindBy::Name));
    QCOMPARE(int(area.recno()), 3);
}

void TestRegisterFind::findKeepsTheOrderInForce()
{
    regtest::Fixture fixture;
    QVERIFY2(fixture.addTable("stb_os_az_rp", findRows()), fixture.error().c_str());
    engine::WorkArea& area = fixture.area("stb_os_az_rp");
    // Each find below searches a column other than the one the table is sorted by, and must leave
    // the order as it was. An empty name in setOrder() stands for no set order.
    QVERIFY(area.setOrder("reg_cis"));
    QVERIFY(registers::findRecord(area, "nov", FindBy::Name));
    QCOMPARE(area.order(), std::string("reg_cis"));
    QCOMPARE(int(area.recno()), 5);
    QVERIFY(area.setOrder(""));
    QVERIFY(registers::findRecord(area, "r-02", FindBy::Number));
    QCOMPARE(area.order(), std::string());
    QCOMPARE(int(area.recno()), 4);
}

void TestRegisterFind::findFinalCGoesOnAsCh_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("recno");   // the record current afterwards
    // Czech sorts ch as a letter of its own after h, so the prefix Proc does not cover Procházka
    // by itself. When the text ends in c and no name fits, the search goes on with ch and finds
    // record 1.
    QTest::newRow("proc: Procházka") << "proc" << true << 1;
    QTest::newRow("PROC in capitals") << "PROC" << true << 1;
    QTest::newRow("ric: Richter") << "ric" << true << 3;
    QTest::newRow("čec: Čechová") << " čec " << true << 5;
    QTest::newRow("proč: only č") << "proč" << true << 4;
    // Only a c at the very end goes on as ch. With a z after it nothing fits, and the pointer
    // returns to record 2, where the test put it.
    QTest::newRow("procz: no match, pointer back") << "procz" << false << 2;
    // Ctibor fits the plain C, so record 6 is expected and not Chrudoš in record 7.
    QTest::newRow("second word: novák c") << "novák c" << true << 6;
}

void TestRegisterFind::findFinalCGoesOnAsCh()
{
    QFETCH(QString, input);
    QFETCH(bool, found);
    QFETCH(int, recno);
    // No name goes on with a plain "c" where these inputs end.
    auto row = [](const char* name, const char* number) {
        return sample::Row{{"jmeno", regtest::text(name)}, {"reg_cis", regtest::text(number)}};
    };
    regtest::Fixture fixture;
    QVERIFY2(fixture.addTable("stb_os_az_rp", {row("Procházka Jan", "1"), row("Prokop Petr", "2"),
                                              row("Richter Karel", "3"), row("Pročková Eva", "4"),
                                              row("Čechová Anna", "5"), row("Novák Ctibor", "6"),
                                              row("Novák Chrudoš", "7")}),
             fixture.error().c_str());
    engine::WorkArea& area = fixture.area("stb_os_az_rp");
    area.goRecord(2);
    QCOMPARE(registers::findRecord(area, input, FindBy::Name), found);
    QCOMPARE(int(area.recno()), recno);
}

void TestRegisterFind::captions_data()
{
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("byName");
    QTest::addColumn<QString>("byNumber");
    QTest::newRow("stb_os_az_rp") << "stb_os_az_rp" << "Jméno nebo část jména" << "Registrační číslo";
    QTest::newRow("stb_os_az_ap") << "stb_os_az_ap" << "Jméno nebo část jména" << "Archivačního číslo";
    QTest::newRow("stb_ob_rp") << "stb_ob_rp" << "Jméno nebo část jména" << "Registrační číslo";
    QTest::newRow("stb_ob_ap") << "stb_ob_ap" << "Jméno nebo část jména" << "Registrační číslo";
    QTest::newRow("i_spravasnb_os") << "i_spravasnb_os" << "Jméno nebo část jména" << "Číslo svazku";
    QTest::newRow("i_spravasnb_ob") << "i_spravasnb_ob" << "Název / Jméno" << "Číslo svazku";
    QTest::newRow("dodatky") << "dodatky" << "Jméno nebo část jména" << "Registrační číslo";
    QTest::newRow("vkr") << "vkr" << "Jméno nebo část jména" << "Registrační číslo";
    // The alias is matched without regard to case, so capitals give the captions of stb_os_az_ap.
    QTest::newRow("alias in capitals") << "STB_OS_AZ_AP" << "Jméno nebo část jména" << "Archivačního číslo";
}

void TestRegisterFind::captions()
{
    QFETCH(QString, alias);
    QFETCH(QString, byName);
    QFETCH(QString, byNumber);
    const FindCaptions captions = findCaptions(alias);
    QCOMPARE(captions.byName, byName);
    QCOMPARE(captions.byNumber, byNumber);
}

// This main starts only a core application, which is enough because no widget is created here.
QTEST_GUILESS_MAIN(TestRegisterFind)
#include "test_registerfind.moc"
