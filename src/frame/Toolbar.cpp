/*
 * Builds a fixed strip of icon buttons with a clock and turns clicks into calls on the main
 * context. The constructor adds the items from left to right, so the order of its statements is
 * the order on screen. The buttons go through one helper and share one balloon for their tips. The
 * context is held by reference and must outlive the toolbar.
 */
#include "frame/Toolbar.h"

#include "frame/MainContext.h"
#include "frame/Pictures.h"
#include "platform/BalloonTip.h"
#include "platform/Clock.h"
#include "platform/TipOnHover.h"

#include <QAction>
#include <QLocale>
#include <QToolButton>

namespace frame {

// The month stands before the day, so the standalone name forms are used and not those Czech takes
// inside a date: 1 May 2024, a Wednesday, gives "středa - květen 1, 2024".
QString Toolbar::dateLine(const QDate& date)
{
    const QLocale czech(QLocale::Czech);
    return czech.standaloneDayName(date.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(" - ")
           + czech.standaloneMonthName(date.month(), QLocale::LongFormat) + QLatin1Char(' ')
           + QString::number(date.day()) + QStringLiteral(", ") + QString::number(date.year());
}

Toolbar::Toolbar(MainContext& context, QWidget* parent)
    : QToolBar(QStringLiteral("Nástroje"), parent), m_context(context), m_tip(new platform::BalloonTip(this))
{
    setObjectName(QStringLiteral("sditb1"));
    setMovable(false);
    setFloatable(false);
    setAllowedAreas(Qt::TopToolBarArea);
    setIconSize(QSize(32, 32));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A main window's popup menu lists its toolbars by their toggle actions. With this action
    // invisible and the context menu prevented on the bar itself, that menu offers no way to hide
    // the bar.
    toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::PreventContextMenu);

    QToolButton* cmd1 = addButton(QStringLiteral("cmd1"), pictures::browse(), QStringLiteral("Procházet mirtak."));
    addSeparator()->setObjectName(QStringLiteral("Separator3"));
    QToolButton* cmd4 = addButton(QStringLiteral("cmd4"), pictures::search(), QStringLiteral("Hledat ve všech svazcích."));
    QToolButton* cmd3 = addButton(QStringLiteral("cmd3"), pictures::closeWindow(), QStringLiteral("Ukončit aktivní okno."));
    addSeparator()->setObjectName(QStringLiteral("Separator2"));
    addSeparator()->setObjectName(QStringLiteral("Separator1"));
    m_clock1 = new platform::Clock(this);
    m_clock1->setObjectName(QStringLiteral("Clock1"));
    m_clock1->setDateLine(dateLine(QDate::currentDate()));
    addWidget(m_clock1);
    QToolButton* command1 = addButton(QStringLiteral("Command1"), pictures::help(),
                                      QStringLiteral("Základní ovládání aplikace."));

    connect(cmd1, &QToolButton::clicked, this, [this] { m_context.browse(); });
    // The close step runs first, so that it works on the windows open before the search and not on
    // the search window itself.
    connect(cmd4, &QToolButton::clicked, this, [this] {
        m_context.closeFirst();
        m_context.openModule(QStringLiteral("fullhledat"));
    });
    connect(cmd3, &QToolButton::clicked, this, [this] { m_context.closeFirst(); });
    connect(command1, &QToolButton::clicked, this, [this] { m_context.openSingle(QStringLiteral("hlp")); });
}

// Makes the button a child of the toolbar, so it is deleted with the bar; the pointer is returned
// for the caller to connect the click.
QToolButton* Toolbar::addButton(const QString& name, const QIcon& icon, const QString& tip)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // NoFocus leaves the keyboard focus where the user is working when a button is clicked.
    button->setFocusPolicy(Qt::NoFocus);
    addWidget(button);
    platform::TipOnHover::install(m_tip, button, tip);
    // A click starts something else: the tip of the button goes.
    connect(button, &QToolButton::pressed, m_tip, &platform::BalloonTip::hideTip);
    return button;
}

} // namespace frame
