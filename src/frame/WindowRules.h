#pragma once
// The program's rules about its open windows, without any widget: the window list (the main
// window first, then the other windows with the most recently activated one first, the toolbar
// last), the close-first test and its target, and the single-instance test by module name.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace frame {

using WindowId = std::uintptr_t;

struct WindowEntry {
    WindowId id = 0;
    QString name;     // the window name: "Form1", "form1", "Form1zk", the main window's generated name, "sditb1"
    QString module;   // the module it was opened as; empty for the main window and the toolbar
    bool isActive = false;
};

class WindowRules {
public:
    // A unique name for the main window, generated at run time; it never begins with "form1".
    static QString generateWindowName();
    // Whether a window name marks a window that the close-first step closes: it begins with
    // "form1" in any case.
    static bool isChildWindowName(const QString& name);

    void setMainWindow(WindowId id, const QString& name);
    void setToolbar(WindowId id, const QString& name);

    // A window that opens becomes the second member, right after the main window.
    void opened(WindowId id, const QString& name, const QString& module);
    // The window that has the focus now; it moves to the second place (the main window and the
    // toolbar keep theirs).
    void activated(WindowId id);
    void closed(WindowId id);

    std::vector<WindowEntry> windowList() const;
    QStringList windowNames() const;
    std::optional<WindowId> activeWindow() const;

    // The second member's name begins with "form1".
    bool closeFirstTest() const;
    // The window that the close-first step closes: the active window when the test holds. The
    // main window is never closed by the step.
    std::optional<WindowId> closeFirstTarget() const;

    // The single-instance test: a window of the module is still open.
    bool isOpen(const QString& module) const;
    bool contains(WindowId id) const;

private:
    std::optional<WindowEntry> m_main;
    std::optional<WindowEntry> m_toolbar;
    std::vector<WindowEntry> m_windows;   // most recently activated first
    std::optional<WindowId> m_active;
};

} // namespace frame
