#pragma once
// The settings the program runs with, fixed at start-up: the start directory as the default
// directory with its "data" on the search path for tables. The rest is how the program works
// throughout: the windows compare texts with engine::prefixEquals, the engine shows dates as
// day.month.year, and nothing asks before a file is replaced or the result table emptied.
#include <QString>
#include <QStringList>

namespace frame {

struct RuntimeSettings {
    QString startDirectory;          // absolute

    static RuntimeSettings forStartDirectory(const QString& directory);

    // The default directory, then its subdirectory data.
    QStringList tableSearchPath() const;
    // The first "<folder>/<name>.dbf" of the search path that exists; empty when none does.
    QString findTable(const QString& name) const;
    // A path relative to the default directory ("data", "data/hledat.dbf", "Dokumentace").
    QString path(const QString& relative) const;

    // Makes the start directory the process's current directory; false when it cannot be.
    bool apply() const;
};

// The file or folder of that path whatever the case of its names (engine::findIgnoringCase);
// the path as it is when there is none.
QString findIgnoringCase(const QString& path);

} // namespace frame
