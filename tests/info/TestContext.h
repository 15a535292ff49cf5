#pragma once
// A stand-in for the running program: a workspace of its own and no other windows.
#include "engine/WorkArea.h"
#include "frame/AppContext.h"

#include <QPointer>

class TestContext : public frame::AppContext {
public:
    engine::Workspace& workspace() override { return m_workspace; }
    QWidget* openModule(const QString&, const frame::ModuleArgs&) override { return nullptr; }
    QWidget* openSingle(const QString&) override { return nullptr; }
    bool isOpen(const QString&) const override { return false; }
    QWidget* dialogParent() override { return nullptr; }
    void closeWindow(QWidget* window) override
    {
        closed = window;
        window->close();
    }

    QPointer<QWidget> closed;

private:
    engine::Workspace m_workspace;
};
