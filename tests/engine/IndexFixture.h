#pragma once
// Tiny tables for the tag and work-area tests, written with the engine's own writer.
#include "engine/DbfTable.h"

#include <QString>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

namespace fixture {

// One cell: a text, or std::nullopt for NULL (the field must then be nullable).
using Cell = std::optional<std::string>;
using Row = std::vector<Cell>;

inline const Cell null = std::nullopt;

// Writes the table and closes it; fails the running test on error.
inline bool writeTable(const QString& path, const std::vector<engine::FieldSpec>& fields,
                       const std::vector<Row>& rows)
{
    std::string error;
    std::unique_ptr<engine::DbfTable> table = engine::DbfTable::create(path.toStdString(), fields, &error);
    if (!table) {
        qWarning("%s", error.c_str());
        return false;
    }
    std::vector<std::string> records;
    for (const Row& row : rows) {
        std::string record = table->blankRecord();
        for (std::size_t i = 0; i < row.size(); ++i) {
            const engine::Value value = row[i] ? engine::Value::of(*row[i]) : engine::Value::null();
            if (!table->setField(record, static_cast<int>(i), value, &error)) {
                qWarning("%s", error.c_str());
                return false;
            }
        }
        records.push_back(std::move(record));
    }
    if (!records.empty() && !table->append(records, &error)) {
        qWarning("%s", error.c_str());
        return false;
    }
    return true;
}

// A register table: jmeno (nullable) and reg_cis.
inline std::vector<engine::FieldSpec> registerFields()
{
    return {{"JMENO", 'C', 40, 0, true}, {"REG_CIS", 'C', 12, 0, false}};
}

inline std::unique_ptr<engine::DbfTable> openReadOnly(const QString& path)
{
    std::string error;
    auto table = engine::DbfTable::open(path.toStdString(), engine::DbfTable::Mode::ReadOnly, &error);
    if (!table)
        qWarning("%s", error.c_str());
    return table;
}

} // namespace fixture
