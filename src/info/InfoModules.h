#pragma once
#include "frame/AppContext.h"

namespace info {
// zkratkymirtak (legend), cutv (unit code list), informace (information text),
// hlp, infodata and oprogramu.
void registerModules(frame::ModuleRegistry& registry);
}
