#pragma once
// The running program as the windows see it: the shared tables, the window modules, and the
// open windows inside the main window (child windows) or on their own (tool windows). Carries
// out the window rules: the close-first step, the single-instance test, the browse action.
#include "frame/AppContext.h"
#include "frame/RuntimeSettings.h"
#include "frame/WindowRules.h"

#include <QObject>
#include <QPointer>

#include <map>

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;

namespace frame {

class MainContext : public QObject, public AppContext {
    Q_OBJECT
public:
    MainContext(engine::Workspace& workspace, QMainWindow& mainWindow, QMdiArea& area, RuntimeSettings settings);
    ~MainContext() override;

    // AppContext
    engine::Workspace& workspace() override { return m_workspace; }
    QWidget* openModule(const QString& module, const ModuleArgs& args = {}) override;
    QWidget* openSingle(const QString& module, Opening opening = Opening::Activate) override;
    bool isOpen(const QString& module) const override;
    QWidget* dialogParent() override;
    int execModal(QDialog& dialog) override;
    void closeWindow(QWidget* window) override;

    ModuleRegistry& registry() { return m_registry; }
    const RuntimeSettings& settings() const { return m_settings; }

    // The window list as the rules see it, after closed windows have left it.
    const WindowRules& rules() const;
    void setMainWindowName(const QString& name);
    void setToolbar(QWidget* toolbar);
    // The window that holds the focus among the program's windows (a child window when the main
    // window is active and has one), or nullptr for the main window.
    QWidget* activeWindow() const;

    bool closeFirstTest() const;
    void closeFirst();
    // The menu's "Procházet Mirtak" and the toolbar's cmd1: close-first, the chooser, then the
    // list window of the register code it answered.
    void browse();
    // The menu's "Zavřít": the active window closes, then the event loop ends.
    void closeActiveAndEnd();
    // The menu's "Originál soubor vydaný MVČR": the desktop opens the folder "Dokumentace".
    void openDocumentation();

    // The chooser's answer, shared by the browse action and the chooser.
    int& vybersvazku() { return m_vybersvazku; }

    // The main window became active (the frame's own window).
    void mainWindowActivated();

signals:
    void windowListChanged();
    void endRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Window {
        QPointer<QWidget> widget;   // the module's widget
        QPointer<QWidget> frame;    // its QMdiSubWindow, or the widget itself when it stands alone
        bool child = false;
    };
    static bool standsAlone(const QWidget& widget);
    void showAsChild(QWidget* widget);
    QWidget* open(const QString& module, const ModuleArgs& args, Opening opening);
    void showAlone(QWidget* widget, Opening opening);
    void track(QWidget* widget, QWidget* frame, bool child);
    void forget(WindowId id);
    void prune() const;
    void activated(QWidget* widget);
    void subWindowActivated(QMdiSubWindow* sub);
    const Window* find(const QWidget* widget) const;

    engine::Workspace& m_workspace;
    QMainWindow& m_main;
    QMdiArea& m_area;
    RuntimeSettings m_settings;
    ModuleRegistry m_registry;
    mutable WindowRules m_rules;
    mutable std::map<WindowId, Window> m_windows;
    int m_vybersvazku = 0;
};

} // namespace frame
