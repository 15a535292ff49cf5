/*
 * Ties module names to small factory functions in a registry. Registering makes no window; a
 * factory does so when it is called, and it hands back a bare pointer whose ownership passes to
 * the caller. The names are the keys by which windows are asked for, as the toolbar does with
 * "hlp", so a renamed key must be changed there too.
 */
#include "info/InfoModules.h"

#include "info/DatabaseInfoWindow.h"
#include "info/HelpText.h"
#include "info/InformationWindow.h"
#include "info/LegendWindow.h"
#include "info/TextWindow.h"
#include "info/UnitCodeWindow.h"

namespace info {

void registerModules(frame::ModuleRegistry& registry)
{
    // The legend and the unit code list are top-level tool windows of their own; the others
    // are child windows. None of them takes parameters.
    registry.add(QStringLiteral("zkratkymirtak"),
                 [](frame::AppContext&, const frame::ModuleArgs&) -> QWidget* { return new LegendWindow; });
    registry.add(QStringLiteral("cutv"),
                 [](frame::AppContext&, const frame::ModuleArgs&) -> QWidget* { return new UnitCodeWindow; });
    registry.add(QStringLiteral("informace"),
                 [](frame::AppContext&, const frame::ModuleArgs&) -> QWidget* { return new InformationWindow; });
    registry.add(QStringLiteral("hlp"), [](frame::AppContext&, const frame::ModuleArgs&) -> QWidget* {
        return new TextWindow(QStringLiteral("Nápověda"), helpText(), QSize(760, 600));
    });
    // The one factory here that uses the context: its window reads the workspace while it is being
    // constructed, so each call shows the tables open at that moment.
    registry.add(QStringLiteral("infodata"), [](frame::AppContext& context, const frame::ModuleArgs&) -> QWidget* {
        return new DatabaseInfoWindow(context.workspace());
    });
    registry.add(QStringLiteral("oprogramu"), [](frame::AppContext&, const frame::ModuleArgs&) -> QWidget* {
        return new TextWindow(QStringLiteral("O programu"), aboutText(), QSize(560, 340));
    });
}

} // namespace info
