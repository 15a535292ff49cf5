/*
 * Registers the factories by which the frame opens the two search windows; only the result window
 * uses its arguments, taking from them the row to return to.
 */
#include "search/SearchModules.h"

#include "search/ResultWindow.h"
#include "search/SearchWindow.h"

namespace search {

void registerModules(frame::ModuleRegistry& registry)
{
    registry.add(QStringLiteral("fullhledat"), [](frame::AppContext& context, const frame::ModuleArgs&) {
        return new SearchWindow(context);
    });
    registry.add(QStringLiteral("fullhledatres"), [](frame::AppContext& context, const frame::ModuleArgs& args) {
        return new ResultWindow(context, args.cZpet);
    });
}

} // namespace search
