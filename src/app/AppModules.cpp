/*
 * Hands the frame's registry to each group of window modules in turn: registers, search, then
 * information.
 */
#include "app/AppModules.h"

#include "info/InfoModules.h"
#include "registers/RegisterModules.h"
#include "search/SearchModules.h"

namespace app {

void registerModules(frame::ModuleRegistry& registry)
{
    registers::registerModules(registry);
    search::registerModules(registry);
    info::registerModules(registry);
}

} // namespace app
