/*
 * Trims, compares, case-maps and converts strings, and puts counts into Czech words. The functions
 * keep no state between calls except the one Czech locale that both case mappings share.
 */
#include "engine/Text.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

namespace engine {

namespace {

const icu::Locale& czech()
{
    // Built at the first call and then reused; the language makes this initialisation thread-safe.
    static const icu::Locale locale("cs", "CZ");
    return locale;
}

} // namespace

std::string trimBlanks(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    // Some character is not a blank here, so this search cannot fail.
    const auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

std::string trimRight(std::string_view s)
{
    const auto last = s.find_last_not_of(' ');
    if (last == std::string_view::npos)
        return {};
    return std::string(s.substr(0, last + 1));
}

std::string toLower(std::string_view utf8)
{
    std::string out;
    icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int32_t(utf8.size()))).toLower(czech()).toUTF8String(out);
    return out;
}

std::string toUpper(std::string_view utf8)
{
    std::string out;
    icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int32_t(utf8.size()))).toUpper(czech()).toUTF8String(out);
    return out;
}

bool isBlank(std::string_view s)
{
    return s.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

bool prefixEquals(std::string_view left, std::string_view right)
{
    // The size test comes first: "ab" against "abc" is false, though the compared parts agree.
    return right.size() <= left.size() && left.compare(0, right.size(), right) == 0;
}

std::string counted(std::uint64_t n, std::string_view one, std::string_view few, std::string_view many)
{
    // The whole number decides, not its last digit: 3 takes `few`, while 0, 5 and 22 take `many`.
    const std::string_view noun = n == 1 ? one : n >= 2 && n <= 4 ? few : many;
    return std::to_string(n) + ' ' + std::string(noun);
}

std::string bytesCounted(std::uint64_t n)
{
    return counted(n, "bajt", "bajty", "bajtů");
}

std::string recordsCounted(std::uint64_t n)
{
    return counted(n, "věta", "věty", "vět");
}

std::u16string toUtf16(std::string_view utf8)
{
    // UTF-8 never yields more UTF-16 units than it has bytes; the extra unit holds the terminating
    // zero, which the resize cuts off.
    std::u16string out(utf8.size() + 1, u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, utf8.data(),
                         static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return out;
}

} // namespace engine
