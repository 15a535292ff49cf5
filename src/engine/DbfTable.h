#pragma once
// A DBF table file (xBase 0x30/0x31/0x32, 0x03, 0xF5) with its memo file.
// Read-only tables are mapped into memory and never written; a table opened for writing is
// held under an exclusive operating-system lock and kept valid on disk at every moment.
#include "engine/CodePage.h"
#include "engine/Field.h"
#include "engine/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Date {
    int year = 0, month = 0, day = 0;
};

class DbfTable {
public:
    enum class Mode { ReadOnly, ExclusiveWrite };

    // Opens a table. On failure returns null and sets *error to a Czech message naming the file
    // and the fault (missing, unreadable, truncated, malformed header, fields past the record, an
    // unknown field type, a locked file ...). Opened for writing, a table whose file holds more
    // than its counted records (what a killed writer leaves) is cut back to them and its end
    // marker.
    static std::unique_ptr<DbfTable> open(const std::string& path, Mode mode, std::string* error);

    // Creates a new empty table (Windows-1250, no structural index) and opens it for writing.
    // An existing file is replaced. Null flags are added when a field is nullable.
    static std::unique_ptr<DbfTable> create(const std::string& path, const std::vector<FieldSpec>& fields,
                                            std::string* error, std::uint8_t version = 0x30);

    // Copies structure and records of a table to a new file (written beside it and renamed into
    // place, so a reader never sees half a file). The structural-index flag of the copy is cleared.
    static bool copy(const std::string& sourcePath, const std::string& targetPath, std::string* error);

    ~DbfTable();
    DbfTable(const DbfTable&) = delete;
    DbfTable& operator=(const DbfTable&) = delete;

    const std::string& path() const;
    Mode mode() const;
    std::uint8_t version() const;
    std::uint32_t recordCount() const;
    std::uint16_t recordLength() const;
    const std::vector<FieldDescriptor>& fields() const;
    int fieldIndex(std::string_view name) const;          // case-insensitive; -1 when absent
    const CodePage& codePage() const;
    Date lastUpdate() const;                               // the header's update date

    // A read-only table that another program shortened or rewrote since it was opened is no
    // longer read: from then on values are empty with a fault that names the file and rawBytes()
    // is empty. Reads notice it on their own (a read past a new end at once, other changes within
    // a few milliseconds) and tell the change observer, once; verify() asks the file now and
    // leaves the message to its caller.
    bool verify(std::string* error) const;
    void setChangeObserver(std::function<void(const std::string& message)> observer);

    // Records are numbered from 1 by their physical position; 1 <= recno <= recordCount().
    bool isDeleted(std::uint32_t recno) const;
    bool isNull(std::uint32_t recno, int field) const;
    Value value(std::uint32_t recno, int field) const;
    // The stored bytes of a fixed-width field (C: padded with blanks), in the table's code page.
    // For a table opened for writing the view is valid until the next write.
    std::string_view rawBytes(std::uint32_t recno, int field) const;
    // The stored bytes of a whole record, its deletion mark first (a field's bytes start at its
    // descriptor's offset); empty where rawBytes() is.
    std::string_view rawRecord(std::uint32_t recno) const;
    // The undecoded bytes of a memo field (M, G, P, W); false with a Czech message on a fault.
    bool rawMemo(std::uint32_t recno, int field, std::string& out, std::string* fault) const;

    // --- writing (Mode::ExclusiveWrite only) ---
    std::string blankRecord() const;                       // deletion mark blank, fields blank, no NULLs
    // Puts a value into a record buffer; Value::null() sets the NULL bit (the field must be nullable).
    bool setField(std::string& record, int field, const Value& value, std::string* error) const;
    // Puts bytes into a memo field as they are, without the code page (binary memos such as the
    // container's PROPERTY).
    bool setMemoBytes(std::string& record, int field, std::string_view bytes, std::string* error) const;
    // Appends records in one gathered write behind the end marker, which then gives way to them,
    // and only then raises the header's count: whenever the writing stops, a reader sees whole
    // records. A write that fails leaves the file as it was before the append.
    bool append(const std::vector<std::string>& records, std::string* error);
    // The same for records that stand back to back in one buffer, a whole number of them.
    bool appendBlock(std::string_view records, std::string* error);
    bool appendBlank(std::string* error);
    bool replace(std::uint32_t recno, int field, const Value& value, std::string* error);
    // Removes every record: the header's count goes to 0 before the file is cut.
    bool zap(std::string* error);

private:
    DbfTable();
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace engine
