/*
 * Builds the main window's menu bar and ties its bars to the actions of MainContext. install names
 * the window first, then the constructor makes the pads and bars, connects them and sets the first
 * enabled state. A pick is posted to the event loop and only then reaches the context, which opens
 * or closes windows; the context's windowListChanged signal comes back here and refreshes the
 * browse bar. action and pad find entries by their exact prompt.
 */
#include "frame/MainMenu.h"

#include "frame/MainContext.h"
#include "frame/Pictures.h"
#include "frame/WindowRules.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace frame {

MainMenu* MainMenu::install(QMainWindow& window, MainContext& context)
{
    // The window object and the context's window rules must carry the same name, so both get it
    // here before the menu exists. The signal this sends reaches no menu yet, which is why the
    // constructor refreshes the state itself.
    const QString name = WindowRules::generateWindowName();
    window.setObjectName(name);
    context.setMainWindowName(name);
    return new MainMenu(window, context);
}

// The main window owns this object and the bar. The context is held by reference and must stay
// alive as long as bars can be picked.
MainMenu::MainMenu(QMainWindow& window, MainContext& context)
    : QObject(&window), m_window(window), m_context(context), m_bar(new QMenuBar(&window))
{
    setObjectName(QStringLiteral("mtmenu"));
    m_bar->setObjectName(QStringLiteral("mtmenu"));
    m_window.setMenuBar(m_bar);

    QMenu* mirtak = addPad(QStringLiteral("Mirtak"), QStringLiteral("padMirtak"), Qt::Key_M);
    // Kept in a member because its enabled state changes later. Object names such as bar1 come
    // back in each pad, so they identify a bar only within its own pop-up.
    m_browse = addBar(mirtak, QStringLiteral("bar1"), pictures::browse(), QStringLiteral("Procházet Mirtak"));
    QMenu* search = mirtak->addMenu(pictures::searchMenu(), QStringLiteral("Hledat ..."));
    search->setObjectName(QStringLiteral("popHledat"));
    search->menuAction()->setObjectName(QStringLiteral("bar2"));
    QAction* everywhere = addBar(search, QStringLiteral("bar2_1"), pictures::search(), QStringLiteral("Ve všech seznamech"));
    QAction* last = addBar(search, QStringLiteral("bar2_2"), pictures::lastSearch(), QStringLiteral("Poslední vyhledávání"));
    mirtak->addSeparator()->setObjectName(QStringLiteral("bar3"));
    QAction* close = addBar(mirtak, QStringLiteral("bar4"), pictures::exit(), QStringLiteral("Zavřít"));

    QMenu* lists = addPad(QStringLiteral("Informace o seznamech"), QStringLiteral("padInformace"), Qt::Key_I);
    QAction* informace = addBar(lists, QStringLiteral("bar1"), pictures::information(), QStringLiteral("Informace o seznamech"));
    QAction* infodata = addBar(lists, QStringLiteral("bar2"), pictures::databases(), QStringLiteral("Informace o databázích"));
    QAction* cutv = addBar(lists, QStringLiteral("bar3"), pictures::unitCodes(), QStringLiteral("Číselník útvarů"));
    lists->addSeparator()->setObjectName(QStringLiteral("bar4"));
    QAction* original = addBar(lists, QStringLiteral("bar5"), pictures::documents(), QStringLiteral("Originál soubor vydaný MVČR"));

    QMenu* help = addPad(QStringLiteral("Nápověda"), QStringLiteral("padNapoveda"), Qt::Key_N);
    QAction* hlp = addBar(help, QStringLiteral("bar1"), pictures::help(), QStringLiteral("Nápověda"));
    help->addSeparator()->setObjectName(QStringLiteral("bar2"));
    QAction* about = addBar(help, QStringLiteral("bar3"), pictures::about(), QStringLiteral("O programu"));

    // Queued: the menu closes before the next window opens, as after a pick with the mouse.
    auto later = [this](auto slot) { return [this, slot] { QMetaObject::invokeMethod(this, slot, Qt::QueuedConnection); }; };
    connect(m_browse, &QAction::triggered, this, later([this] { m_context.browse(); }));
    // closeFirst has to come before openModule: it picks its target from the windows open at that
    // moment, and the new window must not be among them.
    connect(everywhere, &QAction::triggered, this, later([this] {
        m_context.closeFirst();
        m_context.openModule(QStringLiteral("fullhledat"));
    }));
    connect(last, &QAction::triggered, this, later([this] {
        m_context.closeFirst();
        m_context.openModule(QStringLiteral("fullhledatres"));
    }));
    connect(close, &QAction::triggered, this, later([this] { m_context.closeActiveAndEnd(); }));
    // openModule builds another window on every pick, while openSingle below does nothing as long
    // as a window of that module is open.
    connect(informace, &QAction::triggered, this, later([this] { m_context.openModule(QStringLiteral("informace")); }));
    connect(infodata, &QAction::triggered, this, later([this] { m_context.openSingle(QStringLiteral("infodata")); }));
    connect(cutv, &QAction::triggered, this, later([this] { m_context.openSingle(QStringLiteral("cutv")); }));
    connect(original, &QAction::triggered, this, later([this] { m_context.openDocumentation(); }));
    connect(hlp, &QAction::triggered, this, later([this] { m_context.openSingle(QStringLiteral("hlp")); }));
    connect(about, &QAction::triggered, this, later([this] { m_context.openModule(QStringLiteral("oprogramu")); }));

    connect(&m_context, &MainContext::windowListChanged, this, &MainMenu::updateConditions);
    // The context can drop closed windows from its list during a plain query, without sending
    // windowListChanged, so the state is worked out again just before the pop-up shows.
    connect(mirtak, &QMenu::aboutToShow, this, &MainMenu::updateConditions);
    updateConditions();
}

QMenu* MainMenu::addPad(const QString& prompt, const QString& name, int key)
{
    QMenu* menu = m_bar->addMenu(prompt);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    // The shortcut belongs to the main window, not the menu, so it works while the pop-up is
    // closed. For Qt::Key_M this gives Alt+M, under the object name padMirtakKey.
    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | key), &m_window);
    shortcut->setObjectName(name + QStringLiteral("Key"));
    connect(shortcut, &QShortcut::activated, this, [this, menu] {
        m_bar->setActiveAction(menu->menuAction());
        // Opened from the keyboard, the pop-up stands on its first bar that can be chosen, so
        // that Enter chooses it. Down in a pop-up with no bar selected selects that bar, as the
        // reader's own Down would, without opening the pop-up of a bar that has one (as
        // QMenu::setActiveAction does).
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        // sendEvent delivers at once and takes no ownership, so the event can live on the stack. A
        // bar that is already selected is left alone, since Down would move past it.
        if (!menu->activeAction())
            QCoreApplication::sendEvent(menu, &down);
    });
    return menu;
}

QAction* MainMenu::addBar(QMenu* menu, const QString& name, const QIcon& icon, const QString& prompt)
{
    QAction* action = menu->addAction(icon, prompt);
    action->setObjectName(name);
    // Set on each bar, this overrides an application-wide setting that hides icons in menus.
    action->setIconVisibleInMenu(true);
    return action;
}

// Searches all levels below the bar, so bars of the search pop-up are found too. Entries that open
// a menu are skipped: "Nápověda" is both a pad and a bar, and this returns the bar. Without a
// match the result is nullptr.
QAction* MainMenu::action(const QString& prompt) const
{
    for (QAction* action : m_bar->findChildren<QAction*>())
        if (action->text() == prompt && !action->menu())
            return action;
    return nullptr;
}

// Looks only at the top level of the bar, so "Hledat ...", a pop-up inside a pad, gives nullptr
// here.
QMenu* MainMenu::pad(const QString& prompt) const
{
    for (QAction* action : m_bar->actions())
        if (action->text() == prompt)
            return action->menu();
    return nullptr;
}

void MainMenu::updateConditions()
{
    // Only the browse bar is disabled while the close-first test holds; the two search bars stay
    // enabled and run closeFirst themselves.
    m_browse->setEnabled(!m_context.closeFirstTest());
}

} // namespace frame
