// A delivered table that another program shortens or rewrites while it is open: no read ends
// the process, and no record of the changed file is shown as one of the table's.
#include "DbfBuilder.h"

#include "engine/DbfTable.h"
#include "engine/WorkArea.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using engine::DbfTable;
using namespace fixture;

namespace {

constexpr std::uint32_t kRecords = 3000;   // 100-byte records: many pages

std::string name(std::uint32_t recno)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "N%06u", recno);
    return buf;
}

RawTable bigTable(char tail)
{
    RawTable t;
    t.fields = {{"JMENO", 'C', 10}, {"POZN", 'C', 89}};
    for (std::uint32_t recno = 1; recno <= kRecords; ++recno)
        t.records.push_back(record({name(recno) + "   ", std::string(89, tail)}));
    return t;
}

// Rewrites the file in place, as copying a new file over it does: cut to nothing, then written.
void rewriteInPlace(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    ::close(fd);
}

} // namespace

class TestChangingFiles : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::string path(const char* file) const { return m_dir.filePath(file).toStdString(); }

private slots:
    void changeUnderAnOpenTable_data();
    void changeUnderAnOpenTable();
    void viewHeldAcrossTheCut();
    void memoShortened();
    void renamedOverIsNoChange();
};

void TestChangingFiles::changeUnderAnOpenTable_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("readFirst");   // the record was read once before the change
    QTest::newRow("cut to a few records") << "cut" << false;
    QTest::newRow("cut, the page read before") << "cut" << true;
    QTest::newRow("cut to nothing") << "empty" << false;
    QTest::newRow("rewritten with other records, same length") << "rewrite" << true;
    QTest::newRow("rewritten shorter") << "shorter" << false;
}

void TestChangingFiles::changeUnderAnOpenTable()
{
    QFETCH(QString, change);
    QFETCH(bool, readFirst);

    const std::string file = path("seznam.dbf");
    const RawTable original = bigTable('a');
    writeFile(file, original.bytes());
    engine::Workspace workspace;
    QStringList told;
    workspace.setChangeObserver([&](const std::string& message) { told << QString::fromStdString(message); });
    std::string error;
    engine::WorkArea* area = workspace.open(1, "seznam", file, DbfTable::Mode::ReadOnly, {}, &error);
    QVERIFY2(area, error.c_str());
    const DbfTable& table = area->table();
    QCOMPARE(table.value(kRecords, 0).text, name(kRecords));
    if (readFirst)
        QCOMPARE(table.value(kRecords - 1, 1).text, std::string(89, 'a'));
    QVERIFY(table.verify(&error));

    // File times step by a few milliseconds: a rewrite of the same length must fall on a later one.
    QTest::qWait(20);
    if (change == "cut") {
        QVERIFY(QFile::resize(QString::fromStdString(file), qint64(original.bytes().size() - 2000 * 100)));
    } else if (change == "empty") {
        QVERIFY(QFile::resize(QString::fromStdString(file), 0));
    } else if (change == "rewrite") {
        rewriteInPlace(file, bigTable('b').bytes());
    } else {
        RawTable shorter = bigTable('c');
        shorter.records.resize(10);
        rewriteInPlace(file, shorter.bytes());
    }
    // A read a moment later: the check of the file is not made for every value.
    QTest::qWait(20);

    const engine::Value last = table.value(kRecords, 0);
    QVERIFY(last.text.empty());
    const QString message = QString::fromStdString(last.fault);
    QVERIFY2(message.startsWith("Soubor " + m_dir.filePath("seznam.dbf") + ": soubor se změnil"), qPrintable(message));
    // From then on nothing of the file is read: not the records it still holds, not raw bytes.
    QCOMPARE(QString::fromStdString(table.value(1, 0).fault), message);
    QVERIFY(table.value(1, 0).text.empty());
    QVERIFY(table.rawBytes(1, 0).empty());
    QVERIFY(table.rawRecord(1).empty());
    QCOMPARE(QString::fromStdString(area->field("jmeno").fault), message);
    QVERIFY(!table.verify(&error));
    QCOMPARE(QString::fromStdString(error), message);
    QCOMPARE(told, QStringList{message});
}

void TestChangingFiles::viewHeldAcrossTheCut()
{
    const std::string file = path("drzeny.dbf");
    const RawTable original = bigTable('a');
    writeFile(file, original.bytes());
    std::string error;
    const auto table = DbfTable::open(file, DbfTable::Mode::ReadOnly, &error);
    QVERIFY2(table, error.c_str());
    const std::string_view late = table->rawBytes(kRecords, 1);
    QCOMPARE(late.size(), std::size_t(89));

    QVERIFY(QFile::resize(QString::fromStdString(file), 4096));
    // A caller that holds a view into the table reads it after the cut: zeros, not a crash.
    unsigned sum = 0;
    for (const char c : late)
        sum += static_cast<unsigned char>(c);
    QCOMPARE(sum, 0u);
    QVERIFY(!table->verify(&error));
    QVERIFY2(QString::fromStdString(error).contains("drzeny.dbf: soubor se změnil"), error.c_str());
    QVERIFY(table->value(kRecords, 1).text.empty());
}

void TestChangingFiles::memoShortened()
{
    std::vector<std::uint32_t> blocks;
    std::vector<std::string> memos;
    for (int i = 0; i < 200; ++i)
        memos.push_back(std::string(600, char('a' + i % 26)));
    const std::string memo = fptMemo(64, memos, &blocks);
    writeFile(path("poznamky.fpt"), memo);
    RawTable t;
    t.fields = {{"POZN", 'M', 4}};
    for (const std::uint32_t block : blocks)
        t.records.push_back(record({le32(block)}));
    writeFile(path("poznamky.dbf"), t.bytes());
    std::string error;
    const auto table = DbfTable::open(path("poznamky.dbf"), DbfTable::Mode::ReadOnly, &error);
    QVERIFY2(table, error.c_str());
    QCOMPARE(table->value(200, 0).text, memos[199]);

    QVERIFY(QFile::resize(m_dir.filePath("poznamky.fpt"), 4096));
    QTest::qWait(20);
    const engine::Value v = table->value(200, 0);
    QVERIFY(v.text.empty());
    QVERIFY2(QString::fromStdString(v.fault).contains("soubor se změnil"), v.fault.c_str());
}

void TestChangingFiles::renamedOverIsNoChange()
{
    // A new file renamed into place leaves the open one as it was.
    const std::string file = path("nahrazeny.dbf");
    writeFile(file, bigTable('a').bytes());
    std::string error;
    const auto table = DbfTable::open(file, DbfTable::Mode::ReadOnly, &error);
    QVERIFY2(table, error.c_str());
    writeFile(path("novy.dbf"), bigTable('z').bytes());
    QVERIFY(::rename(path("novy.dbf").c_str(), file.c_str()) == 0);
    QTest::qWait(20);
    QVERIFY(table->verify(&error));
    QCOMPARE(table->value(kRecords, 1).text, std::string(89, 'a'));
    QVERIFY(table->value(kRecords, 1).fault.empty());
}

QTEST_GUILESS_MAIN(TestChangingFiles)
#include "test_changingfiles.moc"
