/*
 * Builds small data folders on disk, opens them in a workspace, and takes digests of a folder tree
 * to compare before and after. Writing goes in a fixed order: the folder, the tables, the
 * container, then the optional template; the first failure ends it with false. Opening builds on
 * that and adds the result table before the tables are opened. The stored names and those a test
 * expects come from the same function, so they cannot drift apart.
 */
#include "FrameFixture.h"

#include "engine/Schema.h"
#include "engine/WorkArea.h"
#include "frame/DataFolder.h"
#include "frame/RuntimeSettings.h"
#include "tools/sample/SampleData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace fixture {

namespace {
// Stored order differs from name order, so that a test can tell them apart.
const char* const kNames[] = {"Novák Jan", "Čermák Petr", "Adámek Ota"};
} // namespace

// The steps are chained so that opening starts only after the result table exists, since it is one
// of the tables opened.
bool openDataFolder(const QString& root, engine::Workspace& workspace, std::string* error)
{
    if (!writeDataFolder(root, true, error))
        return false;
    const frame::DataFolder data(frame::RuntimeSettings::forStartDirectory(root));
    frame::DataFolder::Created how;
    return data.createResultTable(&how, error) && data.openTables(workspace, error) == frame::DataFolder::Fault::None;
}

// Record numbers start at 1 and are not checked, so recno must be 1 to 3. For "vkr" and 1 the
// result is "Novák Jan (vkr)".
QString nameIn(const QString& table, int recno)
{
    return QString::fromUtf8(kNames[recno - 1]) + QStringLiteral(" (") + table + QLatin1Char(')');
}

// An existing data folder is accepted. `error` must not be null, as a failed mkpath writes through
// it.
bool writeDataFolder(const QString& root, bool withTemplate, std::string* error)
{
    const QString data = QDir(root).filePath(QStringLiteral("data"));
    if (!QDir().mkpath(data)) {
        *error = "cannot create " + data.toStdString();
        return false;
    }
    const std::string dir = data.toStdString();
    for (const std::string& table : sample::containerTables()) {
        std::vector<sample::Row> rows;
        const engine::TableInfo* info = engine::tableInfo(table);
        if (engine::isRegisterTable(table)) {
            // Records 1, 2 and 3 get the numbers 99, 98 and 97, so the order by number also runs
            // against the stored order.
            for (int recno = 1; recno <= 3; ++recno)
                rows.push_back({{"jmeno", engine::Value::of(nameIn(QString::fromStdString(table), recno).toStdString())},
                                {info->numberField, engine::Value::of(std::to_string(100 - recno))},
                                {"databaze", engine::Value::of(table)}});
        } else if (table == "cis_utvaru") {
            rows.push_back({{"kod1", engine::Value::of("1")}, {"kod2", engine::Value::of("2")},
                            {"kod3", engine::Value::of("3")}, {"popis", engine::Value::of("Útvar")}});
        } else {
            rows.push_back({{"jmeno", engine::Value::of("Svoboda Karel")}, {"oec", engine::Value::of("1")}});
            // Shares its oec with the record before and has no jmeno, which gives a repeated key
            // and an unset field.
            rows.push_back({{"oec", engine::Value::of("1")}});
        }
        if (!sample::writeTable(dir + "/" + table + ".dbf", table, rows, error))
            return false;
    }
    if (!sample::writeContainer(dir, sample::containerTables(), error))
        return false;
    if (withTemplate) {
        // calias and veta point at record 1 of dodatky; the name here lacks the table suffix that
        // nameIn adds there.
        const std::vector<sample::Row> hit = {{{"hlorder", engine::Value::of("jmeno")},
                                               {"klic", engine::Value::of("Nov")},
                                               {"jmeno", engine::Value::of("Novák Jan")},
                                               {"calias", engine::Value::of("dodatky")},
                                               {"veta", engine::Value::of("1")}}};
        if (!sample::writeTable(dir + "/hltemp.dbf", "hltemp", hit, error))
            return false;
    }
    return true;
}

QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> files;
    // Hidden entries and folders are listed too, so a stray lock file or an empty folder also
    // changes the result.
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QByteArray digest = "dir";
        if (it.fileInfo().isFile() && file.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
        // Relative paths as keys let snapshots of different roots be compared.
        files.insert(QDir(root).relativeFilePath(path), digest);
    }
    return files;
}

} // namespace fixture
