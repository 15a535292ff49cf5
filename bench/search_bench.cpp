// The search across all lists over a large data set, for each of the four kinds, with a key of
// few hits and a key that hits about a tenth of the records; against two baselines over the
// same records: SQLite in memory (lower(field) LIKE key || '%' on each table) and one plain pass
// that only sums the bytes of the searched fields.
//
//   search_bench [DATADIR] [--runs N] [--search-only]
//
// --search-only leaves out both baselines (their columns show 0), for profiling the search alone.
//
// Without DATADIR the sample data set of scale 12 in /tmp/mirtak-bench-12 is used, generated
// there when absent. The hits go to a result table of the benchmark's own, not into DATADIR.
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

namespace {

const char* const defaultDir = "/tmp/mirtak-bench-12";
constexpr double defaultScale = 12;

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "search_bench: %s\n", message.c_str());
    std::exit(1);
}

// The shared data set; made beside its place and renamed there, so that a second benchmark
// started meanwhile never reads half a data set.
std::string prepareData(const std::string& given)
{
    if (!given.empty())
        return given;
    if (fs::exists(fs::path(defaultDir) / "mirtak.dbc"))
        return defaultDir;
    const std::string building = std::string(defaultDir) + ".building-" + std::to_string(::getpid());
    std::printf("data: generating scale %g into %s ...\n", defaultScale, defaultDir);
    std::fflush(stdout);
    sample::Options options;
    options.scale = defaultScale;
    std::string error;
    if (!sample::generate(building, options, &error))
        fail(error);
    std::error_code ec;
    fs::rename(building, defaultDir, ec);
    if (!ec)
        return defaultDir;
    // Another run got there first, or is still writing it: this run keeps its own copy.
    return building;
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

struct Scanned {
    const engine::WorkArea* area;
    int field;
};

// The searched field of each table for a kind (i_spravasnb_ob has none for the date of birth).
std::vector<Scanned> scannedFor(engine::Workspace& workspace, search::Kind kind)
{
    std::vector<Scanned> out;
    for (const search::SearchedTable& table : search::searchedTables()) {
        const std::string& field = table.fieldFor(kind);
        if (field.empty())
            continue;
        const engine::WorkArea* area = workspace.area(table.alias);
        out.push_back({area, area->table().fieldIndex(field)});
    }
    return out;
}

std::uint32_t countHits(const std::vector<Scanned>& scanned, const std::string& key)
{
    std::uint32_t hits = 0;
    for (const Scanned& s : scanned) {
        const engine::DbfTable& table = s.area->table();
        const search::KeyMatcher matcher(key, table.codePage());
        for (std::uint32_t recno = 1; recno <= table.recordCount(); ++recno)
            hits += matcher.matches(table.rawBytes(recno, s.field)) && !table.isNull(recno, s.field);
    }
    return hits;
}

// A prefix of one to four letters for a search that hits about a tenth of the records: the one
// with the fewest hits of at least a tenth when that is at most three tenths, otherwise the one
// closest to a tenth. No prefix hits a tenth exactly; the report interpolates to it.
std::string tenthKey(const std::vector<Scanned>& scanned, std::uint32_t records)
{
    std::map<std::string, std::uint32_t> counts;
    for (const Scanned& s : scanned) {
        const engine::DbfTable& table = s.area->table();
        const auto& lower = table.codePage().lowerMap();
        for (std::uint32_t recno = 1; recno <= table.recordCount(); ++recno) {
            const std::string_view bytes = table.rawBytes(recno, s.field);
            std::size_t start = bytes.find_first_not_of(' ');
            if (start == std::string_view::npos || table.isNull(recno, s.field))
                continue;
            std::string prefix;
            for (std::size_t i = start; i < bytes.size() && prefix.size() < 4; ++i) {
                prefix += char(lower[static_cast<unsigned char>(bytes[i])]);
                if (prefix.back() != ' ')
                    ++counts[table.codePage().decode(prefix)];
            }
        }
    }
    const double tenth = records / 10.0;
    std::string above, closest;
    std::uint32_t aboveCount = UINT32_MAX;
    double closestDistance = 1e18;
    for (const auto& [prefix, count] : counts) {
        if (count >= tenth && count <= 3 * tenth && count < aboveCount) {
            aboveCount = count;
            above = prefix;
        }
        const double distance = std::abs(double(count) - tenth);
        if (distance < closestDistance) {
            closestDistance = distance;
            closest = prefix;
        }
    }
    return above.empty() ? closest : above;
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

// One pass that reads every searched field and only sums its bytes.
std::uint64_t plainPass(const std::vector<Scanned>& scanned)
{
    std::uint64_t sum = 0;
    for (const Scanned& s : scanned) {
        const engine::DbfTable& table = s.area->table();
        for (std::uint32_t recno = 1; recno <= table.recordCount(); ++recno)
            for (const char c : table.rawBytes(recno, s.field))
                sum += static_cast<unsigned char>(c);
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

// What the kernel alone takes for the bytes of the hits: the records of a batch written by
// pwrite to a new file and the file cut to nothing again, as a search writes and zaps hledat.
double kernelFloorUsPerHit(const fs::path& scratch, std::size_t recordLength, std::uint32_t hits, int runs)
{
    if (hits == 0)
        return 0;
    const int fd = ::open(scratch.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        fail("nelze vytvořit " + scratch.string());
    const std::size_t batch = search::HitWriter::batchSize;
    const std::string bytes(batch * recordLength, 'x');
    const double ms = medianMs(runs, [&] {
        std::size_t offset = 0;
        for (std::uint32_t left = hits; left > 0;) {
            const std::size_t n = std::min<std::size_t>(left, batch) * recordLength;
            if (::pwrite(fd, bytes.data(), n, off_t(offset)) != ssize_t(n))
                fail("zápis do " + scratch.string() + " selhal");
            offset += n;
            left -= std::uint32_t(std::min<std::size_t>(left, batch));
        }
        if (::ftruncate(fd, 0) != 0)
            fail("nelze zkrátit " + scratch.string());
    });
    ::close(fd);
    fs::remove(scratch);
    return ms * 1000 / hits;
}

} // namespace

int main(int argc, char** argv)
{
    std::string given;
    int runs = 7;
    bool searchOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--search-only")
            searchOnly = true;
        else if (arg == "-h" || arg == "--help") {
            std::printf("usage: search_bench [DATADIR] [--runs N] [--search-only]\n");
            return 0;
        } else if (given.empty() && arg[0] != '-')
            given = arg;
        else
            fail("neznámý argument " + arg);
    }
    const std::string dir = prepareData(given);
    const fs::path own = fs::temp_directory_path() / ("mirtak-search-bench-" + std::to_string(::getpid()));
    fs::create_directories(own);

    engine::Workspace workspace;
    std::string error;
    if (!search::openDataFolder(workspace, dir, &error, (own / "hledat.dbf").string()))
        fail(error);
    std::uint32_t records = 0;
    for (const search::SearchedTable& table : search::searchedTables())
        records += workspace.area(table.alias)->recordCount();
    std::printf("data: %s, %u register records, median of %d runs\n", dir.c_str(), records, runs);
    if (records < 1000000)
        std::printf("warning: fewer than 1 000 000 register records\n");

    SqliteBaseline sqlite;
    const auto loadStart = Clock::now();
    if (!searchOnly)
        sqlite.load(workspace);
    std::printf("sqlite: loaded in %.0f ms\n\n",
                std::chrono::duration<double, std::milli>(Clock::now() - loadStart).count());

    std::printf("%-8s %-5s %-24s %8s %10s %10s %10s %9s %9s %9s\n", "kind", "key", "", "hits", "search ms",
                "sqlite ms", "plain ms", "sqlite/x", "x/plain", "x/few");
    bool allMet = true;
    for (search::Kind kind : {search::Kind::Jmeno, search::Kind::KrJmeno, search::Kind::DNar, search::Kind::RCis}) {
        const std::vector<Scanned> scanned = scannedFor(workspace, kind);
        std::uint64_t checksum = 0;
        const double plainMs = searchOnly ? 0.0 : medianMs(runs, [&] { checksum += plainPass(scanned); });
        double fewMs = 0;
        std::uint32_t fewHits = 0;
        for (const bool few : {true, false}) {
            const std::string key = few ? fewKey(scanned) : tenthKey(scanned, records);
            search::SearchOutcome outcome;
            const double searchMs = medianMs(runs, [&] { outcome = search::runSearch(workspace, kind, key); });
            if (!outcome.ok())
                fail(outcome.error);
            std::uint32_t sqliteRows = 0;
            const std::string lowerKey = lowerUtf8(key);
            const double sqliteMs =
                searchOnly ? 0.0 : medianMs(runs, [&] { sqliteRows = sqlite.search(kind, lowerKey); });
            const double overSqlite = sqliteMs / searchMs;
            const double overPlain = searchMs / plainMs;
            const std::string quoted = "\"" + key + "\"";
            if (few) {
                fewMs = searchMs;
                fewHits = outcome.hits;
                const bool met = searchOnly || (overSqlite >= 5 && overPlain <= 4);
                allMet = allMet && met;
                std::printf("%-8s %-5s %-24s %8u %10.1f %10.1f %10.1f %9.1f %9.2f %9s   %s\n", search::kindCode(kind),
                            "few", quoted.c_str(), outcome.hits, searchMs, sqliteMs, plainMs, overSqlite, overPlain, "",
                            met ? "ok" : "MISSED");
            } else {
                // Time grows with the hits written; the line through the two searches gives a tenth.
                const double perHit = outcome.hits > fewHits ? (searchMs - fewMs) / (outcome.hits - fewHits) : 0;
                const double tenthMs = fewMs + perHit * (records / 10.0 - fewHits);
                const double overFew = tenthMs / fewMs;
                const bool met = overFew <= 2;
                allMet = allMet && met;
                std::printf("%-8s %-5s %-24s %8u %10.1f %10.1f %10.1f %9.1f %9.2f %9.2f   %s\n", search::kindCode(kind),
                            "many", quoted.c_str(), outcome.hits, searchMs, sqliteMs, plainMs, overSqlite, overPlain,
                            searchMs / fewMs, "");
                std::printf("%-8s %-5s %-24s %8u %10.1f %10s %10s %9s %9s %9.2f   %s (%.1f %% hit by the key; "
                            "%.2f us per hit written)\n",
                            "", "10 %", "(interpolated)", records / 10, tenthMs, "", "", "", "", overFew,
                            met ? "ok" : "MISSED", 100.0 * outcome.hits / records, perHit * 1000);
                const double floorUs = kernelFloorUsPerHit(own / "floor.bin", workspace.area("hledat")->table().recordLength(),
                                                           outcome.hits, runs);
                std::printf("%-8s %-5s kernel alone: %.2f us per hit (%u bytes a record written and cut)\n", "", "",
                            floorUs, unsigned(workspace.area("hledat")->table().recordLength()));
            }
            if (!searchOnly && sqliteRows != outcome.hits)
                std::printf("%-8s %-5s sqlite found %u rows (its lower() folds ASCII letters only)\n", "", "",
                            sqliteRows);
        }
        if (!searchOnly && checksum == 0)
            std::printf("  (the plain pass summed nothing)\n");
    }
    std::printf("\ntargets: sqlite/x >= 5 and x/plain <= 4 for few hits; a tenth of the records hit <= 2 x few: %s\n",
                allMet ? "all met" : "MISSED");

    workspace.closeAll();
    fs::remove_all(own);
    return allMet ? 0 : 3;
}
