// The record pointer, the order in force, seeks and the shared set of open tables.
#include "IndexFixture.h"

#include "engine/Schema.h"
#include "engine/WorkArea.h"

#include <QTemporaryDir>
#include <QtTest>

using engine::DbfTable;
using engine::WorkArea;
using engine::Workspace;

namespace {

// Stored order 1..8; name order 3 5 1 7 2 8 4 6 (NULL first); number order 8 7 6 5 4 3 2 1.
const std::vector<fixture::Row> registerRows = {
    {"Novák Jan", "80"},  {"Svoboda Petr", "70"}, {fixture::null, "60"}, {"Ťápal Karel", "50"},
    {"", "40"},           {"Ťápal Karel", "30"},  {"Novák Jan", "20"},   {"Tuček Jiří", "10"},
};
// Record 3 (NULL) comes before record 5 (empty text), equal names follow their record numbers (1
// before 7, 4 before 6), and Ť sorts as a letter of its own after T, which puts Tuček (8) ahead of
// both Ťápal records.
const QList<int> nameOrder{3, 5, 1, 7, 2, 8, 4, 6};
// All the numbers have two digits, so sorting them as text or by value gives the same order, the
// exact reverse of the stored one.
const QList<int> numberOrder{8, 7, 6, 5, 4, 3, 2, 1};
const QList<int> storedOrder{1, 2, 3, 4, 5, 6, 7, 8};

// Lists the record numbers by position in the order in force. It asks recnoAt instead of walking
// with skip, so a const area is enough; positions() compares it with a real walk.
QList<int> orderOf(const WorkArea& area)
{
    QList<int> recnos;
    for (std::uint32_t position = 0; position < area.recordCount(); ++position)
        recnos << static_cast<int>(area.recnoAt(position));
    return recnos;
}

} // namespace

// Every test gets a new folder from init(), and most of them call openRegister() for the eight
// standard rows; the tests of the workspace and of writing make their own files. The areas belong
// to m_workspace, which lives as long as the test object, so cleanup() has to empty it between
// tests. A WorkArea pointer is not to be used after closeAll().
class TestWorkArea : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void openedInStoredOrderOnFirstRecord();
    void emptyTable();
    void goRecord_data();
    void goRecord();
    void topAndBottom_data();
    void topAndBottom();
    void skip_data();
    void skip();
    void skipPastTheLast();
    void setOrderKeepsRecord();
    void unknownOrder();
    void positions_data();
    void positions();
    void seekLeavesOrder_data();
    void seekLeavesOrder();
    void seekUnknownTag();
    void tagsAreBuiltOnceAndKept();
    void fieldsOfCurrentRecord();

    void workspaceAliasesAndSelection();
    void workspaceOpenErrors();
    void appendAndZapRebuildTags();
    void tagFollowsAWriteBehindTheArea();

private:
    // Returns nullptr when writing or opening fails, so each caller checks the pointer before
    // using it.
    WorkArea* openRegister(const std::vector<fixture::Row>& rows = registerRows);
    // Declared before m_workspace, so it is destroyed after it: the folder outlives the object
    // that holds the open tables.
    std::unique_ptr<QTemporaryDir> m_dir;
    Workspace m_workspace;
};

// Runs before each test and each data row. Assigning the new folder destroys the previous
// QTemporaryDir, which removes its files, so no row sees tables left by another.
void TestWorkArea::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Runs even if a test stopped at a failed check. Without it, area 7 and the alias "dodatky" would
// still be taken when the next test calls openRegister(), and a second open under the same alias
// is refused.
void TestWorkArea::cleanup()
{
    m_workspace.closeAll();
}

// Writes the rows to dodatky.dbf and opens the file read-only as area 7 with the tags of
// "dodatky". A failed open prints its reason as a warning, because the caller's check would report
// no more than a null pointer.
WorkArea* TestWorkArea::openRegister(const std::vector<fixture::Row>& rows)
{
    const QString path = m_dir->filePath("dodatky.dbf");
    if (!fixture::writeTable(path, fixture::registerFields(), rows))
        return nullptr;
    std::string error;
    WorkArea* area = m_workspace.open(7, "dodatky", path.toStdString(), DbfTable::Mode::ReadOnly,
                                      engine::tagsFor("dodatky"), &error);
    if (!area)
        qWarning("%s", error.c_str());
    return area;
}

void TestWorkArea::openedInStoredOrderOnFirstRecord()
{
    WorkArea* area = openRegister();
    QVERIFY(area);
    QCOMPARE(area->recordCount(), 8u);
    QCOMPARE(area->recno(), 1u);
    QVERIFY(!area->eof());
    // An empty order name stands for the stored order, here and in setOrder("").
    QCOMPARE(area->order(), std::string());
    QVERIFY(area->atFirst());
    QCOMPARE(orderOf(*area), storedOrder);
    QCOMPARE(area->alias(), std::string("dodatky"));
    QCOMPARE(area->upperAlias(), std::string("DODATKY"));
    QCOMPARE(area->number(), 7);
}

void TestWorkArea::emptyTable()
{
    WorkArea* area = openRegister({});
    QVERIFY(area);
    QVERIFY(area->eof());
    // Both orders are tried because stored positions and tag positions may be found in different
    // ways; an empty table must give the same answers in either.
    for (const char* order : {"", "jmeno"}) {
        QVERIFY(area->setOrder(order));
        area->goTop();
        QVERIFY(area->eof());
        area->goBottom();
        QVERIFY(area->eof());
        QCOMPARE(area->skip(1), 0);
        QCOMPARE(area->skip(-1), 0);
        // With no records, the area is neither at the first nor at the last one, even after goTop
        // and goBottom.
        QVERIFY(!area->atFirst());
        QVERIFY(!area->atLast());
        // Even an empty sought text, which would be a prefix of any key, finds nothing where there
        // are no keys.
        QVERIFY(!area->seek("", "jmeno"));
        QCOMPARE(area->recnoAt(0), 0u);
    }
}

void TestWorkArea::goRecord_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("recno");
    QTest::newRow("a record") << 3 << 3;
    QTest::newRow("the last") << 8 << 8;
    // Record number 0 is how an area past its last record reports itself, so going to 0 is the
    // same as going to the end.
    QTest::newRow("zero") << 0 << 0;
    // A number above the count of 8 does not stop at the last record: the area goes past the end
    // and recno becomes 0.
    QTest::newRow("beyond the count") << 9 << 0;
    QTest::newRow("far beyond") << 100000 << 0;
}

void TestWorkArea::goRecord()
{
    QFETCH(int, target);
    QFETCH(int, recno);
    WorkArea* area = openRegister();
    QVERIFY(area);
    QVERIFY(area->setOrder("reg_cis"));   // a record number does not depend on the order
    area->goRecord(static_cast<std::uint32_t>(target));
    QCOMPARE(area->recno(), static_cast<std::uint32_t>(recno));
    QCOMPARE(area->eof(), recno == 0);
}

void TestWorkArea::topAndBottom_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::newRow("stored") << "" << 1 << 8;
    QTest::newRow("name") << "jmeno" << 3 << 6;
    QTest::newRow("number") << "reg_cis" << 8 << 1;
}

void TestWorkArea::topAndBottom()
{
    QFETCH(QString, order);
    QFETCH(int, top);
    QFETCH(int, bottom);
    WorkArea* area = openRegister();
    QVERIFY(area);
    QVERIFY(area->setOrder(order.toStdString()));
    area->goBottom();
    QCOMPARE(area->recno(), static_cast<std::uint32_t>(bottom));
    QVERIFY(area->atLast());
    QVERIFY(!area->atFirst());
    // Leaves the bottom record first, so that goTop is shown to work from past the end as well.
    area->goEof();
    area->goTop();
    QCOMPARE(area->recno(), static_cast<std::uint32_t>(top));
    QVERIFY(area->atFirst());
}

// `start` is a record number, while `steps` are counted along the order in force. `made` is the
// signed number of steps really taken, cut off at either end. In name order record 8 stands at
// position 5, so a page of -24 makes -5 steps and ends on record 3.
void TestWorkArea::skip_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("start");     // record number
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("made");
    QTest::addColumn<int>("recno");

    QTest::newRow("stored: one forward") << "" << 3 << 1 << 1 << 4;
    QTest::newRow("stored: one back") << "" << 3 << -1 << -1 << 2;
    QTest::newRow("stored: back on the first") << "" << 1 << -1 << 0 << 1;
    QTest::newRow("stored: forward on the last") << "" << 8 << 1 << 0 << 8;
    QTest::newRow("stored: a page stops at the last") << "" << 2 << 24 << 6 << 8;
    QTest::newRow("stored: a page back stops at the first") << "" << 7 << -24 << -6 << 1;
    QTest::newRow("stored: zero steps") << "" << 5 << 0 << 0 << 5;
    QTest::newRow("name: one forward") << "jmeno" << 1 << 1 << 1 << 7;
    // Records 1 and 7 share the key "Novák Jan". One step back from 7 must reach 1, so skip has to
    // start from the place of the record itself and not from the first entry with its key.
    QTest::newRow("name: between equal keys back") << "jmeno" << 7 << -1 << -1 << 1;
    QTest::newRow("name: back on the first (NULL)") << "jmeno" << 3 << -1 << 0 << 3;
    QTest::newRow("name: forward on the last") << "jmeno" << 6 << 1 << 0 << 6;
    QTest::newRow("name: page forward") << "jmeno" << 5 << 24 << 6 << 6;
    QTest::newRow("name: page back") << "jmeno" << 8 << -24 << -5 << 3;
    QTest::newRow("number: three forward") << "reg_cis" << 8 << 3 << 3 << 5;
    // Record 2 is at position 6 of the number order, so six steps back reach record 8 at position
    // 0.
    QTest::newRow("number: page back") << "reg_cis" << 2 << -24 << -6 << 8;
}

void TestWorkArea::skip()
{
    QFETCH(QString, order);
    QFETCH(int, start);
    QFETCH(int, steps);
    QFETCH(int, made);
    QFETCH(int, recno);
    WorkArea* area = openRegister();
    QVERIFY(area);
    QVERIFY(area->setOrder(order.toStdString()));
    // Set after the order, since a start given as a record number may lie anywhere in that order.
    area->goRecord(static_cast<std::uint32_t>(start));
    QCOMPARE(area->skip(steps), made);
    QCOMPARE(area->recno(), static_cast<std::uint32_t>(recno));
}

// Past the end there is no record to count from, so skip makes 0 steps in both directions, and
// backwards does not return to the last record. goBottom is what brings the area back.
void TestWorkArea::skipPastTheLast()
{
    WorkArea* area = openRegister();
    QVERIFY(area);
    for (const char* order : {"", "jmeno"}) {
        QVERIFY(area->setOrder(order));
        area->goEof();
        QCOMPARE(area->skip(1), 0);
        QVERIFY(area->eof());
        QCOMPARE(area->skip(-24), 0);
        QVERIFY(area->eof());
        QVERIFY(!area->atFirst());
        QVERIFY(!area->atLast());
        area->goBottom();
        QVERIFY(!area->eof());
    }
}

// Changing the order moves no pointer: record 4 stays current while its position changes from 4 in
// number order to 6 in name order.
void TestWorkArea::setOrderKeepsRecord()
{
    WorkArea* area = openRegister();
    QVERIFY(area);
    area->goRecord(4);
    QVERIFY(area->setOrder("reg_cis"));
    QCOMPARE(area->recno(), 4u);
    QCOMPARE(area->order(), std::string("reg_cis"));
    QCOMPARE(area->positionOf(4), 4u);
    QVERIFY(area->setOrder("JMENO"));   // names of tags do not depend on case
    // The name reported is the tag's own spelling and not the one passed in.
    QCOMPARE(area->order(), std::string("jmeno"));
    QCOMPARE(area->recno(), 4u);
    QCOMPARE(area->positionOf(4), 6u);
    QVERIFY(area->setOrder(""));
    QCOMPARE(area->recno(), 4u);
    area->goEof();
    // Being past the end survives a change of order too; setOrder does not put the area on a first
    // record.
    QVERIFY(area->setOrder("jmeno"));
    QVERIFY(area->eof());
}

// A setOrder that fails must leave both the old order and the current record as they were, so that
// a caller can go on after the refusal.
void TestWorkArea::unknownOrder()
{
    WorkArea* area = openRegister();
    QVERIFY(area);
    QVERIFY(area->setOrder("reg_cis"));
    area->goRecord(2);
    QVERIFY(!area->hasTag("kr_jmeno"));
    QVERIFY(!area->setOrder("kr_jmeno"));
    QCOMPARE(area->order(), std::string("reg_cis"));
    QCOMPARE(area->recno(), 2u);
    QVERIFY(!area->tag("kr_jmeno"));
}

void TestWorkArea::positions_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QList<int>>("recnos");
    QTest::newRow("stored") << "" << storedOrder;
    QTest::newRow("name") << "jmeno" << nameOrder;
    QTest::newRow("number") << "reg_cis" << numberOrder;
}

void TestWorkArea::positions()
{
    QFETCH(QString, order);
    QFETCH(QList<int>, recnos);
    WorkArea* area = openRegister();
    QVERIFY(area);
    QVERIFY(area->setOrder(order.toStdString()));
    QCOMPARE(orderOf(*area), recnos);
    // positionOf must be the inverse of recnoAt for each record, including the two pairs with
    // equal names, where the key alone could not tell the positions apart.
    for (int position = 0; position < recnos.size(); ++position)
        QCOMPARE(area->positionOf(static_cast<std::uint32_t>(recnos[position])), static_cast<std::uint32_t>(position));
    // Outside the range each direction has its own answer: a position that does not exist gives
    // record 0, and a record that does not exist gives the count, 8, which is one past the last
    // position.
    QCOMPARE(area->recnoAt(8), 0u);
    QCOMPARE(area->positionOf(0), 8u);
    QCOMPARE(area->positionOf(9), 8u);

    // Walking the order with skip visits the same records.
    QList<int> walked;
    area->goTop();
    // The record is noted before the step, so the last one is included; skip then returns 0 and
    // ends the loop. The table must not be empty, or the walk would note record 0.
    do
        walked << static_cast<int>(area->recno());
    while (area->skip(1) == 1);
    QCOMPARE(walked, recnos);
}

// The sought text is matched as the beginning of a key, without regard to case but with regard to
// accents. "ťápal" finds record 4, the first of two equal names, "T" passes over both Ť names to
// record 8, and "3" finds the number 30 in record 6.
void TestWorkArea::seekLeavesOrder_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("sought");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("recno");   // 0: past the last

    QTest::newRow("name in number order") << "reg_cis" << "Nov" << "jmeno" << 1;
    QTest::newRow("name in stored order") << "" << "ťápal" << "jmeno" << 4;
    QTest::newRow("T, not Ť") << "reg_cis" << "T" << "jmeno" << 8;
    QTest::newRow("number in name order") << "jmeno" << "3" << "reg_cis" << 6;
    QTest::newRow("miss") << "jmeno" << "X" << "jmeno" << 0;
    QTest::newRow("miss on the number") << "" << "9" << "reg_cis" << 0;
}

void TestWorkArea::seekLeavesOrder()
{
    QFETCH(QString, order);
    QFETCH(QString, sought);
    QFETCH(QString, tag);
    QFETCH(int, recno);
    WorkArea* area = openRegister();
    QVERIFY(area);
    QVERIFY(area->setOrder(order.toStdString()));
    // No row expects record 5, so a right answer shows that seek moved the pointer. For a miss it
    // must go past the end and not stay here.
    area->goRecord(5);
    QCOMPARE(area->seek(sought.toStdString(), tag.toStdString()), recno != 0);
    QCOMPARE(area->recno(), static_cast<std::uint32_t>(recno));
    // The tag is used for this one search; the order set before must still be in force after it,
    // whether the text was found or not.
    QCOMPARE(area->order(), order.toStdString());
    if (recno != 0) {
        // Skipping goes on in the order in force, not in the seek's.
        const QList<int> expected = order.isEmpty() ? storedOrder : order == "jmeno" ? nameOrder : numberOrder;
        // The row "ťápal" shows the difference best: from record 4 the stored order goes on to 5,
        // while the name order used by the seek would go on to 6.
        const int position = expected.indexOf(recno);
        // If the record found is the last of the order, skip returns 0 and there is nothing to
        // compare. That is so for record 1 in number order and record 6 in name order.
        if (area->skip(1) == 1)
            QCOMPARE(static_cast<int>(area->recno()), expected[position + 1]);
    }
}

// An unknown tag differs from a miss: seek also returns false, but the pointer stays on record 2
// and does not go past the end.
void TestWorkArea::seekUnknownTag()
{
    WorkArea* area = openRegister();
    QVERIFY(area);
    area->goRecord(2);
    QVERIFY(!area->seek("Nov", "kr_jmeno"));
    QCOMPARE(area->recno(), 2u);
}

// Compares pointers and not contents: the same Tag object must come back for either spelling, and
// again after setOrder and goTop, which shows that it was not built anew.
void TestWorkArea::tagsAreBuiltOnceAndKept()
{
    WorkArea* area = openRegister();
    QVERIFY(area);
    const engine::Tag* byName = area->tag("jmeno");
    QVERIFY(byName);
    QCOMPARE(byName->size(), 8u);
    QCOMPARE(area->tag("JMENO"), byName);
    QVERIFY(area->setOrder("jmeno"));
    area->goTop();
    QCOMPARE(area->tag("jmeno"), byName);
    QCOMPARE(byName->spec().field, std::string("jmeno"));
    QCOMPARE(area->tag("reg_cis")->spec().field, std::string("reg_cis"));
}

void TestWorkArea::fieldsOfCurrentRecord()
{
    WorkArea* area = openRegister();
    QVERIFY(area);
    area->goRecord(4);
    QCOMPARE(area->field("jmeno").text, std::string("Ťápal Karel"));
    QCOMPARE(area->field("REG_CIS").text, std::string("50"));
    // Fields may also be read by index, counted from 0, so 1 is reg_cis.
    QCOMPARE(area->field(1).text, std::string("50"));
    QVERIFY(!area->isNull("jmeno"));

    area->goRecord(3);
    QVERIFY(area->field("jmeno").isNull);
    QVERIFY(area->isNull("jmeno"));
    // NULL in record 3 and the empty text in record 5 both read as no text, so isNull is what
    // tells them apart.
    area->goRecord(5);
    QVERIFY(!area->field("jmeno").isNull);
    QCOMPARE(area->field("jmeno").text, std::string());

    area->goEof();
    // Past the end a known field gives a default Value, which is neither NULL nor a fault.
    QCOMPARE(area->field("jmeno"), engine::Value());
    QVERIFY(!area->isNull("jmeno"));

    // The area is still past the end here, so an unknown field is reported as a fault even without
    // a current record, and the message carries the field's name.
    const engine::Value missing = area->field("kr_jmeno");
    QVERIFY(!missing.fault.empty());
    QVERIFY(QString::fromStdString(missing.fault).contains("kr_jmeno"));
    QVERIFY(!area->field(7).fault.empty());
}

void TestWorkArea::workspaceAliasesAndSelection()
{
    const QString first = m_dir->filePath("stb_ob_rp.dbf");
    const QString second = m_dir->filePath("vkr.dbf");
    QVERIFY(fixture::writeTable(first, fixture::registerFields(), registerRows));
    QVERIFY(fixture::writeTable(second, fixture::registerFields(), {{"Kos", "1"}}));
    std::string error;
    // Area 8 is opened before area 1 on purpose: areas() must list by area number and not by order
    // of opening, which gives rp first.
    WorkArea* vkr = m_workspace.open(8, "vkr", second.toStdString(), DbfTable::Mode::ReadOnly, engine::tagsFor("vkr"), &error);
    WorkArea* rp = m_workspace.open(1, "STB_OB_RP", first.toStdString(), DbfTable::Mode::ReadOnly,
                                    engine::tagsFor("stb_ob_rp"), &error);
    QVERIFY(vkr && rp);
    QCOMPARE(m_workspace.selected(), nullptr);   // opening does not select

    // Aliases are found in any mixture of cases, whichever one was used for opening.
    QCOMPARE(m_workspace.area("Stb_Ob_Rp"), rp);
    QCOMPARE(m_workspace.area("vkr"), vkr);
    QCOMPARE(m_workspace.area(1), rp);
    QCOMPARE(m_workspace.area(2), nullptr);
    QCOMPARE(m_workspace.area("dodatky"), nullptr);
    QCOMPARE(m_workspace.areas(), (std::vector<WorkArea*>{rp, vkr}));

    QVERIFY(m_workspace.select("VKR"));
    QCOMPARE(m_workspace.selected(), vkr);
    // A failed select keeps the earlier selection and does not clear it.
    QVERIFY(!m_workspace.select("dodatky"));
    QCOMPARE(m_workspace.selected(), vkr);

    // The pointer and the order belong to the table, whoever asks for it.
    m_workspace.area("stb_ob_rp")->setOrder("reg_cis");
    m_workspace.area("stb_ob_rp")->goTop();
    // Seen through the pointer taken at opening, the move made through the alias is there as well:
    // record 8 is the top of the number order.
    QCOMPARE(rp->recno(), 8u);
    QCOMPARE(rp->order(), std::string("reg_cis"));

    // Neither rp nor vkr is used after this call; the checks below ask the workspace alone.
    m_workspace.closeAll();
    QCOMPARE(m_workspace.selected(), nullptr);
    QVERIFY(m_workspace.areas().empty());
    QCOMPARE(m_workspace.area("vkr"), nullptr);
}

void TestWorkArea::workspaceOpenErrors()
{
    const QString path = m_dir->filePath("vkr.dbf");
    QVERIFY(fixture::writeTable(path, fixture::registerFields(), {{"Kos", "1"}}));
    std::string error;
    QVERIFY(m_workspace.open(8, "vkr", path.toStdString(), DbfTable::Mode::ReadOnly, {}, &error));

    error.clear();
    // Area 3 is free, so the refusal comes from the alias, which is already open and is compared
    // without regard to case.
    QVERIFY(!m_workspace.open(3, "VKR", path.toStdString(), DbfTable::Mode::ReadOnly, {}, &error));
    QVERIFY(QString::fromStdString(error).contains("vkr"));
    QCOMPARE(m_workspace.area(3), nullptr);

    error.clear();
    const std::string missing = m_dir->filePath("chybi.dbf").toStdString();
    QVERIFY(!m_workspace.open(4, "chybi", missing, DbfTable::Mode::ReadOnly, {}, &error));
    QVERIFY(QString::fromStdString(error).contains("chybi.dbf"));
    QCOMPARE(m_workspace.area(4), nullptr);
    // Neither failed open disturbed the table that was open before.
    QVERIFY(m_workspace.area("vkr"));
}

void TestWorkArea::appendAndZapRebuildTags()
{
    const QString path = m_dir->filePath("hledat.dbf");
    QVERIFY(fixture::writeTable(path, engine::resultTableFields(), {}));
    std::string error;
    WorkArea* hledat = m_workspace.open(10, "hledat", path.toStdString(), DbfTable::Mode::ExclusiveWrite,
                                        engine::tagsFor("hledat"), &error);
    QVERIFY2(hledat, error.c_str());
    QVERIFY(hledat->eof());
    QVERIFY(hledat->setOrder("jmeno"));
    // Has to come before the append. If the tag were first built afterwards, it would hold the new
    // records anyway and the test would not show that append renews it.
    QVERIFY(!hledat->seek("Kos", "jmeno"));   // builds the (empty) tag

    // Builds the bytes of one record without writing it. It begins with a blank record and looks
    // up the field indexes by name, so it does not depend on the order of the fields. The birth
    // date is set to NULL explicitly.
    const auto hit = [&](const char* name, const char* number) {
        DbfTable& table = hledat->table();
        std::string record = table.blankRecord();
        table.setField(record, table.fieldIndex("jmeno"), engine::Value::of(name), &error);
        table.setField(record, table.fieldIndex("reg_cis"), engine::Value::of(number), &error);
        table.setField(record, table.fieldIndex("dat_nar"), engine::Value::null(), &error);
        return record;
    };
    QVERIFY2(m_workspace.append(*hledat, {hit("Kos Petr", "2"), hit("Adam Jan", "1"), hit("Kos Adam", "3")}, &error),
             error.c_str());
    QCOMPARE(hledat->recordCount(), 3u);
    // After the append the pointer is on the last record added, counted in stored order, and the
    // order in force is kept.
    QCOMPARE(hledat->recno(), 3u);
    QCOMPARE(hledat->order(), std::string("jmeno"));
    // "Kos Adam" was added last but sorts before "Kos Petr", so the search must find record 3 and
    // not record 1. The whole name order becomes 2, 3, 1.
    QVERIFY(hledat->seek("kos", "jmeno"));
    QCOMPARE(hledat->recno(), 3u);
    QCOMPARE(orderOf(*hledat), (QList<int>{2, 3, 1}));
    QVERIFY(hledat->seek("2", "reg_cis"));
    QCOMPARE(hledat->recno(), 1u);

    QVERIFY2(m_workspace.zap(*hledat, &error), error.c_str());
    QCOMPARE(hledat->recordCount(), 0u);
    QVERIFY(hledat->eof());
    // A tag kept from before the zap would still lead to records that are gone.
    QVERIFY(!hledat->seek("kos", "jmeno"));
    hledat->goTop();
    QVERIFY(hledat->eof());

    // Numbering starts at 1 again after the zap, and the emptied tags take in new records.
    QVERIFY(m_workspace.append(*hledat, {hit("Bém", "9")}, &error));
    QVERIFY(hledat->seek("B", "jmeno"));
    QCOMPARE(hledat->recno(), 1u);
    QCOMPARE(orderOf(*hledat), (QList<int>{1}));
}

void TestWorkArea::tagFollowsAWriteBehindTheArea()
{
    const QString path = m_dir->filePath("hledat.dbf");
    // The file has the fields of a register table although it is opened as "hledat", which is why
    // the tags are taken from "vkr".
    QVERIFY(fixture::writeTable(path, fixture::registerFields(), {{"Kos", "1"}, {"Adam", "2"}}));
    std::string error;
    WorkArea* area = m_workspace.open(10, "hledat", path.toStdString(), DbfTable::Mode::ExclusiveWrite,
                                      engine::tagsFor("vkr"), &error);
    QVERIFY2(area, error.c_str());
    QVERIFY(area->setOrder("jmeno"));
    // Reading the order here builds the tag for two records, so there is an outdated one when the
    // third is written.
    QCOMPARE(orderOf(*area), (QList<int>{2, 1}));

    // Written on the table itself, not through the workspace: the count tells the tag is old.
    std::string record = area->table().blankRecord();
    QVERIFY(area->table().setField(record, 0, engine::Value::of("Bém"), &error));
    QVERIFY(area->table().append({record}, &error));
    // The new record can be reached by its number at once, before the tag has been asked for
    // anything.
    area->goRecord(3);
    // Bém sorts between Adam and Kos, so record 3 has position 1. A tag still holding two entries
    // could not give it.
    QCOMPARE(area->positionOf(3), 1u);
    QCOMPARE(orderOf(*area), (QList<int>{2, 3, 1}));
    QVERIFY(area->seek("bé", "jmeno"));
    QCOMPARE(area->recno(), 3u);
}

QTEST_GUILESS_MAIN(TestWorkArea)
#include "test_workarea.moc"
