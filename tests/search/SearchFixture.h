#pragma once
// A tiny data folder for the search tests: the ten tables of the container with the records a
// test gives (the others empty), the container, and the result table hledat made from the
// result fields (with hits when a test gives them), opened the way the program opens them.
#include "engine/WorkArea.h"
#include "tools/sample/SampleData.h"

#include <QString>
#include <QTemporaryDir>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace searchtest {

using TableRows = std::map<std::string, std::vector<sample::Row>>;

// A record from field/text pairs; the texts are UTF-8.
sample::Row row(std::initializer_list<std::pair<const char*, const char*>> fields);
// The same with a NULL in one field.
sample::Row rowWithNull(std::initializer_list<std::pair<const char*, const char*>> fields, const char* nullField);

class SearchFixture {
public:
    // Writes the folder; open() then opens it. `withResultTable` false leaves hledat.dbf out.
    explicit SearchFixture(const TableRows& rows, bool withResultTable = true);

    bool written() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    std::string dir() const { return m_dir.path().toStdString(); }
    std::string path(const char* file) const;

    bool open();   // into workspace(); false with error() set
    engine::Workspace& workspace() { return m_workspace; }
    engine::WorkArea& area(const char* alias) { return *m_workspace.area(alias); }

    // A field of a hit (a record of hledat), as text.
    std::string hit(std::uint32_t recno, const char* field);
    bool hitIsNull(std::uint32_t recno, const char* field);
    std::uint32_t hitCount() { return area("hledat").recordCount(); }

private:
    QTemporaryDir m_dir;
    engine::Workspace m_workspace;
    std::string m_error;
};

} // namespace searchtest
