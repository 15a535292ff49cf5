#include "frame/MainContext.h"

#include "engine/WorkArea.h"
#include "frame/RegisterChooser.h"
#include "platform/MessageBox.h"
#include "platform/ModalChildWindow.h"
#include "platform/ShellOpen.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>

namespace frame {

namespace {
WindowId idOf(const QWidget* widget)
{
    // The address serves purely as a key and is not followed, so an id can still be used once its
    // widget is gone.
    return reinterpret_cast<WindowId>(widget);
}
} // namespace

MainContext::MainContext(engine::Workspace& workspace, QMainWindow& mainWindow, QMdiArea& area,
                         RuntimeSettings settings)
    : QObject(&mainWindow)
    , m_workspace(workspace)
    , m_main(mainWindow)
    , m_area(area)
    , m_settings(std::move(settings))
{
    m_rules.setMainWindow(idOf(&m_main), m_main.objectName());
    connect(&m_area, &QMdiArea::subWindowActivated, this, &MainContext::subWindowActivated);
    // A list that another program changes under the running program: told once per table, when
    // a window next reads it, possibly from within a paint, so the box comes after it.
    QPointer<MainContext> self(this);
    m_workspace.setChangeObserver([self](const std::string& message) {
        QMetaObject::invokeMethod(
            qApp,
            [self, text = QString::fromStdString(message)] {
                if (self)
                    platform::messageBox(self->dialogParent(), text, platform::IconStop, QStringLiteral("Mirtak"));
            },
            Qt::QueuedConnection);
    });
}

MainContext::~MainContext()
{
    m_workspace.setChangeObserver({});
    for (auto& [id, window] : m_windows)
        if (window.frame)
            window.frame->removeEventFilter(this);
}

void MainContext::setMainWindowName(const QString& name)
{
    m_rules.setMainWindow(idOf(&m_main), name);
    emit windowListChanged();
}

void MainContext::setToolbar(QWidget* toolbar)
{
    // The object name is read at this call, so the toolbar must have it by then.
    m_rules.setToolbar(idOf(toolbar), toolbar->objectName());
    emit windowListChanged();
}

bool MainContext::standsAlone(const QWidget& widget)
{
    const Qt::WindowFlags flags = widget.windowFlags();
    // Qt::Tool shares bits with other window types, so the type is compared whole; the stay-on-top
    // hint is a single bit and can be masked.
    return widget.windowType() == Qt::Tool || (flags & Qt::WindowStaysOnTopHint);
}

QWidget* MainContext::openModule(const QString& module, const ModuleArgs& args)
{
    return open(module, args, Opening::Activate);
}

QWidget* MainContext::open(const QString& module, const ModuleArgs& args, Opening opening)
{
    const ModuleFactory* factory = m_registry.find(module);
    if (!factory)
        return nullptr;
    QWidget* widget = (*factory)(*this, args);
    if (!widget)
        return nullptr;
    widget->setProperty("module", module);
    if (standsAlone(*widget))
        showAlone(widget, opening);
    else
        showAsChild(widget);
    return widget;
}

QWidget* MainContext::openSingle(const QString& module, Opening opening)
{
    if (isOpen(module))
        return nullptr;
    return open(module, {}, opening);
}

bool MainContext::isOpen(const QString& module) const
{
    prune();
    return m_rules.isOpen(module);
}

QWidget* MainContext::dialogParent()
{
    return &m_main;
}

int MainContext::execModal(QDialog& dialog)
{
    return platform::ModalChildWindow::exec(dialog, m_area);
}

void MainContext::showAsChild(QWidget* widget)
{
    const QSize content = widget->testAttribute(Qt::WA_Resized) ? widget->size() : widget->sizeHint();
    const Qt::WindowFlags own = widget->windowFlags();
    // The control the window focused as it was built; moving into the window area clears that.
    QPointer<QWidget> focus = widget->focusWidget();
    Qt::WindowFlags flags = Qt::SubWindow;
    // A window that chose its title-bar buttons keeps that choice inside the main window.
    if (own & Qt::CustomizeWindowHint)
        flags |= (own & ~Qt::WindowType_Mask);
    QMdiSubWindow* sub = m_area.addSubWindow(widget, flags);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(widget->windowTitle());
    const QSize margins = sub->sizeHint() - widget->sizeHint();
    QSize size = content + margins.expandedTo(QSize(0, 0));
    const QSize room = m_area.viewport()->size();
    if (room.width() > 100 && room.height() > 100)
        size = size.boundedTo(room);
    sub->resize(size);
    if (room.width() > 100 && room.height() > 100)
        sub->move(std::max(0, (room.width() - size.width()) / 2), std::max(0, (room.height() - size.height()) / 2));
    sub->show();
    track(widget, sub, true);
    m_area.setActiveSubWindow(sub);
    if (focus && widget->isAncestorOf(focus))
        focus->setFocus(Qt::OtherFocusReason);
    else
        widget->setFocus();
    activated(widget);
}

void MainContext::showAlone(QWidget* widget, Opening opening)
{
    widget->setParent(&m_main, widget->windowFlags());
    widget->setAttribute(Qt::WA_DeleteOnClose);
    widget->setAttribute(Qt::WA_ShowWithoutActivating, opening == Opening::KeepFocus);
    const QSize size = widget->testAttribute(Qt::WA_Resized) ? widget->size() : widget->sizeHint();
    QRect around = m_main.isVisible() ? m_main.frameGeometry() : QRect();
    if (around.width() < 100)
        if (QScreen* screen = QGuiApplication::primaryScreen())
            around = screen->availableGeometry();
    widget->resize(size);
    widget->move(around.center() - QPoint(size.width() / 2, size.height() / 2));
    widget->show();
    track(widget, widget, false);
    widget->raise();
    // Activated and left at once by its opener, the window would still end up with the keys: the
    // window system hands them over once it has mapped the window, after the opener took them back.
    if (opening == Opening::KeepFocus)
        return;
    widget->activateWindow();
    activated(widget);
}

void MainContext::track(QWidget* widget, QWidget* frame, bool child)
{
    const WindowId id = idOf(widget);
    m_windows[id] = Window{widget, frame, child};
    frame->installEventFilter(this);
    // Captures the id, not the widget, which may be gone when the signal comes.
    connect(frame, &QObject::destroyed, this, [this, id] { forget(id); });
    m_rules.opened(id, widget->objectName(), widget->property("module").toString());
    emit windowListChanged();
}

void MainContext::forget(WindowId id)
{
    // A window can be forgotten twice, first by closeWindow and later when its frame is destroyed;
    // the second time changes nothing and sends no signal.
    if (m_windows.erase(id) == 0 && !m_rules.contains(id))
        return;
    m_rules.closed(id);
    emit windowListChanged();
}

void MainContext::prune() const
{
    // A window that was closed is hidden at once and deleted a little later; it is no longer open.
    std::vector<WindowId> gone;
    // Ids are collected first because erasing inside this loop would invalidate its iterator.
    for (const auto& [id, window] : m_windows)
        if (!window.frame || !window.widget || window.frame->isHidden())
            gone.push_back(id);
    for (WindowId id : gone) {
        m_windows.erase(id);
        m_rules.closed(id);
    }
}

const WindowRules& MainContext::rules() const
{
    prune();
    return m_rules;
}

const MainContext::Window* MainContext::find(const QWidget* widget) const
{
    // Any widget inside a module's window finds it, so a button's handler may pass the button
    // itself.
    for (const auto& [id, window] : m_windows)
        if (window.widget && (window.widget == widget || window.widget->isAncestorOf(widget)))
            return &window;
    return nullptr;
}

void MainContext::closeWindow(QWidget* window)
{
    if (!window)
        return;
    const Window* tracked = find(window);
    if (!tracked) {
        // A window the frame did not open: its own child-window frame or its own top-level
        // window, never the main window around it.
        for (QWidget* up = window; up; up = up->parentWidget()) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(up)) {
                sub->close();
                return;
            }
        }
        if (window->window() != &m_main)
            window->window()->close();
        return;
    }
    // Id and frame are copied out because handlers run by close() can lead to prune(), which
    // erases the entry `tracked` points to.
    const WindowId id = idOf(tracked->widget);
    QPointer<QWidget> frame = tracked->frame;
    // A window that refuses to close stays tracked.
    if (frame && frame->close())
        forget(id);
}

QWidget* MainContext::activeWindow() const
{
    prune();
    const std::optional<WindowId> active = m_rules.activeWindow();
    if (!active)
        return nullptr;
    // The rules also know the main window and the toolbar, which have no entry in m_windows and so
    // give null.
    auto it = m_windows.find(*active);
    return it == m_windows.end() ? nullptr : it->second.widget.data();
}

bool MainContext::closeFirstTest() const
{
    prune();
    return m_rules.closeFirstTest();
}

void MainContext::closeFirst()
{
    prune();
    const std::optional<WindowId> target = m_rules.closeFirstTarget();
    if (!target)
        return;
    auto it = m_windows.find(*target);
    if (it != m_windows.end())
        closeWindow(it->second.widget);
}

void MainContext::browse()
{
    closeFirst();
    {
        RegisterChooser chooser(m_vybersvazku, &m_main);
        execModal(chooser);
    }
    const QString module = RegisterChooser::moduleFor(m_vybersvazku);
    if (!module.isEmpty())
        openModule(module);
}

void MainContext::closeActiveAndEnd()
{
    QWidget* active = activeWindow();
    if (active) {
        closeWindow(active);
        emit endRequested();
    } else {
        // The main window's own unloading ends the loop.
        m_main.close();
    }
}

void MainContext::openDocumentation()
{
    platform::shellOpen(m_settings.path(QStringLiteral("Dokumentace")));
}

void MainContext::activated(QWidget* widget)
{
    const WindowId id = idOf(widget);
    // Windows not tracked yet, or already forgotten, are ignored.
    if (!m_windows.count(id))
        return;
    // The rules learn of it first, so a windowActivated() handler that asks for the active window
    // gets this one.
    m_rules.activated(id);
    if (auto* aware = dynamic_cast<ActivationAware*>(widget))
        aware->windowActivated();
    emit windowListChanged();
}

void MainContext::mainWindowActivated()
{
    // Coming back to the main window is coming back to its active child window.
    if (QMdiSubWindow* sub = m_area.activeSubWindow(); sub && sub->widget() && m_windows.count(idOf(sub->widget()))) {
        activated(sub->widget());
        return;
    }
    m_rules.activated(idOf(&m_main));
    emit windowListChanged();
}

void MainContext::subWindowActivated(QMdiSubWindow* sub)
{
    if (sub && sub->widget()) {
        activated(sub->widget());
        return;
    }
    // No child window active any more: the focus is back with the main window, unless a tool
    // window of its own holds it.
    const std::optional<WindowId> active = m_rules.activeWindow();
    if (active) {
        auto it = m_windows.find(*active);
        // Just a child window gives way to the main window here; an active tool window has `child`
        // false and keeps its place.
        if (it != m_windows.end() && it->second.child) {
            m_rules.activated(idOf(&m_main));
            emit windowListChanged();
        }
    }
}

bool MainContext::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate: {
        QWidget* alone = nullptr;
        // Child windows report through subWindowActivated instead. The match is acted on after the
        // loop, because activated() runs module code that may open or close windows and change the
        // map.
        for (const auto& [id, window] : m_windows)
            if (!window.child && window.frame == watched)
                alone = window.widget;
        if (alone)
            activated(alone);
        break;
    }
    case QEvent::Close:
    case QEvent::Hide:
        // Whether the window really went is known once the event has been handled.
        QTimer::singleShot(0, this, [this] {
            prune();
            emit windowListChanged();
        });
        break;
    default:
        break;
    }
    // The event is observed, not consumed: the base class returns false and the window still
    // handles it.
    return QObject::eventFilter(watched, event);
}

} // namespace frame
