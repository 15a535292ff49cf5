/*
 * Lowers a typed key once into two forms, UTF-8 and code-page bytes, and compares fields that are
 * read as text against the UTF-8 form.
 */
#include "search/core/KeyMatcher.h"

#include "engine/Text.h"

#include <cstring>

namespace search {

KeyMatcher::KeyMatcher(std::string_view key, const engine::CodePage& codePage)
    : m_lower(&codePage.lowerMap())
{
    m_lowerUtf8 = engine::toLower(engine::trimBlanks(key));
    std::string encoded;
    // A key the code page cannot encode leaves here with m_lowerUtf8 already set, so matches()
    // refuses every field while matchesText() still works.
    if (m_lowerUtf8.empty() || !codePage.encode(m_lowerUtf8, encoded))
        return;
    for (char c : encoded)
        m_key.push_back((*m_lower)[static_cast<unsigned char>(c)]);
    m_canMatch = true;
}

std::size_t KeyMatcher::firstNonBlank(std::string_view stored)
{
    constexpr std::uint64_t blanks = 0x2020202020202020ull;
    std::size_t i = 0;
    for (; i + 8 <= stored.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, stored.data() + i, 8);
        if (word != blanks)
            break;
    }
    // Finishes inside the word that broke the loop, or in a tail under 8 bytes: 20 blanks give 16,
    // then 20.
    while (i < stored.size() && stored[i] == ' ')
        ++i;
    return i;
}

bool KeyMatcher::matchesText(std::string_view utf8) const
{
    if (m_lowerUtf8.empty())
        return false;
    const std::string field = engine::toLower(engine::trimBlanks(utf8));
    return field.compare(0, m_lowerUtf8.size(), m_lowerUtf8) == 0 && field.size() >= m_lowerUtf8.size();
}

} // namespace search
