/*
 * Opens a DBF table, checks its header against the real file size, decodes records and memos into
 * values, and writes records so that the file stays readable between steps. Opening runs the
 * header parser, which fills the field list and the record count that the later record accesses
 * rely on, then opens the memo file when a memo field exists. Reads check the record and field
 * numbers, find the record by arithmetic in the file image and hand its bytes to the codecs.
 * Writes build a record buffer first, put its bytes into the file next and raise the header's
 * count last.
 */
#include "engine/DbfTable.h"

#include "engine/DbfTableImpl.h"
#include "engine/FieldCodec.h"
#include "engine/FileNames.h"
#include "engine/Text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace engine {

using namespace dbf;

namespace {

// Folds just the ASCII letters, so bytes of national characters must match exactly, whatever the
// code page.
bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = char(x - 32);
        if (y >= 'a' && y <= 'z')
            y = char(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

std::string recordLabel(std::uint32_t recno, const std::string& fieldLabel)
{
    return "věta " + std::to_string(recno) + ", " + fieldLabel + ": ";
}

} // namespace

// Fills the table's state from the file, with each check standing before the reads that depend on
// it. A false return leaves the state half filled, so the caller has to drop the table.
bool DbfTable::Impl::parse(std::string* error)
{
    const unsigned char* d = file.data();
    const std::size_t size = file.size();
    // The fixed header fields below are read at set offsets without further checks, so the size
    // test must come first.
    if (size < kHeaderSize) {
        *error = fault("soubor je příliš krátký na hlavičku tabulky (má " + bytesCounted(size) + ", hlavička "
                       + bytesCounted(kHeaderSize) + ")");
        return false;
    }
    version = std::uint8_t(readLE(d, kVersion));
    // Also sets the variant, which decides further down whether fields get bits in the null flags.
    if (!knownVersion(version, &variant)) {
        *error = fault("neznámý druh tabulky (první bajt " + hexByte(version) + ")");
        return false;
    }
    // The year byte counts from 1900, and results before 1980 are moved up a century: byte 124
    // gives 2024 directly, byte 24 gives 1924 and then 2024, byte 95 stays 1995.
    int year = d[kUpdateDate.offset] + 1900;
    if (year < 1980)
        year += 100;
    update = Date{year, d[kUpdateDate.offset + 1], d[kUpdateDate.offset + 2]};
    const std::uint32_t headerCount = readLE(d, kRecordCount);
    headerLength = std::uint16_t(readLE(d, kHeaderLength));
    recordLength = std::uint16_t(readLE(d, kRecordLength));
    // Has to be set before the descriptor loop, whose messages decode field names with it.
    codePage = &CodePage::forMark(std::uint8_t(readLE(d, kCodePageMark)));

    // The smallest acceptable header holds the fixed part, one field descriptor and the end mark.
    if (headerLength < kHeaderSize + kDescriptorSize + 1) {
        *error = fault("hlavička udává neplatnou délku (" + bytesCounted(headerLength) + ")");
        return false;
    }
    // Past this point every position below headerLength is known to lie inside the file, which the
    // descriptor loop counts on.
    if (headerLength > size) {
        *error = fault("hlavička je kratší, než udává (soubor má " + bytesCounted(size) + ", hlavička má mít "
                       + bytesCounted(headerLength) + ")");
        return false;
    }
    // One byte for the deletion mark and at least one for data. A nonzero length also keeps the
    // later divisions by recordLength valid.
    if (recordLength < 2) {
        *error = fault("hlavička udává neplatnou délku věty (" + bytesCounted(recordLength) + ")");
        return false;
    }

    // The descriptors run up to the end mark; a header that ends exactly at its length without
    // the mark is accepted.
    std::uint32_t offset = 1;
    // Field offsets began at 1 above because byte 0 of a record is its deletion mark.
    std::size_t pos = kHeaderSize;
    bool nullFlagsSeen = false;
    while (pos < headerLength && d[pos] != kHeaderEnd) {
        const int number = int((pos - kHeaderSize) / kDescriptorSize) + 1;
        // The loop condition vouches for one byte only; a descriptor that starts inside the header
        // may still run out of it.
        if (pos + kDescriptorSize > headerLength) {
            *error = fault("popis pole č. " + std::to_string(number) + " přesahuje hlavičku");
            return false;
        }
        const unsigned char* desc = d + pos;
        const char* nameBytes = reinterpret_cast<const char*>(desc + kFieldName.offset);
        // A name that fills its whole width has no terminating zero, so the search for its end is
        // bounded.
        const std::size_t nameLength = strnlen(nameBytes, kFieldName.width);
        FieldDescriptor f;
        f.name.assign(nameBytes, nameLength);
        f.type = char(desc[kFieldType.offset]);
        f.length = desc[kFieldLength.offset];
        f.decimals = desc[kFieldDecimals.offset];
        f.flags = desc[kFieldFlags.offset];
        f.offset = offset;
        if (f.name.empty()) {
            *error = fault("pole č. " + std::to_string(number) + " nemá jméno");
            return false;
        }
        const std::string label = "pole " + codePage->decode(f.name);
        const TypeRule* rule = typeRule(f.type);
        if (!rule) {
            *error = fault(label + " má neznámý typ " + typeText(f.type));
            return false;
        }
        // A memo field holds a block number either as 4 binary bytes or as 10 text characters, so
        // lengths between the two are refused even if the type's range admits them.
        if (f.length < rule->minLength || f.length > rule->maxLength
            || (isMemoType(f.type) && f.length != 4 && f.length != 10)) {
            *error = fault(label + " typu " + typeText(f.type) + " má nepřípustnou délku " + std::to_string(f.length));
            return false;
        }
        // With a record of 11 bytes, a field of 10 at offset 1 ends at 11 and fits; a field of 11
        // would end at 12 and is refused.
        if (std::uint64_t(offset) + f.length > recordLength) {
            *error = fault(label + " přesahuje konec věty (končí na bajtu " + std::to_string(offset + f.length)
                           + ", věta má " + bytesCounted(recordLength) + ")");
            return false;
        }
        offset += f.length;
        // The null flags field takes its room in the record but stays out of the field list, so
        // field indexes skip it and fieldIndex() does not find it. Only its offset and length are
        // kept.
        if (f.type == kNullFlagsType) {
            if (nullFlagsSeen) {
                *error = fault("tabulka má víc než jedno pole příznaků NULL");
                return false;
            }
            nullFlagsSeen = true;
            nullFlagsOffset = f.offset;
            nullFlagsLength = f.length;
        } else {
            fields.push_back(std::move(f));
        }
        pos += kDescriptorSize;
    }
    if (fields.empty()) {
        *error = fault("tabulka nemá žádné pole");
        return false;
    }
    // Fields that overrun were caught above, so this catches a record with bytes no field accounts
    // for. Fields of 10 and 4 bytes need a record length of exactly 1 + 10 + 4 = 15.
    if (offset != recordLength) {
        *error = fault("délka věty (" + bytesCounted(recordLength) + ") neodpovídá polím (ta dávají "
                       + bytesCounted(offset) + ")");
        return false;
    }

    // Bits are handed out in field order, and a field that needs both takes its length bit before
    // its null bit. A nullable V field followed by a nullable C field gets length bit 0 and null
    // bit 1, then null bit 2. Changing this order would make every later bit refer to the wrong
    // field.
    int bitNumber = 0;
    for (auto& f : fields) {
        if (variant != Variant::Visual)
            break;
        if (isVariableType(f.type))
            f.lengthBit = bitNumber++;
        if (f.nullable())
            f.nullBit = bitNumber++;
    }
    // Nine bits do not fit one byte (9 > 8) and need a flags field of two. This check lets bit()
    // and setBit() index the flags without a range test of their own.
    if (bitNumber > 0 && bitNumber > nullFlagsLength * 8) {
        *error = fault(nullFlagsLength == 0 ? "tabulka nemá pole _NullFlags, které její pole potřebují"
                                            : "pole _NullFlags je příliš krátké (" + counted(std::uint64_t(bitNumber), "bit", "bity", "bitů")
                                                  + " se do něj nevejde)");
        return false;
    }

    // Every record the header counts must be there whole; an end marker missing or bytes after
    // the last counted record (what a writer's crash leaves) do no harm.
    const std::uint64_t available = (size - headerLength) / recordLength;
    if (headerCount > available) {
        *error = fault("soubor je useknutý (vět podle hlavičky: " + std::to_string(headerCount)
                       + ", celých vět v souboru: " + std::to_string(available) + ")");
        return false;
    }
    // Set only after the size check, so any record number from 1 to count lies whole inside the
    // file.
    count = headerCount;
    return openMemo(error);
}

// Leaves memo null when no field needs it, which is why code that works on the whole table tests
// the pointer first. Code that has already checked for a memo field uses it without a test.
bool DbfTable::Impl::openMemo(std::string* error)
{
    if (std::none_of(fields.begin(), fields.end(), [](const FieldDescriptor& f) { return isMemoType(f.type); }))
        return true;
    // The version byte alone picks the memo format: 0x83 and 0x8B have their own, and all other
    // versions use Fpt.
    const MemoKind kind = version == 0x83 ? MemoKind::Dbt3 : version == 0x8B ? MemoKind::Dbt4 : MemoKind::Fpt;
    memo = std::make_unique<MemoFile>();
    // Tables copied between systems often change the case of the name or of one extension only.
    const std::string memoPath = findIgnoringCase(MemoFile::pathFor(path, kind));
    // The memo file is opened for writing exactly when the table is.
    return memo->open(memoPath, kind, mode == Mode::ExclusiveWrite, error);
}

// Returns 0 for a blank text pointer, the same number that setMemoBytes() stores for an empty
// memo.
std::uint32_t DbfTable::Impl::memoPointer(const FieldDescriptor& f, const unsigned char* rec, bool* ok) const
{
    *ok = true;
    const unsigned char* p = rec + f.offset;
    if (f.length == 4)
        return readLE(p, Slot{0, 4});
    const std::string_view text = codec::trimmedPadding(std::string_view(reinterpret_cast<const char*>(p), f.length));
    std::uint32_t v = 0;
    if (text.empty())
        return 0;
    // from_chars accepts no leading blanks, hence the trimming above. The end pointer is compared
    // as well, because "12x" parses as 12 without an error code and must still count as invalid.
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        *ok = false;
    return v;
}

// Works on a copy of the header, and changes count and update in memory only after the writes
// succeed. After a failure count therefore still holds the old number, which rollBack() needs.
bool DbfTable::Impl::writeHeaderCount(std::uint32_t newCount, std::string* error)
{
    const codec::CivilDate now = codec::today();
    unsigned char head[kHeaderSize];
    std::memcpy(head, file.data(), kHeaderSize);
    // Inverse of the reading in parse(): 2024 is stored as 124.
    head[kUpdateDate.offset] = static_cast<unsigned char>(now.year - 1900);
    head[kUpdateDate.offset + 1] = static_cast<unsigned char>(now.month);
    head[kUpdateDate.offset + 2] = static_cast<unsigned char>(now.day);
    writeLE(head, kRecordCount, newCount);
    if (head[kTableFlags.offset] & kFlagStructuralIndex) {
        // No index file follows our writes, so the table must stop claiming one.
        head[kTableFlags.offset] = static_cast<unsigned char>(head[kTableFlags.offset] & ~kFlagStructuralIndex);
        if (!file.write(kTableFlags.offset, std::string_view(reinterpret_cast<const char*>(head) + kTableFlags.offset, 1), error))
            return false;
    }
    // The date and the count go out in one write, from the date's first byte through the count's
    // last.
    const std::size_t from = kUpdateDate.offset;
    const std::size_t to = kRecordCount.offset + kRecordCount.width;
    if (!file.write(from, std::string_view(reinterpret_cast<const char*>(head) + from, to - from), error))
        return false;
    update = Date{now.year, now.month, now.day};
    count = newCount;
    return true;
}

// Writes nothing when the file already ends correctly, so it is cheap to call before each append.
bool DbfTable::Impl::endAfterCount(std::string* error)
{
    // For a header of 296 bytes and 3 records of 20, end is 296 + 60 = 356; the mark belongs at
    // position 356 and the file is 357 bytes long.
    const std::size_t end = headerLength + std::size_t(count) * recordLength;
    if (file.size() == end + 1 && file.data()[end] == kFileEnd)
        return true;
    const char mark = char(kFileEnd);
    // The mark first: a reader that reads up to it no longer sees what stands behind it, even
    // before the file is cut.
    return file.write(end, std::string_view(&mark, 1), error) && file.truncate(end + 1, error);
}

// Relies on count still being the old one, so that cutting after the counted records removes what
// the failed append left behind. It returns false in every case, so a caller can return its result
// directly, and the first error stays at the front of the message.
bool DbfTable::Impl::rollBack(std::string* error)
{
    std::string fault;
    if (!endAfterCount(&fault))
        *error += "; tabulku nelze vrátit do stavu před zápisem (" + fault + ")";
    return false;
}

// Needs a valid record number and a memo field, because memo is used without a null test.
bool DbfTable::Impl::readMemo(std::uint32_t recno, const FieldDescriptor& f, std::string& bytes, std::string* fault) const
{
    const unsigned char* rec = record(recno);
    bool ok = true;
    const std::uint32_t block = memoPointer(f, rec, &ok);
    // The parameter hides the method of the same name, hence this->fault for building the message.
    if (!ok) {
        *fault = this->fault(recordLabel(recno, fieldLabel(f)) + "neplatný ukazatel memo \""
                             + codePage->decode(std::string_view(reinterpret_cast<const char*>(rec) + f.offset, f.length)) + "\"");
        return false;
    }
    std::string memoFault;
    // This fault is reported under the memo file's path, while a bad pointer above is reported
    // under the table's.
    if (!memo->read(block, bytes, &memoFault)) {
        *fault = fileMessage(memo->path(), recordLabel(recno, fieldLabel(f)) + memoFault);
        return false;
    }
    return true;
}

std::string DbfTable::Impl::changedMessage() const
{
    return fault("soubor se změnil, zatímco jej program četl (jiný program jej zkrátil nebo přepsal); "
                 "program z něj už nečte. Ukončete program a spusťte jej znovu.");
}

// Once stale is set it is never cleared, so a table found changed stays unreadable until it is
// opened again.
bool DbfTable::Impl::intact(std::string* fault, bool asked) const
{
    if (stale.load(std::memory_order_relaxed)) {
        *fault = changedMessage();
        return false;
    }
    // Lost pages are looked for on every call and in both modes; only the question to the file
    // system is limited in rate and to read-only tables.
    bool changed = lost();
    if (!changed && mode == Mode::ReadOnly) {
        // One fstat per table every few milliseconds, however many values are read meanwhile.
        constexpr std::int64_t interval = 5'000'000;
        timespec ts {};
        ::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
        // Seconds and nanoseconds are joined into one number to compare with the interval of
        // 5,000,000 ns. After a check at 100 ms, a read at 103 ms skips the fstat and one at 105
        // ms makes it.
        const std::int64_t t = std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
        if (asked || t - lastCheck.load(std::memory_order_relaxed) >= interval) {
            // Stored before the file is asked, so that other threads reading meanwhile mostly skip
            // the same check.
            lastCheck.store(t, std::memory_order_relaxed);
            changed = file.changed() || (memo && memo->changed());
        }
    }
    if (!changed)
        return true;
    *fault = changedMessage();
    // exchange() returns the previous value, so of several threads that notice the change together
    // just one calls the observer. It stands first in the condition because stale must be set even
    // when verify() asked or no observer is installed.
    if (!stale.exchange(true) && !asked && onChange)
        onChange(*fault);
    return false;
}

bool DbfTable::Impl::writable(std::string* error) const
{
    if (mode == Mode::ExclusiveWrite)
        return true;
    *error = fault("tabulka je otevřena jen pro čtení");
    return false;
}

DbfTable::DbfTable() : d(std::make_unique<Impl>()) {}
DbfTable::~DbfTable() = default;

std::unique_ptr<DbfTable> DbfTable::open(const std::string& path, Mode mode, std::string* error)
{
    std::string ignored;
    // Gives the code below a string to write to, so that it need not test for null at each fault.
    // The other methods with an optional error do the same.
    if (!error)
        error = &ignored;
    // The constructor is private, which make_unique could not call.
    std::unique_ptr<DbfTable> table(new DbfTable());
    table->d->path = path;
    table->d->mode = mode;
    // path and mode are set beforehand because parse() puts the path into its messages and picks
    // the memo's open mode from the mode.
    if (!table->d->file.open(path, mode == Mode::ExclusiveWrite, error) || !table->d->parse(error))
        return nullptr;
    // A writer killed or stopped by a failed write may have left records beyond the count and no
    // end marker; the table is made whole before anyone reads it.
    if (mode == Mode::ExclusiveWrite && !table->d->endAfterCount(error))
        return nullptr;
    return table;
}

bool DbfTable::verify(std::string* error) const
{
    std::string ignored;
    return d->intact(error ? error : &ignored, true);
}

// The observer runs on the thread of the read that notices the change, before that read returns.
void DbfTable::setChangeObserver(std::function<void(const std::string& message)> observer)
{
    d->onChange = std::move(observer);
}

const std::string& DbfTable::path() const { return d->path; }
DbfTable::Mode DbfTable::mode() const { return d->mode; }
std::uint8_t DbfTable::version() const { return d->version; }
std::uint32_t DbfTable::recordCount() const { return d->count; }
std::uint16_t DbfTable::recordLength() const { return d->recordLength; }
const std::vector<FieldDescriptor>& DbfTable::fields() const { return d->fields; }
const CodePage& DbfTable::codePage() const { return *d->codePage; }
Date DbfTable::lastUpdate() const { return d->update; }

// With duplicate names the first field wins.
int DbfTable::fieldIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < d->fields.size(); ++i)
        if (equalsNoCase(d->fields[i].name, name))
            return int(i);
    return -1;
}

// False also stands for a record number out of range and for a table no longer readable, so the
// answer alone does not prove that a live record exists.
bool DbfTable::isDeleted(std::uint32_t recno) const
{
    if (recno < 1 || recno > d->count || !d->readable())
        return false;
    return d->record(recno)[0] == '*';
}

// A field without a null bit has a negative number there, for which bit() answers false.
bool DbfTable::isNull(std::uint32_t recno, int field) const
{
    if (!d->validRecord(recno, field) || !d->readable())
        return false;
    return d->bit(d->record(recno), d->fields[std::size_t(field)].nullBit);
}

// The view points into the file image and copies nothing. An empty view means a bad number or an
// unreadable table, as a field has at least its type's minimum length.
std::string_view DbfTable::rawBytes(std::uint32_t recno, int field) const
{
    if (!d->validRecord(recno, field) || !d->readable())
        return {};
    const auto& f = d->fields[std::size_t(field)];
    return std::string_view(reinterpret_cast<const char*>(d->record(recno)) + f.offset, f.length);
}

std::string_view DbfTable::rawRecord(std::uint32_t recno) const
{
    if (recno < 1 || recno > d->count || !d->readable())
        return {};
    return std::string_view(reinterpret_cast<const char*>(d->record(recno)), d->recordLength);
}

// Keeps apart three outcomes: true with bytes, true with out empty for NULL, and false with a
// fault.
bool DbfTable::rawMemo(std::uint32_t recno, int field, std::string& out, std::string* fault) const
{
    out.clear();
    std::string ignored;
    if (!fault)
        fault = &ignored;
    if (!d->validRecord(recno, field) || !isMemoType(d->fields[std::size_t(field)].type)) {
        *fault = d->fault("věta " + std::to_string(recno) + ", pole č. " + std::to_string(field + 1) + " není memo");
        return false;
    }
    if (!d->intact(fault))
        return false;
    const auto& f = d->fields[std::size_t(field)];
    if (d->bit(d->record(recno), f.nullBit))
        return true;
    if (!d->readMemo(recno, f, out, fault))
        return false;
    if (d->lost()) {   // a page the file no longer holds read as zeros
        out.clear();
        // lost() is set here, so intact() fills in the fault, marks the table stale and returns
        // false.
        return d->intact(fault);
    }
    return true;
}

// Checks for change both before and after decoding, since the file may shrink while its bytes are
// being read.
Value DbfTable::value(std::uint32_t recno, int field) const
{
    Value v;
    if (!d->validRecord(recno, field)) {
        v.fault = d->fault("věta " + std::to_string(recno) + " nebo pole č. " + std::to_string(field + 1) + " neexistuje");
        return v;
    }
    if (!d->intact(&v.fault))
        return v;
    v = d->decode(recno, field);
    if (d->lost()) {   // a page the file no longer holds read as zeros: that is no record of it
        v = Value();
        // Called for its fault text and for marking the table; the value has already been emptied.
        d->intact(&v.fault);
    }
    return v;
}

Value DbfTable::Impl::decode(std::uint32_t recno, int field) const
{
    Value v;
    const DbfTable::Impl* d = this;
    const auto& f = d->fields[std::size_t(field)];
    const unsigned char* rec = d->record(recno);
    // The null bit is tested before the stored bytes, which for a NULL are mere filler.
    if (d->bit(rec, f.nullBit))
        return Value::null();
    const std::string_view stored(reinterpret_cast<const char*>(rec) + f.offset, f.length);

    if (isVariableType(f.type)) {
        // The length bit says the value is shorter than the field; its length is then the last byte.
        std::size_t length = f.length;
        // In a V field of 10 bytes, "abc" has the bit set and 3 in the last byte. A value of
        // exactly 10 bytes has the bit clear, and its last byte is data.
        if (d->bit(rec, f.lengthBit)) {
            length = static_cast<unsigned char>(stored.back());
            // A set bit promises a value shorter than the field, so a length of 10 in a field of
            // 10 already contradicts it.
            if (length >= f.length) {
                v.fault = d->fault(recordLabel(recno, d->fieldLabel(f)) + "délka hodnoty " + std::to_string(length)
                                   + " přesahuje pole");
                return v;
            }
        }
        v.text = f.type == 'V' ? d->codePage->decode(stored.substr(0, length)) : codec::hexText(stored.substr(0, length));
        return v;
    }
    if (isMemoType(f.type)) {
        std::string bytes;
        if (!d->readMemo(recno, f, bytes, &v.fault))
            return v;
        // Only M memos without the binary flag are text; the rest are shown as hex.
        const bool binary = f.type != 'M' || (f.flags & kFieldFlagBinary);
        v.text = binary ? codec::hexText(bytes) : d->codePage->decode(bytes);
        return v;
    }
    std::string fault;
    if (!codec::read(f.type, stored, *d->codePage, v.text, &fault)) {
        // Drops whatever the codec had produced, so a value with a fault carries no partial text.
        v.text.clear();
        v.fault = d->fault(recordLabel(recno, d->fieldLabel(f)) + fault);
    }
    return v;
}

// --- writing ---

std::string DbfTable::blankRecord() const
{
    // Blanks everywhere also make byte 0 a blank, the mark of a record that is not deleted.
    std::string rec(d->recordLength, ' ');
    // The flags must be zeroed before the loop, which sets length bits in them.
    if (d->nullFlagsLength)
        std::fill_n(rec.begin() + d->nullFlagsOffset, d->nullFlagsLength, '\0');
    for (const auto& f : d->fields) {
        char* p = rec.data() + f.offset;
        if (isMemoType(f.type)) {
            // Both fillings read back as block 0, meaning no memo.
            std::fill_n(p, f.length, f.length == 4 ? '\0' : ' ');
        } else if (isVariableType(f.type)) {
            // An empty value: shorter than the field, with length 0 in the last byte.
            std::fill_n(p, f.length, '\0');
            d->setBit(rec, f.lengthBit, true);
        } else {
            codec::blank(f, p);
        }
    }
    return rec;
}

// Changes just the caller's buffer, except that a memo value is appended to the memo file at once,
// before the record itself is written.
bool DbfTable::setField(std::string& record, int field, const Value& value, std::string* error) const
{
    std::string ignored;
    if (!error)
        error = &ignored;
    if (!d->writable(error))
        return false;
    // The size check makes writing at the field's offset and in the flags stay inside the buffer.
    if (field < 0 || std::size_t(field) >= d->fields.size() || record.size() != d->recordLength) {
        *error = d->fault("pole č. " + std::to_string(field + 1) + " nebo délka věty neodpovídá tabulce");
        return false;
    }
    const auto& f = d->fields[std::size_t(field)];
    char* p = record.data() + f.offset;
    if (value.isNull) {
        // Refused here because setBit() silently ignores a negative number, and the NULL would be
        // lost.
        if (f.nullBit < 0) {
            *error = d->fault(d->fieldLabel(f) + " nepřipouští hodnotu NULL");
            return false;
        }
        if (codec::isFixedType(f.type))
            codec::blank(f, p);
        else
            std::fill_n(p, f.length, isMemoType(f.type) && f.length == 10 ? ' ' : '\0');
        d->setBit(record, f.nullBit, true);
        return true;
    }
    if (isMemoType(f.type)) {
        // Other memo types go through setMemoBytes(), which takes bytes without the code page.
        if (f.type != 'M') {
            *error = d->fault(d->fieldLabel(f) + ": do pole typu " + typeText(f.type) + " se nezapisuje");
            return false;
        }
        std::string bytes;
        d->codePage->encode(value.text, bytes);
        return setMemoBytes(record, field, bytes, error);
    }
    if (f.type == 'V') {
        std::string bytes;
        d->codePage->encode(value.text, bytes);
        if (bytes.size() > f.length) {
            *error = d->fault(d->fieldLabel(f) + ": hodnota je delší (" + bytesCounted(bytes.size()) + ") než pole ("
                              + bytesCounted(f.length) + ")");
            return false;
        }
        // Clears the old content first, so nothing of a longer earlier value remains behind a
        // shorter one.
        std::fill_n(p, f.length, '\0');
        std::memcpy(p, bytes.data(), bytes.size());
        const bool shorter = bytes.size() < f.length;
        // The length always fits one byte, since the descriptor stores the field's own length in a
        // single byte.
        if (shorter)
            p[f.length - 1] = char(bytes.size());
        d->setBit(record, f.lengthBit, shorter);
    } else {
        std::string fault;
        if (!codec::write(f, value.text, *d->codePage, p, &fault)) {
            *error = d->fault(d->fieldLabel(f) + ": " + fault);
            return false;
        }
    }
    // Storing a value ends an earlier NULL; for a field that is not nullable the call does
    // nothing.
    d->setBit(record, f.nullBit, false);
    return true;
}

bool DbfTable::setMemoBytes(std::string& record, int field, std::string_view bytes, std::string* error) const
{
    std::string ignored;
    if (!error)
        error = &ignored;
    if (!d->writable(error))
        return false;
    if (field < 0 || std::size_t(field) >= d->fields.size() || record.size() != d->recordLength
        || !isMemoType(d->fields[std::size_t(field)].type)) {
        *error = d->fault("pole č. " + std::to_string(field + 1) + " není memo nebo délka věty neodpovídá tabulce");
        return false;
    }
    const auto& f = d->fields[std::size_t(field)];
    std::uint32_t block = 0;
    // Each call with bytes appends a new block, and the record's pointer is then set to it. Empty
    // bytes leave the memo file alone and store block 0.
    if (!bytes.empty() && !d->memo->append(bytes, &block, error))
        return false;
    char* p = record.data() + f.offset;
    if (f.length == 4) {
        // Lowest byte first: block 258 is stored as 2, 1, 0, 0.
        for (int i = 0; i < 4; ++i)
            p[i] = char((block >> (8 * i)) & 0xFF);
    } else {
        // The largest 32-bit number has ten digits, so "%10u" yields exactly ten characters: block
        // 12 becomes eight blanks and "12". The terminating zero stays in buf and is not copied.
        char buf[16];
        if (block)
            std::snprintf(buf, sizeof buf, "%10u", block);
        else
            std::memset(buf, ' ', 10);
        std::memcpy(p, buf, 10);
    }
    d->setBit(record, f.nullBit, false);
    return true;
}

bool DbfTable::append(const std::vector<std::string>& records, std::string* error)
{
    std::string ignored;
    if (!error)
        error = &ignored;
    if (!d->writable(error))
        return false;
    // All sizes are checked before anything is written, so one wrong record rejects the whole
    // batch with the file untouched.
    for (const auto& r : records) {
        if (r.size() != d->recordLength) {
            *error = d->fault("věta k připojení má " + bytesCounted(r.size()) + ", věta tabulky "
                              + bytesCounted(d->recordLength));
            return false;
        }
    }
    return d->appendPieces(std::vector<std::string_view>(records.begin(), records.end()), records.size(), error);
}

bool DbfTable::appendBlock(std::string_view records, std::string* error)
{
    std::string ignored;
    if (!error)
        error = &ignored;
    if (!d->writable(error))
        return false;
    // An empty buffer passes as zero records, and appendPieces() then returns true without
    // writing.
    if (records.size() % d->recordLength != 0) {
        *error = d->fault("věty k připojení mají " + bytesCounted(records.size()) + ", což není celý počet vět (věta tabulky má "
                          + bytesCounted(d->recordLength) + ")");
        return false;
    }
    return d->appendPieces({records}, records.size() / d->recordLength, error);
}

bool DbfTable::Impl::appendPieces(const std::vector<std::string_view>& pieces, std::size_t added, std::string* error)
{
    if (added == 0)
        return true;
    // Added in 64 bits, because a 32-bit sum would wrap round and pass. The header's count has 32
    // bits.
    if (std::uint64_t(count) + added > 0xFFFFFFFFu) {
        *error = fault("tabulka je plná");
        return false;
    }
    // The old end marker stays in front of the new records until they stand whole behind it, so
    // that neither a reader that honours the count nor one that reads up to the marker sees part
    // of a record, whenever the writing stops. Then the first new record's first byte takes the
    // marker's place, and the count follows.
    if (!endAfterCount(error))
        return false;
    // This is where the old end mark stands. With a header of 296 bytes, 3 records of 20 and one
    // more to add, at is 356, the new record fills 356 to 375 and the new mark lands at 376.
    const std::size_t at = headerLength + std::size_t(count) * recordLength;
    const char endMark = char(kFileEnd);
    // Each step runs only if the one before it succeeded. The first piece cannot be empty here:
    // added is above zero and both callers have checked the lengths.
    if (!file.writeFrom(at, pieces, std::string_view(&endMark, 1), error, 1)
        || !file.write(at, pieces.front().substr(0, 1), error)
        || !writeHeaderCount(count + std::uint32_t(added), error))
        return rollBack(error);
    return true;
}

bool DbfTable::appendBlank(std::string* error)
{
    return append({blankRecord()}, error);
}

bool DbfTable::replace(std::uint32_t recno, int field, const Value& value, std::string* error)
{
    std::string ignored;
    if (!error)
        error = &ignored;
    if (!d->writable(error))
        return false;
    if (!d->validRecord(recno, field)) {
        *error = d->fault("věta " + std::to_string(recno) + " nebo pole č. " + std::to_string(field + 1) + " neexistuje");
        return false;
    }
    // A private copy, so a value that setField() refuses leaves the stored record as it was.
    std::string rec(reinterpret_cast<const char*>(d->record(recno)), d->recordLength);
    if (!setField(rec, field, value, error))
        return false;
    const std::size_t at = d->headerLength + std::size_t(recno - 1) * d->recordLength;
    // The count does not change; the header is rewritten for its update date and to drop the
    // structural index flag.
    return d->file.write(at, rec, error) && d->writeHeaderCount(d->count, error);
}

bool DbfTable::zap(std::string* error)
{
    std::string ignored;
    if (!error)
        error = &ignored;
    if (!d->writable(error))
        return false;
    // The count goes to 0 first, so that a reader never sees records the file no longer holds.
    if (!d->writeHeaderCount(0, error))
        return false;
    const char end = char(kFileEnd);
    if (!d->file.write(d->headerLength, std::string_view(&end, 1), error) || !d->file.truncate(d->headerLength + 1u, error))
        return false;
    // The memo file is cleared last, when no counted record can point into it any more. A table
    // without memo fields is done by now.
    return !d->memo || d->memo->clear(error);
}

} // namespace engine
