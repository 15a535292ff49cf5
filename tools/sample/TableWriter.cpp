/*
 * Builds records in memory and appends them to a DBF table in batches. After create(), the caller
 * repeats set() and commit() for each record and must call finish() at the end, because nothing
 * else writes a partly filled batch. The first error from set() is kept for good: later set()
 * calls do nothing, and commit() and finish() fail with it.
 */
#include "tools/sample/TableWriter.h"

#include "engine/Text.h"

namespace sample {

namespace {
constexpr std::size_t batchSize = 4096;
}

std::unique_ptr<TableWriter> TableWriter::create(const std::string& path, const std::vector<engine::FieldSpec>& fields,
                                                 std::string* error)
{
    std::unique_ptr<engine::DbfTable> table = engine::DbfTable::create(path, fields, error);
    if (!table)
        return nullptr;
    std::unique_ptr<TableWriter> writer(new TableWriter);
    for (const engine::FieldSpec& field : fields)
        writer->m_fieldIndex.emplace(engine::toUpper(field.name), table->fieldIndex(field.name));
    writer->m_table = std::move(table);
    writer->m_batch.reserve(batchSize);
    writer->begin();
    return writer;
}

void TableWriter::begin()
{
    m_record = m_table->blankRecord();
}

void TableWriter::set(std::string_view field, const engine::Value& value)
{
    if (!m_error.empty())
        return;
    // The name is tried as given first, so callers that pass upper case avoid the conversion.
    auto it = m_fieldIndex.find(std::string(field));
    if (it == m_fieldIndex.end())
        it = m_fieldIndex.find(engine::toUpper(field));
    if (it == m_fieldIndex.end() || it->second < 0) {
        m_error = "Tabulka „" + m_table->path() + "“ nemá pole „" + std::string(field) + "“.";
        return;
    }
    std::string error;
    if (!m_table->setField(m_record, it->second, value, &error))
        m_error = error.empty() ? "Pole „" + std::string(field) + "“ tabulky „" + m_table->path() +
                                      "“ nepřijalo hodnotu „" + value.text + "“."
                                : error;
}

void TableWriter::markDeleted()
{
    // The first byte of a DBF record is its deletion flag, '*' for deleted. The mark holds for the
    // current record only, as begin() starts from a blank one.
    m_record[0] = '*';
}

bool TableWriter::commit(std::string* error)
{
    if (!m_error.empty()) {
        if (error)
            *error = m_error;
        return false;
    }
    // The move leaves m_record without a usable value, so begin() must refill it before the next
    // set().
    m_batch.push_back(std::move(m_record));
    ++m_written;
    begin();
    // Commits 1 to 4095 of a batch only store the record; the 4096th writes them all, so a write
    // error can surface many records after its cause.
    return m_batch.size() < batchSize || finish(error);
}

bool TableWriter::finish(std::string* error)
{
    if (!m_error.empty()) {
        if (error)
            *error = m_error;
        return false;
    }
    if (m_batch.empty())
        return true;
    const bool ok = m_table->append(m_batch, error);
    // Cleared even when the append failed, so a second finish() does not retry those records.
    m_batch.clear();
    return ok;
}

} // namespace sample
