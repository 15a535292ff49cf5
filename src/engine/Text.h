#pragma once
// Text helpers on UTF-8 strings, with the Czech letters covered (ICU case mapping).
#include <string>
#include <string_view>

namespace engine {

std::string trimBlanks(std::string_view s);          // leading and trailing blanks (spaces)
std::string trimRight(std::string_view s);
std::string toLower(std::string_view utf8);
std::string toUpper(std::string_view utf8);
bool isBlank(std::string_view s);
// UTF-8 to UTF-16; an ill-formed sequence becomes U+FFFD.
std::u16string toUtf16(std::string_view utf8);                    // empty or only spaces, tabs, CR, LF

// The string comparison the program runs with (exact comparison off): true when `left`
// begins with `right`; an empty right matches anything, a longer right never matches.
bool prefixEquals(std::string_view left, std::string_view right);

} // namespace engine
