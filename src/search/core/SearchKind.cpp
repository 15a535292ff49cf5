/*
 * Converts kinds to codes and back; the way back tries kindCode() on each kind, so the spellings
 * stand in one place.
 */
#include "search/core/SearchKind.h"

#include "engine/Text.h"

#include <string>

namespace search {

const char* kindCode(Kind kind)
{
    switch (kind) {
    case Kind::Jmeno: return "jmeno";
    case Kind::KrJmeno: return "krjmeno";
    case Kind::DNar: return "dnar";
    case Kind::RCis: return "rcis";
    }
    return "";
}

std::optional<Kind> kindFromCode(std::string_view code)
{
    const std::string lower = engine::toLower(engine::trimBlanks(code));
    // A kind missing from this list would never be recognised from its code.
    for (Kind kind : {Kind::Jmeno, Kind::KrJmeno, Kind::DNar, Kind::RCis})
        if (lower == kindCode(kind))
            return kind;
    return std::nullopt;
}

} // namespace search
