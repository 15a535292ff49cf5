#pragma once
// Tiny register tables in a temporary folder, opened into a workspace, and an AppContext that
// records which windows the register windows ask for.
#include "engine/WorkArea.h"
#include "frame/AppContext.h"
#include "tools/sample/SampleData.h"

#include <QPointer>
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

class TestContext : public frame::AppContext {
public:
    explicit TestContext(engine::Workspace& workspace) : m_workspace(workspace) {}
    ~TestContext() override;

    engine::Workspace& workspace() override { return m_workspace; }
    QWidget* openModule(const QString& module, const frame::ModuleArgs& args = {}) override;
    QWidget* openSingle(const QString& module) override;
    bool isOpen(const QString& module) const override;
    QWidget* dialogParent() override { return m_dialogParent; }
    void closeWindow(QWidget* window) override;

    void setDialogParent(QWidget* parent) { m_dialogParent = parent; }

    struct Opened {
        QString module;
        frame::ModuleArgs args;
    };
    std::vector<Opened> opened;         // openModule calls
    QStringList singleRequests;         // openSingle calls
    QStringList singleOpened;           // the windows openSingle really opened
    std::vector<QWidget*> closed;       // closeWindow calls

private:
    engine::Workspace& m_workspace;
    QWidget* m_dialogParent = nullptr;
    std::vector<std::pair<QString, QPointer<QWidget>>> m_singles;
};

} // namespace regtest
