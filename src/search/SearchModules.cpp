#include "search/SearchModules.h"

namespace search {
// Placeholder until the search windows exist.
void registerModules(frame::ModuleRegistry&) {}
}
