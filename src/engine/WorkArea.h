#pragma once
// One open table in the shared set: its alias, its record pointer and the order in force.
#include "engine/DbfTable.h"
#include "engine/Tag.h"
#include "engine/TagBuilders.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class WorkArea {
public:
    WorkArea(int number, std::string alias, std::unique_ptr<DbfTable> table, std::vector<TagSpec> tags);
    ~WorkArea();   // waits for a build of its tags that has started
    WorkArea(const WorkArea&) = delete;
    WorkArea& operator=(const WorkArea&) = delete;

    int number() const { return m_number; }
    const std::string& alias() const { return m_alias; }       // lower case, as opened
    std::string upperAlias() const;                              // as the engine reports an alias
    DbfTable& table() { return *m_table; }
    const DbfTable& table() const { return *m_table; }
    std::uint32_t recordCount() const { return m_table->recordCount(); }

    // Order. Tags are built the first time they are used and kept, or ahead of that on other
    // threads (Workspace::buildTagsAhead); a use then waits for that tag alone, or builds it on
    // the spot when no thread has started it yet.
    bool hasTag(std::string_view name) const;
    bool tagReady(std::string_view name) const;   // built, so that a use does not wait
    bool setOrder(std::string_view tagName);   // "" = stored order; false for an unknown tag (order unchanged)
    const std::string& order() const { return m_order; }      // "" when stored order

    // Record pointer. recno() is 0 while the pointer stands past the last record (eof()).
    std::uint32_t recno() const { return m_recno; }
    bool eof() const { return m_recno == 0; }
    void goTop();                      // first record in the order in force (eof on an empty table)
    void goBottom();
    void goRecord(std::uint32_t recno); // a number that names no record leaves the pointer past the last
    void goEof();
    // Up to |n| single steps forwards (n > 0) or backwards, stopping at either end; nothing past
    // the last record. Returns the steps made, negative backwards.
    int skip(int n);
    bool atFirst() const;
    bool atLast() const;

    // Seeks a text on a named tag for this one seek; the order in force stays. On a match the
    // pointer stands on the first matching record in the tag's order, otherwise past the last.
    // An unknown tag is no seek: false, and the pointer stays.
    bool seek(std::string_view text, std::string_view tagName);

    // Positions in the order in force (0-based), for the grids and the scans. recnoAt gives 0 for
    // a position past the end; positionOf gives recordCount() for 0 or a number that names no record.
    std::uint32_t recnoAt(std::uint32_t position) const;
    std::uint32_t positionOf(std::uint32_t recno) const;

    // Fields of the current record; empty (not NULL) values while past the last record.
    Value field(std::string_view name) const;
    Value field(int index) const;
    bool isNull(std::string_view name) const;

    const Tag* tag(std::string_view name) const;  // builds it when needed; nullptr when unknown

private:
    struct PendingTag;
    void buildTagsAhead(TagBuilders& builders, std::string_view first);
    void stopTagBuilds() const;   // before the table is written or closed
    const TagSpec* tagSpec(std::string_view name) const;   // case-insensitive
    const Tag* orderTag() const;                            // nullptr in stored order
    int m_number;
    std::string m_alias;
    std::unique_ptr<DbfTable> m_table;
    std::vector<TagSpec> m_tagSpecs;
    mutable std::map<std::string, std::unique_ptr<Tag>> m_tags;
    mutable std::map<std::string, std::shared_ptr<PendingTag>> m_pending;   // tags given to the builders
    std::string m_order;
    mutable const Tag* m_orderTag = nullptr;   // the tag of m_order once built
    std::uint32_t m_recno = 0;
    void invalidateTags();   // after the table was written
    friend class Workspace;
};

// The one shared set of open tables of a run.
class Workspace {
public:
    // `builderThreads` for buildTagsAhead; 0: one per core.
    explicit Workspace(unsigned builderThreads = 0) : m_builderThreads(builderThreads) {}
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // Opens a table into work area `number` under `alias`; with its record pointer on the first
    // record, no tag in force, and without selecting it. Returns null and sets *error on failure
    // (also when another work area uses the alias). A table already in that work area is closed.
    WorkArea* open(int number, std::string alias, const std::string& path, DbfTable::Mode mode,
                   std::vector<TagSpec> tags, std::string* error);
    WorkArea* area(std::string_view alias);   // case-insensitive; nullptr when not open
    WorkArea* area(int number);
    std::vector<WorkArea*> areas();           // in work-area order

    bool select(std::string_view alias);
    WorkArea* selected() { return m_selected; }

    // Empties a table that is open for writing (the result table), keeping its pointer past the last.
    bool zap(WorkArea& area, std::string* error);
    // Appends records in one write; the pointer then stands on the last appended record.
    bool append(WorkArea& area, const std::vector<std::string>& records, std::string* error);
    // The same for records that stand back to back in one buffer.
    bool appendBlock(WorkArea& area, std::string_view records, std::string* error);

    // Builds the tags of every open table on other threads, the largest tables first, so that
    // they are ready before a window needs them. The tables' data is only read meanwhile;
    // writing a table (zap, append) or closing it first waits for its builds that have started.
    void buildTagsAhead();
    // The same for one table, its tag `first` before the others.
    void buildTagsAhead(WorkArea& area, std::string_view first = {});
    TagBuilders& builders();   // made with the first build ahead

    void closeAll();

    // Told once for each open table that a read finds changed by another program, with the
    // message that names the file; it may be called from any thread that reads the table.
    void setChangeObserver(std::function<void(const std::string& message)> observer);

private:
    bool appended(WorkArea& area, bool any, const std::function<bool()>& write);

    unsigned m_builderThreads;
    std::unique_ptr<TagBuilders> m_builders;
    // Read by every thread that reads a table (the tag builders too) and set while they may run;
    // what a read told before there was an observer waits for it.
    struct ChangeObserver {
        std::mutex mutex;
        std::function<void(const std::string&)> observer;
        std::vector<std::string> untold;
    };
    std::shared_ptr<ChangeObserver> m_changeObserver = std::make_shared<ChangeObserver>();
    std::map<int, std::unique_ptr<WorkArea>> m_areas;
    WorkArea* m_selected = nullptr;
};

} // namespace engine
