// The search across all lists over a large data set, for each of the four kinds, with a key of
// few hits and a real key that hits 5 to 20 % of the records (the one closest to a tenth);
// against what the machine takes at least for the same work: the few-hit search plus one write
// of the many-hit search's result records into a fresh file. Also against SQLite in memory
// (lower(field) LIKE key || '%' on each table) and a plain pass that reads, of each record, as
// many bytes of the searched field as the key has.
//
//   search_bench [DATADIR] [--runs N] [--search-only] [--kind jmeno|krjmeno|dnar|rcis]
//
// --search-only leaves out SQLite and the plain pass (their columns show 0), and --kind the
// other kinds, for profiling.
//
// Without DATADIR the sample data set of scale 12 (bench/BenchData.h) is used, generated when
// absent. The hits go to a result table of the benchmark's own, not into DATADIR.
#include "BenchData.h"

#include "engine/CodePage.h"
#include "engine/WorkArea.h"
#include "search/core/DataFolder.h"
#include "search/core/HitWriter.h"
#include "search/core/KeyMatcher.h"
#include "search/core/SearchRun.h"
#include "search/core/SearchedTable.h"
#include "tools/sample/SampleData.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <system_error>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using bench::Scanned;
using bench::countHits;

namespace {

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "search_bench: %s\n", message.c_str());
    std::exit(1);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double medianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return median(times);
}

// Wall time in ms.
struct Cost {
    double wall = 0;
};

Cost costOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return {std::chrono::duration<double, std::milli>(Clock::now() - start).count()};
}

Cost medianCost(const std::vector<Cost>& costs)
{
    std::vector<double> wall;
    for (const Cost& cost : costs)
        wall.push_back(cost.wall);
    return {median(wall)};
}

// The whole text of some record's field that as few records as possible begin with.
std::string fewKey(const std::vector<Scanned>& scanned)
{
    std::string best;
    std::uint32_t bestHits = UINT32_MAX;
    for (int attempt = 0; attempt < 24 && bestHits > 3; ++attempt) {
        const Scanned& s = scanned[std::size_t(attempt) % scanned.size()];
        const engine::DbfTable& table = s.area->table();
        if (table.recordCount() == 0)
            continue;
        const std::uint32_t recno = 1 + std::uint32_t((std::uint64_t(attempt) * 7919 + 12345) % table.recordCount());
        std::string text = table.value(recno, s.field).text;
        text.erase(0, text.find_first_not_of(' '));
        if (text.empty() || table.isNull(recno, s.field))
            continue;
        const std::uint32_t hits = countHits(scanned, text);
        if (hits < bestHits) {
            bestHits = hits;
            best = text;
        }
    }
    return best;
}

// The searched fields of every table in an in-memory SQLite database, one table per register table.
class SqliteBaseline {
public:
    SqliteBaseline()
    {
        if (sqlite3_open(":memory:", &m_db) != SQLITE_OK)
            fail("SQLite nelze otevřít");
    }
    ~SqliteBaseline()
    {
        for (auto& [key, statement] : m_queries)
            sqlite3_finalize(statement);
        sqlite3_close(m_db);
    }

    void load(engine::Workspace& workspace)
    {
        exec("BEGIN");
        for (const search::SearchedTable& table : search::searchedTables()) {
            exec("CREATE TABLE " + table.alias + " (recno INTEGER, jmeno TEXT, krjmeno TEXT, dnar TEXT, rcis TEXT)");
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(m_db, ("INSERT INTO " + table.alias + " VALUES (?1, ?2, ?3, ?4, ?5)").c_str(), -1,
                               &insert, nullptr);
            const engine::DbfTable& dbf = workspace.area(table.alias)->table();
            const std::string* fields[] = {&table.jmeno, &table.krJmeno, &table.datNar, &table.regCis};
            int index[4];
            for (int i = 0; i < 4; ++i)
                index[i] = fields[i]->empty() ? -1 : dbf.fieldIndex(*fields[i]);
            for (std::uint32_t recno = 1; recno <= dbf.recordCount(); ++recno) {
                sqlite3_bind_int64(insert, 1, recno);
                for (int i = 0; i < 4; ++i) {
                    if (index[i] < 0 || dbf.isNull(recno, index[i])) {
                        sqlite3_bind_null(insert, 2 + i);
                        continue;
                    }
                    std::string text = dbf.value(recno, index[i]).text;
                    text.erase(0, text.find_first_not_of(' '));
                    sqlite3_bind_text(insert, 2 + i, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
                }
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
        }
        exec("COMMIT");
    }

    // Runs the query on each table the kind scans; returns the rows found.
    std::uint32_t search(search::Kind kind, const std::string& lowerKey)
    {
        std::uint32_t rows = 0;
        for (const search::SearchedTable& table : search::searchedTables()) {
            if (table.fieldFor(kind).empty())
                continue;
            sqlite3_stmt* query = prepared(table.alias, kind);
            sqlite3_bind_text(query, 1, lowerKey.c_str(), int(lowerKey.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(query) == SQLITE_ROW)
                ++rows;
            sqlite3_reset(query);
        }
        return rows;
    }

private:
    void exec(const std::string& sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
            fail(std::string("SQLite: ") + (message ? message : sql.c_str()));
    }
    sqlite3_stmt* prepared(const std::string& table, search::Kind kind)
    {
        const std::string column = search::kindCode(kind);
        sqlite3_stmt*& statement = m_queries[table + "." + column];
        if (!statement)
            sqlite3_prepare_v2(m_db,
                               ("SELECT recno FROM " + table + " WHERE lower(" + column + ") LIKE ?1 || '%'").c_str(),
                               -1, &statement, nullptr);
        return statement;
    }
    sqlite3* m_db = nullptr;
    std::map<std::string, sqlite3_stmt*> m_queries;
};

// What a search must read at least: of each record, as many bytes of the searched field as
// the key has (a search stops at the first byte that differs), summed so that none is skipped.
std::uint64_t plainPass(const std::vector<Scanned>& scanned, std::size_t keyBytes)
{
    std::uint64_t sum = 0;
    for (const Scanned& s : scanned) {
        const engine::DbfTable& table = s.area->table();
        for (std::uint32_t recno = 1; recno <= table.recordCount(); ++recno) {
            const std::string_view bytes = table.rawBytes(recno, s.field);
            const std::size_t n = std::min(bytes.size(), keyBytes);
            for (std::size_t i = 0; i < n; ++i)
                sum += static_cast<unsigned char>(bytes[i]);
        }
    }
    return sum;
}

// The records a key hits in each table, with the fields a hit takes from them.
struct TableHits {
    const engine::DbfTable* table;
    int scanned;
    std::vector<int> copied;
    std::vector<std::uint32_t> recnos;
};

std::vector<TableHits> collectHits(engine::Workspace& workspace, search::Kind kind, const std::string& key)
{
    std::vector<TableHits> out;
    for (const search::SearchedTable& searched : search::searchedTables()) {
        const std::string& field = searched.fieldFor(kind);
        if (field.empty())
            continue;
        TableHits hits{&workspace.area(searched.alias)->table(), -1, {}, {}};
        const engine::DbfTable& table = *hits.table;
        const search::KeyMatcher matcher(key, table.codePage());
        hits.scanned = table.fieldIndex(field);
        for (std::uint32_t recno = 1; recno <= table.recordCount(); ++recno)
            if (matcher.matches(table.rawBytes(recno, hits.scanned)))
                hits.recnos.push_back(recno);
        for (const std::string* name : {&searched.jmeno, &searched.regCis, &searched.datNar, &searched.krJmeno})
            if (!name->empty())
                hits.copied.push_back(table.fieldIndex(*name));
        hits.copied.push_back(table.fieldIndex("databaze"));
        out.push_back(std::move(hits));
    }
    return out;
}

// What the hits' fields cost to fetch from memory: the first and the last byte of each field a
// hit takes (the lines a copy of the field touches), the records asked for ahead as the search
// asks for them.
std::uint64_t gatherPass(const std::vector<TableHits>& all)
{
    std::uint64_t sum = 0;
    for (const TableHits& hits : all) {
        const engine::DbfTable& table = *hits.table;
        for (std::size_t i = 0; i < hits.recnos.size(); ++i) {
            if (i + 16 < hits.recnos.size())
                for (const int f : hits.copied) {
                    const std::string_view ahead = table.rawBytes(hits.recnos[i + 16], f);
                    __builtin_prefetch(ahead.data());
                    __builtin_prefetch(ahead.data() + ahead.size() - 1);
                }
            for (const int f : hits.copied) {
                const std::string_view bytes = table.rawBytes(hits.recnos[i], f);
                sum += static_cast<unsigned char>(bytes.front()) + static_cast<unsigned char>(bytes.back());
            }
            sum += table.isNull(hits.recnos[i], hits.scanned);
        }
    }
    return sum;
}

std::string lowerUtf8(const std::string& key)
{
    // SQLite is given the key in lower case; its lower() folds only ASCII on the field side.
    std::string bytes;
    const engine::CodePage& cp = engine::CodePage::windows1250();
    cp.encode(key, bytes);
    for (char& c : bytes)
        c = char(cp.lowerMap()[static_cast<unsigned char>(c)]);
    return cp.decode(bytes);
}

// One write of `bytes` into a fresh file, as the kernel takes it: the file made, written by one
// call and closed. The bytes are in memory before the clock starts; the file goes afterwards.
Cost freshWrite(const fs::path& scratch, const std::string& data)
{
    const Cost cost = costOf([&] {
        const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            fail("nelze vytvořit " + scratch.string());
        std::size_t done = 0;
        while (done < data.size()) {
            const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
            if (n <= 0)
                fail("zápis do " + scratch.string() + " selhal");
            done += std::size_t(n);
        }
        ::close(fd);
    });
    fs::remove(scratch);
    return cost;
}

} // namespace

int main(int argc, char** argv)
{
    std::string given;
    int runs = 7;
    bool searchOnly = false;
    std::vector<search::Kind> kinds = {search::Kind::Jmeno, search::Kind::KrJmeno, search::Kind::DNar, search::Kind::RCis};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--kind" && i + 1 < argc) {
            const std::optional<search::Kind> kind = search::kindFromCode(argv[++i]);
            if (!kind)
                fail(std::string("neznámý druh ") + argv[i]);
            kinds = {*kind};
        }
        else if (arg == "--search-only")
            searchOnly = true;
        else if (arg == "-h" || arg == "--help") {
            std::printf("usage: search_bench [DATADIR] [--runs N] [--search-only] [--kind KIND]\n");
            return 0;
        } else if (given.empty() && arg[0] != '-')
            given = arg;
        else
            fail("neznámý argument " + arg);
    }
    std::string error;
    const std::string dir = given.empty() ? bench::prepareSharedData(&error) : given;
    if (dir.empty())
        fail(error);
    const fs::path own = fs::temp_directory_path() / ("mirtak-search-bench-" + std::to_string(::getpid()));
    fs::create_directories(own);

    engine::Workspace workspace;
    if (!search::openDataFolder(workspace, dir, &error, (own / "hledat.dbf").string()))
        fail(error);
    const std::uint32_t records = bench::registerRecords(workspace);
    const std::size_t resultRecord = workspace.area("hledat")->table().recordLength();
    std::printf("data: %s, %u register records, median of %d runs\n", dir.c_str(), records, runs);
    if (records < 1000000)
        std::printf("warning: fewer than 1 000 000 register records\n");

    SqliteBaseline sqlite;
    const auto loadStart = Clock::now();
    if (!searchOnly)
        sqlite.load(workspace);
    std::printf("sqlite: loaded in %.0f ms\n\n",
                std::chrono::duration<double, std::milli>(Clock::now() - loadStart).count());

    std::printf("%-8s %-5s %-28s %8s %6s %10s %10s %10s %9s %9s\n", "kind", "key", "", "hits", "%", "search ms",
                "sqlite ms", "plain ms", "sqlite/x", "x/plain");
    bool allMet = true;
    std::vector<std::string> summary;
    for (search::Kind kind : kinds) {
        const std::vector<Scanned> scanned = bench::scannedFor(workspace, kind);
        const std::string few = fewKey(scanned);
        const bench::ShareKey many = bench::keyWithShare(scanned, records);
        if (many.key.empty()) {
            std::printf("%-8s no key hits 5 to 20 %% of the records\n", search::kindCode(kind));
            allMet = false;
            continue;
        }
        // The baselines of each key, measured apart.
        for (const bool isFew : {true, false}) {
            const std::string& key = isFew ? few : many.key;
            search::SearchOutcome outcome = search::runSearch(workspace, kind, key);
            if (!outcome.ok())
                fail(outcome.error);
            std::uint32_t sqliteRows = 0;
            const std::string lowerKey = lowerUtf8(key);
            const double sqliteMs =
                searchOnly ? 0.0 : medianMs(runs, [&] { sqliteRows = sqlite.search(kind, lowerKey); });
            std::uint64_t checksum = 0;
            std::string stored;
            engine::CodePage::windows1250().encode(key, stored);
            const double plainMs = searchOnly ? 0.0 : medianMs(runs, [&] { checksum += plainPass(scanned, stored.size()); });
            const double searchMs = medianMs(runs, [&] { outcome = search::runSearch(workspace, kind, key); });
            const double overSqlite = sqliteMs / searchMs;
            const double overPlain = searchMs / plainMs;
            const std::string quoted = "\"" + key + "\"";
            bool met = true;
            if (isFew)
                met = searchOnly || (overSqlite >= 5 && overPlain <= 4);
            allMet = allMet && met;
            std::printf("%-8s %-5s %-28s %8u %6.2f %10.1f %10.1f %10.1f %9.1f %9.2f   %s\n", search::kindCode(kind),
                        isFew ? "few" : "many", quoted.c_str(), outcome.hits, 100.0 * outcome.hits / records, searchMs,
                        sqliteMs, plainMs, overSqlite, overPlain, isFew ? (met ? "ok" : "MISSED") : "");
            if (!searchOnly && sqliteRows != outcome.hits)
                std::printf("%-8s %-5s sqlite found %u rows (its lower() folds ASCII letters only)\n", "", "",
                            sqliteRows);
            if (!searchOnly && checksum == 0)
                std::printf("%-8s %-5s (the plain pass summed nothing)\n", "", "");
        }

        // The floor, in turns with the searches so that the machine's load falls on all alike:
        // a few-hit search, the many-hit search (into a result table that held few hits, as the
        // floor writes into a fresh file), the result table emptied of the many hits, one write
        // of their bytes into a fresh file.
        engine::WorkArea& hledat = *workspace.area("hledat");
        const std::uint32_t manyHits = search::runSearch(workspace, kind, many.key).hits;
        const std::string bytes(std::size_t(manyHits) * resultRecord, 'x');
        std::vector<Cost> fewCosts, manyCosts, dropCosts, writeCosts;
        std::uint64_t gatherSum = 0;
        for (int run = 0; run < runs; ++run) {
            fewCosts.push_back(costOf([&] { search::runSearch(workspace, kind, few); }));
            manyCosts.push_back(costOf([&] { search::runSearch(workspace, kind, many.key); }));
            dropCosts.push_back(costOf([&] { workspace.zap(hledat, &error); }));
            writeCosts.push_back(freshWrite(own / "floor.bin", bytes));
        }
        const Cost fewCost = medianCost(fewCosts), manyCost = medianCost(manyCosts), drop = medianCost(dropCosts),
                   write = medianCost(writeCosts);
        const double floorMs = fewCost.wall + write.wall;
        const double overFloor = manyCost.wall / floorMs;
        const bool met = overFloor <= 1.5;
        allMet = allMet && met;
        const auto us = [&](double ms) { return manyHits ? ms * 1000 / manyHits : 0.0; };
        std::printf("%-8s %-5s floor: few-hit search %.1f ms + one write of %u x %zu bytes %.1f ms = %.1f ms; "
                    "many-hit search %.1f ms = %.2f x floor   %s\n",
                    "", "", fewCost.wall, manyHits, resultRecord, write.wall, floorMs, manyCost.wall, overFloor,
                    met ? "ok" : "MISSED");
        const std::vector<TableHits> hitLists = collectHits(workspace, kind, many.key);
        const double gatherMs = medianMs(runs, [&] { gatherSum += gatherPass(hitLists); });
        if (gatherSum == 0)
            std::printf("  (the pass over the hits summed nothing)\n");
        std::printf("%-8s %-5s a hit costs %.3f us above the few-hit search; of that the machine takes %.3f us to "
                    "write its bytes and %.3f us to read its fields from memory (a pass over the hits' fields: "
                    "%.1f ms), leaving %.3f us\n",
                    "", "", us(manyCost.wall - fewCost.wall), us(write.wall), us(gatherMs), gatherMs,
                    us(manyCost.wall - fewCost.wall - write.wall - gatherMs));
        const double overFetchFloor = manyCost.wall / (floorMs + gatherMs);
        std::printf("%-8s %-5s against the floor with the fetch of the hits' fields: %.2f x\n", "", "", overFetchFloor);
        std::printf("%-8s %-5s emptying the result table of those hits (the next search's first step): %.1f ms\n", "",
                    "", drop.wall);

        // The result window's tag, built after the search (not part of the figures above).
        search::runSearch(workspace, kind, many.key);
        const auto orderStart = Clock::now();
        search::orderResults(workspace, kind);
        const double orderMs = std::chrono::duration<double, std::milli>(Clock::now() - orderStart).count();
        for (const char* tag : {"jmeno", "kr_jmeno", "dat_nar", "reg_cis"})
            hledat.tag(tag);   // the other three, so that they build no more while the next kind is timed
        std::printf("%-8s %-5s then the result window's order over the hits: %.1f ms\n", "", "", orderMs);
        char line[200];
        std::snprintf(line, sizeof line, "  %-8s %5.1f %% hit: %.2f x floor, %.2f x the floor with the fields' fetch",
                      search::kindCode(kind), 100.0 * manyHits / records, overFloor, overFetchFloor);
        summary.push_back(line);
    }
    std::printf("\nsearches of 5 to 20 %% of the records against the floor (target <= 1.5):\n");
    for (const std::string& line : summary)
        std::printf("%s\n", line.c_str());
    std::printf("targets: sqlite/x >= 5 and x/plain <= 4 for few hits; a search of 5 to 20 %% within 1.5 x the floor: %s\n",
                allMet ? "all met" : "MISSED");

    workspace.closeAll();
    fs::remove_all(own);
    return allMet ? 0 : 3;
}
