#pragma once
// What the result window reads from a hit: the order and tinted column its kind chooses, and
// the register window its alias leads to.
#include <optional>
#include <string>
#include <string_view>

namespace search {

struct ResultOrder {
    std::string tag;   // index tag of hledat
    int column;        // the tinted grid column, 0-based
};

// From the stored kind code (blanks and case ignored); nullopt for anything else, such as the
// blank of an empty result table.
std::optional<ResultOrder> resultOrderFor(std::string_view hlorder);

// The register window module of a stored alias (case and trailing blanks ignored); empty when
// the alias is none of the eight register tables.
std::string registerModuleFor(std::string_view calias);

} // namespace search
