#pragma once
// Tiny register tables in a temporary folder, opened into a workspace.
#include "engine/WorkArea.h"
#include "tools/sample/SampleData.h"

#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace regtest {

inline engine::Value text(const char* value) { return engine::Value::of(value); }
inline engine::Value null() { return engine::Value::null(); }

class Fixture {
public:
    Fixture();
    // Writes the table with the sample structure and opens it in its work area; false (and a
    // test failure message in error()) when that fails.
    bool addTable(const std::string& table, const std::vector<sample::Row>& rows);
    // The same with a structure of its own.
    bool addTable(const std::string& table, const std::vector<engine::FieldSpec>& fields,
                  const std::vector<sample::Row>& rows);
    engine::Workspace& workspace() { return m_workspace; }
    engine::WorkArea& area(const std::string& table) { return *m_workspace.area(table); }
    const std::string& error() const { return m_error; }

private:
    std::string pathOf(const std::string& table) const;
    bool open(const std::string& table, const std::string& path);
    QTemporaryDir m_dir;
    engine::Workspace m_workspace;
    std::string m_error;
};

// `count` persons (jmeno and the register number) in a stored order that is neither the name
// order nor the number order: record i + 1 is named personNames()[(i * 7) % 60] and numbered
// "R-" and four digits of (i * 11) % count.
std::vector<sample::Row> persons(int count, const char* numberField = "reg_cis");
const QStringList& personNames();   // 60 distinct names
int recnoOf(int count, const QString& name);   // the record of persons(count) with that name, 0 when none

} // namespace regtest
