#pragma once
// The memo file of a table: .fpt (FoxPro, big-endian block headers, block size in the header),
// or the dBase .dbt of 0x83 (text ended by 0x1A) and 0x8B tables. The container's is .dct.
#include "engine/FileImage.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class MemoKind { Fpt, Dbt3, Dbt4 };

class MemoFile {
public:
    static constexpr std::size_t kHeaderSize = 512;

    // The memo path beside a table: .dbc -> .dct, otherwise .fpt (.dbt for dBase), with the case
    // of the table's extension.
    static std::string pathFor(const std::string& tablePath, MemoKind kind);
    // The header of an empty .fpt file.
    static std::string emptyFpt(std::uint16_t blockSize);

    bool open(const std::string& path, MemoKind kind, bool writable, std::string* error);
    const std::string& path() const { return m_file.path(); }
    MemoKind kind() const { return m_kind; }
    std::string_view bytes() const { return m_file.bytes(); }
    bool lost() const { return m_file.lost(); }
    bool changed() const { return m_file.changed(); }

    // The bytes of the memo starting at `block`; block 0 is an empty memo. On a fault returns
    // false with the fault in Czech (the caller names the file, record and field).
    bool read(std::uint32_t block, std::string& out, std::string* fault) const;

    // Writes a new block (FoxPro text type) and moves the header's next free block past it.
    bool append(std::string_view bytes, std::uint32_t* block, std::string* error);
    // Back to an empty memo file.
    bool clear(std::string* error);

private:
    FileImage m_file;
    MemoKind m_kind = MemoKind::Fpt;
    std::uint32_t m_blockSize = 512;
};

} // namespace engine
