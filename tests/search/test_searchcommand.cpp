// mirtak-data search DATADIR KIND KEY: output, the result table it leaves, and its errors.
#include "SearchFixture.h"

#include "engine/DbfTable.h"
#include "engine/Schema.h"
#include "search/core/HitWriter.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace searchtest;

namespace {

// What one run of the tool left behind, with its two output streams kept apart so that a test can
// ask for one of them to be empty.
struct Run {
    // Stays -1 when the tool did not end by itself, a value that none of the tests expects.
    int exitCode = -1;
    QString out;
    QString err;
};

// `fileLimit` above 0: no file of the tool may grow beyond that many bytes, as on a full disk.
Run dataTool(const QStringList& args, rlim_t fileLimit = 0)
{
    QProcess process;
    // The modifier runs in the child process before the tool starts, so the limit binds the tool
    // and not this test program, which still has files to write.
    if (fileLimit > 0)
        process.setChildProcessModifier([fileLimit] { testsupport::FileSizeLimit::applyInChild(fileLimit); });
    process.start(QStringLiteral(MIRTAK_DATA_TOOL), args);
    Run run;
    // After a minute the run counts as failed, with exit code -1 and both texts empty. Leaving the
    // function destroys the QProcess, which kills a tool that is still running.
    if (!process.waitForFinished(60000))
        return run;
    // After a crash exitCode() means nothing, so -1 takes its place.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The name čermák finds two records in different lists: record 2 of vkr, behind one that does not
// match, and record 1 of dodatky, written in capitals and with a longer surname.
TableRows someNames()
{
    return {{"vkr", {row({{"jmeno", "Jiný"}}), row({{"jmeno", "Čermák Šimon"}, {"reg_cis", "V-1"}})}},
            {"dodatky", {row({{"jmeno", "ČERMÁKOVÁ Eva"}, {"reg_cis", "D-1"}, {"kr_jmeno", "Liška"}})}}};
}

} // namespace

class SearchCommandTest : public QObject {
    Q_OBJECT
private slots:
    void printsHits_data();
    void printsHits();
    void noHits();
    void usage_data();
    void usage();
    void missingFolder();
    void blankKey();
    void cutListEndsTheSearch_data();
    void cutListEndsTheSearch();
    void upperCaseNames();
    void failedWrite();
};

void SearchCommandTest::printsHits_data()
{
    QTest::addColumn<QString>("resultTable");   // how hledat.dbf comes about
    // In the other two rows hledat.dbf is missing at the start, and the tool has to make it, with
    // or without hltemp.dbf at hand.
    QTest::newRow("existing") << "existing";
    QTest::newRow("from the template") << "template";
    QTest::newRow("from the result fields") << "none";
}

void SearchCommandTest::printsHits()
{
    QFETCH(QString, resultTable);
    SearchFixture fixture(someNames(), resultTable == "existing");
    QVERIFY2(fixture.written(), fixture.error().c_str());
    std::string error;
    if (resultTable == "template")
        QVERIFY2(sample::writeTable(fixture.path("hltemp.dbf"), "hltemp", {}, &error), error.c_str());

    // The spaces around the key and its small letters must not matter to the search.
    const Run run = dataTool({"search", QString::fromStdString(fixture.dir()), "jmeno", " čermák "});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // The hits come list by list and not by name, where Čermák would precede ČERMÁKOVÁ. Each line
    // holds the alias, the record number in that list and the name, with tabs between them.
    QCOMPARE(run.out, QString("DODATKY\t1\tČERMÁKOVÁ Eva\nVKR\t2\tČermák Šimon\n2 hits\n"));

    std::unique_ptr<engine::DbfTable> hledat =
        engine::DbfTable::open(fixture.path("hledat.dbf"), engine::DbfTable::Mode::ReadOnly, &error);
    QVERIFY2(hledat, error.c_str());
    QCOMPARE(hledat->recordCount(), 2u);
    // The key is stored without its outer spaces but in the letters it was typed in.
    QCOMPARE(hledat->value(1, hledat->fieldIndex("klic")).text, std::string("čermák"));
    // Hit 2 comes from the vkr record that was given no cover name, so the field must be empty and
    // not keep Liška from hit 1.
    QCOMPARE(hledat->value(2, hledat->fieldIndex("kr_jmeno")).text, std::string());
}

void SearchCommandTest::noHits()
{
    SearchFixture fixture(someNames());
    const Run run = dataTool({"search", QString::fromStdString(fixture.dir()), "krjmeno", "nikdo"});
    // Finding nothing is a success, with exit code 0 and the count still printed.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QString("0 hits\n"));
}

void SearchCommandTest::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("nothing") << QStringList{"search"};
    QTest::newRow("no key") << QStringList{"search", "/tmp", "jmeno"};
    QTest::newRow("too many") << QStringList{"search", "/tmp", "jmeno", "a", "b"};
    QTest::newRow("unknown kind") << QStringList{"search", "/tmp", "name", "a"};
}

void SearchCommandTest::usage()
{
    QFETCH(QStringList, args);
    const Run run = dataTool(args);
    // Wrong arguments give 2, while a search that was asked for properly and could not be done
    // gives 1, as in the tests below.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!run.err.isEmpty());
    QVERIFY(run.out.isEmpty());
}

void SearchCommandTest::missingFolder()
{
    QTemporaryDir dir;
    // A name inside a fresh temporary folder, so it cannot exist by chance.
    const QString missing = dir.filePath("neni");
    const Run run = dataTool({"search", missing, "jmeno", "a"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(missing), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

void SearchCommandTest::blankKey()
{
    SearchFixture fixture(someNames());
    const Run run = dataTool({"search", QString::fromStdString(fixture.dir()), "rcis", "   "});
    // The number of arguments is right, so this is not a usage error. The key is empty once its
    // spaces are gone, and the search is refused with 1.
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.err.contains(QString::fromUtf8("prázdný")));
}

void SearchCommandTest::cutListEndsTheSearch_data()
{
    QTest::addColumn<bool>("withResultTable");
    QTest::newRow("later run") << true;
    QTest::newRow("first run") << false;
}

// A list cut short is refused, and the folder is left as it was: no result table made or changed.
void SearchCommandTest::cutListEndsTheSearch()
{
    QFETCH(bool, withResultTable);
    SearchFixture fixture(someNames(), withResultTable);
    QVERIFY2(fixture.written(), fixture.error().c_str());
    QFile vkr(QString::fromStdString(fixture.path("vkr.dbf")));
    QVERIFY(vkr.open(QIODevice::ReadWrite));
    // Five bytes off the end reach into the second and last record, while the header still counts
    // 2. One whole record is left, which gives the numbers in the message below.
    QVERIFY(vkr.resize(vkr.size() - 5));
    vkr.close();
    QFile hledat(QString::fromStdString(fixture.path("hledat.dbf")));
    QByteArray before;
    if (withResultTable) {
        QVERIFY(hledat.open(QIODevice::ReadOnly));
        // Kept byte by byte, so that a changed header would show as well as a changed record.
        before = hledat.readAll();
        hledat.close();
    }

    const Run run = dataTool({"search", QString::fromStdString(fixture.dir()), "jmeno", "čermák"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QString::fromUtf8("vkr.dbf: soubor je useknutý (vět podle hlavičky: 2, celých vět v souboru: 1)")),
             qPrintable(run.err));
    // The intact dodatky list holds a hit, yet it is not printed: one damaged list stops the whole
    // search, so a partial result cannot pass for a full one.
    QVERIFY(run.out.isEmpty());
    QCOMPARE(hledat.exists(), withResultTable);
    if (withResultTable) {
        QVERIFY(hledat.open(QIODevice::ReadOnly));
        QCOMPARE(hledat.readAll(), before);
    }
}

// A folder copied with upper-case names: found, and the result table written under its name.
void SearchCommandTest::upperCaseNames()
{
    SearchFixture fixture(someNames());
    QVERIFY2(fixture.written(), fixture.error().c_str());
    QDir dir(QString::fromStdString(fixture.dir()));
    // The names are listed once before the loop starts, so the renamed files do not come round
    // again.
    for (const QString& name : dir.entryList(QDir::Files))
        QVERIFY(dir.rename(name, name.toUpper()));

    const Run run = dataTool({"search", dir.path(), "jmeno", "čermák"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.out, QString("DODATKY\t1\tČERMÁKOVÁ Eva\nVKR\t2\tČermák Šimon\n2 hits\n"));
    // QDir filters ignore case unless told otherwise, so a second table in small letters would
    // appear here beside the first.
    QCOMPARE(dir.entryList({"hledat.*"}, QDir::Files), QStringList{"HLEDAT.DBF"});
    std::string error;
    const auto hledat = engine::DbfTable::open(dir.filePath("HLEDAT.DBF").toStdString(), engine::DbfTable::Mode::ReadOnly, &error);
    QVERIFY2(hledat, error.c_str());
    QCOMPARE(hledat->recordCount(), 2u);
}

void SearchCommandTest::failedWrite()
{
    // There must be more matching records than one and a half batches, or the limit below would
    // not be reached. The numbers in reg_cis run from 1, so they tell later which hits were kept.
    std::vector<sample::Row> rows;
    for (int i = 1; i <= 3000; ++i)
        rows.push_back(row({{"jmeno", "Čermák"}, {"reg_cis", std::to_string(i).c_str()}}));
    SearchFixture fixture({{"vkr", rows}});
    QVERIFY2(fixture.written(), fixture.error().c_str());
    const QString hledat = QString::fromStdString(fixture.path("hledat.dbf"));
    // The size with no records, to which each hit adds exactly recordLength bytes.
    const std::size_t emptySize = std::size_t(QFile(hledat).size());
    std::string error;
    const std::size_t recordLength =
        engine::DbfTable::open(fixture.path("hledat.dbf"), engine::DbfTable::Mode::ReadOnly, &error)->recordLength();

    // The limit leaves room for one and a half batches, so the first is written whole and the
    // second breaks off. With a batch of 1000 records, 1500 would fit and 1000 would be kept.
    // Multiplying by 3 before halving matters, as 3 / 2 alone is 1 in whole numbers.
    const Run run = dataTool({"search", QString::fromStdString(fixture.dir()), "jmeno", "čermák"},
                             emptySize + search::HitWriter::batchSize * 3 / 2 * recordLength);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.startsWith("Hledání bylo přerušeno: Soubor " + hledat + ": zápis selhal"), qPrintable(run.err));
    // Hits count as written by whole batches, so the part of the second batch that still fitted is
    // not included.
    const std::uint32_t written = search::HitWriter::batchSize;
    QVERIFY2(run.err.endsWith(QString("zapsané před chybou: %1.\n").arg(written)), qPrintable(run.err));

    const auto table = engine::DbfTable::open(fixture.path("hledat.dbf"), engine::DbfTable::Mode::ReadOnly, &error);
    QVERIFY2(table, error.c_str());
    QCOMPARE(table->recordCount(), written);
    // The last record kept is the last of the first batch, and as the hits follow the source
    // order, its reg_cis equals its own number.
    QCOMPARE(table->value(written, table->fieldIndex("reg_cis")).text, std::to_string(written));
    QFile file(hledat);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The half-written batch has been taken off again: the file is as long as its header says, and
    // it ends with the end-of-file mark of a DBF, so it opens as a sound table.
    QCOMPARE(std::size_t(bytes.size()), emptySize + written * recordLength);
    QCOMPARE(bytes.back(), '\x1A');
}

// The tool runs as a separate process and no widget is made here, so an application object without
// a GUI is enough.
QTEST_GUILESS_MAIN(SearchCommandTest)
#include "test_searchcommand.moc"
