#pragma once
// Czech alphabetical order for the index tags: ICU's Czech collator, tailored so that every
// letter of the letter bar is a letter of its own (č, ch, ř, š, ž as ICU has them; ď, ň, ť
// after d, n, t).
#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Collation {
public:
    // The collation for the calling thread. ICU collators must not be used by two threads at
    // once, so each thread works on a clone of its own; the weights of byteWeights are shared.
    static const Collation& czech();

    // Full-strength sort key of a UTF-8 text; compare keys with memcmp / std::string <.
    std::string sortKey(std::string_view utf8) const;
    // Bounds of the keys that begin with the text at the level of letters (primary strength):
    // a key k begins with the text when lower <= k < upper. An empty text bounds every key of a
    // text (every sort key but the empty string).
    struct Bounds { std::string lower, upper; };
    Bounds prefixBounds(std::string_view utf8) const;
    // A text that ends in "c" begins, letter by letter, the keys that go on with "c" and also
    // those whose "ch" starts there. The latter are the keys that begin with the text and "h",
    // which this gives (nullopt for a text that ends otherwise); they sort after the former.
    static std::optional<std::string> chContinuation(std::string_view utf8);

    // The same keys from UTF-16, appended to `out` without the terminating zero byte (the form
    // sortKey returns). For building tags without an allocation per record.
    void appendSortKey(std::u16string_view text, std::string& out) const;
    // The letters-only (primary) part of the sort key followed by the level separator: it
    // compares against prefixBounds exactly as the full key does, and is cheaper to make.
    void appendPrimaryKey(std::u16string_view text, std::string& out) const;
    // What a seek needs of a record's key to compare it with bounds whose lower key is
    // `boundLength` bytes long: at least its first boundLength + 1 bytes (of the primary form
    // above), made from only as much of the text as that takes. All of it for short texts.
    void appendPrimaryPrefix(std::u16string_view text, std::size_t boundLength, std::string& out) const;

    // The letters weights of each character of a single-byte code page (given byte by byte), and
    // the neighbours that ICU weighs differently together (contractions such as "ch", changes of
    // script). Where no such pair and no ignorable character occurs, the primary form of a text
    // is its characters' weights strung together, which a seek can make without ICU. Made once per
    // code page (all pairs are checked against ICU) and kept.
    struct ByteWeights {
        std::array<std::string, 256> weight;   // empty: ignorable, or no collator
        std::bitset<0x10000> badPair;          // (first << 8) | second
    };
    const ByteWeights& byteWeights(const std::array<char16_t, 256>& characters) const;

    // False when ICU could not build the collator; keys are then the UTF-8 bytes.
    bool isValid() const;

    ~Collation();
    Collation(const Collation&) = delete;
    Collation& operator=(const Collation&) = delete;

private:
    struct Impl;
    Collation();
    explicit Collation(Impl& prototype);
    Impl* d;
};

} // namespace engine
