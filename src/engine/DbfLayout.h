#pragma once
// The DBF header and field descriptors described as data: where each item lies and how wide
// it is. The table reader validates a header against this once, when the file is opened.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace engine::dbf {

struct Slot {
    std::uint32_t offset;
    std::uint32_t width;
};

// Table header: the first 32 bytes of the file.
inline constexpr std::size_t kHeaderSize = 32;
inline constexpr Slot kVersion{0, 1};
inline constexpr Slot kUpdateDate{1, 3};      // year - 1900, month, day
inline constexpr Slot kRecordCount{4, 4};
inline constexpr Slot kHeaderLength{8, 2};
inline constexpr Slot kRecordLength{10, 2};
inline constexpr Slot kTableFlags{28, 1};
inline constexpr Slot kCodePageMark{29, 1};

// One field descriptor, 32 bytes each, from byte 32 up to the end mark.
inline constexpr std::size_t kDescriptorSize = 32;
inline constexpr Slot kFieldName{0, 11};
inline constexpr Slot kFieldType{11, 1};
inline constexpr Slot kFieldDisplacement{12, 4};
inline constexpr Slot kFieldLength{16, 1};
inline constexpr Slot kFieldDecimals{17, 1};
inline constexpr Slot kFieldFlags{18, 1};

inline constexpr std::uint8_t kHeaderEnd = 0x0D;
inline constexpr std::uint8_t kFileEnd = 0x1A;
inline constexpr std::size_t kBacklinkSize = 263;   // the container path after the descriptors

inline constexpr std::uint8_t kFlagStructuralIndex = 0x01;
inline constexpr std::uint8_t kFlagHasMemo = 0x02;

inline constexpr std::uint8_t kFieldFlagSystem = 0x01;
inline constexpr std::uint8_t kFieldFlagNullable = 0x02;
inline constexpr std::uint8_t kFieldFlagBinary = 0x04;

inline constexpr char kNullFlagsType = '0';
inline constexpr std::string_view kNullFlagsName = "_NullFlags";

enum class Variant { Visual, Classic };   // 0x30/0x31/0x32 with nulls and a backlink; 0x03, 0xF5, 0x83, 0x8B

// The versions the reader knows; false for any other first byte.
inline bool knownVersion(std::uint8_t v, Variant* variant)
{
    switch (v) {
    case 0x30: case 0x31: case 0x32:
        *variant = Variant::Visual;
        return true;
    case 0x03: case 0xF5: case 0x83: case 0x8B:
        *variant = Variant::Classic;
        return true;
    default:
        return false;
    }
}

// Allowed widths of each field type; 0 as maximum marks an unknown type.
struct TypeRule {
    char type;
    std::uint16_t minLength;
    std::uint16_t maxLength;
};

inline constexpr TypeRule kTypeRules[] = {
    {'C', 1, 254}, {'N', 1, 254}, {'F', 1, 254}, {'D', 8, 8},   {'L', 1, 1},
    {'I', 4, 4},   {'Y', 8, 8},   {'T', 8, 8},   {'B', 8, 8},   {'M', 4, 10},
    {'G', 4, 10},  {'P', 4, 10},  {'W', 4, 4},   {'V', 1, 254}, {'Q', 1, 254},
    {kNullFlagsType, 1, 254},
};

inline const TypeRule* typeRule(char type)
{
    for (const auto& r : kTypeRules)
        if (r.type == type)
            return &r;
    return nullptr;
}

inline bool isMemoType(char t) { return t == 'M' || t == 'G' || t == 'P' || t == 'W'; }
inline bool isVariableType(char t) { return t == 'V' || t == 'Q'; }

inline std::uint32_t readLE(const unsigned char* base, Slot s)
{
    std::uint32_t v = 0;
    for (std::uint32_t i = s.width; i-- > 0;)
        v = (v << 8) | base[s.offset + i];
    return v;
}

inline void writeLE(unsigned char* base, Slot s, std::uint32_t v)
{
    for (std::uint32_t i = 0; i < s.width; ++i, v >>= 8)
        base[s.offset + i] = static_cast<unsigned char>(v & 0xFF);
}

// For messages: a byte as 0x1F, a field type as 'C' (or as a byte when not printable).
inline std::string hexByte(unsigned v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", v & 0xFFu);
    return buf;
}

inline std::string typeText(char t)
{
    const auto u = static_cast<unsigned char>(t);
    if (u >= 0x21 && u < 0x7F)
        return std::string("'") + t + "'";
    return hexByte(u);
}

} // namespace engine::dbf
