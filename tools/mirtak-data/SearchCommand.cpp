// mirtak-data search DATADIR KIND KEY: the search across all lists over a data folder, as the
// program runs it; writes DATADIR/hledat.dbf and prints its hits.
#include "tools/mirtak-data/Commands.h"

#include "engine/WorkArea.h"
#include "search/core/DataFolder.h"
#include "search/core/SearchRun.h"

#include <cstdio>
#include <optional>

namespace tools {

int runSearch(const std::vector<std::string>& args)
{
    if (args.size() != 3) {
        std::fputs("usage: mirtak-data search DATADIR jmeno|krjmeno|dnar|rcis KEY\n", stderr);
        return 2;
    }
    // Checked before the folder is opened, so a mistyped kind ends with code 2 like other usage
    // errors; failures of the folder or the search give 1.
    const std::optional<search::Kind> kind = search::kindFromCode(args[1]);
    if (!kind) {
        std::fprintf(stderr, "Neznámý druh hledání \"%s\": zadejte jmeno, krjmeno, dnar nebo rcis.\n",
                     args[1].c_str());
        return 2;
    }

    engine::Workspace workspace;
    std::string error;
    if (!search::openDataFolder(workspace, args[0], &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const search::SearchOutcome outcome = search::runSearch(workspace, *kind, args[2]);
    if (!outcome.ok()) {
        std::fprintf(stderr, "%s\n", outcome.error.c_str());
        return 1;
    }

    // The hits are read from the workspace's own area, so workspace must outlive this reference.
    const engine::DbfTable& hledat = workspace.area("hledat")->table();
    // Looked up once by name, so the loop does not depend on the order of the fields.
    const int calias = hledat.fieldIndex("calias");
    const int veta = hledat.fieldIndex("veta");
    const int jmeno = hledat.fieldIndex("jmeno");
    // The temporary values live until the printf call is complete, which keeps their c_str
    // pointers valid.
    for (std::uint32_t recno = 1; recno <= hledat.recordCount(); ++recno)
        std::printf("%s\t%s\t%s\n", hledat.value(recno, calias).text.c_str(), hledat.value(recno, veta).text.c_str(),
                    hledat.value(recno, jmeno).text.c_str());
    // Finding nothing is no failure: it prints "0 hits" and returns 0.
    std::printf("%u hits\n", hledat.recordCount());
    return 0;
}

} // namespace tools
