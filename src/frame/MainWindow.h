#pragma once
// The main window mirtak: maximised, titled "Mirtak", with the banner, the menu bar and (from
// its first activation on) the toolbar; the other windows open inside its window area.
#include "frame/RuntimeSettings.h"

#include <QMainWindow>
#include <QPointer>

class QMdiArea;

namespace engine { class Workspace; }

namespace frame {

class MainContext;
class MainMenu;
class Toolbar;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(engine::Workspace& workspace, const RuntimeSettings& settings);
    ~MainWindow() override;

    MainContext& context() { return *m_context; }
    MainMenu& menu() { return *m_menu; }
    QMdiArea* windowArea() const { return m_area; }
    // oToolbar: the toolbar once it is made, until then nullptr.
    Toolbar* oToolbar() const;
    // No menu to hide the toolbar with.
    QMenu* createPopupMenu() override;

signals:
    // The window is unloading: the event loop ends.
    void unloaded();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activated();
    QMdiArea* m_area;
    MainContext* m_context;
    MainMenu* m_menu;
    QPointer<Toolbar> m_oToolbar;
};

} // namespace frame
