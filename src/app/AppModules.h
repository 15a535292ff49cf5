#pragma once
// The program's window modules: the register windows, the search and result windows and the
// information windows, which the frame opens by name. The entry point hands them to the frame;
// a test that builds a main window of its own registers them the same way.
#include "frame/AppContext.h"

namespace app {

void registerModules(frame::ModuleRegistry& registry);

} // namespace app
