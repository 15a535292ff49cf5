#pragma once
// What the benchmarks share: the sample data set of scale 12 in /tmp/mirtak-bench-12, a start
// folder over it, the process's memory, and search keys that hit a given share of the records.
#include "engine/WorkArea.h"
#include "search/core/KeyMatcher.h"
#include "search/core/SearchedTable.h"
#include "tools/sample/SampleData.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace bench {

namespace fs = std::filesystem;

// The generator's content changed with the keys of a tenth of the records: a set made
// before that lacks them.
inline const char* const sharedDataDir = "/tmp/mirtak-bench-12-v2";
constexpr double sharedScale = 12;

// The shared data set; made beside its place and renamed there, so that a second benchmark
// started meanwhile never reads half a data set. Empty with *error set on failure.
inline std::string prepareSharedData(std::string* error)
{
    if (fs::exists(fs::path(sharedDataDir) / "mirtak.dbc"))
        return sharedDataDir;
    const std::string building = std::string(sharedDataDir) + ".building-" + std::to_string(::getpid());
    std::printf("data: generating scale %g into %s ...\n", sharedScale, sharedDataDir);
    std::fflush(stdout);
    sample::Options options;
    options.scale = sharedScale;
    if (!sample::generate(building, options, error))
        return {};
    std::error_code ec;
    fs::rename(building, sharedDataDir, ec);
    // Another run got there first, or is still writing it: this run keeps its own copy.
    return ec ? building : std::string(sharedDataDir);
}

// A start folder of the benchmark's own whose "data" links to the files of a data set, so that
// the program's result table is made there and not in the shared set. Removed by its destructor.
class StartFolder {
public:
    explicit StartFolder(const std::string& dataDir)
        : m_root(fs::temp_directory_path() / ("mirtak-start-bench-" + std::to_string(::getpid())))
    {
        fs::remove_all(m_root);
        fs::create_directories(m_root / "data");
        for (const fs::directory_entry& entry : fs::directory_iterator(dataDir)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("hledat.", 0) != 0)
                fs::create_symlink(fs::absolute(entry.path()), m_root / "data" / name);
        }
    }
    ~StartFolder()
    {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    std::string root() const { return m_root.string(); }

private:
    fs::path m_root;
};

// A line of /proc/self/status in kB (VmRSS, VmHWM); -1 when absent.
inline long statusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::atol(line.c_str() + prefix.size());
    return -1;
}

inline double mb(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}

struct Scanned {
    const engine::WorkArea* area;
    int field;
};

// The searched field of each table for a kind (i_spravasnb_ob has none for the date of birth).
inline std::vector<Scanned> scannedFor(engine::Workspace& workspace, search::Kind kind)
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

inline std::uint32_t registerRecords(engine::Workspace& workspace)
{
    std::uint32_t records = 0;
    for (const search::SearchedTable& table : search::searchedTables())
        records += workspace.area(table.alias)->recordCount();
    return records;
}

// The records whose searched field begins with the key, as the search counts them.
inline std::uint32_t countHits(const std::vector<Scanned>& scanned, const std::string& key)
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

struct ShareKey {
    std::string key;   // empty when no prefix hits a share within the bounds
    std::uint32_t hits = 0;
};

// The prefix of one to four characters of the searched fields whose hits lie between `low`
// and `high` of the register records and closest to `target`.
inline ShareKey keyWithShare(const std::vector<Scanned>& scanned, std::uint32_t records, double low = 0.05,
                             double high = 0.20, double target = 0.10)
{
    std::map<std::string, std::uint32_t> counts;
    for (const Scanned& s : scanned) {
        const engine::DbfTable& table = s.area->table();
        const auto& lower = table.codePage().lowerMap();
        for (std::uint32_t recno = 1; recno <= table.recordCount(); ++recno) {
            const std::string_view bytes = table.rawBytes(recno, s.field);
            const std::size_t start = bytes.find_first_not_of(' ');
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
    ShareKey best;
    double bestDistance = 1e18;
    for (const auto& [prefix, count] : counts) {
        const double share = double(count) / records;
        if (share < low || share > high)
            continue;
        const double distance = std::abs(share - target);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = {prefix, count};
        }
    }
    return best;
}

} // namespace bench
