// Table storage figures: opening a large table (mapped, so it should cost next to nothing),
// a scan of one field over all records, random reads, and appends to a result table.
//
//   storage_bench [DIR] [--megabytes N]
//
// The large table is written once into DIR (default /tmp/mirtak-storage-bench) and reused.
#include "engine/DbfTable.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

using Clock = std::chrono::steady_clock;
using engine::DbfTable;
using engine::Value;

namespace {

double msSince(Clock::time_point start)
{
    // The duration has a double count, so times below one millisecond keep their fraction.
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A table of 300-byte records like the register tables: names, numbers, a nullable date.
bool writeLargeTable(const std::string& path, std::size_t megabytes)
{
    // The engine creates an empty table only to supply a valid header. The records are then
    // written behind that header as raw bytes, which avoids one append call per record.
    std::string error;
    {
        // The inner block closes the new table before its bytes are read back through a plain
        // stream.
        auto t = DbfTable::create(path,
                                  {{"jmeno", 'C', 60}, {"reg_cis", 'C', 20}, {"kr_jmeno", 'C', 40}, {"datum_nar", 'C', 10, 0, true},
                                   {"utvar", 'C', 60}, {"pozn_1", 'C', 99}, {"databaze", 'C', 9}},
                                  &error);
        if (!t) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
    }
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes.pop_back();   // end mark
    // The table is opened again for its record layout: blankRecord() and setField() fill the
    // string rec, which is later repeated for every record.
    auto t = DbfTable::open(path, DbfTable::Mode::ExclusiveWrite, &error);
    std::string rec = t->blankRecord();
    t->setField(rec, 0, Value::of("Novák Jan"), &error);
    t->setField(rec, 1, Value::of("12345/67"), &error);
    t->setField(rec, 3, Value::null(), &error);
    // A megabyte is 1,000,000 bytes here, and the division rounds down. With 300 megabytes and
    // records of 300 bytes, count is 1,000,000.
    const std::size_t count = megabytes * 1000000 / rec.size();
    // The table has to be closed before the stream below truncates the same file.
    t.reset();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::uint32_t n = std::uint32_t(count);
    // A DBF header keeps its record count as a 32-bit little-endian number at offset 4. The copy
    // uses the byte order of the machine, so it relies on a little-endian one.
    std::memcpy(bytes.data() + 4, &n, 4);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    std::string chunk;
    for (int i = 0; i < 1000; ++i)
        chunk += rec;
    // Records go out in blocks of 1000, and the last block is cut to what remains: a count of 2500
    // gives writes of 1000, 1000 and 500.
    for (std::size_t done = 0; done < count; done += 1000)
        out.write(chunk.data(), std::streamsize(std::min<std::size_t>(1000, count - done) * rec.size()));
    out.put('\x1A');
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    std::string dir = "/tmp/mirtak-storage-bench";
    std::size_t megabytes = 300;
    for (int i = 1; i < argc; ++i) {
        // An argument that is not the option with its value is taken as the directory, and the
        // last one given wins.
        if (std::strcmp(argv[i], "--megabytes") == 0 && i + 1 < argc)
            megabytes = std::size_t(std::atol(argv[++i]));
        else
            dir = argv[i];
    }
    std::filesystem::create_directories(dir);
    // The size is part of the name, so each size has a file of its own. A file that exists is used
    // as it is, without a check of its contents.
    const std::string large = dir + "/large" + std::to_string(megabytes) + ".dbf";
    if (!std::filesystem::exists(large)) {
        const auto start = Clock::now();
        if (!writeLargeTable(large, megabytes))
            return 1;
        std::printf("wrote %s in %.0f ms\n", large.c_str(), msSince(start));
    }

    std::string error;
    auto start = Clock::now();
    auto table = DbfTable::open(large, DbfTable::Mode::ReadOnly, &error);
    if (!table) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("open %.1f MB, %u records: %.3f ms\n", std::filesystem::file_size(large) / 1e6, table->recordCount(),
                msSince(start));

    start = Clock::now();
    std::size_t bytes = 0;
    // Record numbers start at 1 and include recordCount(). The summed lengths are printed, which
    // gives the reads a result that is used.
    for (std::uint32_t r = 1; r <= table->recordCount(); ++r)
        bytes += table->value(r, 0).text.size();
    const double scan = msSince(start);
    // The factor 1e6 turns milliseconds into nanoseconds: 50 ms over 1,000,000 records is 50 ns
    // per record.
    std::printf("value() of one field over all records: %.0f ms (%.0f ns per record, %zu bytes)\n", scan,
                scan * 1e6 / table->recordCount(), bytes);

    start = Clock::now();
    std::size_t nulls = 0;
    // writeLargeTable() sets field 3 to NULL in every record, so for its files the printed number
    // should equal the record count.
    for (std::uint32_t r = 1; r <= table->recordCount(); ++r)
        nulls += table->isNull(r, 3);
    std::printf("isNull() over all records: %.0f ms (%zu NULLs)\n", msSince(start), nulls);

    // The fixed seed gives the same sequence of records in each run on the same table, which keeps
    // the figures comparable.
    std::mt19937 random(1);
    start = Clock::now();
    for (int i = 0; i < 100000; ++i)
        bytes += table->value(1 + random() % table->recordCount(), 1).text.size();
    std::printf("100000 random value() reads: %.0f ms\n", msSince(start));

    auto hits = DbfTable::create(dir + "/hledat.dbf",
                                 {{"hlorder", 'C', 7}, {"klic", 'C', 30}, {"jmeno", 'C', 60}, {"dat_nar", 'C', 10, 0, true}, {"veta", 'N', 10}},
                                 &error);
    start = Clock::now();
    // The time covers building the record as well as appending it. Field 1 is not set and stays as
    // blankRecord() left it.
    for (int i = 1; i <= 20000; ++i) {
        std::string rec = hits->blankRecord();
        hits->setField(rec, 0, Value::of("jmeno"), &error);
        hits->setField(rec, 2, Value::of("Novák Jan"), &error);
        hits->setField(rec, 3, Value::null(), &error);
        hits->setField(rec, 4, Value::of(std::to_string(i)), &error);
        if (!hits->append({rec}, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    const double appends = msSince(start);
    // Milliseconds times 1000 are microseconds, so 400 ms for 20000 appends prints as 20.0 us
    // each.
    std::printf("20000 single-record appends: %.0f ms (%.1f us each)\n", appends, appends * 1000 / 20000);
    start = Clock::now();
    hits->zap(&error);
    std::printf("zap: %.3f ms\n", msSince(start));
    return 0;
}
