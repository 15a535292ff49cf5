/*
 * Copies the tag values of a work area into an SQLite database, where the same texts can then be
 * indexed and looked up. loadValues sends its statements through exec and prepare, and both hand a
 * failure to sqliteFailed, which ends the process, so callers have no error to check. Whoever
 * calls prepare owns the statement and has to finalize it before the connection is closed.
 */
#pragma once
// SQLite as the benchmarks' yardstick for the tags: one table per register table, one column
// per tag, holding the tag's values as text.
#include "engine/Schema.h"
#include "engine/WorkArea.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

[[noreturn]] inline void sqliteFailed(const std::string& text, const std::string& sql)
{
    std::fprintf(stderr, "SQLite: %s in %s\n", text.c_str(), sql.c_str());
    std::exit(1);
}

inline void exec(sqlite3* db, const std::string& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "?";
        sqlite3_free(message);
        sqliteFailed(text, sql);
    }
}

inline sqlite3_stmt* prepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        sqliteFailed(sqlite3_errmsg(db), sql);
    return statement;
}

inline void loadValues(sqlite3* db, engine::WorkArea& area)
{
    const std::vector<engine::TagSpec> specs = engine::tagsFor(area.alias());
    std::string columns, marks;
    std::vector<int> fields;
    for (const engine::TagSpec& spec : specs) {
        // Columns, question marks and field numbers grow in step, so the value of fields[i] lands
        // in the column of specs[i]. Two tags give "(?, ?)".
        columns += (columns.empty() ? "" : ", ") + spec.name + " TEXT COLLATE NOCASE";
        marks += marks.empty() ? "?" : ", ?";
        fields.push_back(area.table().fieldIndex(spec.field));
    }
    exec(db, "CREATE TABLE " + area.alias() + " (" + columns + ")");
    // One transaction spans all the inserts; without it SQLite would commit after each record.
    exec(db, "BEGIN");
    sqlite3_stmt* insert = prepare(db, "INSERT INTO " + area.alias() + " VALUES (" + marks + ")");
    for (std::uint32_t recno = 1; recno <= area.recordCount(); ++recno) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const engine::Value value = area.table().value(recno, fields[i]);
            if (value.isNull)
                sqlite3_bind_null(insert, static_cast<int>(i) + 1);
            else
                sqlite3_bind_text(insert, static_cast<int>(i) + 1, value.text.data(),
                                  static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(insert);
        // A stepped statement takes new values only after a reset.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
}

} // namespace bench
