#pragma once
// The match rule of the search: the trimmed field begins with the trimmed key, both in lower
// case (Czech letters included), compared character by character over the length of the key.
// The key is lowered and put into the table's code page once, so that each field is compared
// on its stored bytes through the code page's lower-case map, without decoding it.
#include "engine/CodePage.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace search {

class KeyMatcher {
public:
    // `key` in UTF-8, as typed; its blanks around it are ignored.
    KeyMatcher(std::string_view key, const engine::CodePage& codePage);

    // False when the key is blank or holds a character that the code page cannot hold:
    // then no field of such a table can begin with it.
    bool canMatch() const { return m_canMatch; }

    // The stored bytes of a text or number field, in the code page.
    bool matches(std::string_view stored) const
    {
        if (!m_canMatch)
            return false;
        const auto* field = reinterpret_cast<const unsigned char*>(stored.data());
        std::size_t start = 0;
        if (!stored.empty() && field[0] == ' ')
            start = firstNonBlank(stored);
        if (stored.size() - start < m_key.size())
            return false;
        field += start;
        for (std::size_t i = 0; i < m_key.size(); ++i)
            if ((*m_lower)[field[i]] != m_key[i])
                return false;
        return true;
    }

    // A field's value as text (UTF-8), for fields whose stored form is not their text.
    bool matchesText(std::string_view utf8) const;

private:
    // Blank and empty fields are common (cover names of object files): skip them a word at a time.
    static std::size_t firstNonBlank(std::string_view stored);

    const std::array<std::uint8_t, 256>* m_lower;
    std::basic_string<unsigned char> m_key;   // lowered, in the code page
    std::string m_lowerUtf8;                  // lowered, in UTF-8
    bool m_canMatch = false;
};

} // namespace search
