#pragma once
// The menu bar mtmenu of the main window: the pads "Mirtak", "Informace o seznamech" and
// "Nápověda" with their bars, pictures, hot keys (Alt and the pad's first letter) and actions.
#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;

namespace frame {

class MainContext;

class MainMenu : public QObject {
    Q_OBJECT
public:
    // Menu installation: gives the main window its generated name, defines the menu bar in it
    // and returns at once.
    static MainMenu* install(QMainWindow& window, MainContext& context);

    QMenuBar* menuBar() const { return m_bar; }
    // Bars by prompt (for the pads, the pad's prompt).
    QAction* action(const QString& prompt) const;
    QMenu* pad(const QString& prompt) const;

    // Keeps the disabled-while condition of "Procházet Mirtak" current.
    void updateConditions();

private:
    MainMenu(QMainWindow& window, MainContext& context);
    QMenu* addPad(const QString& prompt, const QString& name, int key);
    QAction* addBar(QMenu* menu, const QString& name, const QIcon& icon, const QString& prompt);
    QMainWindow& m_window;
    MainContext& m_context;
    QMenuBar* m_bar;
    QAction* m_browse = nullptr;
};

} // namespace frame
