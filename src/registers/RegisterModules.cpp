#include "registers/RegisterModules.h"

namespace registers {

// Placeholder until the register windows exist.
void registerModules(frame::ModuleRegistry&) {}
QString moduleForRegisterCode(int) { return {}; }

} // namespace registers
