/*
 * Exposes the embedded unit list as raw text and as parsed rows. units() walks views over the text
 * and copies only the field values, so its result doesn't depend on the buffer.
 */
#include "info/unitcodes/UnitCodes.h"

#include <cstddef>

namespace unitcodes::detail {
extern const char unitCodeBytes[];
extern const std::size_t unitCodeSize;
}

namespace unitcodes {

std::string_view text()
{
    return {detail::unitCodeBytes, detail::unitCodeSize};
}

std::vector<Unit> units()
{
    std::vector<Unit> result;
    std::string_view rest = text();
    int line = 0;
    while (!rest.empty()) {
        // A last line without a newline is still read, and a closing newline adds no empty unit.
        const std::size_t end = rest.find('\n');
        std::string_view row = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (line++ < 2)   // header line and rule
            continue;
        Unit unit;
        std::string* parts[] = {&unit.kod1, &unit.kod2, &unit.kod3, &unit.popis};
        for (int i = 0; i < 4; ++i) {
            // The fourth field takes the rest of the row, further tabs included; fields that a
            // short row lacks stay empty.
            const std::size_t tab = i < 3 ? row.find('\t') : std::string_view::npos;
            *parts[i] = std::string(row.substr(0, tab));
            row = tab == std::string_view::npos ? std::string_view{} : row.substr(tab + 1);
        }
        result.push_back(std::move(unit));
    }
    return result;
}

} // namespace unitcodes
