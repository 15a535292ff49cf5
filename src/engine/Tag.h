#pragma once
// An index tag built in memory over one field of a table: the record numbers in key order.
#include "engine/DbfTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct TagSpec {
    enum class Kind {
        Text,      // Czech collation of the field's text
        DayMonthYear // texts "dd.mm.yyyy" ordered by year, month, day; other texts after the dates
    };
    std::string name;
    std::string field;
    Kind kind = Kind::Text;
};

class Tag {
public:
    // Sorts the records by key; equal keys stay in record-number order, NULL keys first.
    static Tag build(const DbfTable& table, const TagSpec& spec);

    const TagSpec& spec() const { return m_spec; }
    std::uint32_t size() const { return static_cast<std::uint32_t>(m_recnos.size()); }
    std::uint32_t recnoAt(std::uint32_t position) const { return m_recnos[position]; }   // 0-based position
    std::uint32_t positionOf(std::uint32_t recno) const { return m_positions[recno - 1]; }

    // Binary search: the first position whose key begins with the text (Collation::prefixBounds),
    // or nullopt. Meaningful for Kind::Text.
    std::optional<std::uint32_t> seek(const DbfTable& table, std::string_view text) const;

private:
    TagSpec m_spec;
    int m_field = -1;
    std::vector<std::uint32_t> m_recnos;
    std::vector<std::uint32_t> m_positions;
};

} // namespace engine
