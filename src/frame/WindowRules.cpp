/*
 * Keeps the state of the open windows as plain entries: the main window and the toolbar in slots
 * of their own, the others in a vector with the latest in front, and the id of the active one. The
 * caller reports openings, activations and closings, and the queries build a fresh list from that
 * state. The active flag of a stored entry stays false; it is set in the copies handed out.
 */
#include "frame/WindowRules.h"

#include <QDateTime>

#include <algorithm>

namespace frame {

QString WindowRules::generateWindowName()
{
    // Like the names a program makes for its objects: an underscore and the clock, counted on
    // within the same millisecond.
    static quint64 last = 0;
    // The shift by 10 bits leaves 1024 values for each millisecond. A second call in the same
    // millisecond, or one after the clock was set back, takes last + 1, so the names do not repeat
    // within a run.
    last = std::max(quint64(QDateTime::currentMSecsSinceEpoch()) << 10, last + 1);
    return QStringLiteral("_") + QString::number(last, 36).toUpper();
}

bool WindowRules::isChildWindowName(const QString& name)
{
    return name.startsWith(QStringLiteral("form1"), Qt::CaseInsensitive);
}

void WindowRules::setMainWindow(WindowId id, const QString& name)
{
    m_main = WindowEntry{id, name, {}, false};
    if (!m_active)
        m_active = id;
}

void WindowRules::setToolbar(WindowId id, const QString& name)
{
    m_toolbar = WindowEntry{id, name, {}, false};
}

void WindowRules::opened(WindowId id, const QString& name, const QString& module)
{
    // Dropping an entry with the same id first keeps the ids unique. If that id was active, the
    // main window counts as active until activated() is called.
    closed(id);
    m_windows.insert(m_windows.begin(), WindowEntry{id, name, module, false});
}

// An id that is neither in the vector nor the main window's, such as the toolbar's, leaves the
// active window as it was.
void WindowRules::activated(WindowId id)
{
    auto it = std::find_if(m_windows.begin(), m_windows.end(), [id](const WindowEntry& e) { return e.id == id; });
    if (it != m_windows.end()) {
        // The rotation keeps the order of the rest: A, B, C with C activated becomes C, A, B.
        std::rotate(m_windows.begin(), it, it + 1);
        m_active = id;
    } else if (m_main && m_main->id == id) {
        m_active = id;
    }
}

void WindowRules::closed(WindowId id)
{
    std::erase_if(m_windows, [id](const WindowEntry& e) { return e.id == id; });
    // The main window takes over even when other windows are still open; one of them becomes
    // active again through activated().
    if (m_active == id)
        m_active = m_main ? std::optional<WindowId>(m_main->id) : std::nullopt;
}

std::vector<WindowEntry> WindowRules::windowList() const
{
    std::vector<WindowEntry> list;
    if (m_main)
        list.push_back(*m_main);
    list.insert(list.end(), m_windows.begin(), m_windows.end());
    if (m_toolbar)
        list.push_back(*m_toolbar);
    for (WindowEntry& entry : list)
        entry.isActive = m_active && entry.id == *m_active;
    return list;
}

QStringList WindowRules::windowNames() const
{
    QStringList names;
    for (const WindowEntry& entry : windowList())
        names << entry.name;
    return names;
}

std::optional<WindowId> WindowRules::activeWindow() const
{
    return m_active;
}

bool WindowRules::closeFirstTest() const
{
    const std::vector<WindowEntry> list = windowList();
    // With a main window set, the second place holds the front of the vector or, when that is
    // empty, the toolbar, whose name must therefore not begin with "form1".
    return list.size() >= 2 && isChildWindowName(list[1].name);
}

std::optional<WindowId> WindowRules::closeFirstTarget() const
{
    // The test looks at the second place, the target is the active window. With the main window
    // active and a "form1" behind it, the test holds but there is no target.
    if (!closeFirstTest() || !m_active || (m_main && *m_active == m_main->id))
        return std::nullopt;
    if (m_toolbar && *m_active == m_toolbar->id)
        return std::nullopt;
    return m_active;
}

bool WindowRules::isOpen(const QString& module) const
{
    return std::any_of(m_windows.begin(), m_windows.end(),
                       [&module](const WindowEntry& e) { return e.module == module; });
}

bool WindowRules::contains(WindowId id) const
{
    return std::any_of(m_windows.begin(), m_windows.end(), [id](const WindowEntry& e) { return e.id == id; });
}

} // namespace frame
