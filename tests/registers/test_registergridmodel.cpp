// The grid model over a register table: rows are positions in the order in force.
#include "RegisterTestSupport.h"
#include "registers/RegisterDefinition.h"
#include "registers/RegisterGridModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace registers;

// Checks how the grid model maps rows to records as the table's order and pointer change. Rows
// count from 0 and records from 1, so in stored order record 4 is row 3, while in another order
// the table decides the position. Each test declares the fixture before the model and the model
// before its tester, so they are destroyed in reverse and the model never outlives its table.
class TestRegisterGridModel : public QObject {
    Q_OBJECT
private slots:
    void rowsFollowTheOrderInForce_data();
    void rowsFollowTheOrderInForce();
    void headersAndFlags();
    void currentRow();
    void orderChangeKeepsTheRows();
    void emptyTable();
};

namespace {
// Field name first, then the heading shown above it. The tests rely on the name being column 0 and
// the number column 1.
const std::array<GridColumn, 2> kColumns = {{{"jmeno", "Jméno - Příjmení"}, {"reg_cis", "Registr. číslo"}}};
}

void TestRegisterGridModel::rowsFollowTheOrderInForce_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("field");   // the field whose values come out sorted, empty for stored order
    QTest::newRow("stored order") << "" << "";
    QTest::newRow("name order") << "jmeno" << "jmeno";
    QTest::newRow("number order") << "reg_cis" << "reg_cis";
}

void TestRegisterGridModel::rowsFollowTheOrderInForce()
{
    QFETCH(QString, order);
    QFETCH(QString, field);

    regtest::Fixture fixture;
    QVERIFY2(fixture.addTable("stb_os_az_rp", regtest::persons(30)), fixture.error().c_str());
    engine::WorkArea& area = fixture.area("stb_os_az_rp");
    QVERIFY(area.setOrder(order.toStdString()));

    RegisterGridModel model(area, kColumns);
    // The tester checks the general rules of item models, now and on later model signals, and
    // reports a breach as a failure of the running test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 30);
    QCOMPARE(model.columnCount(), 2);

    // A second call must give the same persons as the table was filled with. It serves as the
    // expected data, looked up by record number less one because the vector counts from 0.
    const std::vector<sample::Row> rows = regtest::persons(30);
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row) {
        const std::uint32_t recno = model.recnoAt(row);
        QCOMPARE(recno, area.recnoAt(row));
        const sample::Row& record = rows[recno - 1];
        QCOMPARE(model.index(row, 0).data().toString(), QString::fromStdString(record.at("jmeno").text));
        QCOMPARE(model.index(row, 1).data().toString(), QString::fromStdString(record.at("reg_cis").text));
        shown << model.index(row, field == "reg_cis" ? 1 : 0).data().toString();
    }
    if (field.isEmpty()) {
        for (int row = 0; row < model.rowCount(); ++row)
            QCOMPARE(model.recnoAt(row), std::uint32_t(row + 1));
    } else if (field == "reg_cis") {
        QStringList sorted = shown;
        sorted.sort();   // "R-" and four digits: plain order is the number order
        QCOMPARE(shown, sorted);
    } else {
        // Czech order: H before Ch before I, R before Ř, Ž last.
        QCOMPARE(shown.first(), QString("Adamec Petr"));
        QCOMPARE(shown.last(), QString("Žižka Jan"));
        QVERIFY(shown.indexOf("Cyril Tomáš") < shown.indexOf("Dvořák Antonín"));
        // Comparing plain character codes would put "Chalupa" first, as C comes before H. Only an
        // order that treats Ch as a letter of its own passes.
        QVERIFY(shown.indexOf("Havel Jan") < shown.indexOf("Chalupa Ota"));
        QVERIFY(shown.indexOf("Chmel Richard") < shown.indexOf("Jelínek Jan"));
        // If Ř were merely an accented R, "Řezníček" would come first because e precedes u. The
        // accented letter has to rank after every plain R.
        QVERIFY(shown.indexOf("Růžička Petr") < shown.indexOf("Řezníček Aleš"));
    }
}

void TestRegisterGridModel::headersAndFlags()
{
    regtest::Fixture fixture;
    QVERIFY2(fixture.addTable("stb_os_az_rp", regtest::persons(3)), fixture.error().c_str());
    RegisterGridModel model(fixture.area("stb_os_az_rp"), kColumns);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("Jméno - Příjmení"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("Registr. číslo"));
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    const Qt::ItemFlags flags = model.index(0, 0).flags();
    QVERIFY(flags & Qt::ItemIsSelectable);
    // The grid is for browsing only: the flag keeps a view from opening an editor, and setData
    // also refuses a direct call.
    QVERIFY(!(flags & Qt::ItemIsEditable));
    QVERIFY(!model.setData(model.index(0, 0), "Jiný", Qt::EditRole));
}

void TestRegisterGridModel::currentRow()
{
    regtest::Fixture fixture;
    QVERIFY2(fixture.addTable("stb_os_az_rp", regtest::persons(10)), fixture.error().c_str());
    engine::WorkArea& area = fixture.area("stb_os_az_rp");
    RegisterGridModel model(area, kColumns);
    area.goRecord(4);
    QCOMPARE(model.rowOfCurrentRecord(), 3);
    QVERIFY(area.setOrder("reg_cis"));
    // The row of record 4 in number order depends on the sample numbers, so the row is turned back
    // into a record number instead of being compared with a constant.
    QCOMPARE(model.recnoAt(model.rowOfCurrentRecord()), std::uint32_t(4));
    area.goEof();
    // Past the last record no row is current, and -1 is a row for which no valid index exists.
    QCOMPARE(model.rowOfCurrentRecord(), -1);
}

void TestRegisterGridModel::orderChangeKeepsTheRows()
{
    regtest::Fixture fixture;
    QVERIFY2(fixture.addTable("stb_os_az_rp", regtest::persons(12)), fixture.error().c_str());
    engine::WorkArea& area = fixture.area("stb_os_az_rp");
    RegisterGridModel model(area, kColumns);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QVERIFY(area.setOrder("jmeno"));
    // The model is told of the new order by this call. It must announce one change over the whole
    // grid, rows 0 to 11 and columns 0 to 1, and no reset, because a reset would make a view drop
    // its current row and selection.
    model.orderChanged();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(changed.first().at(0).toModelIndex(), model.index(0, 0));
    QCOMPARE(changed.first().at(1).toModelIndex(), model.index(11, 1));
    QCOMPARE(model.rowCount(), 12);
    QCOMPARE(model.index(0, 0).data().toString(), QString("Adamec Petr"));
}

void TestRegisterGridModel::emptyTable()
{
    regtest::Fixture fixture;
    QVERIFY2(fixture.addTable("stb_os_az_rp", {}), fixture.error().c_str());
    engine::WorkArea& area = fixture.area("stb_os_az_rp");
    RegisterGridModel model(area, kColumns);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.rowOfCurrentRecord(), -1);
    // With no rows there is no first or last cell to announce, so the call must get by without a
    // range while the tester watches.
    model.orderChanged();
}

// Item models need no widgets, so this test too runs without a GUI application.
QTEST_GUILESS_MAIN(TestRegisterGridModel)
#include "test_registergridmodel.moc"
