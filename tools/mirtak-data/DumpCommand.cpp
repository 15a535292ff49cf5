// Placeholder until the subcommand exists.
#include "tools/mirtak-data/Commands.h"
namespace tools {
int runDump(const std::vector<std::string>&) { return 1; }
}
