#pragma once
// The start-up program: the run-time settings, the result table on the first run, the splash
// window, the wait message, the container and its tables in their work areas, the main window,
// the event loop and the end.
#include "frame/AppContext.h"
#include "frame/DataFolder.h"
#include "frame/RuntimeSettings.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace engine { class Workspace; }

namespace frame {

class MainWindow;

class Startup {
public:
    // `modules` registers the windows the main window opens by name. The start directory is
    // the process's working directory unless a test names another.
    explicit Startup(ModuleRegistration modules, const QString& startDirectory = {});
    ~Startup();

    // The splash window stands 3000 ms, the wait message up to 2000 ms; tests shorten them.
    void setSplashDuration(int ms) { m_splashMs = ms; }
    void setWaitDuration(int ms) { m_waitMs = ms; }

    enum class Stage { Splash, Waiting, Running };
    // Tests: told when the splash window and the wait message show and when the loop starts,
    // with the window concerned.
    void setObserver(std::function<void(Stage, QWidget*)> observer) { m_observer = std::move(observer); }

    // The whole run; 0 after the event loop ended, non-zero when the start failed.
    int run();
    // Everything before the event loop; false (after the message) when the start failed.
    bool start();
    // The event loop; when it has ended, every window and table closes.
    int exec();

    const RuntimeSettings& settings() const { return m_settings; }
    DataFolder::Created resultTableCreated() const { return m_created; }
    engine::Workspace& workspace() { return *m_workspace; }
    MainWindow* mainWindow() const { return m_main.get(); }

private:
    bool fail(const std::string& message);
    void notify(Stage stage, QWidget* window);

    ModuleRegistration m_modules;
    RuntimeSettings m_settings;
    int m_splashMs = 3000;
    int m_waitMs = 2000;
    std::function<void(Stage, QWidget*)> m_observer;
    DataFolder::Created m_created = DataFolder::Created::No;
    std::unique_ptr<engine::Workspace> m_workspace;
    std::unique_ptr<MainWindow> m_main;
};

} // namespace frame
