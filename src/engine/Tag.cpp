#include "engine/Tag.h"
#include "engine/Text.h"

#include "engine/Collation.h"

#include <unicode/ustring.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>

namespace engine {

namespace {

// Date keys sort after NULL (the empty key) and before every other text.
constexpr char dateGroup = '\x01';
constexpr char textGroup = '\x02';

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// "d.m.yyyy" or "dd.mm.yyyy" (blanks around allowed) of a real calendar day, as "yyyymmdd".
std::optional<std::string> dateDigits(std::u16string_view text)
{
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    int parts[3] = {0, 0, 0};
    int widths[3] = {0, 0, 0};
    int part = 0;
    for (char16_t c : text) {
        if (c == u'.') {
            if (++part > 2)
                return std::nullopt;
        } else if (isDigit(c)) {
            // No part of a date has more than four digits; more would overflow the sum.
            if (++widths[part] > 4)
                return std::nullopt;
            parts[part] = parts[part] * 10 + (c - u'0');
        } else {
            return std::nullopt;
        }
    }
    if (part != 2 || widths[0] < 1 || widths[0] > 2 || widths[1] < 1 || widths[1] > 2 || widths[2] != 4)
        return std::nullopt;
    const int day = parts[0], month = parts[1], year = parts[2];
    static constexpr int monthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > monthDays[month - 1])
        return std::nullopt;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap)
        return std::nullopt;
    std::string digits(8, '0');
    for (int i = 3, value = year; i >= 0; --i, value /= 10)
        digits[i] = static_cast<char>('0' + value % 10);
    digits[4] = static_cast<char>('0' + month / 10);
    digits[5] = static_cast<char>('0' + month % 10);
    digits[6] = static_cast<char>('0' + day / 10);
    digits[7] = static_cast<char>('0' + day % 10);
    return digits;
}

// Decodes each byte by itself. A byte that does not give exactly one UTF-16 unit is entered as
// U+FFFD, so a text always has as many units as bytes.
std::array<char16_t, 256> byteTable(const CodePage& codePage)
{
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        const std::u16string unit = toUtf16(codePage.decode(std::string_view(&c, 1)));
        table[byte] = unit.size() == 1 ? unit[0] : u'\uFFFD';
    }
    return table;
}

// Packs the first eight bytes with the first one highest, so that comparing two integers compares
// the bytes in order. "ab" gives 0x6162000000000000; a shorter key is padded with zeros.
std::uint64_t headOf(const char* key, std::size_t length)
{
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i)
        head = (head << 8) | (i < length ? static_cast<unsigned char>(key[i]) : 0u);
    return head;
}

} // namespace

// Turns the tag's field of a record into its key; one instance per build or seek.
class TagKeys {
public:
    TagKeys(const Tag& tag, const DbfTable& table)
        : m_tag(tag), m_table(table), m_collation(Collation::czech())
    {
        // The tag's field index must be valid here; build, seek and keyOf each make sure of it
        // before they create a TagKeys.
        const FieldDescriptor& field = table.fields()[static_cast<std::size_t>(tag.m_field)];
        // Only such 'C' fields are read straight from the record bytes through m_toUtf16; the
        // others go through DbfTable::value, which is asked for each record.
        m_raw = field.type == 'C' && !(field.flags & 0x04);
        m_nullable = field.nullBit >= 0;
    }

    std::string_view rawText(std::uint32_t recno) const
    {
        // The padding must not reach the key, or a field's width would take part in the order.
        // Zero bytes at the end count as padding too.
        std::string_view bytes = m_table.rawBytes(recno, m_tag.m_field);
        while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\0'))
            bytes.remove_suffix(1);
        return bytes;
    }

    // The record's text in UTF-16; false for NULL.
    bool text(std::uint32_t recno)
    {
        // NULL is told apart from an empty text here: the false return leaves the key empty, while
        // an empty text still goes on to get a key.
        if (m_nullable && m_table.isNull(recno, m_tag.m_field))
            return false;
        m_text.clear();
        if (m_raw) {
            const std::string_view bytes = rawText(recno);
            m_text.resize(bytes.size());
            for (std::size_t i = 0; i < bytes.size(); ++i)
                m_text[i] = m_tag.m_toUtf16[static_cast<unsigned char>(bytes[i])];
            return true;
        }
        const Value value = m_table.value(recno, m_tag.m_field);
        if (value.isNull)
            return false;
        m_text = toUtf16(value.text);
        return true;
    }

    // Appends to `out` without clearing it, which lets build collect the keys of all records in
    // one arena.
    void appendFull(std::uint32_t recno, std::string& out) { append(recno, out, std::nullopt); }
    // Enough of the record's key to compare it with the bounds of a seek (see appendPrimaryPrefix).
    void appendProbe(std::uint32_t recno, const Collation::Bounds& bounds, std::string& out)
    {
        // The weights are tried first because they need no conversion of the text. When they do
        // not apply, `out` is unchanged and append makes the probe from its start.
        if (!stringWeights(recno, bounds.lower.size() + 1, out))
            append(recno, out, bounds.lower.size());
    }

    Collation::Bounds bounds(std::string_view sought) const
    {
        // Text tags have no group byte in their keys, so the collation's bounds fit as they are.
        // An empty text on a date tag takes them too.
        if (m_tag.m_spec.kind == TagSpec::Kind::Text || sought.empty())
            return m_collation.prefixBounds(sought);
        if (const auto digits = dateDigits(toUtf16(sought))) {
            // The key of a date is exactly `lower`, so the added 0xFF admits that day and no
            // other: "1.5.1960" gives the group byte and "19600501".
            std::string lower = dateGroup + *digits;
            return {lower, lower + '\xFF'};
        }
        const Collation::Bounds text = m_collation.prefixBounds(sought);
        return {textGroup + text.lower, textGroup + text.upper};
    }

private:
    // The probe key from the code page's weights, while they hold (Collation::ByteWeights): at
    // least `needed` bytes of it, or all of it with its separator. False when ICU must make it.
    bool stringWeights(std::uint32_t recno, std::size_t needed, std::string& out) const
    {
        if (!m_raw || m_tag.m_spec.kind != TagSpec::Kind::Text || !m_tag.m_weights)
            return false;
        // Nothing is appended, so a NULL has the same empty key here as in append.
        if (m_nullable && m_table.isNull(recno, m_tag.m_field))
            return true;
        const std::string_view bytes = rawText(recno);
        const Collation::ByteWeights& weights = *m_tag.m_weights;
        const std::size_t start = out.size();
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const unsigned char byte = static_cast<unsigned char>(bytes[i]);
            const std::string& weight = weights.weight[byte];
            // The next byte is looked at before this weight is used, since a bad pair makes the
            // single weights wrong. The pair is indexed as first byte times 256 plus second: 'c'
            // and 'h' give 0x6368.
            if (weight.empty()
                || (i + 1 < bytes.size() && weights.badPair.test((byte << 8) | static_cast<unsigned char>(bytes[i + 1])))) {
                // Weights already appended are taken back, so that the caller can start the key
                // afresh.
                out.resize(start);
                return false;
            }
            out += weight;
            // Stops early only while bytes remain. After the last byte the probe is complete and
            // must get its separator below.
            if (out.size() - start >= needed && i + 1 < bytes.size())
                return true;
        }
        out += '\x01';
        return true;
    }

    void append(std::uint32_t recno, std::string& out, std::optional<std::size_t> boundLength)
    {
        if (!text(recno))
            return;
        if (m_tag.m_spec.kind == TagSpec::Kind::DayMonthYear) {
            if (const auto digits = dateDigits(m_text)) {
                out += dateGroup;
                out += *digits;
                return;
            }
            // The group byte takes up one byte of the bound, so the text needs one less. The test
            // for zero keeps the unsigned length from wrapping.
            out += textGroup;
            if (boundLength && *boundLength > 0)
                --*boundLength;
        }
        if (boundLength)
            m_collation.appendPrimaryPrefix(m_text, *boundLength, out);
        else
            m_collation.appendSortKey(m_text, out);
    }

    const Tag& m_tag;
    const DbfTable& m_table;
    const Collation& m_collation;
    bool m_raw = false;
    bool m_nullable = false;
    std::u16string m_text;
};

// The part of a full key that a probe key holds: up to and including the first level separator.
static std::size_t probeLength(std::string_view key, TagSpec::Kind kind)
{
    // Key bytes 02 41 43 01 05 of a text on a date tag give 4: the group byte, two letter bytes
    // and the separator. NULL and date keys have no levels and count whole.
    std::size_t from = 0;
    if (kind == TagSpec::Kind::DayMonthYear) {
        if (key.empty() || key[0] == dateGroup)
            return key.size();
        from = 1;
    }
    const std::size_t separator = key.find('\x01', from);
    return separator == std::string_view::npos ? key.size() : separator + 1;
}

Tag Tag::build(const DbfTable& table, const TagSpec& spec)
{
    Tag tag;
    tag.m_spec = spec;
    tag.m_field = table.fieldIndex(spec.field);
    const std::uint32_t count = table.recordCount();
    // What the tag keeps is allocated before the temporaries, so that freeing these leaves no
    // hole below it.
    tag.m_recnos.resize(count);
    tag.m_positions.resize(count);
    // Rounded up, since position 0 is sampled too: 20 records give samples at 0, 8 and 16.
    tag.m_sampleHeads.reserve((count + sampleStep - 1) / sampleStep);
    if (tag.m_field < 0) {
        tag.m_error = "Tabulka " + table.path() + " nemá pole " + spec.field + " pro řazení " + spec.name + ".";
        // Stored order keeps recnoAt and positionOf usable. With m_field still -1, seek finds
        // nothing and keyOf gives an empty key.
        std::iota(tag.m_recnos.begin(), tag.m_recnos.end(), 1u);
        std::iota(tag.m_positions.begin(), tag.m_positions.end(), 0u);
        return tag;
    }
    // Both must be set before the first key is made, because TagKeys reads them through its
    // reference to the tag.
    tag.m_toUtf16 = byteTable(table.codePage());
    tag.m_weights = &Collation::czech().byteWeights(tag.m_toUtf16);

    // Every key is made once, into one arena; the sort compares the first sixteen bytes held
    // beside the record number and reaches into the arena only on a tie.
    std::size_t arenaSize = 0;
    {
        struct Item {
            std::uint64_t head[2];
            std::uint32_t offset;
            std::uint32_t recno;
        };
        std::string arena;
        arena.reserve(static_cast<std::size_t>(count) * 40);
        std::vector<std::uint32_t> ends(count);
        std::vector<Item> items(count);
        TagKeys keys(tag, table);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t start = arena.size();
            keys.appendFull(i + 1, arena);
            // These casts can wrap in an arena of over 4 GiB; the size test after the loop then
            // keeps the offsets from being used.
            items[i].offset = static_cast<std::uint32_t>(start);
            items[i].recno = i + 1;
            ends[i] = static_cast<std::uint32_t>(arena.size());
        }
        arenaSize = arena.size();
        if (arenaSize <= UINT32_MAX) {
            // Taken only after the last append, because growth of the arena may move its bytes.
            const char* base = arena.data();
            for (Item& item : items) {
                const std::size_t length = ends[item.recno - 1] - item.offset;
                item.head[0] = headOf(base + item.offset, length);
                item.head[1] = length > 8 ? headOf(base + item.offset + 8, length - 8) : 0;
            }
            std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
                if (a.head[0] != b.head[0])
                    return a.head[0] < b.head[0];
                if (a.head[1] != b.head[1])
                    return a.head[1] < b.head[1];
                const std::size_t lengthA = ends[a.recno - 1] - a.offset;
                const std::size_t lengthB = ends[b.recno - 1] - b.offset;
                // When neither key is longer than 16 bytes, equal heads mean equal keys, because
                // keys hold no zero byte that the padding could be mistaken for.
                if (lengthA > 16 || lengthB > 16) {
                    const std::size_t restA = lengthA > 16 ? lengthA - 16 : 0;
                    const std::size_t restB = lengthB > 16 ? lengthB - 16 : 0;
                    const int order = std::memcmp(base + a.offset + 16, base + b.offset + 16, std::min(restA, restB));
                    if (order != 0)
                        return order < 0;
                    if (restA != restB)
                        return restA < restB;
                }
                // std::sort does not keep the order of equal items, so the record number settles
                // ties.
                return a.recno < b.recno;
            });
            for (std::uint32_t position = 0; position < count; ++position) {
                const Item& item = items[position];
                tag.m_recnos[position] = item.recno;
                // The inverse of m_recnos: if position 4 holds record 9, m_positions[8] is 4.
                tag.m_positions[item.recno - 1] = position;
                if (position % sampleStep == 0) {
                    const std::string_view key(base + item.offset, ends[item.recno - 1] - item.offset);
                    // The head is cut after the first separator because a seek compares probes,
                    // which end there; later levels in it could contradict the comparison made by
                    // `below`.
                    tag.m_sampleHeads.push_back(headOf(key.data(), probeLength(key, spec.kind)));
                }
            }
        }
    }
#if defined(__GLIBC__)
    // The allocator would keep a large arena for later; the tag is built once, so give it back.
    if (arenaSize + std::size_t(count) * 32 >= (std::size_t(1) << 20))
        malloc_trim(0);
#endif
    if (arenaSize > UINT32_MAX) {
        // Offsets of the arena are 32 bits wide; no table of the format comes near.
        tag.m_error = "Tabulka " + table.path() + " je pro řazení " + spec.name + " příliš velká.";
        // Puts the tag in the same state as one whose field is missing, so seek and keyOf need no
        // further test.
        tag.m_field = -1;
        tag.m_sampleHeads.clear();
        std::iota(tag.m_recnos.begin(), tag.m_recnos.end(), 1u);
        std::iota(tag.m_positions.begin(), tag.m_positions.end(), 0u);
    }
    return tag;
}

std::optional<std::uint32_t> Tag::seek(const DbfTable& table, std::string_view text) const
{
    if (m_field < 0 || m_recnos.empty())
        return std::nullopt;
    TagKeys keys(*this, table);
    if (const std::optional<std::uint32_t> position = seekWithin(keys, keys.bounds(text)))
        return position;
    // "Proc" also begins "Procházka"; such keys lie after every "Proc…" key, ch being a letter
    // after h, so they are sought only when no key goes on with the "c" itself.
    if (const std::optional<std::string> longer = Collation::chContinuation(text))
        return seekWithin(keys, keys.bounds(*longer));
    return std::nullopt;
}

std::optional<std::uint32_t> Tag::seekWithin(TagKeys& keys, const Collation::Bounds& bounds) const
{
    std::string probe, found;
    probe.reserve(64);
    found.reserve(64);
    const auto below = [&](std::uint32_t position) {
        probe.clear();
        keys.appendProbe(m_recnos[position], bounds, probe);
        return probe < bounds.lower;
    };

    // The kept heads narrow the search to one step of positions; keys hold no zero byte, so the
    // zero-padded heads order as the keys do wherever they differ ...
    const std::uint64_t lowerHead = headOf(bounds.lower.data(), bounds.lower.size());
    std::uint32_t low = 0, high = static_cast<std::uint32_t>(m_sampleHeads.size());
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        const std::uint64_t head = m_sampleHeads[middle];
        if (head != lowerHead ? head < lowerHead : below(middle * sampleStep))
            low = middle + 1;
        else
            high = middle;
    }
    const std::uint32_t end = low < m_sampleHeads.size() ? low * sampleStep : size();

    // ... and the keys of the few records within it are made on the fly.
    low = low > 0 ? (low - 1) * sampleStep + 1 : 0;
    high = end;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (below(middle)) {
            low = middle + 1;
        } else {
            high = middle;
            found.swap(probe);
        }
    }
    if (low == size())
        return std::nullopt;
    if (low == end) {
        found.clear();
        keys.appendProbe(m_recnos[low], bounds, found);
    }
    if (!(found < bounds.upper))
        return std::nullopt;
    return low;
}

std::string Tag::keyOf(const DbfTable& table, std::uint32_t recno) const
{
    std::string key;
    // Record numbers start at 1. One out of range gives an empty key, the same as a NULL.
    if (m_field >= 0 && recno >= 1 && recno <= table.recordCount()) {
        TagKeys keys(*this, table);
        keys.appendFull(recno, key);
    }
    return key;
}

} // namespace engine
