// The result window: order and tint by kind, the empty window, the row it opens on, the way
// from a hit to its register window and back.
#include "SearchFixture.h"
#include "search/SearchModules.h"
#include "support/RecordingContext.h"

#include "search/ResultModel.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace searchtest;

namespace {

// Three hits of one search; each order puts them differently.
std::vector<sample::Row> threeHits(const char* hlorder)
{
    // The values are crossed so that each field sorts the records its own way: by name 2, 3, 1
    // (Adámek, Bílý, Černý), by cover name 1, 3, 2 (Albín, Bobr, Cvrček), by date 2, 1, 3 and by
    // number 3, 1, 2. A new value must keep these four orders apart, or a test could pass on the
    // wrong one.
    return {
        row({{"hlorder", hlorder}, {"klic", "Kl"}, {"jmeno", "Černý"}, {"kr_jmeno", "Albín"}, {"dat_nar", "01.01.1960"},
             {"reg_cis", "200"}, {"databaze", "Dodatky"}, {"calias", "DODATKY"}, {"veta", "1"}}),
        row({{"hlorder", hlorder}, {"klic", "Kl"}, {"jmeno", "Adámek"}, {"kr_jmeno", "Cvrček"},
             {"dat_nar", "05.05.1955"}, {"reg_cis", "300"}, {"databaze", "VKR"}, {"calias", "VKR"}, {"veta", "4"}}),
        row({{"hlorder", hlorder}, {"klic", "Kl"}, {"jmeno", "Bílý"}, {"kr_jmeno", "Bobr"}, {"dat_nar", "31.12.1970"},
             {"reg_cis", "100"}, {"databaze", "Objekty"}, {"calias", "STB_OB_RP"}, {"veta", "9"}}),
    };
}

// As the platform delivers it: a click, then the double click and its release.
void doubleClick(QWidget* widget, QPoint pos)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
    // The widget is used again after the double click may have closed its window, so this works as
    // long as closing defers the deletion of the window.
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

// The hit is the sole record of the table, so its record number is 1. hitToModule counts on that
// for hlVeta.
sample::Row oneHit(const char* calias, const char* veta)
{
    return row({{"hlorder", "jmeno"}, {"klic", "x"}, {"jmeno", "Hit"}, {"calias", calias}, {"veta", veta}});
}

} // namespace

// Each test opens a window through openWindow, drives its widgets found by object name, and then
// reads three things: the widgets, the position of the hledat area, and the events the context
// recorded. QtTest runs a function once for each row of its _data partner.
class ResultWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void orderAndTint_data();
    void orderAndTint();
    void columnsAndLabels();
    void columnsFitTheirContent();
    void emptyResult();
    void openOnRow_data();
    void openOnRow();
    void hitToModule_data();
    void hitToModule();
    void currentRowOpens();
    void doubleClickOpens();
    void returnPath();
    void backToSearch();
    void closes();

private:
    QWidget* openWindow(const std::vector<sample::Row>& hits, frame::ModuleArgs args = {});
    // Declared before m_context, so that if cleanup has not run, the context still goes first when
    // the members are destroyed in reverse order.
    std::unique_ptr<SearchFixture> m_fixture;
    std::unique_ptr<testsupport::RecordingContext> m_context;
};

void ResultWindowTest::cleanup()
{
    // QtTest calls this after each test and each data row. The context was built on the fixture's
    // workspace, so it has to go while that workspace still exists.
    m_context.reset();
    m_fixture.reset();
}

// Builds the folder, workspace and context anew and opens the window on the given hits. Call it
// once in a test: a second call would replace the fixture while the earlier context still refers
// to its workspace. To open a further window in the same test, use m_context->openModule, as
// returnPath does.
QWidget* ResultWindowTest::openWindow(const std::vector<sample::Row>& hits, frame::ModuleArgs args)
{
    m_fixture = std::make_unique<SearchFixture>(TableRows{{"hledat", hits}});
    // QVERIFY cannot stand here, since it leaves with a plain return and this function returns a
    // pointer. qFatal ends the whole run instead.
    if (!m_fixture->open())
        qFatal("%s", m_fixture->error().c_str());
    m_context = std::make_unique<testsupport::RecordingContext>(m_fixture->workspace());
    // The modules have to be registered before openModule, which is given the module by name.
    search::registerModules(m_context->registry());
    return m_context->openModule("fullhledatres", args);
}

void ResultWindowTest::orderAndTint_data()
{
    QTest::addColumn<QString>("hlorder");
    QTest::addColumn<QString>("tag");
    // The tinted column counts from 0 and is the one the hits are sorted by; -1 means that no cell
    // has a tint.
    QTest::addColumn<int>("tinted");
    QTest::addColumn<QList<int>>("rows");   // record numbers from the top row down
    QTest::newRow("jmeno") << "jmeno" << "jmeno" << 0 << QList<int>{2, 3, 1};
    QTest::newRow("krjmeno") << "krjmeno" << "kr_jmeno" << 1 << QList<int>{1, 3, 2};
    // The dates sort by the calendar. As plain text, 01.01.1960 (record 1) would come before
    // 05.05.1955 (record 2), and the order would be 1, 2, 3 instead of 2, 1, 3.
    QTest::newRow("dnar") << "dnar" << "dat_nar" << 2 << QList<int>{2, 1, 3};
    QTest::newRow("rcis") << "rcis" << "reg_cis" << 3 << QList<int>{3, 1, 2};
    QTest::newRow("code in capitals") << "RCIS" << "reg_cis" << 3 << QList<int>{3, 1, 2};
    // A code that names no order is no error: the area stays without an order, the hits stand as
    // they were written, and nothing is tinted.
    QTest::newRow("unknown code") << "nic" << "" << -1 << QList<int>{1, 2, 3};
}

void ResultWindowTest::orderAndTint()
{
    QFETCH(QString, hlorder);
    QFETCH(QString, tag);
    QFETCH(int, tinted);
    QFETCH(QList<int>, rows);
    QWidget* window = openWindow(threeHits(hlorder.toUtf8().constData()));
    auto* grid = window->findChild<QTableView*>("Grid1");
    auto* model = qobject_cast<search::ResultModel*>(grid->model());
    QVERIFY(model);
    // Checks the model's own consistency (indexes, parents, counts) for as long as it is in scope,
    // and reports a breach as a failure of this test.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    engine::WorkArea& hledat = m_fixture->area("hledat");
    QCOMPARE(QString::fromStdString(hledat.order()), tag);
    QCOMPARE(model->rowCount(), 3);
    QList<int> shown;
    for (int row = 0; row < 3; ++row) {
        // The grid row and the record number are different things. In name order, row 0 is record
        // 2, and recnoAt makes the step from one to the other.
        shown << int(model->recnoAt(row));
        for (int column = 0; column < model->columnCount(); ++column) {
            const QVariant background = model->index(row, column).data(Qt::BackgroundRole);
            if (column == tinted)
                QCOMPARE(background.value<QColor>(), QColor("#EDFEED"));
            else
                QVERIFY(!background.isValid());
        }
    }
    QCOMPARE(shown, rows);
    // The window stands on the first hit of the order.
    QCOMPARE(int(hledat.recno()), rows.first());
    QCOMPARE(grid->currentIndex().row(), 0);
    // The current cell alone is not enough, as the whole row has to be selected too.
    QVERIFY(grid->selectionModel()->isRowSelected(0, {}));
}

void ResultWindowTest::columnsAndLabels()
{
    std::vector<sample::Row> hits = threeHits("jmeno");
    // hits[0] becomes record 1, because records are numbered from 1 in the order given. Its name
    // sorts last, so the NULL turns up in row 2 of the grid.
    hits[0]["dat_nar"] = engine::Value::null();
    QWidget* window = openWindow(hits);
    QCOMPARE(window->objectName(), QString("Form1"));
    QCOMPARE(window->windowTitle(), QString("Výsledek vyhledávání"));
    auto* grid = window->findChild<QTableView*>("Grid1");
    const QStringList headers = {"Jméno - Název", "Kr. jméno (jméno)", "Dat. nar.", "R.,A. Sv. číslo", "Databáze",
                                 "Č. záznamu v databázi"};
    QCOMPARE(grid->model()->columnCount(), headers.size());
    for (int column = 0; column < headers.size(); ++column)
        QCOMPARE(grid->model()->headerData(column, Qt::Horizontal).toString(), headers[column]);
    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(grid->showGrid());

    // Top row is record 2 (Adámek), the last is record 1 (Černý) with its NULL date shown empty.
    const QStringList top = {"Adámek", "Cvrček", "05.05.1955", "300", "VKR", "4"};
    for (int column = 0; column < top.size(); ++column)
        QCOMPARE(grid->model()->index(0, column).data().toString(), top[column]);
    QCOMPARE(grid->model()->index(2, 2).data().toString(), QString());

    QCOMPARE(window->findChild<QLabel*>("Label1")->text(),
             QString("Vzhledem k rozmanitosti údajů každé databáze je zde uvedeno jen pár shodných položek, pro "
                     "detaily otevřete příslušný seznam."));
    QCOMPARE(window->findChild<QLabel*>("Label2")->text(), QString("Vyhledávací kritérium :"));
    QCOMPARE(window->findChild<QLabel*>("Label3")->text(), QString("Kl"));
    QCOMPARE(window->findChild<QLabel*>("Label4")->text(), QString("Počet vyhledaných záznamů :"));
    // The count is set to the right in ten characters, here nine spaces and one digit.
    QCOMPARE(window->findChild<QLabel*>("Label5")->text(), QString("         3"));
    QCOMPARE(window->findChild<QPushButton*>("Command2")->text(), QString("Přejít na záznam v příslušné databázi"));
    QCOMPARE(window->findChild<QPushButton*>("Command1")->text(), QString("Zavřít"));
    QCOMPARE(window->findChild<QPushButton*>("Command3")->text(), QString("Zpět na vyhledávání"));
    // Opening the window leaves hledat as the selected work area of the workspace.
    QCOMPARE(QString::fromStdString(m_fixture->workspace().selected()->alias()), QString("hledat"));
}

// At the opening size no cell is cut short: each column is as wide as its texts (header included)
// need, and the name column takes what is left of the grid's width.
void ResultWindowTest::columnsFitTheirContent()
{
    // Between them the two hits hold long and short texts, so a column sized by its header alone,
    // or by the wrong record, would cut the long database name or leave a short column too wide.
    std::vector<sample::Row> hits = {
        row({{"hlorder", "jmeno"}, {"klic", "Nov"}, {"jmeno", "Novák Jaroslav Bohumil"}, {"kr_jmeno", "Vodník"},
             {"dat_nar", "28.10.1948"}, {"reg_cis", "V-14567/82"},
             {"databaze", "Seznam objektových svazků v registr. protokolech I. správy"}, {"calias", "STB_OB_RP"}, {"veta", "38712"}}),
        row({{"hlorder", "jmeno"}, {"klic", "Nov"}, {"jmeno", "Nováková Marie"}, {"kr_jmeno", "Mlynářka"},
             {"dat_nar", "01.01.1950"}, {"reg_cis", "12"}, {"databaze", "Osoby - I. správa SNB"},
             {"calias", "I_SPRAVASNB_OS"}, {"veta", "7"}}),
    };
    QWidget* window = openWindow(hits);
    window->resize(window->sizeHint());   // the size the main window gives it, room permitting
    // The column widths are measured against a window that is really on screen, as its layout may
    // not be settled before that.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* grid = window->findChild<QTableView*>("Grid1");
    // The viewport gets its final width while events are handled, so this check is repeated until
    // it holds or times out. The widths below would mean little in a narrow grid.
    QTRY_COMPARE(grid->viewport()->width() > 1000, true);
    QHeaderView* header = grid->horizontalHeader();
    QAbstractItemModel* model = grid->model();
    // Carries the grid's font and state, so that the delegate measures each text as the grid would
    // draw it.
    QStyleOptionViewItem option;
    option.initFrom(grid->viewport());
    option.font = grid->font();
    option.features |= QStyleOptionViewItem::HasDisplay;
    int total = 0;
    for (int column = 0; column < model->columnCount(); ++column) {
        const int width = grid->columnWidth(column);
        // Starts with the width of the header and grows to the widest cell of the column. With a
        // header of 80 and cells of 60 and 120, it ends at 120.
        int needed = header->sectionSizeHint(column);
        QVERIFY2(needed <= width, qPrintable(QString("header of column %1: %2 > %3").arg(column).arg(needed).arg(width)));
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, column);
            const int cell = grid->itemDelegateForIndex(index)->sizeHint(option, index).width();
            QVERIFY2(cell <= width, qPrintable(QString("%1: %2 > %3").arg(index.data().toString()).arg(cell).arg(width)));
            needed = std::max(needed, cell);
        }
        // Only the name column is wider than it needs.
        if (column != search::ResultModel::Jmeno)
            QVERIFY2(width <= needed + 2, qPrintable(QString("column %1: %2 for %3").arg(column).arg(width).arg(needed)));
        total += width;
    }
    // The columns fill the grid exactly, with neither a gap at the right nor a need to scroll
    // sideways.
    QCOMPARE(total, grid->viewport()->width());
}

void ResultWindowTest::emptyResult()
{
    QWidget* window = openWindow({});
    auto* grid = window->findChild<QTableView*>("Grid1");
    QCOMPARE(grid->model()->rowCount(), 0);
    QCOMPARE(window->findChild<QLabel*>("Label3")->text(), QString());
    QCOMPARE(window->findChild<QLabel*>("Label5")->text(), QString("         0"));
    // With no record there is no hlorder to read, so the area is left without an order.
    QCOMPARE(QString::fromStdString(m_fixture->area("hledat").order()), QString());

    // Neither way of opening a hit may do anything without a current row. The list of events still
    // holds the first opening alone, so the window was not closed either.
    QTest::mouseClick(window->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    doubleClick(grid->viewport(), QPoint(5, 5));
    QCOMPARE(m_context->events, QStringList{"open fullhledatres"});
    QVERIFY(window->isVisible());
}

void ResultWindowTest::openOnRow_data()
{
    // cZpet is a record number of hledat, and recno is the record the window should stand on.
    QTest::addColumn<int>("cZpet");
    QTest::addColumn<int>("recno");
    QTest::newRow("a hit") << 3 << 3;
    // Record 1 is the last row in name order, which tells a record number apart from a row number.
    QTest::newRow("the first record") << 1 << 1;
    // A number outside 1 to 3 falls back to the first hit of the order. In name order that is
    // record 2 (Adámek), not record 1.
    QTest::newRow("beyond the table") << 99 << 2;
    QTest::newRow("zero") << 0 << 2;
    QTest::newRow("negative") << -4 << 2;
}

void ResultWindowTest::openOnRow()
{
    QFETCH(int, cZpet);
    QFETCH(int, recno);
    frame::ModuleArgs args;
    args.cZpet = cZpet;
    QWidget* window = openWindow(threeHits("jmeno"), args);
    auto* grid = window->findChild<QTableView*>("Grid1");
    auto* model = qobject_cast<search::ResultModel*>(grid->model());
    // The work area and the grid must agree: the area gives the record directly, the grid through
    // its current row. Checking one of them would miss a window that moved the other alone.
    QCOMPARE(int(m_fixture->area("hledat").recno()), recno);
    QCOMPARE(int(model->recnoAt(grid->currentIndex().row())), recno);
    QCOMPARE(QString::fromStdString(m_fixture->area("hledat").order()), QString("jmeno"));
}

void ResultWindowTest::hitToModule_data()
{
    // Each calias belongs to one register module, and an empty module means that no window may
    // open.
    QTest::addColumn<QString>("calias");
    QTest::addColumn<QString>("veta");
    QTest::addColumn<QString>("module");
    QTest::newRow("I_SPRAVASNB_OB") << "I_SPRAVASNB_OB" << "17" << "obsnb";
    QTest::newRow("I_SPRAVASNB_OS") << "I_SPRAVASNB_OS" << "1" << "ossnb";
    QTest::newRow("STB_OB_AP") << "STB_OB_AP" << "2" << "apobstb";
    QTest::newRow("STB_OB_RP") << "STB_OB_RP" << "3" << "rpobstb";
    QTest::newRow("STB_OS_AZ_AP") << "STB_OS_AZ_AP" << "4" << "aposstb";
    QTest::newRow("STB_OS_AZ_RP") << "STB_OS_AZ_RP" << "5" << "rposstb";
    QTest::newRow("VKR") << "VKR" << "6" << "vkr";
    // The alias is matched without regard to case.
    QTest::newRow("dodatky in small letters") << "dodatky" << "7" << "dodatky";
    // The result window hands the number on as it stands and does not test it against the
    // register.
    QTest::newRow("record beyond its table") << "VKR" << "999999" << "vkr";
    QTest::newRow("unknown alias") << "ZPMIRTAK" << "1" << "";
}

void ResultWindowTest::hitToModule()
{
    QFETCH(QString, calias);
    QFETCH(QString, veta);
    QFETCH(QString, module);
    QWidget* window = openWindow({oneHit(calias.toUtf8().constData(), veta.toUtf8().constData())});
    QTest::mouseClick(window->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    // With an alias it cannot place, the window has to stay open, or the reader would lose the
    // list and get nothing for it.
    if (module.isEmpty()) {
        QCOMPARE(m_context->events, QStringList{"open fullhledatres"});
        QVERIFY(window->isVisible());
        return;
    }
    // The result window closes before the register opens, and the order of events is part of the
    // check.
    QCOMPARE(m_context->events, (QStringList{"open fullhledatres", "close", "open " + module}));
    QCOMPARE(m_context->closed, std::vector<QWidget*>{window});
    const frame::ModuleArgs& args = m_context->opened.back().args;
    // Two record numbers travel together: nVeta is the record in the register, taken from the
    // hit's veta, and hlVeta is the hit's own record in hledat, kept for the way back. cZpet stays
    // unset, since it is the argument for returning to the result window.
    QCOMPARE(args.nVeta, std::optional<int>(veta.toInt()));
    QCOMPARE(args.hlVeta, std::optional<int>(1));
    QVERIFY(!args.cZpet);
}

void ResultWindowTest::currentRowOpens()
{
    QWidget* window = openWindow(threeHits("jmeno"));
    window->resize(800, 400);
    // visualRect gives usable positions for a mouse click once the window is laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* grid = window->findChild<QTableView*>("Grid1");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 0)).center());
    QCOMPARE(m_fixture->area("hledat").recno(), 1u);   // Černý, the last in name order
    // Up goes from row 2 to row 1, so from record 1 to record 3. The keyboard has to move the work
    // area just as the mouse does.
    QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(m_fixture->area("hledat").recno(), 3u);
    QTest::mouseClick(window->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    // Record 3 carries calias STB_OB_RP and veta 9, hence rpobstb with nVeta 9. Had the button
    // used the row it opened on, vkr with 4 would have come up.
    QCOMPARE(m_context->opened.back().module, QString("rpobstb"));
    QCOMPARE(m_context->opened.back().args.nVeta, std::optional<int>(9));
    QCOMPARE(m_context->opened.back().args.hlVeta, std::optional<int>(3));
}

void ResultWindowTest::doubleClickOpens()
{
    QWidget* window = openWindow(threeHits("krjmeno"));
    window->resize(800, 400);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* grid = window->findChild<QTableView*>("Grid1");
    // Worked out beforehand, while the window is still shown.
    const QPoint secondRow = grid->visualRect(grid->model()->index(1, 0)).center();
    doubleClick(grid->viewport(), secondRow);
    // Second in cover-name order is record 3 (Bobr).
    QCOMPARE(m_context->events, (QStringList{"open fullhledatres", "close", "open rpobstb"}));
    QCOMPARE(m_context->opened.back().args.nVeta, std::optional<int>(9));
    QCOMPARE(m_context->opened.back().args.hlVeta, std::optional<int>(3));
}

void ResultWindowTest::returnPath()
{
    QWidget* window = openWindow(threeHits("krjmeno"));
    window->resize(800, 400);
    auto* grid = window->findChild<QTableView*>("Grid1");
    // In cover-name order the records run 1, 3, 2, so two steps down from the first lead to record
    // 2.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(m_fixture->area("hledat").recno(), 2u);   // Cvrček, last in cover-name order
    QTest::mouseClick(window->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    // A copy, since a later openModule adds to the same list and a reference into it might not
    // survive.
    const testsupport::RecordingContext::Opened opened = m_context->opened.back();
    QCOMPARE(opened.module, QString("vkr"));
    QCOMPARE(opened.args.hlVeta, std::optional<int>(2));

    // What the register window's "Zavřít" does with its return mark, after the reader moved on.
    m_fixture->area("hledat").goTop();
    frame::ModuleArgs back;
    back.cZpet = opened.args.hlVeta;
    QWidget* again = m_context->openModule("fullhledatres", back);
    QVERIFY(again && again != window);
    auto* againGrid = again->findChild<QTableView*>("Grid1");
    auto* model = qobject_cast<search::ResultModel*>(againGrid->model());
    QCOMPARE(m_fixture->area("hledat").recno(), 2u);
    // Record 2 is found again at row 2, the last in this order. The order, tint, key and count
    // come back from the table too, as cZpet is all that is passed.
    QCOMPARE(againGrid->currentIndex().row(), 2);
    QCOMPARE(int(model->recnoAt(2)), 2);
    QCOMPARE(model->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor("#EDFEED"));
    QCOMPARE(QString::fromStdString(m_fixture->area("hledat").order()), QString("kr_jmeno"));
    QCOMPARE(again->findChild<QLabel*>("Label3")->text(), QString("Kl"));
    QCOMPARE(again->findChild<QLabel*>("Label5")->text(), QString("         3"));
}

void ResultWindowTest::backToSearch()
{
    QWidget* window = openWindow(threeHits("dnar"));
    QTest::mouseClick(window->findChild<QPushButton*>("Command3"), Qt::LeftButton);
    QCOMPARE(m_context->events, (QStringList{"open fullhledatres", "close", "open fullhledat"}));
    QCOMPARE(m_context->closed, std::vector<QWidget*>{window});
    QWidget* search = m_context->opened.back().window;
    QVERIFY(search);
    QCOMPARE(search->windowTitle(), QString("Hledání ve všech seznamech"));
    // The search starts afresh: neither the key Kl nor the dnar order of the finished search is
    // carried over, and Option1 is chosen.
    QCOMPARE(search->findChild<QLineEdit*>("Text1")->text(), QString());
    QVERIFY(search->findChild<QRadioButton*>("Option1")->isChecked());
}

void ResultWindowTest::closes()
{
    QWidget* window = openWindow(threeHits("jmeno"));
    QTest::mouseClick(window->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QCOMPARE(m_context->events, (QStringList{"open fullhledatres", "close"}));
    QCOMPARE(m_fixture->hitCount(), 3u);   // the window never changes the hits
}

// The tests show real widgets, which need a QApplication, and this macro creates one.
QTEST_MAIN(ResultWindowTest)
#include "test_resultwindow.moc"
