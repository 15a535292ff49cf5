/*
 * Writes a temporary data folder from rows held in memory, opens it as a workspace and reads hits
 * back out of the result table. The constructor does the writing and stops at the first step that
 * fails, leaving the message in m_error. open() goes on only when that message is empty, so a test
 * can check open() alone. hit() and hitIsNull() look hledat up in the workspace, so they need a
 * successful open() first.
 */
#include "SearchFixture.h"

#include "engine/Schema.h"
#include "search/core/DataFolder.h"

namespace searchtest {

sample::Row row(std::initializer_list<std::pair<const char*, const char*>> fields)
{
    sample::Row record;
    for (const auto& [name, text] : fields)
        record[name] = engine::Value::of(text);
    return record;
}

sample::Row rowWithNull(std::initializer_list<std::pair<const char*, const char*>> fields, const char* nullField)
{
    sample::Row record = row(fields);
    record[nullField] = engine::Value::null();
    return record;
}

SearchFixture::SearchFixture(const TableRows& rows, bool withResultTable)
{
    if (!m_dir.isValid()) {
        m_error = "no temporary folder";
        return;
    }
    const std::vector<std::string>& tables = sample::containerTables();
    for (const std::string& table : tables) {
        const auto it = rows.find(table);
        const std::vector<sample::Row> none;
        // A table the test did not mention is written too, with no records, because the container
        // below lists every one of these names.
        if (!sample::writeTable(path((table + ".dbf").c_str()), table, it == rows.end() ? none : it->second, &m_error))
            return;
    }
    if (!sample::writeContainer(dir(), tables, &m_error))
        return;
    if (withResultTable) {
        const auto it = rows.find("hledat");
        const std::vector<sample::Row> none;
        sample::writeTable(path("hledat.dbf"), engine::resultTableFields(), it == rows.end() ? none : it->second,
                           &m_error);
    }
}

std::string SearchFixture::path(const char* file) const
{
    return m_dir.filePath(QString::fromUtf8(file)).toStdString();
}

bool SearchFixture::open()
{
    // After a failed write the folder is not opened, so error() still tells what went wrong first.
    return written() && search::openDataFolder(m_workspace, dir(), &m_error);
}

std::string SearchFixture::hit(std::uint32_t recno, const char* field)
{
    const engine::DbfTable& table = area("hledat").table();
    return table.value(recno, table.fieldIndex(field)).text;
}

bool SearchFixture::hitIsNull(std::uint32_t recno, const char* field)
{
    const engine::DbfTable& table = area("hledat").table();
    return table.isNull(recno, table.fieldIndex(field));
}

} // namespace searchtest
