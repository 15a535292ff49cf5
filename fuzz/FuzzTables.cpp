// One input: [flags][table length, uint16 LE][table bytes][memo bytes]. The same bytes are
// written as a table with its .fpt and as a container with its .dct, then read as far as
// the engine can: every value of every record and the container's tables. With flag 1 a
// writable copy takes a blank record and is emptied again; flag 2 also runs DbfTable::copy.
#include "engine/Container.h"
#include "engine/DbfTable.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string g_dir;

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz_tables.XXXXXX";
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
    volatile std::size_t sink = 0;
    if (auto t = engine::DbfTable::open(dbf, engine::DbfTable::Mode::ReadOnly, &error))
        sink = sink + readAll(*t);
    else if (error.empty())
        std::abort();

    error.clear();
    if (auto c = engine::Container::open(g_dir + "/c.dbc", &error)) {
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
        {
            if (auto w = engine::DbfTable::open(copy, engine::DbfTable::Mode::ExclusiveWrite, &error)) {
                const std::uint32_t before = w->recordCount();
                if (w->appendBlank(&error)) {
                    if (w->recordCount() != before + 1)
                        std::abort();
                    sink = sink + readAll(*w);
                }
                if (w->zap(&error) && w->recordCount() != 0)
                    std::abort();
            }
        }
    }
    (void)sink;
    return 0;
}
