// mirtak-data: sample data, table dumps and the search from the command line.
#include "tools/mirtak-data/Commands.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

int usage()
{
    std::fputs("usage:\n"
               "  mirtak-data generate DIR [--scale X] [--seed N]\n"
               "  mirtak-data dump FILE.dbf\n"
               "  mirtak-data search DATADIR jmeno|krjmeno|dnar|rcis KEY\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return usage();
    // A copy, because the erase below moves the remaining arguments down and a reference would
    // then name the wrong one or none. The subcommands expect only what follows their name.
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "generate")
        return tools::runGenerate(args);
    if (command == "dump")
        return tools::runDump(args);
    if (command == "search")
        return tools::runSearch(args);
    return usage();
}
