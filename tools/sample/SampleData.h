#pragma once
// The sample data set: a complete data folder the program opens (container, ten tables,
// template hltemp), deterministic from a seed. Tests use the same writers for small fixtures.
#include "engine/Field.h"
#include "engine/Value.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sample {

// The full structure of each table as the sample data writes it: the ten tables of the
// container and the template "hltemp" (the fields of hledat). Empty for an unknown name.
const std::vector<engine::FieldSpec>& fieldsOf(std::string_view table);

// The ten tables of the container, in the order the container lists them.
const std::vector<std::string>& containerTables();

struct Options {
    double scale = 1.0;       // multiplies the eight register tables; 1 gives the size of the published lists
    std::uint64_t seed = 1;
};
constexpr double maxScale = 1000;

// Records of the personnel-file table, whatever the scale: the personnel-file window relies on them.
constexpr int personnelRecords = 1298;

// Writes DIR/mirtak.dbc (+ .dct), the ten tables and DIR/hltemp.dbf. Creates DIR when missing.
// Every register table gets at least one record. Fails, with *error in Czech, on a scale outside
// (0, maxScale] or on a file that cannot be written.
bool generate(const std::string& dir, const Options& options, std::string* error);

// One record: field name (any case) -> value; fields not named stay blank.
using Row = std::map<std::string, engine::Value>;
// A row that holds this key (with any value) is written marked as deleted.
inline constexpr std::string_view deletedKey = "_DELETED";

// Writes one table with the structure fieldsOf(table) and the given records.
bool writeTable(const std::string& path, std::string_view table, const std::vector<Row>& rows,
                std::string* error);
// Writes one table with the given structure (for files outside the sample schema).
bool writeTable(const std::string& path, const std::vector<engine::FieldSpec>& fields,
                const std::vector<Row>& rows, std::string* error);
// Writes DIR/mirtak.dbc and its memo DIR/mirtak.dct listing the tables, each as "<name>.dbf".
bool writeContainer(const std::string& dir, const std::vector<std::string>& tables, std::string* error);

struct ContainerEntry {
    std::string table;       // as the container names it
    bool withPath = true;    // false: no path property; the table is then "<table>.dbf" beside the container
};
// The same, with a choice per table whether the container holds its path.
bool writeContainer(const std::string& dir, const std::vector<ContainerEntry>& entries, std::string* error);

} // namespace sample
