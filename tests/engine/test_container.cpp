// The database container: which tables it lists and where their files lie.
#include "DbfBuilder.h"

#include "engine/Container.h"
#include "engine/DbfTable.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using engine::Container;
using engine::DbfTable;
using engine::Value;

namespace {

// Writes small database containers with the engine's own table writer, opens them with
// Container::open and compares the listed names and paths, or the Czech fault. A Row describes one
// object of the container, and writeContainer turns a list of them into records in the same order.
// The tests share one temporary folder, whose data subfolder has to exist before the first
// container is written. The tables named in the containers are never created, since opening a
// container only works out where they would lie.
struct Row {
    std::string type;
    std::string name;
    std::string property;   // the PROPERTY memo's bytes
    bool deleted = false;
};

// A container as the data tool writes it: mirtak.dbc with its memo mirtak.dct.
bool writeContainer(const std::string& path, const std::vector<Row>& rows, std::string* error)
{
    // The later calls address these fields by position: 0 is OBJECTID, 2 OBJECTTYPE, 3 OBJECTNAME
    // and 4 PROPERTY. The M fields make the writer create the memo file as well.
    auto dbc = DbfTable::create(path,
                                {{"OBJECTID", 'I'}, {"PARENTID", 'I'}, {"OBJECTTYPE", 'C', 10}, {"OBJECTNAME", 'C', 128},
                                 {"PROPERTY", 'M'}, {"CODE", 'M'}, {"RIINFO", 'C', 6}, {"USER", 'M'}},
                                error);
    if (!dbc)
        return false;
    int id = 1;
    for (const auto& r : rows) {
        std::string rec = dbc->blankRecord();
        // The chain stops at the first call that fails, so `error` keeps the message of that call.
        // PROPERTY goes in as bytes, because its entries hold lengths and NULs that are not text.
        if (!dbc->setField(rec, 0, Value::of(std::to_string(id++)), error)
            || !dbc->setField(rec, 2, Value::of(r.type), error) || !dbc->setField(rec, 3, Value::of(r.name), error)
            || !dbc->setMemoBytes(rec, 4, r.property, error))
            return false;
        // The first byte of a record is its deletion mark. The record is still appended, so the
        // reader meets it in the file and has to pass over it.
        if (r.deleted)
            rec[0] = '*';
        if (!dbc->append({rec}, error))
            return false;
    }
    // The table object ends with this function, so the tests reopen, cut or remove the files only
    // after the writer has let go of them.
    return true;
}

} // namespace

class TestContainer : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::string path(const QString& name) const { return m_dir.filePath(name).toStdString(); }

private slots:
    void initTestCase();
    void resolvesTablePaths_data();
    void resolvesTablePaths();
    void namesIgnoreCase();
    void skipsOtherObjectsAndDeletedRows();
    void propertiesRoundTrip();
    void brokenContainers_data();
    void brokenContainers();
};

// Qt Test runs this before the other tests, which write into data without creating it.
void TestContainer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath("data/sub"));
}

void TestContainer::resolvesTablePaths_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("expected");   // relative to the container's folder

    QTest::newRow("path in PROPERTY") << QByteArray::fromStdString(Container::tablePathProperty("stb_ob_rp.dbf")) << "stb_ob_rp.dbf";
    // Paths are stored with backslashes and come back with forward slashes.
    QTest::newRow("backslashes") << QByteArray::fromStdString(Container::tablePathProperty("sub\\vkr.dbf")) << "sub/vkr.dbf";
    // The path entry stands between two others, so it must be found by its id and not by its
    // place.
    QTest::newRow("among other properties")
        << QByteArray::fromStdString(Container::propertyEntry(2, std::string("\x05\x00", 2)) + Container::tablePathProperty("sub/x.dbf")
                                     + Container::propertyEntry(84, "komentář"))
        << "sub/x.dbf";
    // Without a path entry the file name is the object's name with .dbf added, in the spelling of
    // the container: Dodatky gives Dodatky.dbf.
    QTest::newRow("no path: the table's name") << QByteArray::fromStdString(Container::propertyEntry(2, "x")) << "Dodatky.dbf";
    QTest::newRow("empty PROPERTY") << QByteArray() << "Dodatky.dbf";
    // The .. is neither refused nor folded away: the result reads data/../jinde/t.dbf.
    QTest::newRow("leaving the folder, as given") << QByteArray::fromStdString(Container::tablePathProperty("..\\jinde\\t.dbf"))
                                                  << "../jinde/t.dbf";
    // The value holds a NUL of its own, so the next entry can be found only by the entry's length.
    // The explicit 4 keeps that NUL in the string.
    QTest::newRow("binary bytes in the entry")
        << QByteArray::fromStdString(Container::propertyEntry(0x81, std::string("\x81\x90\x98\0", 4)) + Container::tablePathProperty("t.dbf"))
        << "t.dbf";
    // tablePathProperty closes the path with a NUL and propertyEntry does not; the path must then
    // run to the end of its entry.
    QTest::newRow("path without its NUL") << QByteArray::fromStdString(Container::propertyEntry(1, "bez_nuly.dbf")) << "bez_nuly.dbf";
}

void TestContainer::resolvesTablePaths()
{
    QFETCH(QByteArray, property);
    QFETCH(QString, expected);

    const std::string dbc = path("data/mirtak.dbc");
    std::string error;
    // The Database row comes along in each case and must not be counted as a table, hence the size
    // of 1 below.
    QVERIFY2(writeContainer(dbc, {{"Database", "Database", ""}, {"Table", "Dodatky", property.toStdString()}}, &error), error.c_str());
    QVERIFY(QFile::exists(m_dir.filePath("data/mirtak.dct")));
    const auto container = Container::open(dbc, &error);
    QVERIFY2(container, error.c_str());
    QCOMPARE(container->path(), dbc);
    QCOMPARE(container->tables().size(), std::size_t(1));
    QCOMPARE(container->tables()[0].name, std::string("Dodatky"));
    QCOMPARE(QString::fromStdString(container->tables()[0].path), m_dir.filePath("data/" + expected));
}

void TestContainer::namesIgnoreCase()
{
    const std::string dbc = path("data/names.dbc");
    std::string error;
    QVERIFY(writeContainer(dbc, {{"Table", "stb_os_az_rp", Container::tablePathProperty("STB_OS_AZ_RP.DBF")}, {"Table", "VKR", ""}}, &error));
    const auto container = Container::open(dbc, &error);
    QVERIFY2(container, error.c_str());
    QVERIFY(container->table("STB_OS_AZ_RP"));
    // The lookup ignores case, but the path keeps the capitals it has in PROPERTY.
    QCOMPARE(QString::fromStdString(container->table("Stb_Os_Az_Rp")->path), m_dir.filePath("data/STB_OS_AZ_RP.DBF"));
    QVERIFY(container->table("vkr"));
    QCOMPARE(container->table("vkr")->name, std::string("VKR"));
    // Names match only as a whole: neither a shorter nor a longer name finds vkr.
    QVERIFY(!container->table("vk"));
    QVERIFY(!container->table("vkr2"));
}

void TestContainer::skipsOtherObjectsAndDeletedRows()
{
    const std::string dbc = path("data/objects.dbc");
    std::string error;
    // Two rows are called dodatky. The deleted one comes first and points to stary.dbf, so a
    // reader that ignored the deletion mark would list three tables. The last row has its type in
    // small letters and still counts as a table.
    QVERIFY(writeContainer(dbc,
                           {{"Database", "Database", ""},
                            {"Table", "dodatky", Container::tablePathProperty("stary.dbf"), true},
                            {"Table", "dodatky", Container::tablePathProperty("dodatky.dbf")},
                            {"Field", "jmeno", ""},
                            {"Index", "jmeno", ""},
                            {"table", "zpmirtak", ""}},
                           &error));
    const auto container = Container::open(dbc, &error);
    QVERIFY2(container, error.c_str());
    QCOMPARE(container->tables().size(), std::size_t(2));
    QCOMPARE(QString::fromStdString(container->table("dodatky")->path), m_dir.filePath("data/dodatky.dbf"));
    QCOMPARE(QString::fromStdString(container->table("zpmirtak")->path), m_dir.filePath("data/zpmirtak.dbf"));
    // jmeno exists as a Field and as an Index, but not as a table.
    QVERIFY(!container->table("jmeno"));
}

void TestContainer::propertiesRoundTrip()
{
    const std::string bytes = Container::propertyEntry(7, "abc") + Container::tablePathProperty("a\\b.dbf");
    std::vector<Container::Property> props;
    std::string fault;
    QVERIFY(Container::parseProperties(bytes, props, &fault));
    QCOMPARE(props.size(), std::size_t(2));
    QCOMPARE(props[0].id, 7u);
    QCOMPARE(props[0].value, std::string("abc"));
    QCOMPARE(props[1].id, Container::kPathProperty);
    // The closing NUL belongs to the value: seven characters and the NUL make 8 bytes. Whoever
    // uses the value as a path has to drop it.
    QCOMPARE(props[1].value, std::string("a\\b.dbf\0", 8));
    // The three bytes of abc and seven of the entry's own make 10, so the second entry begins at
    // byte 10.
    QCOMPARE(int(static_cast<unsigned char>(bytes[0])), 10);   // length of the whole entry
}

void TestContainer::brokenContainers_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("fault");
    QTest::newRow("missing") << "data/chybi.dbc" << "soubor neexistuje";
    QTest::newRow("not a container") << "data/plain.dbc" << "kontejneru chybí pole OBJECTTYPE";
    QTest::newRow("property entry too long") << "data/badprop.dbc"
                                             << "vlastnosti tabulky vkr jsou poškozené: vlastnost na bajtu 0 udává délku 200";
    // The first entry takes 10 bytes, and the three left over are too few for another.
    QTest::newRow("property cut off") << "data/cutprop.dbc" << "vlastnosti tabulky vkr jsou poškozené: vlastnost na bajtu 10 je useknutá";
    QTest::newRow("memo file missing") << "data/nomemo.dbc" << "nomemo.dct: soubor neexistuje";
    QTest::newRow("memo pointer past the memo") << "data/badptr.dbc" << "badptr.dct: věta 1, pole PROPERTY: ukazatel memo míří za konec souboru (blok 8)";
    QTest::newRow("cut short") << "data/cut.dbc" << "cut.dbc: soubor je useknutý (vět podle hlavičky: 2, celých vět v souboru: 1)";
}

// Every row writes all the damaged containers anew and opens only the one it names, so the rows
// can run singly and in any order.
void TestContainer::brokenContainers()
{
    QFETCH(QString, file);
    QFETCH(QString, fault);

    std::string error;
    {
        // The inner block closes this table before it is opened again as a container. It has a
        // PROPERTY field but no OBJECTTYPE, the field the message names.
        auto plain = DbfTable::create(path("data/plain.dbc"), {{"NAME", 'C', 10}, {"PROPERTY", 'M'}}, &error);
        QVERIFY(plain);
    }
    std::string bad = Container::tablePathProperty("x.dbf");
    // The first byte belongs to the entry's length. The entry is 13 bytes long, six for the path
    // with its NUL and seven of its own, and now claims 200.
    bad[0] = char(200);
    QVERIFY(writeContainer(path("data/badprop.dbc"), {{"Table", "vkr", bad}}, &error));
    QVERIFY(writeContainer(path("data/cutprop.dbc"), {{"Table", "vkr", Container::propertyEntry(3, "abc") + "xyz"}}, &error));
    QVERIFY(writeContainer(path("data/nomemo.dbc"), {{"Table", "vkr", ""}}, &error));
    // PROPERTY is empty in this row, yet the container must not open without its memo file.
    QFile::remove(m_dir.filePath("data/nomemo.dct"));
    QVERIFY(writeContainer(path("data/badptr.dbc"), {{"Table", "vkr", Container::tablePathProperty("vkr.dbf")}}, &error));
    // Only the first 512 bytes stay, so block 8, where the path was written, no longer lies in the
    // file.
    QFile::resize(m_dir.filePath("data/badptr.dct"), 512);
    QVERIFY(writeContainer(path("data/cut.dbc"),
                           {{"Table", "vkr", Container::tablePathProperty("vkr.dbf")},
                            {"Table", "dodatky", Container::tablePathProperty("dodatky.dbf")}},
                           &error));
    // Ten bytes are less than one record, as OBJECTNAME alone takes 128, so the first record stays
    // whole and the second does not.
    QFile::resize(m_dir.filePath("data/cut.dbc"), QFileInfo(m_dir.filePath("data/cut.dbc")).size() - 10);

    const auto container = Container::open(path(file), &error);
    QVERIFY(!container);
    const QString message = QString::fromStdString(error);
    // Only the folder is compared here, because the faulty file is the .dct in some rows and the
    // .dbc in others.
    QVERIFY2(message.startsWith("Soubor " + m_dir.filePath("data/")), qPrintable(message));
    QVERIFY2(message.contains(fault), qPrintable(message));
}

QTEST_GUILESS_MAIN(TestContainer)
#include "test_container.moc"
