#pragma once
// The toolbar sditb1 "Nástroje", docked at the top of the main window and fixed there: the
// browse, search, close and help buttons with their balloon tips, and the clock.
#include <QDate>
#include <QToolBar>

class QToolButton;

namespace platform {
class BalloonTip;
class Clock;
}

namespace frame {

class MainContext;

class Toolbar : public QToolBar {
    Q_OBJECT
public:
    Toolbar(MainContext& context, QWidget* parent);

    platform::BalloonTip* balloonTip() const { return m_tip; }
    platform::Clock* clock() const { return m_clock1; }

    // The clock's date line: weekday " - " month day ", " year, with the Czech names.
    static QString dateLine(const QDate& date);

private:
    QToolButton* addButton(const QString& name, const QIcon& icon, const QString& tip);
    MainContext& m_context;
    platform::BalloonTip* m_tip;
    platform::Clock* m_clock1 = nullptr;
};

} // namespace frame
