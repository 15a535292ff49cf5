#pragma once
#include <cstdint>
#include <string>

namespace engine {

// One field of one record as the program sees it, in UTF-8.
//  C, V, M: the text; C with its trailing blanks (padding) removed, leading blanks kept.
//  N, F: the stored number text, trimmed.  I: decimal.  Y: decimal with four places.
//  D: dd.mm.yyyy, empty when blank.  T: dd.mm.yyyy hh:mm:ss.  L: "T", "F" or empty.
//  B: the double as shortest text.
// isNull is true only for a NULL (null-flags bit set); an empty text is not NULL.
struct Value {
    bool isNull = false;
    std::string text;
    std::string fault;   // non-empty when the field could not be read (e.g. a memo pointer past the memo file)

    static Value null() { return Value{true, {}, {}}; }
    static Value of(std::string t) { return Value{false, std::move(t), {}}; }
    bool operator==(const Value&) const = default;
};

} // namespace engine
