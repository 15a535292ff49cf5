// One input: [flags][table length, uint16 LE][table bytes][memo bytes]. The same bytes are
// written as a table with its .fpt and as a container with its .dct, then read as far as
// the engine can: every value of every record and the container's tables. The table's tags
// (the result table's four, with the date-of-birth order, and one of each kind over each of
// its first fields) are built and checked, and a work area over it runs the moves and seeks
// that the memo bytes spell, which also go through the collation. With flag 1 a writable copy
// in a work area takes a blank record and is emptied again; flag 2 also runs DbfTable::copy.
#include "engine/Collation.h"
#include "engine/Container.h"
#include "engine/DbfTable.h"
#include "engine/Schema.h"
#include "engine/Tag.h"
#include "engine/Text.h"
#include "engine/WorkArea.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Set once by LLVMFuzzerInitialize; every path a run writes is built from it, under fixed names
// that the next input overwrites.
std::string g_dir;

// "wb" truncates, so nothing of a longer earlier input remains. An empty part still makes an empty
// file, and its data pointer, null for inputs under three bytes, is not passed to fwrite.
void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

// Adds up something from every read so that each result is used; the total itself means nothing.
// Record numbers begin at 1, field indexes at 0, and deleted records are read too.
std::size_t readAll(const engine::DbfTable& table)
{
    std::size_t total = 0;
    for (std::uint32_t r = 1; r <= table.recordCount(); ++r) {
        total += table.isDeleted(r);
        for (int f = 0; f < int(table.fields().size()); ++f) {
            const engine::Value v = table.value(r, f);
            total += v.text.size() + v.fault.size() + table.isNull(r, f) + table.rawBytes(r, f).size();
        }
    }
    return total;
}

// The order is part of the script format, because a tag byte picks a tag by its place. After the
// result table's four come text and date for each field: byte 5 is text0, 6 is date0, 7 is text1.
std::vector<engine::TagSpec> tagsOver(const engine::DbfTable& table)
{
    std::vector<engine::TagSpec> tags = engine::tagsFor("hledat");
    const int fields = std::min(3, int(table.fields().size()));
    for (int f = 0; f < fields; ++f) {
        const std::string& name = table.fields()[std::size_t(f)].name;
        tags.push_back({"text" + std::to_string(f), name, engine::TagSpec::Kind::Text});
        tags.push_back({"date" + std::to_string(f), name, engine::TagSpec::Kind::DayMonthYear});
    }
    return tags;
}

// Every record once, in key order, equal keys in record-number order.
void checkTag(const engine::DbfTable& table, const engine::Tag& tag)
{
    const std::uint32_t count = table.recordCount();
    if (tag.size() != count)
        std::abort();
    std::string previous;
    for (std::uint32_t position = 0; position < count; ++position) {
        const std::uint32_t recno = tag.recnoAt(position);
        // There are as many positions as records, and a record standing twice would fail
        // positionOf at one of them, so passing everywhere means that each stands exactly once.
        if (recno < 1 || recno > count || tag.positionOf(recno) != position)
            std::abort();
        std::string key = tag.keyOf(table, recno);
        // The position is tested first because recnoAt(position - 1) would wrap around at 0.
        if (position > 0 && (key < previous || (key == previous && recno < tag.recnoAt(position - 1))))
            std::abort();
        previous = std::move(key);
    }
}

// The letters-only keys a seek compares must fall on the same side of the bounds as the full key.
void checkBounds(const std::string& sought, const engine::DbfTable& table, std::uint32_t recno, int field)
{
    const engine::Collation& collation = engine::Collation::czech();
    const engine::Collation::Bounds bounds = collation.prefixBounds(sought);
    const engine::Value value = table.value(recno, field);
    if (value.isNull)
        return;
    const std::u16string text = engine::toUtf16(value.text);
    std::string full, primary, prefix;
    collation.appendSortKey(text, full);
    collation.appendPrimaryKey(text, primary);
    collation.appendPrimaryPrefix(text, bounds.lower.size(), prefix);
    // Only agreement with the full key is tested, not that the text lies within the bounds, so any
    // text of the record will do.
    for (const std::string* key : {&primary, &prefix}) {
        if ((bounds.lower <= full) != (bounds.lower <= *key) || (full < bounds.upper) != (*key < bounds.upper))
            std::abort();
    }
}

// Reads the input in place without owning it, so the bytes must outlive it. byte() gives 0 past
// the end, which lets an operation that is cut short still run.
class Script {
public:
    Script(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool more() const { return m_at < m_size; }
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::string text()
    {
        const std::size_t length = std::min<std::size_t>(byte() % 24, m_size - m_at);
        std::string out(reinterpret_cast<const char*>(m_data + m_at), length);
        m_at += length;
        return out;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// End of file is record number 0 and nothing else. In an empty table the only state that passes is
// recno() 0 with eof() true.
void checkPointer(const engine::WorkArea& area)
{
    if (area.recno() > area.recordCount() || area.eof() != (area.recno() == 0))
        std::abort();
}

// The moves of the windows over one work area, as the script spells them.
std::size_t move(engine::WorkArea& area, const std::vector<engine::TagSpec>& tags, Script& script)
{
    std::size_t sink = 0;
    // Holds for the whole script, since none of the moves adds or removes records.
    const std::uint32_t count = area.recordCount();
    const engine::DbfTable& table = area.table();
    // The limit of 48 steps bounds the work a long memo can ask for.
    for (int step = 0; step < 48 && script.more(); ++step) {
        const std::uint8_t op = script.byte();
        const std::uint8_t which = script.byte();
        // Place 0 is the stored order, place k is tags[k - 1]. With ten tags the byte is taken
        // modulo 11, so 10 picks the last tag and 11 the stored order again.
        const std::string tagName = which % (tags.size() + 1) == 0 ? std::string() : tags[which % (tags.size() + 1) - 1].name;
        switch (op % 9) {
        case 0:
            // The name is empty or one of the tags the area was opened with, so setOrder has no
            // ground to refuse.
            if (!area.setOrder(tagName))
                std::abort();
            break;
        case 1:
            area.goTop();
            break;
        case 2:
            area.goBottom();
            break;
        case 3:
            // The signed byte lets a script skip both ways: 0x02 goes two records on, 0xFD three
            // back.
            sink += std::size_t(area.skip(static_cast<std::int8_t>(script.byte())));
            break;
        case 4:
            area.goRecord(std::uint32_t(script.byte()) | std::uint32_t(script.byte()) << 8);
            break;
        case 5: {
            const std::string sought = script.text();
            const std::uint32_t before = area.recno();
            const bool found = area.seek(sought, tagName);
            // Without a tag a seek must find nothing and leave the pointer alone; with one, the
            // result must say whether it ended on a record or at end of file.
            if (tagName.empty() ? found || area.recno() != before : found == area.eof())
                std::abort();
            // A tag over a missing field has index -1 and falls back to field 0, which serves
            // because checkBounds holds for any text.
            if (found && !table.fields().empty())
                checkBounds(sought, table, area.recno(), std::max(0, table.fieldIndex(area.tag(tagName)->spec().field)));
            break;
        }
        case 6:
            area.goEof();
            break;
        case 7: {
            const std::uint32_t position = script.byte();
            const std::uint32_t recno = area.recnoAt(position);
            // Below count, recnoAt and positionOf must undo each other in the current order; from
            // count on, the record number must be 0.
            if (position < count ? recno < 1 || recno > count || area.positionOf(recno) != position : recno != 0)
                std::abort();
            break;
        }
        default:
            for (int f = 0; f < int(table.fields().size()); ++f)
                sink += area.field(f).text.size();
            sink += area.atFirst() + area.atLast();
            break;
        }
        checkPointer(area);
    }
    return sink;
}

std::size_t tagsAndMoves(const std::string& path, const std::uint8_t* script, std::size_t scriptSize)
{
    std::size_t sink = 0;
    engine::Workspace workspace;
    std::string error;
    // Opened first to learn the field names, because the tags must be known when the work area
    // opens.
    const auto probe = engine::DbfTable::open(path, engine::DbfTable::Mode::ReadOnly, &error);
    if (!probe)
        return 0;
    const std::vector<engine::TagSpec> tags = tagsOver(*probe);
    engine::WorkArea* area = workspace.open(1, "t", path, engine::DbfTable::Mode::ReadOnly, tags, &error);
    if (!area)
        std::abort();   // it opened a moment ago
    for (const engine::TagSpec& spec : tags) {
        const engine::Tag* tag = area->tag(spec.name);
        // A tag must report an error exactly when its field is missing. Even then it has to list
        // every record, so checkTag runs on it as well.
        if (!tag || tag->hasError() != (area->table().fieldIndex(spec.field) < 0))
            std::abort();
        checkTag(area->table(), *tag);
    }
    Script moves(script, scriptSize);
    sink += move(*area, tags, moves);
    return sink;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz_tables.XXXXXX";
    // mkdtemp replaces the X's in place, which gives each process its own directory, so parallel
    // runs don't overwrite each other's files.
    if (!mkdtemp(pattern.data()))
        std::abort();
    g_dir = pattern;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t flags = 0;
    const std::uint8_t* table = data;
    std::size_t tableSize = size;
    const std::uint8_t* memo = nullptr;
    std::size_t memoSize = 0;
    // A shorter input is all table, with flags 0 and no memo. A declared length beyond the input
    // is cut: of 10 bytes with 300 declared, 7 are table and none memo; with 4 declared, 4 are
    // table and 3 memo.
    if (size >= 3) {
        flags = data[0];
        const std::size_t declared = std::size_t(data[1]) | std::size_t(data[2]) << 8;
        table = data + 3;
        tableSize = std::min(declared, size - 3);
        memo = table + tableSize;
        memoSize = size - 3 - tableSize;
    }
    const std::string dbf = g_dir + "/t.dbf";
    writeFile(dbf, table, tableSize);
    writeFile(g_dir + "/t.fpt", memo, memoSize);
    writeFile(g_dir + "/c.dbc", table, tableSize);
    writeFile(g_dir + "/c.dct", memo, memoSize);

    std::string error;
    // volatile keeps the compiler from dropping reads whose results go nowhere else.
    volatile std::size_t sink = 0;
    if (auto t = engine::DbfTable::open(dbf, engine::DbfTable::Mode::ReadOnly, &error))
        sink = sink + readAll(*t) + tagsAndMoves(dbf, memo, memoSize);
    else if (error.empty())
        std::abort();

    // A message left from the table would hide a container that fails without giving one.
    error.clear();
    if (auto c = engine::Container::open(g_dir + "/c.dbc", &error)) {
        // Counts only entries that pass both path tests, since || stops at the first true operand.
        int opened = 0;
        for (const auto& entry : c->tables()) {
            // Only tables beside the container, so that a run never depends on the machine's files.
            if (entry.path.rfind(g_dir + "/", 0) != 0 || entry.path.find("/..") != std::string::npos || ++opened > 4)
                continue;
            std::string tableError;
            if (auto t = engine::DbfTable::open(entry.path, engine::DbfTable::Mode::ReadOnly, &tableError))
                sink = sink + readAll(*t);
        }
        sink = sink + (c->table("T") != nullptr);
    } else if (error.empty()) {
        std::abort();
    }

    if (flags & 2) {
        error.clear();
        if (engine::DbfTable::copy(dbf, g_dir + "/copy.dbf", &error)) {
            auto c = engine::DbfTable::open(g_dir + "/copy.dbf", engine::DbfTable::Mode::ReadOnly, &error);
            if (!c)
                std::abort();   // a copy of a readable table must be readable
            sink = sink + readAll(*c);
        }
    }
    if (flags & 1) {
        const std::string copy = g_dir + "/w.dbf";
        writeFile(copy, table, tableSize);
        writeFile(g_dir + "/w.fpt", memo, memoSize);
        error.clear();
        engine::Workspace workspace;
        std::vector<engine::TagSpec> tags;
        // probe lives only as long as this if statement, so it is closed before the area asks for
        // exclusive access.
        if (auto probe = engine::DbfTable::open(copy, engine::DbfTable::Mode::ReadOnly, &error))
            tags = tagsOver(*probe);
        if (engine::WorkArea* w = workspace.open(10, "w", copy, engine::DbfTable::Mode::ExclusiveWrite, tags, &error)) {
            const std::uint32_t before = w->recordCount();
            if (!tags.empty())
                w->setOrder(tags.back().name);
            w->goBottom();
            // A refused append is accepted. After a reported success the pointer must stand on the
            // new record by its number, wherever the current order places it.
            if (workspace.append(*w, {w->table().blankRecord()}, &error)) {
                if (w->recordCount() != before + 1 || w->recno() != before + 1)
                    std::abort();
                sink = sink + readAll(w->table());
                // The append must have entered the new record in every tag, not only in the one
                // that is the current order.
                for (const engine::TagSpec& spec : tags)
                    checkTag(w->table(), *w->tag(spec.name));
            }
            checkPointer(*w);
            if (workspace.zap(*w, &error) && (w->recordCount() != 0 || !w->eof()))
                std::abort();
            // After a successful zap there is no first record to go to, and the pointer must still
            // satisfy checkPointer.
            w->goTop();
            checkPointer(*w);
        }
    }
    (void)sink;
    return 0;
}
