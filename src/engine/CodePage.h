#pragma once
// Single-byte code pages of the tables, as marked at byte 29 of a table header.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class CodePage {
public:
    // The code page a header mark names; an unmarked table (0) and unknown marks are Windows-1250.
    static const CodePage& forMark(std::uint8_t mark);
    static const CodePage& windows1250();

    std::uint8_t mark() const { return m_mark; }
    const char* name() const { return m_name; }

    std::string decode(std::string_view bytes) const;   // to UTF-8
    // From UTF-8; a character the code page lacks becomes '?'. Returns false when one did.
    bool encode(std::string_view utf8, std::string& out) const;

    // Lower-case map on the code page's own bytes (Czech letters included), for fast comparisons.
    const std::array<std::uint8_t, 256>& lowerMap() const { return m_lower; }

private:
    int byteFor(char32_t c) const;   // -1 when the code page lacks the character

    CodePage(std::uint8_t mark, const char* name, const char* icuName);
    std::uint8_t m_mark;
    const char* m_name;
    std::array<char32_t, 256> m_toUnicode{};
    std::array<std::uint8_t, 256> m_lower{};
    std::vector<std::pair<char32_t, std::uint8_t>> m_fromUnicode;   // sorted by character
};

} // namespace engine
