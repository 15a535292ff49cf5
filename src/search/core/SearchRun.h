#pragma once
// The search across all lists, without a window: empties hledat, scans the eight register
// tables in their fixed order, each in the order in force for it, and appends one hit per
// matching record.
#include "engine/WorkArea.h"
#include "search/core/SearchKind.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace search {

struct SearchOutcome {
    std::uint32_t hits = 0;
    // Czech, naming the file and the fault; empty when the search ran through. A search stopped
    // after hledat was emptied says so, and how many hits hledat holds (`hits`).
    std::string error;
    bool ok() const { return error.empty(); }
};

// Told each table's progress value before the table is scanned (10 ... 80), then the final 90.
using ProgressFn = std::function<void(int)>;

// `key` in UTF-8 as typed; it is searched for and stored without the blanks around it. The
// tables and their fields are checked before hledat is touched; a key that is blank is refused.
// Afterwards every scanned table stands past its last record (with Kind::DNar, i_spravasnb_ob
// is not scanned and keeps its place) and hledat stands on its last hit.
SearchOutcome runSearch(engine::Workspace& workspace, Kind kind, std::string_view key,
                        const ProgressFn& progress = {});

// After a search of `kind`: builds the tag of hledat that the result window opens with, and
// hands the other three to the builders, so that neither the result window nor a change of its
// order waits for one.
void orderResults(engine::Workspace& workspace, Kind kind);

} // namespace search
