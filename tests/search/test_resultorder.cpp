// What a stored hit chooses: its kind the order and the tinted column, its alias the register window.
#include "search/core/ResultOrder.h"
#include "search/core/SearchKind.h"

#include <QtTest>

// These tests call the lookup functions directly and need neither a data folder nor a window.
class ResultOrderTest : public QObject {
    Q_OBJECT
private slots:
    void orderForKind_data();
    void orderForKind();
    void moduleForAlias_data();
    void moduleForAlias();
    void kindCodes();
};

void ResultOrderTest::orderForKind_data()
{
    QTest::addColumn<QString>("hlorder");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("column");
    QTest::newRow("name") << "jmeno" << "jmeno" << 0;
    // The stored code and the index tag are different words here, so the code cannot be used as
    // the tag.
    QTest::newRow("cover name") << "krjmeno" << "kr_jmeno" << 1;
    QTest::newRow("date of birth") << "dnar" << "dat_nar" << 2;
    QTest::newRow("number") << "rcis" << "reg_cis" << 3;
    // Letter case and blanks around the code do not count.
    QTest::newRow("capitals and blanks") << "  KRJMENO " << "kr_jmeno" << 1;
    QTest::newRow("blank of an empty table") << "" << "" << -1;
    // The code is compared whole: jmen is too short and jmenox too long, and neither falls back to
    // jmeno.
    QTest::newRow("unknown code") << "jmen" << "" << -1;
    QTest::newRow("longer code") << "jmenox" << "" << -1;
}

void ResultOrderTest::orderForKind()
{
    QFETCH(QString, hlorder);
    QFETCH(QString, tag);
    QFETCH(int, column);
    const std::optional<search::ResultOrder> order = search::resultOrderFor(hlorder.toStdString());
    // Column -1 in the data means that no order is expected; the real columns are 0 to 3.
    QCOMPARE(order.has_value(), column >= 0);
    if (order) {
        QCOMPARE(QString::fromStdString(order->tag), tag);
        QCOMPARE(order->column, column);
    }
}

void ResultOrderTest::moduleForAlias_data()
{
    QTest::addColumn<QString>("calias");
    QTest::addColumn<QString>("module");
    QTest::newRow("I_SPRAVASNB_OB") << "I_SPRAVASNB_OB" << "obsnb";
    QTest::newRow("I_SPRAVASNB_OS") << "I_SPRAVASNB_OS" << "ossnb";
    QTest::newRow("STB_OB_AP") << "STB_OB_AP" << "apobstb";
    QTest::newRow("STB_OB_RP") << "STB_OB_RP" << "rpobstb";
    QTest::newRow("STB_OS_AZ_AP") << "STB_OS_AZ_AP" << "aposstb";
    QTest::newRow("STB_OS_AZ_RP") << "STB_OS_AZ_RP" << "rposstb";
    QTest::newRow("VKR") << "VKR" << "vkr";
    QTest::newRow("DODATKY") << "DODATKY" << "dodatky";
    QTest::newRow("small letters, trailing blanks") << "stb_ob_rp   " << "rpobstb";
    QTest::newRow("mixed case") << "Dodatky" << "dodatky";
    // An alias without a register window gives an empty module name.
    QTest::newRow("not searched") << "CIS_UTVARU" << "";
    QTest::newRow("result table") << "HLEDAT" << "";
    // STB_OB begins two known aliases and VKRX starts with a known one, yet only a whole alias
    // counts.
    QTest::newRow("shorter than an alias") << "STB_OB" << "";
    QTest::newRow("longer than an alias") << "VKRX" << "";
    QTest::newRow("blank") << "" << "";
}

void ResultOrderTest::moduleForAlias()
{
    QFETCH(QString, calias);
    QFETCH(QString, module);
    QCOMPARE(QString::fromStdString(search::registerModuleFor(calias.toStdString())), module);
}

void ResultOrderTest::kindCodes()
{
    // Going to the code and back also shows that the four codes differ, since a shared code would
    // bring one kind back as another.
    for (search::Kind kind : {search::Kind::Jmeno, search::Kind::KrJmeno, search::Kind::DNar, search::Kind::RCis}) {
        const std::optional<search::Kind> back = search::kindFromCode(search::kindCode(kind));
        QVERIFY(back && *back == kind);
    }
    // The round trip would pass with any four distinct codes, so one is checked by its spelling.
    // Hits store these codes in hlorder.
    QCOMPARE(QString(search::kindCode(search::Kind::KrJmeno)), QString("krjmeno"));
    QVERIFY(!search::kindFromCode("name"));
}

QTEST_GUILESS_MAIN(ResultOrderTest)
#include "test_resultorder.moc"
