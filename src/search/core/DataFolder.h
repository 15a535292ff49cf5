#pragma once
// Opens a data folder the way the program does at start-up, for the data tool, the tests and
// the benchmark: the container DIR/mirtak.dbc and each of its tables in its work area with its
// tags, in stored order on its first record; and the result table DIR/hledat.dbf for exclusive
// use, made from the template DIR/hltemp.dbf (or from the result table's own fields when there
// is no template) when it is missing.
#include "engine/WorkArea.h"

#include <string>

namespace search {

// `resultTable` puts the result table elsewhere than DIR/hledat.dbf (the benchmark does, so as
// not to write into a data set it shares).
bool openDataFolder(engine::Workspace& workspace, const std::string& dir, std::string* error,
                    const std::string& resultTable = {});

// Makes the result table when it is missing: a copy of the template, or a new empty table.
bool ensureResultTable(const std::string& path, const std::string& templatePath, std::string* error);

} // namespace search
