#include "engine/StartupTables.h"

#include "engine/Container.h"
#include "engine/Schema.h"
#include "engine/Text.h"

#include <optional>

namespace engine {

std::vector<std::string> requiredFields(std::string_view table)
{
    // hltemp is not in the start-up list and the tags of hledat name only four fields, so both
    // names take the whole result field list instead.
    if (table == "hledat" || table == "hltemp") {
        std::vector<std::string> fields;
        for (const FieldSpec& spec : resultTableFields())
            fields.push_back(toLower(spec.name));
        return fields;
    }
    if (table == "cis_utvaru")
        return {"kod1", "kod2", "kod3", "popis"};
    if (table == "zpmirtak")
        return {"jmeno"};
    // For i_spravasnb_ob this gives jmeno and cis_sv. A name without tags gives an empty list,
    // which hasRequiredFields accepts.
    std::vector<std::string> fields;
    for (const TagSpec& tag : tagsFor(table))
        fields.push_back(tag.field);
    return fields;
}

std::size_t minimumWidth(std::string_view table, std::string_view field)
{
    if (table != "hledat" && table != "hltemp")
        return 0;
    for (const FieldSpec& spec : resultTableFields())
        if (toLower(spec.name) == field)
            return field == "hlorder" || field == "calias" ? spec.length : 0;
    return 0;
}

bool hasRequiredFields(const DbfTable& table, std::string_view name, std::string* error)
{
    for (const std::string& field : requiredFields(name)) {
        const int index = table.fieldIndex(field);
        if (index < 0) {
            *error = "Soubor " + table.path() + ": tabulce " + std::string(name) + " chybí pole " + toUpper(field) + ".";
            return false;
        }
        // The result fields must hold the longest search kind and the longest alias whole.
        const std::size_t least = minimumWidth(name, field);
        const std::size_t width = table.fields()[std::size_t(index)].length;
        if (width < least) {
            *error = "Soubor " + table.path() + ": pole " + toUpper(field) + " tabulky " + std::string(name)
                     + " je příliš úzké (" + counted(width, "znak", "znaky", "znaků") + ", potřeba je aspoň "
                     + std::to_string(least) + ").";
            return false;
        }
    }
    return true;
}

bool makeResultTable(const std::string& path, const std::string& templatePath, ResultTableMade* how,
                     std::string* error)
{
    if (!templatePath.empty()) {
        {
            // The inner block ends the life of the table opened for the check before the same file
            // is copied.
            const auto source = DbfTable::open(templatePath, DbfTable::Mode::ReadOnly, error);
            if (!source || !hasRequiredFields(*source, "hltemp", error))
                return false;
        }
        if (!DbfTable::copy(templatePath, path, error))
            return false;
        *how = ResultTableMade::FromTemplate;
        return true;
    }
    // No template: the one the program carries, with no records.
    if (!DbfTable::create(path, resultTableFields(), error))
        return false;
    *how = ResultTableMade::BuiltIn;
    return true;
}

bool openStartupTables(Workspace& workspace, const std::string& containerPath, const std::string& resultTablePath,
                       std::string* error, std::string* failedOpen)
{
    workspace.closeAll();
    const std::optional<Container> container = Container::open(containerPath, error);
    if (!container)
        return false;
    for (const TableInfo& info : startupTables()) {
        std::string path = resultTablePath;
        DbfTable::Mode mode = DbfTable::Mode::ExclusiveWrite;
        if (info.fromContainer) {
            const ContainerTable* entry = container->table(info.name);
            if (!entry) {
                *error = "Soubor " + container->path() + ": databáze neobsahuje tabulku " + info.name + ".";
                workspace.closeAll();
                return false;
            }
            path = entry->path;
            mode = DbfTable::Mode::ReadOnly;
        }
        WorkArea* area = workspace.open(info.workArea, info.name, path, mode, tagsFor(info.name), error);
        if (!area || !hasRequiredFields(area->table(), info.name, error)) {
            if (!area && failedOpen)
                *failedOpen = path;
            // The file came from a path in the container: say which table of which container led there.
            if (!area && info.fromContainer)
                *error += " (tabulka " + info.name + " databáze " + container->path() + ")";
            workspace.closeAll();
            return false;
        }
    }
    return true;
}

} // namespace engine
