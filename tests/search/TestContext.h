#pragma once
// A stand-in for the running program: the fixture's workspace, the search modules, and a record
// of every window opened and closed. Register windows are not built here: openModule records
// the request and returns nullptr for them.
#include "engine/WorkArea.h"
#include "frame/AppContext.h"
#include "search/SearchModules.h"

#include <QPointer>
#include <QStringList>

#include <vector>

class TestContext : public frame::AppContext {
public:
    explicit TestContext(engine::Workspace& workspace) : m_workspace(workspace)
    {
        search::registerModules(m_registry);
    }
    ~TestContext() override
    {
        for (const QPointer<QWidget>& window : m_windows)
            delete window.data();
    }

    struct Opened {
        QString module;
        frame::ModuleArgs args;
        QWidget* window;
    };

    engine::Workspace& workspace() override { return m_workspace; }
    QWidget* openModule(const QString& module, const frame::ModuleArgs& args = {}) override
    {
        events << QStringLiteral("open ") + module;
        QWidget* window = nullptr;
        if (const frame::ModuleFactory* factory = m_registry.find(module)) {
            window = (*factory)(*this, args);
            window->setProperty("module", module);
            m_windows.emplace_back(window);
            window->show();
        }
        opened.push_back({module, args, window});
        return window;
    }
    QWidget* openSingle(const QString& module) override { return openModule(module); }
    bool isOpen(const QString&) const override { return false; }
    QWidget* dialogParent() override { return nullptr; }
    void closeWindow(QWidget* window) override
    {
        events << QStringLiteral("close");
        closed.push_back(window);
        window->hide();
        window->deleteLater();
    }

    QStringList events;   // "open <module>" and "close", in the order they happened
    std::vector<Opened> opened;
    std::vector<QWidget*> closed;

private:
    engine::Workspace& m_workspace;
    frame::ModuleRegistry m_registry;
    std::vector<QPointer<QWidget>> m_windows;
};
