#include "info/InfoModules.h"

namespace info {
// Placeholder until the information windows exist.
void registerModules(frame::ModuleRegistry&) {}
}
