// mirtak-data generate, run as the reader runs it.
#include "engine/DbfTable.h"
#include "tools/sample/SampleData.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An exitCode of -1 means the tool did not start, did not finish in time or did not exit normally,
// so a comparison with 0 or 1 fails in those cases.
struct Run {
    int exitCode = -1;
    QString out, err;
};

Run generate(const QStringList& args)
{
    QProcess tool;
    tool.start(MIRTAK_DATA_TOOL, QStringList{"generate"} + args);
    Run run;
    // A tool that cannot start also ends up here. The caller gets -1 and two empty strings.
    if (!tool.waitForFinished(120000))
        return run;
    // QProcess gives a meaningful exit code only after a normal exit, so a crash is turned into
    // -1.
    run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.out = QString::fromUtf8(tool.readAllStandardOutput());
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

// A file that cannot be opened reads as empty, with no error raised.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestGenerateCommand : public QObject {
    Q_OBJECT

private slots:
    void writesAndListsTheFolder();
    void sameAsTheLibrary();
    void errors_data();
    void errors();
};

void TestGenerateCommand::writesAndListsTheFolder()
{
    QTemporaryDir root;
    // The folder does not exist yet, so the tool has to create it.
    const QString dir = root.filePath("data");
    const Run run = generate({dir, "--scale", "0.01", "--seed", "3"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));

    // hltemp is written next to the others but is not listed in the container, so it is added by
    // hand.
    std::vector<std::string> tables = sample::containerTables();
    tables.push_back("hltemp");
    std::uint64_t total = 0;
    for (const std::string& table : tables) {
        const QString path = dir + "/" + QString::fromStdString(table) + ".dbf";
        std::string error;
        const auto dbf = engine::DbfTable::open(path.toStdString(), engine::DbfTable::Mode::ReadOnly, &error);
        QVERIFY2(dbf, error.c_str());
        total += dbf->recordCount();
        // One line per table: its name, its record count and its file.
        const QRegularExpression line(QString("^%1\\s+%2\\s+%3$")
                                          .arg(QString::fromStdString(table))
                                          .arg(dbf->recordCount())
                                          .arg(QRegularExpression::escape(path)),
                                      QRegularExpression::MultilineOption);
        // The multiline option lets ^ and $ match at each line of the output. The path is escaped
        // because its dots would otherwise match any character.
        QVERIFY2(line.match(run.out).hasMatch(), qPrintable(run.out));
    }
    QVERIFY2(run.out.contains(QString("celkem %1 záznamů").arg(total)), qPrintable(run.out));
    QVERIFY(QFile::exists(dir + "/mirtak.dbc"));
    QVERIFY(QFile::exists(dir + "/mirtak.dct"));
}

void TestGenerateCommand::sameAsTheLibrary()
{
    QTemporaryDir root;
    const QString byTool = root.filePath("tool");
    const QString byLibrary = root.filePath("library");
    // The folder stands between the options here and before them in the other test, so both orders
    // must parse.
    QCOMPARE(generate({"--seed", "11", byTool, "--scale", "0.005"}).exitCode, 0);
    std::string error;
    QVERIFY2(sample::generate(byLibrary.toStdString(), {0.005, 11}, &error), error.c_str());
    // The container files must match too although the two folders differ in name, so no folder
    // name may get into them.
    for (const QString name : {"stb_os_az_rp.dbf", "vkr.dbf", "zpmirtak.dbf", "mirtak.dbc", "mirtak.dct"})
        QVERIFY2(contents(byTool + "/" + name) == contents(byLibrary + "/" + name), qPrintable(name));
}

void TestGenerateCommand::errors_data()
{
    // "@" stands for the target folder, whose name is known only once errors() has made its
    // temporary folder.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no folder") << QStringList{} << "Chybí složka";
    QTest::newRow("scale not a number") << QStringList{"@", "--scale", "abc"} << "Měřítko „abc“ není číslo";
    QTest::newRow("scale zero") << QStringList{"@", "--scale", "0"} << "Měřítko";
    QTest::newRow("scale too large") << QStringList{"@", "--scale", "5000"} << "Měřítko";
    QTest::newRow("scale without value") << QStringList{"@", "--scale"} << "chybí hodnota";
    // The value after --seed must be taken as a value even though it begins with a dash.
    QTest::newRow("negative seed") << QStringList{"@", "--seed", "-1"} << "Semínko „-1“";
    QTest::newRow("unknown option") << QStringList{"@", "--fast"} << "Neznámý přepínač „--fast“";
    QTest::newRow("two folders") << QStringList{"@", "other"} << "Nadbytečný argument „other“";
}

void TestGenerateCommand::errors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir root;
    const QString dir = root.filePath("data");
    // This replaces "@" anywhere inside an argument, so a row cannot use that character for
    // anything else.
    args.replaceInStrings("@", dir);
    const Run run = generate(args);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    // Arguments must be checked before anything is written: a refused call leaves no folder
    // behind.
    QVERIFY(!QFile::exists(dir));
}

QTEST_GUILESS_MAIN(TestGenerateCommand)
#include "test_generate_command.moc"
