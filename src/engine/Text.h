#pragma once
// Text helpers on UTF-8 strings, with the Czech letters covered (ICU case mapping).
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

std::string trimBlanks(std::string_view s);          // leading and trailing blanks (spaces)
std::string trimRight(std::string_view s);
std::string toLower(std::string_view utf8);
std::string toUpper(std::string_view utf8);
bool isBlank(std::string_view s);                     // empty or only spaces, tabs, CR, LF
// UTF-8 to UTF-16; an ill-formed sequence becomes U+FFFD.
std::u16string toUtf16(std::string_view utf8);

// The string comparison the program runs with (exact comparison off): true when `left`
// begins with `right`; an empty right matches anything, a longer right never matches.
bool prefixEquals(std::string_view left, std::string_view right);

// A count with its noun in the Czech form for it: `one` for 1, `few` for 2 to 4, `many` for 0
// and 5 on ("1 bajt", "3 bajty", "5 bajtů").
std::string counted(std::uint64_t n, std::string_view one, std::string_view few, std::string_view many);
std::string bytesCounted(std::uint64_t n);     // "1 bajt", "2 bajty", "5 bajtů"
std::string recordsCounted(std::uint64_t n);   // "1 věta", "2 věty", "5 vět"

} // namespace engine
