#include "engine/MemoFile.h"

#include "engine/Text.h"

#include <cstring>

namespace engine {

namespace {

std::uint32_t readBE32(const unsigned char* p)
{
    // Each byte is widened before the shift; a plain byte would be promoted to int, where a high
    // byte shifted by 24 reaches the sign bit.
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

std::uint32_t readLE32(const unsigned char* p)
{
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

void putBE32(char* p, std::uint32_t v)
{
    p[0] = char(v >> 24);
    p[1] = char(v >> 16);
    p[2] = char(v >> 8);
    p[3] = char(v);
}

} // namespace

std::string MemoFile::pathFor(const std::string& tablePath, MemoKind kind)
{
    const auto slash = tablePath.find_last_of('/');
    auto dot = tablePath.find_last_of('.');
    // A dot before the last slash belongs to a folder: "/data.d/table" has no extension, so the
    // memo extension is added to the whole path.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        dot = tablePath.size();
    const std::string ext = tablePath.substr(dot);
    // The first letter of the extension decides the case of the new one: "A.DBF" gives "A.FPT" and
    // "a.dbf" gives "a.fpt".
    const bool upper = ext.size() > 1 && ext[1] >= 'A' && ext[1] <= 'Z';
    std::string memoExt = kind == MemoKind::Fpt ? ".fpt" : ".dbt";
    if (ext.size() == 4 && (ext[1] == 'd' || ext[1] == 'D') && (ext[2] == 'b' || ext[2] == 'B')
        && (ext[3] == 'c' || ext[3] == 'C'))
        memoExt = ".dct";
    if (upper)
        for (auto& c : memoExt)
            c = char(c >= 'a' && c <= 'z' ? c - 32 : c);
    return tablePath.substr(0, dot) + memoExt;
}

std::string MemoFile::emptyFpt(std::uint16_t blockSize)
{
    std::string header(kHeaderSize, '\0');
    // Rounds the header up to whole blocks, so blockSize must not be zero. If kHeaderSize is 512,
    // blocks of 64 bytes give 8 as the first free block and blocks of 1024 give 1.
    const std::uint32_t firstFree = std::uint32_t((kHeaderSize + blockSize - 1) / blockSize);
    putBE32(header.data(), firstFree);
    header[6] = char(blockSize >> 8);
    header[7] = char(blockSize & 0xFF);
    return header;
}

bool MemoFile::open(const std::string& path, MemoKind kind, bool writable, std::string* error)
{
    m_kind = kind;
    if (!m_file.open(path, writable, error))
        return false;
    const auto* d = m_file.data();
    const std::size_t size = m_file.size();
    if (kind == MemoKind::Dbt3) {
        m_blockSize = 512;
        if (size < kHeaderSize) {
            *error = fileMessage(path, "hlavička souboru memo je kratší než 512 bajtů");
            return false;
        }
        return true;
    }
    if (size < kHeaderSize) {
        *error = fileMessage(path, "hlavička souboru memo je kratší než 512 bajtů (soubor má "
                                       + bytesCounted(size) + ")");
        return false;
    }
    m_blockSize = kind == MemoKind::Fpt ? (std::uint32_t(d[6]) << 8 | d[7]) : (std::uint32_t(d[21]) << 8 | d[20]);
    if (m_blockSize == 0) {
        *error = fileMessage(path, "hlavička souboru memo udává nulovou velikost bloku");
        return false;
    }
    if (writable && kind != MemoKind::Fpt) {
        *error = fileMessage(path, "do souboru memo typu .dbt se nezapisuje");
        return false;
    }
    return true;
}

bool MemoFile::read(std::uint32_t block, std::string& out, std::string* fault) const
{
    out.clear();
    if (block == 0)
        return true;
    const auto* d = m_file.data();
    const std::size_t size = m_file.size();
    const std::uint64_t offset = std::uint64_t(block) * m_blockSize;
    const std::string where = " (blok " + std::to_string(block) + ")";
    if (offset < kHeaderSize) {
        *fault = "ukazatel memo míří do hlavičky souboru" + where;
        return false;
    }
    if (m_kind == MemoKind::Dbt3) {
        if (offset >= size) {
            *fault = "ukazatel memo míří za konec souboru" + where;
            return false;
        }
        const char* begin = m_file.bytes().data() + offset;
        const void* end = std::memchr(begin, 0x1A, std::size_t(size - offset));
        const std::size_t length = end ? std::size_t(static_cast<const char*>(end) - begin) : std::size_t(size - offset);
        out.assign(begin, length);
        return true;
    }
    if (offset + 8 > size) {
        *fault = "ukazatel memo míří za konec souboru" + where;
        return false;
    }
    const unsigned char* head = d + offset;
    std::uint64_t length;
    std::uint64_t start = offset + 8;
    if (m_kind == MemoKind::Fpt) {
        length = readBE32(head + 4);
    } else {
        // dBase IV: FF FF 08 00, then the length including these eight bytes.
        const std::uint32_t stored = readLE32(head + 4);
        if (head[0] != 0xFF || head[1] != 0xFF || stored < 8) {
            *fault = "blok memo nemá platnou hlavičku" + where;
            return false;
        }
        length = stored - 8;
    }
    if (start + length > size) {
        *fault = "záznam memo je delší, než soubor dovoluje" + where + ": má "
                                         + bytesCounted(length);
        return false;
    }
    out.assign(m_file.bytes().data() + start, std::size_t(length));
    return true;
}

bool MemoFile::append(std::string_view bytes, std::uint32_t* block, std::string* error)
{
    const auto* d = m_file.data();
    std::uint32_t next = readBE32(d);
    const std::uint32_t headerBlocks = std::uint32_t((kHeaderSize + m_blockSize - 1) / m_blockSize);
    // A damaged next-free pointer must not overwrite live blocks: never write below the file's end.
    const std::uint32_t endBlock = std::uint32_t((m_file.size() + m_blockSize - 1) / m_blockSize);
    // With blocks of 64 and a file of 1000 bytes endBlock is 16, so a stored 9 is raised to 16. A
    // stored number beyond the end is kept and leaves a gap.
    if (next < headerBlocks || next < endBlock)
        next = std::max(headerBlocks, endBlock);
    const std::uint64_t used = 8 + bytes.size();
    // The eight head bytes count as well: a text of 100 bytes uses 108 and takes two blocks of 64,
    // zero-filled behind the text.
    const std::uint64_t blocks = (used + m_blockSize - 1) / m_blockSize;
    if (std::uint64_t(next) + blocks > 0xFFFFFFFFu) {
        *error = fileMessage(path(), "soubor memo je plný");
        return false;
    }
    std::string data(std::size_t(blocks * m_blockSize), '\0');
    putBE32(data.data(), 1);   // text
    putBE32(data.data() + 4, std::uint32_t(bytes.size()));
    std::memcpy(data.data() + 8, bytes.data(), bytes.size());
    // The text is written before the header. If the header write then fails, the old number stays,
    // and the next append still starts behind these bytes because of the endBlock rule. The
    // pointer d must not be used from here on, since the write may map the file anew.
    if (!m_file.write(std::size_t(next) * m_blockSize, data, error))
        return false;
    char head[4];
    putBE32(head, std::uint32_t(next + blocks));
    if (!m_file.write(0, std::string_view(head, 4), error))
        return false;
    *block = next;
    return true;
}

bool MemoFile::clear(std::string* error)
{
    // Drops every memo but keeps the header blocks. Only the first four bytes are rewritten, so
    // the stored block size survives. Block numbers handed out earlier are void afterwards, and
    // the caller must reset the records that hold them.
    const std::uint32_t headerBlocks = std::uint32_t((kHeaderSize + m_blockSize - 1) / m_blockSize);
    char head[4];
    putBE32(head, headerBlocks);
    return m_file.write(0, std::string_view(head, 4), error)
        && m_file.truncate(std::size_t(headerBlocks) * m_blockSize, error);
}

} // namespace engine
