#pragma once
// The unit code list shipped with the program: header line, rule and one row per unit
// ("kod1<TAB>kod2<TAB>kod3<TAB>popis"), lines separated by "\n". No Qt, so that the sample
// generator can fill cis_utvaru with the same units.
#include <string>
#include <string_view>
#include <vector>

namespace unitcodes {

std::string_view text();            // the whole text, UTF-8

struct Unit {
    std::string kod1, kod2, kod3, popis;
};
std::vector<Unit> units();          // the rows under the rule, in order

} // namespace unitcodes
