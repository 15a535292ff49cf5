/*
 * Assembles table and memo files as byte strings in memory, with small helpers for integers,
 * padding and records. A test lays out its records with the helpers, takes the bytes of a RawTable
 * or a memo builder, and writes them to disk. The memo builders also report block numbers, which
 * the table's memo fields need, so memos are built before the records that point to them.
 */
#include "DbfBuilder.h"

#include "engine/CodePage.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fixture {

namespace {

// Writes little-endian, lowest byte first, over bytes that must already exist in s: 0x0148 at
// width 2 becomes 48 01.
void put(std::string& s, std::size_t at, std::uint64_t v, int width)
{
    for (int i = 0; i < width; ++i, v >>= 8)
        s[at + std::size_t(i)] = char(v & 0xFF);
}

std::string be32(std::uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

} // namespace

std::uint16_t RawTable::computedRecordLength() const
{
    // Starts at 1 for the deletion mark that precedes the fields.
    std::uint32_t length = 1;
    for (const auto& f : fields)
        length += f.length;
    return std::uint16_t(length);
}

std::string RawTable::bytes() const
{
    const bool visual = version == 0x30 || version == 0x31 || version == 0x32;
    // Visual FoxPro versions keep 263 more bytes after the descriptor terminator. With one field
    // the header takes 32 + 32 + 1 + 263 = 328 bytes, otherwise 65.
    const std::size_t descriptors = 32 + 32 * fields.size() + 1 + (visual ? 263 : 0);
    std::string out(descriptors, '\0');
    out[0] = char(version);
    // The date of last update is constant, so equal tables give equal bytes.
    out[1] = char(124);
    out[2] = char(5);
    out[3] = char(17);
    // The three overrides change only what the header claims; the records below are still written
    // whole, whatever their number or length.
    put(out, 4, headerCount.value_or(std::uint32_t(records.size())), 4);
    put(out, 8, headerLength.value_or(std::uint16_t(descriptors)), 2);
    put(out, 10, recordLength.value_or(computedRecordLength()), 2);
    out[28] = char(tableFlags);
    out[29] = char(codePageMark);
    std::uint32_t offset = 1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto& f = fields[i];
        const std::size_t at = 32 + 32 * i;
        // Replaces as many bytes as it inserts, so the buffer keeps its size; a shorter name stays
        // zero-padded.
        out.replace(at, std::min<std::size_t>(f.name.size(), 11), f.name.substr(0, 11));
        out[at + 11] = f.type;
        if (visual)
            put(out, at + 12, offset, 4);
        out[at + 16] = char(f.length);
        out[at + 17] = char(f.decimals);
        out[at + 18] = char(f.flags);
        offset += f.length;
    }
    out[32 + 32 * fields.size()] = '\x0D';
    // A larger claimed length is made true by padding with zeros. A smaller one cuts nothing, so
    // the header then disagrees with where the records start.
    if (headerLength && *headerLength > out.size())
        out.resize(*headerLength, '\0');
    for (const auto& r : records)
        out += r;
    if (endMark)
        out += '\x1A';
    return out;
}

std::string record(const std::vector<std::string>& fieldBytes, bool deleted)
{
    std::string out(1, deleted ? '*' : ' ');
    for (const auto& f : fieldBytes)
        out += f;
    return out;
}

// Width counts bytes, not characters, so Czech text must go through cp1250() first. Longer input
// is cut at the right, in padLeft() too.
std::string padRight(const std::string& s, std::size_t width, char pad)
{
    return s.size() >= width ? s.substr(0, width) : s + std::string(width - s.size(), pad);
}

std::string padLeft(const std::string& s, std::size_t width, char pad)
{
    return s.size() >= width ? s.substr(0, width) : std::string(width - s.size(), pad) + s;
}

std::string le32(std::uint32_t v)
{
    std::string s(4, '\0');
    put(s, 0, v, 4);
    return s;
}

std::string le64(std::uint64_t v)
{
    std::string s(8, '\0');
    put(s, 0, v, 8);
    return s;
}

// Numbers here are big-endian, unlike in the table header. With blockSize 64 the first memo gets
// block 512 / 64 = 8; 5 bytes of text plus the 8-byte memo header end at 525, so the next memo
// starts at 576, block 9. blockSize must not be zero, and block numbers are appended to whatever
// *blocks already holds.
std::string fptMemo(std::uint16_t blockSize, const std::vector<std::string>& memos, std::vector<std::uint32_t>* blocks)
{
    std::string out(512, '\0');
    out[6] = char(blockSize >> 8);
    out[7] = char(blockSize & 0xFF);
    for (const auto& m : memos) {
        if (out.size() % blockSize)
            out.resize((out.size() / blockSize + 1) * blockSize, '\0');
        blocks->push_back(std::uint32_t(out.size() / blockSize));
        out += be32(1) + be32(std::uint32_t(m.size())) + m;
    }
    if (out.size() % blockSize)
        out.resize((out.size() / blockSize + 1) * blockSize, '\0');
    // The next free block is known only once all memos are laid out, so it goes into the header
    // last.
    const std::string next = be32(std::uint32_t(out.size() / blockSize));
    out.replace(0, 4, next);
    return out;
}

std::string dbt3Memo(const std::vector<std::string>& memos, std::vector<std::uint32_t>* blocks)
{
    std::string out(512, '\0');
    for (const auto& m : memos) {
        blocks->push_back(std::uint32_t(out.size() / 512));
        // No length is stored in this format; the two 0x1A bytes end the memo, so its text must
        // not contain them.
        out += m + "\x1A\x1A";
        // Rounds up to whole blocks: 510 bytes of text with the end marks fill exactly one, 511
        // take two.
        out.resize((out.size() + 511) / 512 * 512, '\0');
    }
    put(out, 0, out.size() / 512, 4);
    return out;
}

std::string dbt4Memo(const std::vector<std::string>& memos, std::vector<std::uint32_t>* blocks)
{
    std::string out(512, '\0');
    put(out, 20, 512, 2);
    for (const auto& m : memos) {
        blocks->push_back(std::uint32_t(out.size() / 512));
        // The explicit length 4 keeps the zero byte of the signature, and the stored length counts
        // the 8 header bytes as well as the text.
        out += std::string("\xFF\xFF\x08\x00", 4) + le32(std::uint32_t(m.size() + 8)) + m;
        out.resize((out.size() + 511) / 512 * 512, '\0');
    }
    put(out, 0, out.size() / 512, 4);
    return out;
}

std::string cp1250(const std::string& utf8)
{
    std::string out;
    engine::CodePage::windows1250().encode(utf8, out);
    return out;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace fixture
