// Placeholders until the subcommands exist; each file replaces its own.
#include "tools/mirtak-data/Commands.h"
namespace tools {
int runGenerate(const std::vector<std::string>&) { return 1; }
int runDump(const std::vector<std::string>&) { return 1; }
int runSearch(const std::vector<std::string>&) { return 1; }
}
