// Finding files whatever the case of their names.
#include "engine/FileNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks that a path is resolved to the file really on disk when the case of its folders or its
// name differs, and that it comes back unchanged when nothing matches. Each row lists the files to
// create, the path to ask for and the path expected. The rows share one temporary folder, so each
// works in a subfolder with its own letter; a new row needs a letter unused in either case.
class TestFileNames : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void findsWhateverTheCase_data();
    void findsWhateverTheCase();
};

void TestFileNames::findsWhateverTheCase_data()
{
    QTest::addColumn<QStringList>("files");   // made below the temporary folder
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("found");       // empty: `wanted` comes back as it is

    QTest::newRow("exact name") << QStringList{"a/mirtak.dbc"} << "a/mirtak.dbc" << "a/mirtak.dbc";
    QTest::newRow("upper-case file") << QStringList{"b/MIRTAK.DBC"} << "b/mirtak.dbc" << "b/MIRTAK.DBC";
    QTest::newRow("mixed case") << QStringList{"c/Stb_Os_Az_Rp.Dbf"} << "c/stb_os_az_rp.dbf" << "c/Stb_Os_Az_Rp.Dbf";
    // This row and the next need a file system that tells case apart, or their two files would be
    // one.
    QTest::newRow("the exact name wins") << QStringList{"d/HLEDAT.DBF", "d/hledat.dbf"} << "d/hledat.dbf" << "d/hledat.dbf";
    // Neither file has the wanted spelling; capitals sort before small letters, so HLEDAT.DBF
    // comes first.
    QTest::newRow("of two others, the first in name order")
        << QStringList{"e/hledat.dbf", "e/HLEDAT.DBF"} << "e/Hledat.dbf" << "e/HLEDAT.DBF";
    QTest::newRow("folder and file") << QStringList{"F/DATA/VKR.DBF"} << "f/data/vkr.dbf" << "F/DATA/VKR.DBF";
    QTest::newRow("Czech letters") << QStringList{"g/ČÍSELNÍK.DBF"} << "g/číselník.dbf" << "g/ČÍSELNÍK.DBF";
    QTest::newRow("nothing of that name") << QStringList{"h/jina.dbf"} << "h/chybi.dbf" << "";
    QTest::newRow("missing folder") << QStringList{"i/x.dbf"} << "j/x.dbf" << "";
    QTest::newRow("a longer name is no match") << QStringList{"k/vkr.dbf.bak"} << "k/VKR.DBF" << "";
}

void TestFileNames::findsWhateverTheCase()
{
    QFETCH(QStringList, files);
    QFETCH(QString, wanted);
    QFETCH(QString, found);

    for (const QString& file : files) {
        const QString path = m_dir.filePath(file);
        // Opening a file for writing does not create its folders, so they are made first. The
        // files stay empty, as only their names matter.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const std::string path = QFile::encodeName(m_dir.filePath(wanted)).toStdString();
    const QString result = QFile::decodeName(QByteArray::fromStdString(engine::findIgnoringCase(path)));
    QCOMPARE(result, m_dir.filePath(found.isEmpty() ? wanted : found));
}

QTEST_GUILESS_MAIN(TestFileNames)
#include "test_filenames.moc"
