#pragma once
#include <cstdint>
#include <string>

namespace engine {

// One field descriptor of a table header (the hidden _NullFlags field is not listed as a field).
struct FieldDescriptor {
    std::string name;          // as stored, upper case in the files we know
    char type = 'C';           // C N F D L I Y T B M V G W Q ...
    std::uint32_t offset = 0;  // within the record, after the deletion mark (offset 1 is the first field)
    std::uint16_t length = 0;
    std::uint8_t decimals = 0;
    std::uint8_t flags = 0;    // 0x01 system, 0x02 nullable, 0x04 binary
    int nullBit = -1;          // bit in _NullFlags that marks NULL, -1 when the field has none
    int lengthBit = -1;        // V fields: bit set when the value is shorter than the field

    bool nullable() const { return flags & 0x02; }
};

// A field to create, for writers (the result table, the data tool, tests).
struct FieldSpec {
    std::string name;
    char type = 'C';
    std::uint16_t length = 10;
    std::uint8_t decimals = 0;
    bool nullable = false;
};

} // namespace engine
