#include "search/core/DataFolder.h"

#include "engine/FileNames.h"
#include "engine/StartupTables.h"

#include <filesystem>
#include <system_error>

namespace search {

namespace {

// The file whatever the case of its name; a new one is made under `file`.
std::string inDir(const std::string& dir, const char* file)
{
    return engine::findIgnoringCase((std::filesystem::path(dir) / file).string());
}

} // namespace

bool ensureResultTable(const std::string& path, const std::string& templatePath, std::string* error)
{
    // The error_code form of exists does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
        return true;
    engine::ResultTableMade made;
    // An empty template path asks for a table built without a template.
    return engine::makeResultTable(path, std::filesystem::exists(templatePath, ec) ? templatePath : std::string(), &made,
                                   error);
}

bool openDataFolder(engine::Workspace& workspace, const std::string& dir, std::string* error,
                    const std::string& resultTable)
{
    const std::string container = inDir(dir, "mirtak.dbc");
    const std::string resultPath = resultTable.empty() ? inDir(dir, "hledat.dbf") : resultTable;
    // A folder without the database gets no result table: opening then reports the container.
    std::error_code ec;
    if (!std::filesystem::exists(container, ec))
        return engine::openStartupTables(workspace, container, resultPath, error);
    const bool made = !std::filesystem::exists(resultPath, ec);
    if (!ensureResultTable(resultPath, inDir(dir, "hltemp.dbf"), error))
        return false;
    if (engine::openStartupTables(workspace, container, resultPath, error))
        return true;
    // A folder that cannot be opened is left as it was found.
    if (made)
        std::filesystem::remove(resultPath, ec);
    return false;
}

} // namespace search
