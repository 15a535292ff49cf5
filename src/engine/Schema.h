#pragma once
// What the program relies on in each table: the work areas of the start-up, the register
// numbers and the index tags (built in memory; no index file is read).
#include "engine/Field.h"
#include "engine/Tag.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TableInfo {
    int workArea;
    std::string name;          // alias, lower case
    std::string numberField;   // the register number; empty for tables that have none
    bool fromContainer;        // false: the free result table
    bool exclusive;
};

// The eleven tables in the order the start-up opens them.
const std::vector<TableInfo>& startupTables();
const TableInfo* tableInfo(std::string_view name);

// Index tags of a table: jmeno and reg_cis of the register tables, the four of hledat.
std::vector<TagSpec> tagsFor(std::string_view tableName);

bool isRegisterTable(std::string_view name);

// The fields of the result table hledat (and of its template hltemp).
const std::vector<FieldSpec>& resultTableFields();

} // namespace engine
