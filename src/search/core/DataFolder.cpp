#include "search/core/DataFolder.h"

#include "engine/Container.h"
#include "engine/Schema.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace search {

namespace {

std::string inDir(const std::string& dir, const char* file)
{
    return (std::filesystem::path(dir) / file).string();
}

} // namespace

bool ensureResultTable(const std::string& path, const std::string& templatePath, std::string* error)
{
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
        return true;
    if (std::filesystem::exists(templatePath, ec))
        return engine::DbfTable::copy(templatePath, path, error);
    return engine::DbfTable::create(path, engine::resultTableFields(), error) != nullptr;
}

bool openDataFolder(engine::Workspace& workspace, const std::string& dir, std::string* error,
                    const std::string& resultTable)
{
    const std::optional<engine::Container> container = engine::Container::open(inDir(dir, "mirtak.dbc"), error);
    if (!container)
        return false;
    const std::string resultPath = resultTable.empty() ? inDir(dir, "hledat.dbf") : resultTable;
    if (!ensureResultTable(resultPath, inDir(dir, "hltemp.dbf"), error))
        return false;
    for (const engine::TableInfo& info : engine::startupTables()) {
        std::string path = resultPath;
        if (info.fromContainer) {
            const engine::ContainerTable* table = container->table(info.name);
            if (!table) {
                *error = "Databáze „" + container->path() + "“ neobsahuje tabulku „" + info.name + "“.";
                return false;
            }
            path = table->path;
        }
        const auto mode = info.exclusive ? engine::DbfTable::Mode::ExclusiveWrite : engine::DbfTable::Mode::ReadOnly;
        if (!workspace.open(info.workArea, info.name, path, mode, engine::tagsFor(info.name), error))
            return false;
    }
    return true;
}

} // namespace search
