#pragma once
#include "frame/AppContext.h"

namespace registers {
// The eight register windows (rposstb ... vkr) and the personnel-file window zpmirtak.
void registerModules(frame::ModuleRegistry& registry);
// The register chooser's code (1 to 9) to its module name; empty for any other value.
QString moduleForRegisterCode(int code);
}
