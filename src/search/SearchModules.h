#pragma once
#include "frame/AppContext.h"

namespace search {
// The search window fullhledat and the result window fullhledatres.
void registerModules(frame::ModuleRegistry& registry);
}
