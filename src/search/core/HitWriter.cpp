/*
 * Turns record numbers of register tables into records of hledat and appends them in blocks. A hit
 * is built in layers: a blank record gets the search's kind and key, a copy of it gets the table's
 * alias, and a copy of that gets the fields of the hit. The calls must follow that order: check(),
 * startSearch(), then startTable() before the hits of each table, and flush() after the last
 * add(). Field positions and the way of copying are worked out once per table, so that add() does
 * little per hit.
 */
#include "search/core/HitWriter.h"

#include <algorithm>
#include <cstring>

namespace search {

namespace {

// check() looks up all of these, and the later methods rely on it: they use the found indexes
// without testing them for -1.
const char* const hitFields[] = {"hlorder", "klic", "jmeno", "databaze", "reg_cis",
                                 "dat_nar", "kr_jmeno", "calias", "veta"};

// A text longer than its field of hledat is cut to the field's width, as a replace into a
// narrower field cuts it, rather than losing the hit.
bool setCut(const engine::DbfTable& table, std::string& record, int field, const engine::Value& value,
            std::string* error)
{
    // The cut is made on code page bytes, since the field width counts those and not UTF-8 bytes.
    // With a width of 5, "Dvořák" takes 6 bytes in a single-byte code page and is stored as
    // "Dvořá"; its 8 bytes of UTF-8 would be cut too early. NULL and fields of other types go to
    // setField() unchanged.
    const engine::FieldDescriptor& descriptor = table.fields()[field];
    if (!value.isNull && descriptor.type == 'C') {
        std::string bytes;
        table.codePage().encode(value.text, bytes);
        if (bytes.size() > descriptor.length)
            return table.setField(record, field,
                                  engine::Value::of(table.codePage().decode(std::string_view(bytes).substr(0, descriptor.length))),
                                  error);
    }
    return table.setField(record, field, value, error);
}

} // namespace

// Only references are kept, so the workspace and the work area must outlive the writer.
HitWriter::HitWriter(engine::Workspace& workspace, engine::WorkArea& hledat)
    : m_workspace(workspace), m_hledat(hledat)
{
}

// To be called before hledat is emptied, so that an unsuitable table is refused while its old
// contents are still there.
bool HitWriter::check(std::string* error) const
{
    const engine::DbfTable& table = m_hledat.table();
    for (const char* name : hitFields) {
        if (table.fieldIndex(name) < 0) {
            *error = "Výsledková tabulka „" + table.path() + "“ nemá pole „" + name + "“.";
            return false;
        }
    }
    if (table.mode() != engine::DbfTable::Mode::ExclusiveWrite) {
        *error = "Výsledková tabulka „" + table.path() + "“ není otevřena pro zápis.";
        return false;
    }
    return true;
}

// Prepares the part that is the same in every hit. The key goes through setCut() because it may be
// longer than klic; the search itself still uses the full key. The index of veta is kept to spare
// add() a lookup by name.
bool HitWriter::startSearch(Kind kind, const std::string& key, std::string* error)
{
    const engine::DbfTable& table = m_hledat.table();
    m_searchRecord = table.blankRecord();
    m_veta = table.fieldIndex("veta");
    return table.setField(m_searchRecord, table.fieldIndex("hlorder"), engine::Value::of(kindCode(kind)), error)
        && setCut(table, m_searchRecord, table.fieldIndex("klic"), engine::Value::of(key), error);
}

bool HitWriter::startTable(const engine::WorkArea& source, const SearchedTable& searched, std::string* error)
{
    // Hits still waiting from the previous table go out first; when that table's scan ended with
    // its own flush, this does nothing.
    if (!flush(error))
        return false;
    const engine::DbfTable& target = m_hledat.table();
    // Record numbers given to add() and prefetch() refer to this table until the next
    // startTable(), so it must stay open that long.
    m_source = &source.table();
    // Starting from the search record again removes the previous table's alias while keeping the
    // kind and key.
    m_tableRecord = m_searchRecord;
    if (!target.setField(m_tableRecord, target.fieldIndex("calias"), engine::Value::of(source.upperAlias()), error))
        return false;

    // Each pair is the field of hledat and the source field that fills it, whose name differs from
    // table to table.
    const std::pair<const char*, std::string> copies[] = {
        {"jmeno", searched.jmeno},
        {"databaze", "databaze"},
        {"reg_cis", searched.regCis},
        {"dat_nar", searched.datNar},   // empty where the table has no date of birth: stays blank
        {"kr_jmeno", searched.krJmeno},
    };
    m_copies.clear();
    m_nullable = false;
    for (const auto& [targetName, sourceName] : copies) {
        if (sourceName.empty())
            continue;
        Copy copy;
        copy.source = m_source->fieldIndex(sourceName);
        copy.target = target.fieldIndex(targetName);
        // A missing source field stops the search here, before its index could be used on the
        // field list.
        if (copy.source < 0) {
            *error = "Tabulka „" + m_source->path() + "“ nemá pole „" + sourceName + "“.";
            return false;
        }
        const engine::FieldDescriptor& from = m_source->fields()[copy.source];
        const engine::FieldDescriptor& to = target.fields()[copy.target];
        copy.nullable = from.nullable();
        // One nullable field is enough to make prefetch() ask for the end of the record too.
        m_nullable = m_nullable || copy.nullable;
        // Bytes may be copied as they stand only between two text fields using the very same code
        // page object, and not into a target with flag 0x04. Any other pair goes through value()
        // and setCut(), which convert and cut.
        copy.stored = from.type == 'C' && to.type == 'C' && !(to.flags & 0x04)
            && &m_source->codePage() == &target.codePage();
        copy.sourceOffset = from.offset;
        copy.sourceLength = from.length;
        copy.targetOffset = to.offset;
        // From 40 bytes into 30 only the first 30 are copied; from 20 into 30 the last 10 keep the
        // blanks of the blank record. Without this limit the copy would run into the next field.
        copy.storedLength = std::min<std::size_t>(from.length, to.length);
        m_copies.push_back(copy);
    }
    return true;
}

bool HitWriter::add(std::uint32_t recno, std::string* error)
{
    const engine::DbfTable& target = m_hledat.table();
    std::string& record = m_record;
    // Assigning the whole prepared record clears what the previous hit left, so a field skipped
    // below stays blank. The buffer is reused from hit to hit.
    record.assign(m_tableRecord);
    // One look at the source record for all its copied fields; empty when the table changed
    // under the program, which leaves the stored copies blank.
    const std::string_view source = m_source->rawRecord(recno);
    for (const Copy& copy : m_copies) {
        // NULL is tested before the bytes are copied, because the stored bytes alone do not tell
        // that a field is NULL.
        if (copy.nullable && m_source->isNull(recno, copy.source)) {
            // A result table without null flags keeps the blank.
            if (target.fields()[copy.target].nullable()
                && !target.setField(record, copy.target, engine::Value::null(), error))
                return false;
            continue;
        }
        if (copy.stored) {
            if (!source.empty())
                std::memcpy(record.data() + copy.targetOffset, source.data() + copy.sourceOffset, copy.storedLength);
            continue;
        }
        // Dates, numbers and texts in another code page are read as values and stored in the form
        // of the target field.
        if (!setCut(target, record, copy.target, m_source->value(recno, copy.source), error))
            return false;
    }
    if (!putRecordNumber(record, recno, error))
        return false;
    // The batch keeps its buffer from one batch to the next.
    if (m_batch.empty())
        m_batch.reserve(batchSize * record.size());
    m_batch.append(record);
    // With 2500 hits, two batches of 1024 are written from here and the remaining 452 wait for the
    // caller's flush().
    if (++m_used >= batchSize)
        return flush(error);
    return true;
}

// Changes nothing in the writer and may be left out for any hit; it only saves add() from waiting
// for memory.
void HitWriter::prefetch(std::uint32_t recno) const
{
    if (m_copies.empty())
        return;
    const std::string_view record = m_source->rawRecord(recno);
    if (record.empty())
        return;
    // A field may cross into the next cache line, and the null flags sit at the record's end.
    for (const Copy& copy : m_copies) {
        __builtin_prefetch(record.data() + copy.sourceOffset);
        __builtin_prefetch(record.data() + copy.sourceOffset + copy.sourceLength - 1);
    }
    if (m_nullable)
        __builtin_prefetch(record.data() + record.size() - 1);
}

bool HitWriter::putRecordNumber(std::string& record, std::uint32_t recno, std::string* error) const
{
    const engine::DbfTable& target = m_hledat.table();
    const engine::FieldDescriptor& veta = target.fields()[m_veta];
    // This short way is for whole-number fields only; it spares a string and a conversion for
    // every hit.
    if (veta.type == 'N' && veta.decimals == 0) {
        // Right-aligned digits, blanks before them: the stored form of a whole number.
        char digits[10];
        // Digits come out last one first, and 10 places hold the largest 32-bit number. The test
        // on count gives zero its single digit.
        int count = 0;
        for (std::uint32_t n = recno; count == 0 || n > 0; n /= 10)
            digits[count++] = char('0' + n % 10);
        // For 1234 in a field of width 6, two blanks are set and the digits 4, 3, 2, 1 are placed
        // from the right, giving "  1234". A number wider than the field is left to setField()
        // below.
        if (count <= veta.length) {
            char* field = record.data() + veta.offset;
            std::memset(field, ' ', veta.length - count);
            for (int i = 0; i < count; ++i)
                field[veta.length - 1 - i] = digits[i];
            return true;
        }
    }
    return target.setField(record, m_veta, engine::Value::of(std::to_string(recno)), error);
}

bool HitWriter::flush(std::string* error)
{
    if (m_used == 0)
        return true;
    // On failure the batch and both counters stay as they were, so written() covers only hits
    // whose append succeeded. The search reports that number when it is interrupted.
    if (!m_workspace.appendBlock(m_hledat, m_batch, error))
        return false;
    m_written += static_cast<std::uint32_t>(m_used);
    m_used = 0;
    // The counter and the buffer must be reset together, or the next block would repeat these
    // records or be counted wrongly.
    m_batch.clear();
    return true;
}

} // namespace search
