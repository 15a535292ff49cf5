#pragma once
// Opening the program's data as the start-up does: the result table made from its template when
// it is missing, then the container and the eleven tables in their work areas. Shared by the
// program and the data tool, so that both open a data folder the same way.
#include "engine/WorkArea.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The fields the program relies on in a table: the tags' fields of the register tables, the
// code parts of cis_utvaru, jmeno of zpmirtak, every field of hledat (and of its template hltemp).
std::vector<std::string> requiredFields(std::string_view table);
// The least width of a field the program writes whole and compares: hlorder and calias of
// hledat and hltemp; 0 for every other field.
std::size_t minimumWidth(std::string_view table, std::string_view field);
// False, with a message naming the file, the table and the field, when one of them is missing
// or narrower than minimumWidth.
bool hasRequiredFields(const DbfTable& table, std::string_view name, std::string* error);

enum class ResultTableMade { FromTemplate, BuiltIn };
// Makes the result table at `path`: a copy of the template (whose fields are checked first), or,
// with an empty `templatePath`, an empty table with the result fields.
bool makeResultTable(const std::string& path, const std::string& templatePath, ResultTableMade* how,
                     std::string* error);

// Closes whatever is open, then opens the container and the eleven tables in their work areas,
// in stored order on their first records, the result table for exclusive use, and checks their
// fields. On failure everything is closed again; *failedOpen then names the table file whose
// opening failed (empty when the container or a field check failed).
bool openStartupTables(Workspace& workspace, const std::string& containerPath, const std::string& resultTablePath,
                       std::string* error, std::string* failedOpen = nullptr);

} // namespace engine
