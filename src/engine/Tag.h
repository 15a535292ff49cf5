#pragma once
// An index tag built in memory over one field of a table: the record numbers in key order.
#include "engine/Collation.h"
#include "engine/DbfTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TagKeys;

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
    // A table without the tag's field gives a tag in stored order with hasError() set.
    static Tag build(const DbfTable& table, const TagSpec& spec);

    const TagSpec& spec() const { return m_spec; }
    std::uint32_t size() const { return static_cast<std::uint32_t>(m_recnos.size()); }
    std::uint32_t recnoAt(std::uint32_t position) const { return m_recnos[position]; }   // 0-based position
    std::uint32_t positionOf(std::uint32_t recno) const { return m_positions[recno - 1]; }

    // Binary search: the first position whose key begins with the text letter by letter
    // (Collation::prefixBounds), where a final "c" of the text may also be the start of a "ch" of
    // the key (Collation::chContinuation), or nullopt. Meaningful for Kind::Text; on a date tag a
    // whole date "d.m.yyyy" finds that date and any other text is sought among the texts that are
    // no dates.
    std::optional<std::uint32_t> seek(const DbfTable& table, std::string_view text) const;

    bool hasError() const { return !m_error.empty(); }
    const std::string& errorString() const { return m_error; }   // Czech, names table, tag and field

    // Bytes the tag keeps: its record numbers, their positions and the seek's samples.
    std::size_t memoryUsage() const
    {
        return (m_recnos.capacity() + m_positions.capacity()) * sizeof(std::uint32_t)
               + m_sampleHeads.capacity() * sizeof(std::uint64_t);
    }

    // The key a record sorts by (full strength; empty for NULL), for checks and tools.
    std::string keyOf(const DbfTable& table, std::uint32_t recno) const;

private:
    std::optional<std::uint32_t> seekWithin(TagKeys& keys, const Collation::Bounds& bounds) const;

    TagSpec m_spec;
    int m_field = -1;
    std::vector<std::uint32_t> m_recnos;
    std::vector<std::uint32_t> m_positions;
    std::array<char16_t, 256> m_toUtf16{};   // the table's code page, byte by byte
    const Collation::ByteWeights* m_weights = nullptr;
    // The first eight bytes of the letters part of the key at every sampleStep-th position: a
    // seek then makes only a few keys on the fly. One byte per record.
    static constexpr std::uint32_t sampleStep = 8;
    std::vector<std::uint64_t> m_sampleHeads;
    std::string m_error;
    friend class TagKeys;
};

} // namespace engine
