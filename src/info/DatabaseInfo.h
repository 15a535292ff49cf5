#pragma once
// The overview of the open tables that the database-information window shows.
#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class Workspace;
struct Date;
}

namespace info {

struct TableSummary {
    int workArea = 0;
    QString alias;
    QString list;          // the list's name in words
    QString file;
    std::uint32_t records = 0;
    QString lastUpdate;    // dd.mm.yyyy from the table header; empty when the header has none
};

// One row per open table, in work-area order.
std::vector<TableSummary> tableSummaries(engine::Workspace& workspace);
// The name in words of the list a table holds; the alias itself for a table we do not know.
QString listName(std::string_view alias);
QString formatDate(const engine::Date& date);

} // namespace info
