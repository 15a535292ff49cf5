// The database container: a table of its own (.dbc) whose memo file (.dct) holds the
// properties of each object, among them the relative path of a table's file.
#include "tools/sample/SampleData.h"

#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace sample {

namespace {

constexpr std::uint8_t windows1250Mark = 0xC8;
constexpr std::uint8_t flagMemo = 0x02, flagDatabase = 0x04;
constexpr std::uint16_t memoBlockSize = 64;
constexpr std::uint8_t pathPropertyId = 1;

// Overwrites bytes that must already exist from at to at + bytes - 1, lowest first: 0x1234 in 2
// bytes becomes 34 12.
void putLE(std::string& out, std::size_t at, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Makes room first, since putLE does not grow the string.
void appendLE(std::string& out, std::uint32_t value, int bytes)
{
    out.append(static_cast<std::size_t>(bytes), '\0');
    putLE(out, out.size() - bytes, value, bytes);
}

void appendBE(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

struct ContainerField {
    const char* name;
    char type;
    std::uint8_t length;
};

// The order is binding: containerTable derives the offsets from it but writes each record's values
// by hand in the same order. A field changed here needs the matching change there.
const ContainerField containerFields[] = {
    {"OBJECTID", 'I', 4}, {"PARENTID", 'I', 4}, {"OBJECTTYPE", 'C', 10}, {"OBJECTNAME", 'C', 128},
    {"PROPERTY", 'M', 4}, {"CODE", 'M', 4},     {"RIINFO", 'C', 6},      {"USER", 'M', 4},
};

// The memo file: a 512-byte header (next free block, block size), then one run of blocks per
// memo, each starting with its type (1: text) and length, big-endian.
class MemoBlocks {
public:
    // The size 64 fits in the low byte of the big-endian pair at 6 and 7; a size of 256 or more
    // would need byte 6 as well.
    MemoBlocks() : m_bytes(512, '\0') { m_bytes[6] = 0; m_bytes[7] = static_cast<char>(memoBlockSize); }

    std::uint32_t add(const std::string& data)
    {
        // The buffer is a whole number of blocks before and after each call, so the division is
        // exact. The first memo gets block 512 / 64 = 8, which leaves 0 free to mean no memo.
        const std::uint32_t block = static_cast<std::uint32_t>(m_bytes.size() / memoBlockSize);
        appendBE(m_bytes, 1, 4);
        appendBE(m_bytes, static_cast<std::uint32_t>(data.size()), 4);
        m_bytes += data;
        // The outer remainder avoids adding an empty block when the data ends exactly on a
        // boundary. A memo of 15 bytes takes 23 with its 8-byte head, gets 41 bytes of padding and
        // fills one block.
        m_bytes.append((memoBlockSize - m_bytes.size() % memoBlockSize) % memoBlockSize, '\0');
        return block;
    }

    // Not const, because it first stores the next free block in the header. Call it after the last
    // add, or the stored number is out of date.
    const std::string& bytes()
    {
        const std::uint32_t next = static_cast<std::uint32_t>(m_bytes.size() / memoBlockSize);
        for (int i = 0; i < 4; ++i)
            m_bytes[i] = static_cast<char>((next >> (8 * (3 - i))) & 0xFF);
        return m_bytes;
    }

private:
    std::string m_bytes;
};

// One property: its whole length, the length of its id, the id, the value.
std::string property(std::uint8_t id, const std::string& value)
{
    std::string entry;
    // The length counts itself: 4 for this number, 2 for the id's length, 1 for the id, then the
    // value. For "abc.dbf" with its closing zero that is 7 + 8 = 15.
    appendLE(entry, static_cast<std::uint32_t>(4 + 2 + 1 + value.size()), 4);
    appendLE(entry, 1, 2);
    entry.push_back(static_cast<char>(id));
    return entry + value;
}

// One object of the container; propertyBlock is the number returned by MemoBlocks::add, or 0 for
// an object without properties.
struct ContainerRow {
    std::uint32_t id, parent;
    std::string type, name;
    std::uint32_t propertyBlock;
};

std::string containerTable(const std::vector<ContainerRow>& rows)
{
    const std::size_t fieldCount = std::size(containerFields);
    // Must equal the bytes written before the first record: 32 + 32 * 8 + 1 + 263 = 552.
    const std::uint16_t headerLength = static_cast<std::uint16_t>(32 + 32 * fieldCount + 1 + 263);
    // Starts at 1 for the deletion mark that precedes the fields; with their 164 bytes a record
    // takes 165.
    std::uint16_t recordLength = 1;
    for (const ContainerField& field : containerFields)
        recordLength = static_cast<std::uint16_t>(recordLength + field.length);

    std::string out(32, '\0');
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    out[0] = 0x30;
    out[1] = static_cast<char>(today.tm_year);   // years since 1900
    out[2] = static_cast<char>(today.tm_mon + 1);
    out[3] = static_cast<char>(today.tm_mday);
    putLE(out, 4, static_cast<std::uint32_t>(rows.size()), 4);
    putLE(out, 8, headerLength, 2);
    putLE(out, 10, recordLength, 2);
    out[28] = static_cast<char>(flagMemo | flagDatabase);
    out[29] = static_cast<char>(windows1250Mark);

    // Byte 0 of a record is the deletion mark, so OBJECTID starts at 1, PARENTID at 5 and
    // OBJECTTYPE at 9.
    std::uint32_t offset = 1;
    for (const ContainerField& field : containerFields) {
        std::string descriptor(32, '\0');
        // The zeros already in the descriptor end the name. It may have at most 10 characters, as
        // OBJECTTYPE has, to keep clear of the type at byte 11.
        std::memcpy(descriptor.data(), field.name, std::strlen(field.name));
        descriptor[11] = field.type;
        putLE(descriptor, 12, offset, 4);
        descriptor[16] = static_cast<char>(field.length);
        if (field.type == 'M')
            descriptor[18] = 0x04;   // binary: the memo is not translated between code pages
        out += descriptor;
        offset += field.length;
    }
    out.push_back('\x0D');
    out.append(263, '\0');

    // Cuts or pads with blanks to exactly width bytes; any other length would shift the fields and
    // records that follow.
    auto text = [](const std::string& value, std::size_t width) {
        std::string field = value.substr(0, width);
        field.resize(width, ' ');
        return field;
    };
    for (const ContainerRow& row : rows) {
        std::string record = " ";
        appendLE(record, row.id, 4);
        appendLE(record, row.parent, 4);
        record += text(row.type, 10);
        record += text(row.name, 128);
        appendLE(record, row.propertyBlock, 4);
        appendLE(record, 0, 4);
        record += text("", 6);
        appendLE(record, 0, 4);
        out += record;
    }
    out.push_back('\x1A');
    return out;
}

bool writeFile(const std::filesystem::path& path, const std::string& bytes, std::string* error)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file)
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing here writes out the buffer while the result can still be tested; the destructor
    // would hide a failure.
    if (file)
        file.close();
    if (!file) {
        if (error)
            *error = "Soubor „" + path.string() + "“ nelze zapsat.";
        return false;
    }
    return true;
}

} // namespace

// All names are checked before either file is written, so a bad one leaves the folder untouched.
// The memo file goes first, and if it fails the table is not written.
bool writeContainer(const std::string& dir, const std::vector<ContainerEntry>& entries, std::string* error)
{
    MemoBlocks memo;
    std::vector<ContainerRow> rows;
    // The database is object 1 and its own parent. The tables name it as their parent and are
    // numbered from 2 in the order of entries.
    rows.push_back({1, 1, "Database", "Database", 0});
    std::uint32_t id = 2;
    for (const ContainerEntry& entry : entries) {
        // 128 is the width of OBJECTNAME in bytes; a longer name would be cut there and no longer
        // agree with its path.
        if (entry.table.empty() || entry.table.size() > 128) {
            if (error)
                *error = "Kontejner „" + (std::filesystem::path(dir) / "mirtak.dbc").string() +
                         "“ nelze zapsat: neplatný název tabulky „" + entry.table + "“.";
            return false;
        }
        // The value ends with a zero byte, added as a one-character string because appending the
        // literal "\0" would add nothing.
        const std::uint32_t block =
            entry.withPath ? memo.add(property(pathPropertyId, entry.table + ".dbf" + std::string(1, '\0'))) : 0;
        rows.push_back({id++, 1, "Table", entry.table, block});
    }
    const std::filesystem::path folder(dir);
    return writeFile(folder / "mirtak.dct", memo.bytes(), error) &&
           writeFile(folder / "mirtak.dbc", containerTable(rows), error);
}

// Gives every table a path property, then leaves the checks and the writing to the other overload.
bool writeContainer(const std::string& dir, const std::vector<std::string>& tables, std::string* error)
{
    std::vector<ContainerEntry> entries;
    for (const std::string& table : tables)
        entries.push_back({table, true});
    return writeContainer(dir, entries, error);
}

} // namespace sample
