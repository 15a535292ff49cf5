#pragma once
// Writes one table through the engine: a record is filled field by field and the records go to
// the file in batches, so that a million records take one write per few thousand.
#include "engine/DbfTable.h"
#include "engine/Field.h"
#include "engine/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sample {

class TableWriter {
public:
    // Creates the table (an existing file is replaced). Null on failure, with *error set.
    static std::unique_ptr<TableWriter> create(const std::string& path, const std::vector<engine::FieldSpec>& fields,
                                               std::string* error);

    // Sets a field of the current record by name (any case). An unknown field or a value that
    // the field does not take is kept as the writer's error, which commit() reports.
    void set(std::string_view field, const engine::Value& value);
    void set(std::string_view field, std::string text) { set(field, engine::Value::of(std::move(text))); }
    void markDeleted();
    // Ends the current record and starts the next one, blank; the batch is written when it is full.
    bool commit(std::string* error);
    // Writes what is left of the batch.
    bool finish(std::string* error);

    std::uint32_t written() const { return m_written; }

private:
    TableWriter() = default;
    void begin();
    std::unique_ptr<engine::DbfTable> m_table;
    std::unordered_map<std::string, int> m_fieldIndex;   // upper-case name -> engine field
    std::string m_record;
    std::vector<std::string> m_batch;
    std::string m_error;
    std::uint32_t m_written = 0;
};

} // namespace sample
