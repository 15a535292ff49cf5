// mirtak-data dump: the table as tab-separated UTF-8 lines.
#include "DbfBuilder.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace fixture;

// Runs the data tool as a separate process on tables written into one temporary folder, then
// compares its exit code, its error text and, where it succeeds, its whole output. The folder is
// shared by all the tests, so each test uses file names of its own. Because whole texts are
// compared, a change to a message, a column or an escape shows up here.
class TestDump : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::string path(const char* name) const { return m_dir.filePath(name).toStdString(); }

    struct Run {
        int exitCode;
        QString out, err;
    };
    Run dump(const QString& file)
    {
        QProcess p;
        p.start(MIRTAK_DATA_TOOL, {"dump", file});
        p.waitForFinished(30000);
        // A crash is turned into -1, which equals neither of the exit codes the tests expect, 0
        // and 1.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    void everyFieldKind();
    void emptyTable();
    void errors_data();
    void errors();
};

void TestDump::everyFieldKind()
{
    std::vector<std::uint32_t> blocks;
    // The memo file comes first: fptMemo fills blocks, and the first record stores blocks[0] as
    // its pointer.
    writeFile(path("dump.fpt"), fptMemo(64, {cp1250("řádek 1\nřádek 2\t\\konec   ")}, &blocks));
    RawTable t;
    t.tableFlags = 0x02;
    t.fields = {{"jmeno", 'C', 14},     {"CENA", 'N', 7, 2}, {"POMER", 'F', 6, 1}, {"POCET", 'I', 4},
                {"DAT_NAR", 'D', 8, 0, 0x02}, {"ANO", 'L', 1},     {"POZN", 'M', 4},     {"_NullFlags", '0', 1, 0, 0x05}};
    // The second record is marked deleted and has the lowest bit of _NullFlags set, which turns
    // its DAT_NAR into \N. Its blank numbers come out empty instead, and so do memo pointer 0 and
    // the logical "?".
    t.records = {
        record({padRight(cp1250("Čapek\tKarel\\"), 14), "  12.50", "  -1.5", le32(std::uint32_t(-3)), "18900109", "T",
                le32(blocks[0]), std::string(1, '\0')}),
        record({padRight(cp1250("  Říha"), 14), "       ", "      ", le32(0), "        ", "F", le32(0), std::string(1, '\x01')},
               true),
        record({padRight("a\nb", 14), "   0.00", "   0.0", le32(7), "20000229", "?", le32(0), std::string(1, '\0')}),
    };
    writeFile(path("dump.dbf"), t.bytes());

    const Run r = dump(m_dir.filePath("dump.dbf"));
    QCOMPARE(r.err, QString());
    QCOMPARE(r.exitCode, 0);
    // Names come out in capitals and _NullFlags gets no column. Padding after a text goes, but the
    // two spaces before Říha stay. Tab, line break and backslash are escaped, so a record keeps to
    // one line.
    const QString expected = QString::fromUtf8("JMENO\tCENA\tPOMER\tPOCET\tDAT_NAR\tANO\tPOZN\n"
                                               "1\t \tČapek\\tKarel\\\\\t12.50\t-1.5\t-3\t09.01.1890\tT\třádek 1\\nřádek 2\\t\\\\konec\n"
                                               "2\t*\t  Říha\t\t\t0\t\\N\tF\t\n"
                                               "3\t \ta\\nb\t0.00\t0.0\t7\t29.02.2000\t\t\n");
    QCOMPARE(r.out, expected);
}

void TestDump::emptyTable()
{
    RawTable t;
    t.fields = {{"A", 'C', 1}, {"B", 'N', 2}};
    writeFile(path("empty.dbf"), t.bytes());
    const Run r = dump(m_dir.filePath("empty.dbf"));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QString("A\tB\n"));
}

void TestDump::errors_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << "chybi.dbf" << "Soubor %1: soubor neexistuje\n";
    // Two fields make a header of 32 + 2 * 32 + 1 = 97 bytes, while errors() keeps only the first
    // 40 bytes of the file.
    QTest::newRow("header shorter than it says") << "short.dbf" << "Soubor %1: hlavička je kratší, než udává (soubor má 40 bajtů, hlavička má mít 97 bajtů)\n";
    QTest::newRow("memo pointer past the memo") << "badmemo.dbf" << "Soubor %2: věta 1, pole POZN: ukazatel memo míří za konec souboru (blok 99)\n";
}

void TestDump::errors()
{
    QFETCH(QString, file);
    QFETCH(QString, message);

    RawTable t;
    t.version = 0x03;
    t.fields = {{"POZN", 'M', 10}, {"X", 'C', 1}};
    t.records = {record({padLeft("99", 10), "x"})};
    writeFile(path("short.dbf"), t.bytes().substr(0, 40));
    t.version = 0xF5;
    writeFile(path("badmemo.dbf"), t.bytes());
    std::vector<std::uint32_t> blocks;
    // This memo file holds no texts, so pointer 99 has nothing to point at. The message names the
    // .fpt, hence %2.
    writeFile(path("badmemo.fpt"), fptMemo(64, {}, &blocks));

    const Run r = dump(m_dir.filePath(file));
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, message.replace("%1", m_dir.filePath(file)).replace("%2", m_dir.filePath("badmemo.fpt")));
}

QTEST_GUILESS_MAIN(TestDump)
#include "test_dump.moc"
