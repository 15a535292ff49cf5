#include "frame/DataFolder.h"

#include "engine/Container.h"
#include "engine/DbfTable.h"
#include "engine/Schema.h"
#include "engine/Text.h"
#include "engine/WorkArea.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

bool hasFields(const engine::DbfTable& table, const std::string& name, std::string* error)
{
    for (const std::string& field : DataFolder::requiredFields(name)) {
        if (table.fieldIndex(field) < 0) {
            *error = "Soubor " + table.path() + ": tabulce " + name + " chybí pole " + engine::toUpper(field) + ".";
            return false;
        }
    }
    return true;
}

} // namespace

DataFolder::DataFolder(RuntimeSettings settings) : m_settings(std::move(settings)) {}

QString DataFolder::containerPath() const
{
    return m_settings.path(QStringLiteral("data/mirtak.dbc"));
}

QString DataFolder::resultTablePath() const
{
    return m_settings.path(QStringLiteral("data/hledat.dbf"));
}

bool DataFolder::hasContainer() const
{
    return QFileInfo(containerPath()).isFile();
}

std::vector<std::string> DataFolder::requiredFields(const std::string& table)
{
    if (table == "hledat" || table == "hltemp") {
        std::vector<std::string> fields;
        for (const engine::FieldSpec& spec : engine::resultTableFields())
            fields.push_back(engine::toLower(spec.name));
        return fields;
    }
    if (table == "cis_utvaru")
        return {"kod1", "kod2", "kod3", "popis"};
    if (table == "zpmirtak")
        return {"jmeno"};
    std::vector<std::string> fields;
    for (const engine::TagSpec& tag : engine::tagsFor(table))
        fields.push_back(tag.field);
    return fields;
}

bool DataFolder::createResultTable(Created* how, std::string* error) const
{
    *how = Created::No;
    const QString target = resultTablePath();
    if (QFileInfo::exists(target))
        return true;
    const QString data = m_settings.path(QStringLiteral("data"));
    if (!QFileInfo(data).isDir() && !QDir().mkpath(data)) {
        *error = "Složku " + local(data) + " nelze vytvořit.";
        return false;
    }
    const QString templatePath = m_settings.findTable(QStringLiteral("hltemp"));
    if (!templatePath.isEmpty()) {
        {
            const auto source = engine::DbfTable::open(local(templatePath), engine::DbfTable::Mode::ReadOnly, error);
            if (!source || !hasFields(*source, "hltemp", error))
                return false;
        }
        if (!engine::DbfTable::copy(local(templatePath), local(target), error))
            return false;
        *how = Created::FromTemplate;
        return true;
    }
    // No template on the search path: the one the program carries, with no records.
    if (!engine::DbfTable::create(local(target), engine::resultTableFields(), error))
        return false;
    *how = Created::BuiltIn;
    return true;
}

void DataFolder::removeCreatedResultTable() const
{
    QFile::remove(resultTablePath());
}

DataFolder::Fault DataFolder::openTables(engine::Workspace& workspace, std::string* error) const
{
    workspace.closeAll();
    const std::optional<engine::Container> container = engine::Container::open(local(containerPath()), error);
    if (!container)
        return Fault::Failed;
    for (const engine::TableInfo& info : engine::startupTables()) {
        std::string path;
        engine::DbfTable::Mode mode = engine::DbfTable::Mode::ReadOnly;
        if (info.fromContainer) {
            const engine::ContainerTable* entry = container->table(info.name);
            if (!entry) {
                *error = "Soubor " + container->path() + ": databáze neobsahuje tabulku " + info.name + ".";
                workspace.closeAll();
                return Fault::Failed;
            }
            path = entry->path;
        } else {
            path = local(resultTablePath());
            mode = engine::DbfTable::Mode::ExclusiveWrite;
        }
        engine::WorkArea* area = workspace.open(info.workArea, info.name, path, mode, engine::tagsFor(info.name), error);
        if (!area || !hasFields(area->table(), info.name, error)) {
            const bool inUse = !area && mode == engine::DbfTable::Mode::ExclusiveWrite && heldByAnother(path);
            workspace.closeAll();
            return inUse ? Fault::ResultTableInUse : Fault::Failed;
        }
    }
    return Fault::None;
}

} // namespace frame
