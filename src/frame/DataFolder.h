#pragma once
// The program's data in the start directory: the container "data/mirtak.dbc" with its ten
// tables and the result table "data/hledat.dbf", which the first run makes from the template
// hltemp. Opens the eleven tables in their work areas.
#include "frame/RuntimeSettings.h"

#include <string>

namespace engine { class Workspace; }

namespace frame {

class DataFolder {
public:
    explicit DataFolder(RuntimeSettings settings);

    QString containerPath() const;     // data/mirtak.dbc
    QString resultTablePath() const;   // data/hledat.dbf
    bool hasContainer() const;

    enum class Created { No, FromTemplate, BuiltIn };
    // When the result table is missing: creates "data" if needed and copies the template hltemp
    // found by the table search; without a template, makes an empty table with the result
    // fields. A result table that exists is left as it is.
    bool createResultTable(Created* how, std::string* error) const;
    // Removes a result table that this run has just created (a start that fails leaves the
    // folder as it found it).
    void removeCreatedResultTable() const;

    enum class Fault { None, Failed, ResultTableInUse };
    // Closes whatever is open, then opens the container and the eleven tables in their work
    // areas, the result table for exclusive use. On failure everything is closed again.
    Fault openTables(engine::Workspace& workspace, std::string* error) const;

private:
    RuntimeSettings m_settings;
};

} // namespace frame
