#pragma once
// Czech alphabetical order for the index tags: ICU's Czech collator, tailored so that every
// letter of the letter bar is a letter of its own (č, ch, ř, š, ž as ICU has them; ď, ň, ť
// after d, n, t).
#include <string>
#include <string_view>

namespace engine {

class Collation {
public:
    static const Collation& czech();

    // Full-strength sort key of a UTF-8 text; compare keys with memcmp / std::string <.
    std::string sortKey(std::string_view utf8) const;
    // Bounds of the keys that begin with the text at the level of letters (primary strength):
    // a key k begins with the text when lower <= k < upper.
    struct Bounds { std::string lower, upper; };
    Bounds prefixBounds(std::string_view utf8) const;

    ~Collation();
private:
    Collation();
    struct Impl;
    Impl* d;
};

} // namespace engine
