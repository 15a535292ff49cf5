#pragma once
// The inside of DbfTable, shared by its reading and writing part and by the code that makes
// new table files (create, copy).
#include "engine/DbfLayout.h"
#include "engine/DbfTable.h"
#include "engine/FileImage.h"
#include "engine/MemoFile.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct DbfTable::Impl {
    std::string path;
    Mode mode = Mode::ReadOnly;
    FileImage file;
    std::unique_ptr<MemoFile> memo;

    std::uint8_t version = 0;
    dbf::Variant variant = dbf::Variant::Visual;
    Date update;
    std::uint32_t count = 0;   // what the header says; the file holds that many whole records
    std::uint16_t headerLength = 0;
    std::uint16_t recordLength = 0;
    const CodePage* codePage = &CodePage::windows1250();
    std::vector<FieldDescriptor> fields;
    std::uint32_t nullFlagsOffset = 0;
    std::uint16_t nullFlagsLength = 0;   // 0: the table has no _NullFlags field

    // Set once the file changed under a read-only table; it is not read again.
    mutable std::atomic<bool> stale{false};
    mutable std::atomic<std::int64_t> lastCheck{0};   // coarse monotonic ns of the last fstat
    std::function<void(const std::string&)> onChange;

    bool parse(std::string* error);
    bool openMemo(std::string* error);

    const unsigned char* record(std::uint32_t recno) const
    {
        return file.data() + headerLength + std::size_t(recno - 1) * recordLength;
    }
    bool validRecord(std::uint32_t recno, int field) const
    {
        return recno >= 1 && recno <= count && field >= 0 && std::size_t(field) < fields.size();
    }
    bool bit(const unsigned char* rec, int k) const
    {
        return k >= 0 && (rec[nullFlagsOffset + (k >> 3)] & (1u << (k & 7)));
    }
    void setBit(std::string& rec, int k, bool on) const
    {
        if (k < 0)
            return;
        char& b = rec[nullFlagsOffset + std::size_t(k >> 3)];
        b = on ? char(b | (1 << (k & 7))) : char(b & ~(1 << (k & 7)));
    }
    std::string fault(const std::string& what) const { return fileMessage(path, what); }
    // False, with the fault, once the file changed. A read asks the file at most every few
    // milliseconds and tells the change observer; `asked` (verify) asks at once and leaves the
    // telling to its caller.
    bool intact(std::string* fault, bool asked = false) const;
    bool lost() const { return file.lost() || (memo && memo->lost()); }
    bool readable() const { return !stale.load(std::memory_order_relaxed) && !file.lost(); }
    std::string changedMessage() const;
    std::string fieldLabel(const FieldDescriptor& f) const { return "pole " + codePage->decode(f.name); }

    Value decode(std::uint32_t recno, int field) const;   // a valid record and field
    std::uint32_t memoPointer(const FieldDescriptor& f, const unsigned char* rec, bool* ok) const;
    bool readMemo(std::uint32_t recno, const FieldDescriptor& f, std::string& bytes, std::string* fault) const;
    bool writable(std::string* error) const;
    bool writeHeaderCount(std::uint32_t newCount, std::string* error);
    // The end marker right after the counted records and nothing behind it.
    bool endAfterCount(std::string* error);
    // Appends `added` records whose bytes are the pieces, one after another.
    bool appendPieces(const std::vector<std::string_view>& pieces, std::size_t added, std::string* error);
    // After a failed write: the table as it was before it, *error kept and added to.
    bool rollBack(std::string* error);
};

} // namespace engine
