#include "search/core/SearchRun.h"

#include "engine/Text.h"
#include "search/core/HitWriter.h"
#include "search/core/KeyMatcher.h"
#include "search/core/ResultOrder.h"
#include "search/core/SearchedTable.h"

#include <vector>

namespace search {

namespace {

// Every field a hit takes from a register table, checked before hledat is emptied.
bool checkTables(engine::Workspace& workspace, std::string* error)
{
    for (const SearchedTable& searched : searchedTables()) {
        const engine::WorkArea* area = workspace.area(searched.alias);
        if (!area) {
            *error = "Tabulka „" + searched.alias + "“ není otevřena.";
            return false;
        }
        for (const std::string* field : {&searched.jmeno, &searched.krJmeno, &searched.datNar, &searched.regCis}) {
            if (!field->empty() && area->table().fieldIndex(*field) < 0) {
                *error = "Tabulka „" + area->table().path() + "“ nemá pole „" + *field + "“.";
                return false;
            }
        }
        if (area->table().fieldIndex("databaze") < 0) {
            *error = "Tabulka „" + area->table().path() + "“ nemá pole „databaze“.";
            return false;
        }
    }
    return true;
}

constexpr std::uint32_t prefetchDistance = 16;

// Appends the hits of one table, visiting its records in the order in force. The matches are
// collected first and written afterwards, so that the writing can ask for the fields of the
// hits ahead before it copies them.
bool scanTable(const engine::WorkArea& area, const std::string& fieldName, const std::string& key,
               HitWriter& writer, std::string* error)
{
    const engine::DbfTable& table = area.table();
    const int field = table.fieldIndex(fieldName);
    const engine::FieldDescriptor& descriptor = table.fields()[field];
    const bool stored = descriptor.type == 'C' || descriptor.type == 'N' || descriptor.type == 'F';
    const bool nullable = descriptor.nullable();
    const KeyMatcher matcher(key, table.codePage());
    if (stored && !matcher.canMatch())
        return true;

    const engine::Tag* tag = area.order().empty() ? nullptr : area.tag(area.order());
    const std::uint32_t count = table.recordCount();
    auto recnoAt = [tag](std::uint32_t position) { return tag ? tag->recnoAt(position) : position + 1; };
    std::vector<std::uint32_t> matches;
    for (std::uint32_t position = 0; position < count; ++position) {
        const std::uint32_t recno = recnoAt(position);
        // Each record is a cache miss of its own; asking for a later one now keeps several in
        // flight. A blank field is read to its end, which may lie on the next cache line.
        if (position + prefetchDistance < count) {
            const std::string_view ahead = table.rawBytes(recnoAt(position + prefetchDistance), field);
            __builtin_prefetch(ahead.data());
            __builtin_prefetch(ahead.data() + ahead.size() - 1);
        }
        const bool match = stored ? matcher.matches(table.rawBytes(recno, field))
                                  : matcher.matchesText(table.value(recno, field).text);
        // A NULL field is told by its flags at the record's end, a line the scan does not touch;
        // it is looked at when the hit is written, where that line has been asked for ahead.
        if (match)
            matches.push_back(recno);
    }
    // A list that another program changed during the scan gives no hits of it.
    if (!table.verify(error))
        return false;
    for (std::size_t i = 0; i < matches.size(); ++i) {
        if (i + prefetchDistance < matches.size())
            writer.prefetch(matches[i + prefetchDistance]);
        if (nullable && table.isNull(matches[i], field))
            continue;
        if (!writer.add(matches[i], error))
            return false;
    }
    return writer.flush(error);
}

// A search that stops once hits are being written leaves in it the hits written before the fault.
void stopped(SearchOutcome& outcome)
{
    std::string fault = outcome.error;
    if (!fault.empty() && fault.back() == '.')
        fault.pop_back();
    outcome.error = "Hledání bylo přerušeno: " + fault + ".\nVe výsledkové tabulce zůstaly jen nálezy zapsané před chybou: "
        + std::to_string(outcome.hits) + ".";
}

} // namespace

SearchOutcome runSearch(engine::Workspace& workspace, Kind kind, std::string_view typedKey, const ProgressFn& progress)
{
    SearchOutcome outcome;
    const std::string key = engine::trimBlanks(typedKey);
    if (key.empty()) {
        outcome.error = "Klíč hledání je prázdný.";
        return outcome;
    }
    engine::WorkArea* hledat = workspace.area("hledat");
    if (!hledat) {
        outcome.error = "Výsledková tabulka „hledat“ není otevřena.";
        return outcome;
    }
    HitWriter writer(workspace, *hledat);
    if (!writer.check(&outcome.error) || !checkTables(workspace, &outcome.error)
        || !writer.startSearch(kind, key, &outcome.error))
        return outcome;

    workspace.select("hledat");
    if (!workspace.zap(*hledat, &outcome.error))
        return outcome;

    auto report = [&progress](int value) {
        if (progress)
            progress(value);
    };
    for (const SearchedTable& searched : searchedTables()) {
        const std::string& field = searched.fieldFor(kind);
        if (field.empty()) {
            report(searched.progress);
            continue;
        }
        workspace.select(searched.alias);
        engine::WorkArea& area = *workspace.area(searched.alias);
        area.goTop();
        report(searched.progress);
        const bool scanned = writer.startTable(area, searched, &outcome.error)
            && scanTable(area, field, key, writer, &outcome.error);
        area.goEof();
        outcome.hits = writer.written();
        if (!scanned) {
            stopped(outcome);
            return outcome;
        }
    }
    report(finalProgress);
    if (outcome.hits > 0)
        hledat->goRecord(hledat->recordCount());
    return outcome;
}

void orderResults(engine::Workspace& workspace, Kind kind)
{
    engine::WorkArea* hledat = workspace.area("hledat");
    const std::optional<ResultOrder> order = resultOrderFor(kindCode(kind));
    if (!hledat || !order)
        return;
    workspace.buildTagsAhead(*hledat, order->tag);
    hledat->tag(order->tag);
}

} // namespace search
