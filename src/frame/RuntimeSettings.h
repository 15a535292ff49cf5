#pragma once
// The settings the program runs with, fixed at start-up: the start directory as the default
// directory with its "data" on the search path for tables, the German date order, prefix string
// comparison (engine::prefixEquals) and no confirmation prompts.
#include <QDate>
#include <QString>
#include <QStringList>

namespace frame {

struct RuntimeSettings {
    QString startDirectory;          // absolute
    bool exactComparison = false;    // off: the windows compare with engine::prefixEquals
    bool confirmationPrompts = false; // off: files are replaced and the result table emptied without a question

    static RuntimeSettings forStartDirectory(const QString& directory);

    // The default directory, then its subdirectory data.
    QStringList tableSearchPath() const;
    // The first "<folder>/<name>.dbf" of the search path that exists; empty when none does.
    QString findTable(const QString& name) const;
    // A path relative to the default directory ("data", "data/hledat.dbf", "Dokumentace").
    QString path(const QString& relative) const;

    // Dates are written day.month.year.
    static QString dateFormat() { return QStringLiteral("dd.MM.yyyy"); }
    static QString formatDate(const QDate& date) { return date.toString(dateFormat()); }

    // Makes the start directory the process's current directory.
    bool apply() const;
};

} // namespace frame
