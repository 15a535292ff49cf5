#pragma once
// The eight register tables in the order the search scans them, with the field each kind
// reads there; the same columns fill the cover-name, birth-date and number fields of a hit.
#include "search/core/SearchKind.h"

#include <string>
#include <vector>

namespace search {

struct SearchedTable {
    std::string alias;
    int progress;            // the progress bar's value while this table is scanned
    std::string jmeno;       // kind 1
    std::string krJmeno;     // kind 2: kr_jmeno, or the field that stands for it
    std::string datNar;      // kind 3; empty where the table holds no date of birth
    std::string regCis;      // kind 4: the register number

    // The field the kind searches; empty when the table is not scanned for it.
    const std::string& fieldFor(Kind kind) const;
};

const std::vector<SearchedTable>& searchedTables();

// The progress value after the last table.
constexpr int finalProgress = 90;

} // namespace search
