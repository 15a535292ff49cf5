#pragma once
// A stand-in for the running program in window tests: a workspace (its own or the fixture's),
// a module registry the test fills, and a record of every window opened and closed. A module
// the registry lacks opens no window: openModule records the request and returns nullptr.
#include "engine/WorkArea.h"
#include "frame/AppContext.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

namespace testsupport {

class RecordingContext : public frame::AppContext {
public:
    RecordingContext() : m_ownWorkspace(std::make_unique<engine::Workspace>()), m_workspace(*m_ownWorkspace) {}
    explicit RecordingContext(engine::Workspace& workspace) : m_workspace(workspace) {}
    ~RecordingContext() override
    {
        for (const auto& [module, window] : m_windows)
            delete window.data();
    }
    RecordingContext(const RecordingContext&) = delete;
    RecordingContext& operator=(const RecordingContext&) = delete;

    // A module whose window is a plain top-level tool window named `windowName`, for windows
    // a test only needs to see opened.
    static frame::ModuleFactory standIn(const QString& windowName)
    {
        return [windowName](frame::AppContext&, const frame::ModuleArgs&) -> QWidget* {
            auto* window = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
            window->setObjectName(windowName);
            return window;
        };
    }

    frame::ModuleRegistry& registry() { return m_registry; }
    void setDialogParent(QWidget* parent) { m_dialogParent = parent; }

    engine::Workspace& workspace() override { return m_workspace; }

    QWidget* openModule(const QString& module, const frame::ModuleArgs& args = {}) override
    {
        events << QStringLiteral("open ") + module;
        QWidget* window = nullptr;
        if (const frame::ModuleFactory* factory = m_registry.find(module)) {
            window = (*factory)(*this, args);
            if (window) {
                window->setProperty("module", module);
                m_windows.emplace_back(module, window);
                window->show();
            }
        }
        opened.push_back({module, args, window});
        return window;
    }

    QWidget* openSingle(const QString& module, frame::Opening opening = frame::Opening::Activate) override
    {
        singleRequests << module;
        singleOpenings.push_back(opening);
        if (isOpen(module))
            return nullptr;
        QWidget* window = openModule(module);
        if (window)
            singleOpened << module;
        return window;
    }

    // A window counts as open until it is closed or hidden, as the main window drops it then.
    bool isOpen(const QString& module) const override
    {
        for (const auto& [name, window] : m_windows)
            if (name == module && window && window->isVisible())
                return true;
        return false;
    }

    QWidget* dialogParent() override { return m_dialogParent; }

    // As the main window does: the window goes away now and is deleted later.
    void closeWindow(QWidget* window) override
    {
        events << QStringLiteral("close");
        closed.push_back(window);
        window->hide();
        window->deleteLater();
    }

    struct Opened {
        QString module;
        frame::ModuleArgs args;
        QWidget* window;   // nullptr when the registry has no such module
    };

    QStringList events;            // "open <module>" and "close", in the order they happened
    std::vector<Opened> opened;    // openModule calls, openSingle's included
    QStringList singleRequests;    // openSingle calls
    std::vector<frame::Opening> singleOpenings;   // how each of them asked the window to come up
    QStringList singleOpened;      // the windows openSingle really opened
    std::vector<QWidget*> closed;  // closeWindow calls

private:
    std::unique_ptr<engine::Workspace> m_ownWorkspace;
    engine::Workspace& m_workspace;
    frame::ModuleRegistry m_registry;
    QWidget* m_dialogParent = nullptr;
    std::vector<std::pair<QString, QPointer<QWidget>>> m_windows;
};

} // namespace testsupport
