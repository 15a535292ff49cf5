#pragma once
// The four kinds of the search across all lists and their codes, stored in every hit.
#include <optional>
#include <string_view>

namespace search {

enum class Kind { Jmeno, KrJmeno, DNar, RCis };

// "jmeno", "krjmeno", "dnar", "rcis".
const char* kindCode(Kind kind);
// The kind of a stored code, compared without its blanks and regardless of case.
std::optional<Kind> kindFromCode(std::string_view code);

} // namespace search
