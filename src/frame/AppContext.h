#pragma once
// What a window needs of the running program: the shared tables and a way to open other
// windows by module name. The main window provides the real one; tests provide their own.
#include <QDialog>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine { class Workspace; }

namespace frame {

// Parameters of a window module: register windows take nVeta and hlVeta, the result window cZpet.
struct ModuleArgs {
    std::optional<int> nVeta;
    std::optional<int> hlVeta;
    std::optional<int> cZpet;
};

class AppContext;

// How a window of its own comes up: it takes the keys, or it stands on top while the keys stay
// with the window that opened it.
enum class Opening { Activate, KeepFocus };

// Builds the window of a module. The widget's objectName is its window name ("Form1", "form1",
// "Form1zk", "Form1cu", ...); the frame sets the dynamic property "module" to the module name.
// A window that must be its own top-level window sets its window flags itself (Qt::Tool and
// Qt::WindowStaysOnTopHint); any other widget becomes a child window inside the main window.
using ModuleFactory = std::function<QWidget*(AppContext&, const ModuleArgs&)>;

// Draws a window of the module once, off screen, over the table at the path, while the start
// waits anyway, so that the reader's first window of it opens as fast as the next.
using ModuleWarmUp = std::function<void(const std::string& tablePath)>;

class ModuleRegistry {
public:
    void add(const QString& module, ModuleFactory factory) { m_factories[module] = std::move(factory); }
    const ModuleFactory* find(const QString& module) const
    {
        auto it = m_factories.find(module);
        return it == m_factories.end() ? nullptr : &it->second;
    }
    void addWarmUp(const QString& module, ModuleWarmUp warmUp) { m_warmUps[module] = std::move(warmUp); }
    const ModuleWarmUp* findWarmUp(const QString& module) const
    {
        auto it = m_warmUps.find(module);
        return it == m_warmUps.end() ? nullptr : &it->second;
    }
private:
    std::map<QString, ModuleFactory> m_factories;
    std::map<QString, ModuleWarmUp> m_warmUps;
};

// Fills a registry with the program's modules.
using ModuleRegistration = std::function<void(ModuleRegistry&)>;

class AppContext {
public:
    virtual ~AppContext() = default;
    virtual engine::Workspace& workspace() = 0;
    // Opens a window of the module with the parameters and shows it; nullptr when no such module exists.
    virtual QWidget* openModule(const QString& module, const ModuleArgs& args = {}) = 0;
    // The single-instance test: does nothing (returns nullptr) while a window of the module is open.
    virtual QWidget* openSingle(const QString& module, Opening opening = Opening::Activate) = 0;
    virtual bool isOpen(const QString& module) const = 0;
    // The parent for modal dialogs (the main window, or the window itself in tests).
    virtual QWidget* dialogParent() = 0;
    // Runs one of the program's modal dialogs (the chooser, the find dialog) and returns its
    // result once it has closed. The main window runs it as a modal child window inside itself;
    // anywhere else it is a modal window of its own.
    virtual int execModal(QDialog& dialog) { return dialog.exec(); }
    // Closes the window that holds `window` (its child-window frame inside the main window, or the
    // top-level window itself). The widget is deleted later, so a handler may go on after the call.
    virtual void closeWindow(QWidget* window) = 0;
};

// A window that acts on its activation (register windows select their table and focus the grid)
// implements this. The frame calls it whenever the window becomes the active window; a window
// that is shown as a top-level window of its own (as in tests) may also call it from its
// QEvent::WindowActivate.
class ActivationAware {
public:
    virtual ~ActivationAware() = default;
    virtual void windowActivated() = 0;
};

} // namespace frame
