/*
 * Works out where the tables lie from the start settings, makes the result table when it is
 * missing and opens everything through the engine. Paths are looked up afresh on every call, not
 * stored, so a folder or table made a moment ago is found by the next call. openTables creates
 * nothing itself, so createResultTable has to run before it on a first start.
 */
#include "frame/DataFolder.h"

#include "engine/FileImage.h"
#include "engine/StartupTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace frame {

namespace {

std::string local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Whether another open file holds the table's exclusive lock (a second copy of the program).
bool heldByAnother(const std::string& path)
{
    // A descriptor opened here has a lock state of its own, so flock compares it with other open
    // files. A file that can't be opened counts as not held.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    // Only EWOULDBLOCK means somebody holds the lock; other flock errors give false. A lock won by
    // this probe goes away with the close below.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

} // namespace

DataFolder::DataFolder(RuntimeSettings settings) : m_settings(std::move(settings)) {}

QString DataFolder::containerPath() const
{
    return findIgnoringCase(m_settings.path(QStringLiteral("data/mirtak.dbc")));
}

QString DataFolder::resultTablePath() const
{
    // A new result table goes into the data folder as it is named, under the name hledat.dbf.
    const QString data = findIgnoringCase(m_settings.path(QStringLiteral("data")));
    return findIgnoringCase(data + QStringLiteral("/hledat.dbf"));
}

bool DataFolder::hasContainer() const
{
    return QFileInfo(containerPath()).isFile();
}

bool DataFolder::createResultTable(Created* how, std::string* error) const
{
    *how = Created::No;
    const QString target = resultTablePath();
    if (QFileInfo::exists(target))
        return true;
    const QString data = findIgnoringCase(m_settings.path(QStringLiteral("data")));
    if (!QFileInfo(data).isDir()) {
        std::error_code code;
        std::filesystem::create_directories(local(data), code);
        // The second test catches a path that is still no folder although no error was reported;
        // the message then uses its fixed text instead of a system one.
        if (code || !QFileInfo(data).isDir()) {
            *error = "Složku " + local(data) + " nelze vytvořit ("
                     + (code ? engine::systemFault(code.value()) : std::string("v cestě je soubor")) + ").";
            return false;
        }
    }
    // The template found by the table search, or, without one, the one the program carries.
    const QString templatePath = m_settings.findTable(QStringLiteral("hltemp"));
    engine::ResultTableMade made;
    // An empty template path makes the engine build the table from its own field list, and made
    // then leads to Created::BuiltIn.
    if (!engine::makeResultTable(local(target), templatePath.isEmpty() ? std::string() : local(templatePath), &made,
                                 error))
        return false;
    *how = made == engine::ResultTableMade::FromTemplate ? Created::FromTemplate : Created::BuiltIn;
    return true;
}

void DataFolder::removeCreatedResultTable() const
{
    // Deletes without asking who made the table, so call it only after createResultTable answered
    // FromTemplate or BuiltIn; after No it would delete the reader's earlier results.
    QFile::remove(resultTablePath());
}

DataFolder::Fault DataFolder::openTables(engine::Workspace& workspace, std::string* error) const
{
    const std::string resultTable = local(resultTablePath());
    std::string failedOpen;
    if (engine::openStartupTables(workspace, local(containerPath()), resultTable, error, &failedOpen))
        return Fault::None;
    // The lock is probed only when the result table itself was the one that failed to open; a
    // fault in another table stays Failed.
    return failedOpen == resultTable && heldByAnother(resultTable) ? Fault::ResultTableInUse : Fault::Failed;
}

} // namespace frame
