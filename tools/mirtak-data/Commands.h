#pragma once
#include <string>
#include <vector>

namespace tools {

// Each returns the process exit code; arguments follow the subcommand's name.
int runGenerate(const std::vector<std::string>& args);
int runDump(const std::vector<std::string>& args);
int runSearch(const std::vector<std::string>& args);

} // namespace tools
