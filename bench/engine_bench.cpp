// The table engine against SQLite over the same values: opening the data, building the tags,
// a seek, a thousand skips and the resident memory.
//
//   engine_bench [DATADIR] [--scale X] [--runs N]
//
// Without DATADIR the data set that the benchmarks share (scale 12, bench/BenchData.h) is used,
// or for another --scale one generated into /tmp/mirtak-bench-<scale>; either is reused.
#include "engine/Container.h"
#include "engine/Schema.h"
#include "engine/Tag.h"
#include "engine/WorkArea.h"
#include "tools/sample/SampleData.h"

#include "BenchData.h"
#include "BenchSqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

using bench::exec;
using bench::loadValues;
using bench::mb;
using bench::prepare;
using bench::statusKb;

struct Options {
    std::string dataDir;
    double scale = 12;
    int runs = 5;
};

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "engine_bench: %s\n", message.c_str());
    std::exit(1);
}

// Reads the arguments from left to right. An option that wants a value but stands last fails the
// first test, begins with a dash and so ends in the error branch, as does a second folder name.
Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--scale" || arg == "--runs") && i + 1 < argc) {
            // Text that is no number reads as 0. For the scale that is refused after the loop; the
            // runs are raised to 1, so that a median has at least one timing.
            const std::string value = argv[++i];
            if (arg == "--scale")
                options.scale = std::atof(value.c_str());
            else
                options.runs = std::max(1, std::atoi(value.c_str()));
        } else if (arg == "-h" || arg == "--help") {
            std::printf("usage: engine_bench [DATADIR] [--scale X] [--runs N]\n");
            std::exit(0);
        } else if (options.dataDir.empty() && arg[0] != '-') {
            options.dataDir = arg;
        } else {
            fail("neznámý argument " + arg);
        }
    }
    // Written as a negation so that NaN, which compares false with everything, is refused too.
    if (!(options.scale > 0))
        fail("měřítko musí být větší než 0");
    return options;
}

// A folder given by the user wins over --scale and is not looked into here. Otherwise the scale
// picks the folder, and the data is generated only if no container file is there yet.
std::string prepareData(const Options& options)
{
    if (!options.dataDir.empty())
        return options.dataDir;
    // The data set the other benchmarks share, rather than a second one of the same scale.
    if (options.scale == bench::sharedScale) {
        std::string error;
        const std::string dir = bench::prepareSharedData(&error);
        if (dir.empty())
            fail(error);
        return dir;
    }
    char name[64];
    // %g drops trailing zeros: a scale of 3 gives a name ending in "-3", one of 0.5 a name ending
    // in "-0.5".
    std::snprintf(name, sizeof name, "/tmp/mirtak-bench-%g", options.scale);
    const std::string dir = name;
    if (fs::exists(fs::path(dir) / "mirtak.dbc")) {
        std::printf("data: reusing %s\n", dir.c_str());
        return dir;
    }
    std::printf("data: generating scale %g into %s ...\n", options.scale, dir.c_str());
    std::fflush(stdout);
    std::string error;
    sample::Options sampleOptions;
    sampleOptions.scale = options.scale;
    const auto start = Clock::now();
    if (!sample::generate(dir, sampleOptions, &error))
        fail(error);
    std::printf("data: generated in %.1f s\n", std::chrono::duration<double>(Clock::now() - start).count());
    return dir;
}

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Median of `runs` timings, in seconds, each returned by the call itself.
double medianOf(int runs, const std::function<double()>& timed)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(timed());
    std::sort(times.begin(), times.end());
    // With an even number of runs this is the upper of the two middle timings: of four, the third
    // smallest. An empty list has no such element, so runs must be at least 1.
    return times[times.size() / 2];
}

// Median of `runs` timings of one whole call, in seconds.
double median(int runs, const std::function<void()>& work)
{
    // Here the whole call is timed. Work that needs untimed preparation before each run goes to
    // medianOf directly and reads the clock itself.
    return medianOf(runs, [&] {
        const auto start = Clock::now();
        work();
        return seconds(start);
    });
}

struct OpenTable {
    engine::TableInfo info;
    std::string path;
};

// Joins two sources: the schema says which tables the program opens at the start and in what
// order, the container says where their files lie. Tables that don't come from the container are
// passed over; one that the container lacks ends the run.
std::vector<OpenTable> containerTables(const std::string& dir)
{
    std::string error;
    const auto container = engine::Container::open((fs::path(dir) / "mirtak.dbc").string(), &error);
    if (!container)
        fail(error);
    std::vector<OpenTable> tables;
    for (const engine::TableInfo& info : engine::startupTables()) {
        if (!info.fromContainer)
            continue;
        const engine::ContainerTable* table = container->table(info.name);
        if (!table)
            fail("kontejner nemá tabulku " + info.name);
        tables.push_back({info, table->path});
    }
    return tables;
}

// Reads the container anew on each call, so a timing of this function covers the container as well
// as the tables.
void openAll(engine::Workspace& workspace, const std::string& dir)
{
    std::string error;
    for (const OpenTable& table : containerTables(dir))
        if (!workspace.open(table.info.workArea, table.info.name, table.path, engine::DbfTable::Mode::ReadOnly,
                            engine::tagsFor(table.info.name), &error))
            fail(error);
}

// The first UTF-8 characters of a text.
std::string firstCharacters(const std::string& text, int count)
{
    std::size_t end = 0;
    for (int i = 0; i < count && end < text.size(); ++i) {
        // Takes the lead byte, then the continuation bytes (10xxxxxx) that belong to it, so a
        // character is never cut in half. Two characters of "Čer" are three bytes, as "Č" takes
        // two. A text shorter than the count comes back whole.
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return text.substr(0, end);
}

// The smallest text above every text that begins with `prefix` (its last character raised by one).
std::string pastPrefix(std::string prefix)
{
    // An empty prefix has no last character to raise, so a fixed high bound is returned instead.
    if (prefix.empty())
        return "\xF4\x8F\xBF\xBF";
    // Steps back over continuation bytes to the lead byte of the last character; for an ASCII
    // ending it stays where it is.
    std::size_t start = prefix.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(prefix[start]) & 0xC0) == 0x80)
        --start;
    const std::string last = prefix.substr(start);
    if (last.size() == 1) {
        prefix.back() = static_cast<char>(prefix.back() + 1);   // ASCII; 0x7F stays one byte
        return prefix;
    }
    // A two- or three-byte character: raise its last byte, carrying into the one before.
    std::string raised = last;
    // A continuation byte carries six bits, 80 to BF. One below BF is raised and the loop ends: C4
    // 8D becomes C4 8E. One at BF goes back to 80 and the byte before it is raised: E1 80 BF
    // becomes E1 81 80.
    for (std::size_t i = raised.size() - 1; i > 0; --i) {
        if ((static_cast<unsigned char>(raised[i]) & 0x3F) != 0x3F) {
            raised[i] = static_cast<char>(raised[i] + 1);
            break;
        }
        raised[i] = static_cast<char>(0x80);
    }
    return prefix.substr(0, start) + raised;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    const std::string dir = prepareData(options);
    const int runs = options.runs;

    // --- memory: every tag of every table built the way the program builds them ---
    const long rssBefore = statusKb("VmRSS");
    engine::Workspace workspace;
    openAll(workspace, dir);
    std::uint64_t fileBytes = 0, records = 0, tagRecords = 0;
    std::vector<engine::WorkArea*> registers;
    for (engine::WorkArea* area : workspace.areas()) {
        std::error_code ec;
        fileBytes += fs::file_size(area->table().path(), ec);
        records += area->recordCount();
        // The later parts work on this list alone; the other tables count only towards the files,
        // the records and the opening time.
        if (engine::isRegisterTable(area->alias()))
            registers.push_back(area);
    }
    std::size_t tagBytes = 0;
    const auto buildStart = Clock::now();
    for (engine::WorkArea* area : registers)
        for (const engine::TagSpec& spec : engine::tagsFor(area->alias())) {
            // Asking for a tag is what builds it the first time, so this loop is both the timed
            // lazy build and the step that puts the tags into the resident memory read below.
            tagBytes += area->tag(spec.name)->memoryUsage();
            // Counts a record once for every tag over it: 1000 records under two tags add 2000.
            tagRecords += area->recordCount();
        }
    const double firstBuild = seconds(buildStart);
    // Both figures are read here, before SQLite is filled and before the repeated runs, whose
    // allocations would otherwise be charged to the engine.
    const long rssAfter = statusKb("VmRSS");
    const long rssPeak = statusKb("VmHWM");

    std::uint64_t registerRecords = 0;
    for (engine::WorkArea* area : registers)
        registerRecords += area->recordCount();
    std::printf("data: %s: %zu tables, %llu records (%llu in the 8 register tables), %.1f MB of table files\n",
                dir.c_str(), workspace.areas().size(), static_cast<unsigned long long>(records),
                static_cast<unsigned long long>(registerRecords), mb(static_cast<double>(fileBytes)));
    std::printf("runs: median of %d\n\n", runs);

    // --- opening ---
    const double openTime = median(runs, [&] {
        // Each run has a workspace of its own that is destroyed inside the timed call, so the
        // figure includes closing. The first workspace stays open beside it.
        engine::Workspace other;
        openAll(other, dir);
    });
    std::printf("open container and %zu tables          %10.3f ms\n\n", workspace.areas().size(), openTime * 1e3);

    // --- tags, each against SQLite's CREATE INDEX over the same values ---
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK)
        fail("SQLite: nelze otevřít databázi v paměti");
    std::printf("%-26s %9s %12s %12s %7s\n", "tag", "records", "ours ms", "SQLite ms", "ratio");
    double oursTotal = 0, sqliteTotal = 0;
    for (engine::WorkArea* area : registers) {
        // The values are copied in before any clock starts, so SQLite is timed on building the
        // index and not on reading the table.
        loadValues(db, *area);
        for (const engine::TagSpec& spec : engine::tagsFor(area->alias())) {
            // The work area has had its tags since the memory part, so asking it again would time
            // no build. The builder is called directly and its result dropped, which makes every
            // run a full build.
            const double ours = median(runs, [&] { engine::Tag::build(area->table(), spec); });
            const std::string index = area->alias() + "_" + spec.name;
            const double theirs = medianOf(runs, [&] {
                // The index of the run before has to go first, outside the timing. The last run's
                // index is left standing, and the lookup on jmeno further down relies on it.
                exec(db, "DROP INDEX IF EXISTS " + index);
                const auto start = Clock::now();
                exec(db, "CREATE INDEX " + index + " ON " + area->alias() + " (" + spec.name + " COLLATE NOCASE)");
                return seconds(start);
            });
            oursTotal += ours;
            sqliteTotal += theirs;
            std::printf("%-26s %9u %12.1f %12.1f %7.2f\n", (area->alias() + "." + spec.name).c_str(),
                        area->recordCount(), ours * 1e3, theirs * 1e3, ours / theirs);
        }
    }
    std::printf("%-26s %9llu %12.1f %12.1f %7.2f   (target <= 1.5)\n", "all tags",
                static_cast<unsigned long long>(tagRecords), oursTotal * 1e3, sqliteTotal * 1e3,
                oursTotal / sqliteTotal);
    std::printf("%-26s %9s %12.1f   (the program's lazy build, first run, all tags)\n\n", "", "", firstBuild * 1e3);

    // --- a seek on the largest table, against an indexed prefix lookup ---
    engine::WorkArea* largest = *std::max_element(registers.begin(), registers.end(), [](auto* a, auto* b) {
        return a->recordCount() < b->recordCount();
    });
    std::vector<std::string> prefixes;
    const int jmeno = largest->table().fieldIndex("jmeno");
    for (std::uint32_t i = 0; i < 1000; ++i) {
        // The product wraps at 32 bits, which scatters the records over the table yet picks the
        // same ones in every run. With 1000 records, i = 1 gives 761 and so record 762; the 1 is
        // added because records count from 1.
        const std::uint32_t recno = 1 + static_cast<std::uint32_t>((i * 2654435761u) % largest->recordCount());
        const std::string name = largest->table().value(recno, jmeno).text;
        // The lengths go round from 1 to 6 characters, so short prefixes with many matches and
        // long ones with few are mixed evenly.
        prefixes.push_back(firstCharacters(name, 1 + static_cast<int>(i % 6)));
    }
    // The order in force is deliberately another tag than the one sought: seek is given the name
    // of its tag with each call.
    largest->setOrder("reg_cis");
    std::uint64_t ourHits = 0;
    const double seekTime = median(runs, [&] {
        // Set back in every run, so the printed number is the hits of one pass over the prefixes
        // and not the sum of all runs. The SQLite loop does the same.
        ourHits = 0;
        for (const std::string& prefix : prefixes)
            ourHits += largest->seek(prefix, "jmeno");
    }) / static_cast<double>(prefixes.size());

    // A prefix search written as a range: from the prefix itself up to, but without, the first
    // text past it. The order and the limit make it return the first match by name, which an index
    // on jmeno can deliver without sorting.
    sqlite3_stmt* lookup = prepare(db, "SELECT rowid FROM " + largest->alias() +
                                           " WHERE jmeno >= ?1 AND jmeno < ?2 ORDER BY jmeno LIMIT 1");
    {
        // Prints how SQLite means to run the same query, so the reader can tell whether the index
        // is used; without it the comparison would be against a scan of the table. Column 3 holds
        // the readable text of a plan row.
        sqlite3_stmt* plan = prepare(db, "EXPLAIN QUERY PLAN SELECT rowid FROM " + largest->alias() +
                                             " WHERE jmeno >= ?1 AND jmeno < ?2 ORDER BY jmeno LIMIT 1");
        while (sqlite3_step(plan) == SQLITE_ROW)
            std::printf("SQLite plan: %s\n", reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
        sqlite3_finalize(plan);
    }
    // NOCASE folds ASCII letters to small ones, so the range is taken from the small form.
    std::uint64_t sqliteHits = 0;
    // Both bounds are worked out ahead, so the timed loop holds only binding, stepping and
    // resetting.
    std::vector<std::string> lowers, uppers;
    for (const std::string& prefix : prefixes) {
        std::string lower = prefix;
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        // The upper bound must be taken before the lower one is moved away. "Nov" gives the range
        // from "nov" to "now".
        uppers.push_back(pastPrefix(lower));
        lowers.push_back(std::move(lower));
    }
    const double lookupTime = median(runs, [&] {
        sqliteHits = 0;
        for (std::size_t i = 0; i < prefixes.size(); ++i) {
            // SQLITE_STATIC makes SQLite read the strings in place without a copy, so both vectors
            // must stay unchanged until the statement is finalized.
            sqlite3_bind_text(lookup, 1, lowers[i].data(), static_cast<int>(lowers[i].size()), SQLITE_STATIC);
            sqlite3_bind_text(lookup, 2, uppers[i].data(), static_cast<int>(uppers[i].size()), SQLITE_STATIC);
            sqliteHits += sqlite3_step(lookup) == SQLITE_ROW;
            sqlite3_reset(lookup);
        }
    }) / static_cast<double>(prefixes.size());
    sqlite3_finalize(lookup);
    std::printf("seek on %s.jmeno (%u records, %zu prefixes of 1-6 letters)\n", largest->alias().c_str(),
                largest->recordCount(), prefixes.size());
    std::printf("  ours %.2f us (%llu found) | SQLite prefix lookup %.2f us (%llu found) | ratio %.2f   (target <= 1.0)\n\n",
                seekTime * 1e6, static_cast<unsigned long long>(ourHits), lookupTime * 1e6,
                static_cast<unsigned long long>(sqliteHits), seekTime / lookupTime);

    // --- seeks whose text ends in a c that the names go on with as ch ("Proc" of "Procházka") ---
    std::vector<std::string> beforeCh;
    // Uses the same scattered records as above and stops at 1000 texts or after 20000 tries, so a
    // table with few such names gives a shorter list, perhaps an empty one.
    for (std::uint32_t i = 0; i < 20000 && beforeCh.size() < 1000; ++i) {
        const std::uint32_t recno = 1 + static_cast<std::uint32_t>((i * 2654435761u) % largest->recordCount());
        const std::string name = largest->table().value(recno, jmeno).text;
        for (std::size_t at = 0; at + 1 < name.size(); ++at) {
            // Cuts right after the first c that an h follows: in "Procházka" the c is at 3, so
            // four bytes, "Proc", are kept. Comparing bytes is enough, since no byte of a longer
            // UTF-8 character equals an ASCII letter.
            if ((name[at] == 'c' || name[at] == 'C') && (name[at + 1] == 'h' || name[at + 1] == 'H')) {
                beforeCh.push_back(name.substr(0, at + 1));
                break;
            }
        }
    }
    std::uint64_t beforeChHits = 0;
    // With no texts there is nothing to time, and the division by their number would be by zero.
    const double beforeChTime = beforeCh.empty() ? 0.0 : median(runs, [&] {
        beforeChHits = 0;
        for (const std::string& prefix : beforeCh)
            beforeChHits += largest->seek(prefix, "jmeno");
    }) / static_cast<double>(beforeCh.size());
    std::printf("seek of texts ending in the c of a ch (%zu texts)\n", beforeCh.size());
    std::printf("  ours %.2f us (%llu found) | ratio to the seek above %.2f\n\n", beforeChTime * 1e6,
                static_cast<unsigned long long>(beforeChHits), beforeChTime / seekTime);

    // --- a thousand skips ---
    largest->setOrder("jmeno");
    // Going back to the top is part of the timing, and it makes each run walk over the same
    // records.
    const double skipTime = median(runs, [&] {
        largest->goTop();
        for (int i = 0; i < 1000; ++i)
            largest->skip(1);
    });
    largest->setOrder("");
    const double storedSkipTime = median(runs, [&] {
        largest->goTop();
        for (int i = 0; i < 1000; ++i)
            largest->skip(1);
    });
    std::printf("1000 skips in name order        %10.3f ms\n", skipTime * 1e3);
    std::printf("1000 skips in stored order      %10.3f ms\n\n", storedSkipTime * 1e3);

    // --- memory ---
    const double engineBytes = static_cast<double>(rssAfter - rssBefore) * 1024.0;
    // The memory the target grants: the size of the files plus 64 bytes for each record of each
    // tag. 1000 records under two tags are granted 128000 bytes beyond their file.
    const double allowed = static_cast<double>(fileBytes) + 64.0 * static_cast<double>(tagRecords);
    std::printf("memory: resident %.1f MB before opening, %.1f MB with all tables open and all %zu tags built\n",
                mb(rssBefore * 1024.0), mb(rssAfter * 1024.0), registers.size() * 2);
    std::printf("  engine %.1f MB | allowed %.1f MB (files %.1f MB + 64 B x %llu tag records) | ratio %.2f   (target <= 1.0)\n",
                mb(engineBytes), mb(allowed), mb(static_cast<double>(fileBytes)),
                static_cast<unsigned long long>(tagRecords), engineBytes / allowed);
    std::printf("  peak resident so far %.1f MB; the tags keep %.1f MB (%.1f B per record and tag)\n",
                mb(rssPeak * 1024.0), mb(static_cast<double>(tagBytes)),
                static_cast<double>(tagBytes) / static_cast<double>(tagRecords));

    // All statements are finalized by now; sqlite3_close refuses to close a connection that still
    // has some.
    sqlite3_close(db);
    return 0;
}
