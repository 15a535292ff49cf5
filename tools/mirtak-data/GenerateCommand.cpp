// Placeholder until the subcommand exists.
#include "tools/mirtak-data/Commands.h"
namespace tools {
int runGenerate(const std::vector<std::string>&) { return 1; }
}
