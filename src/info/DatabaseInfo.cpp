/*
 * Turns the open work areas of a workspace into rows ready for display, in the order in which the
 * workspace lists them. tableSummaries() reads each area and calls the two helpers for the list
 * name and the date. A row holds its own strings and numbers, so it stays usable after the tables
 * are closed.
 */
#include "info/DatabaseInfo.h"

#include "engine/WorkArea.h"

#include <QDir>

namespace info {

QString listName(std::string_view alias)
{
    static const struct { const char* alias; const char* name; } names[] = {
        {"stb_ob_rp", "Objektové svazky v registračních protokolech StB"},
        {"stb_ob_ap", "Objektové svazky v archivních protokolech StB"},
        {"stb_os_az_rp", "Osoby v registračních protokolech StB"},
        {"stb_os_az_ap", "Osoby v archivních protokolech StB"},
        {"i_spravasnb_os", "Osoby vedené na I. správě SNB"},
        {"i_spravasnb_ob", "Objektové svazky I. správy SNB"},
        {"dodatky", "Dodatky k seznamu osob"},
        {"vkr", "Osoby a objektové svazky VKR"},
        {"cis_utvaru", "Číselník útvarů"},
        {"hledat", "Výsledky posledního vyhledávání"},
        {"zpmirtak", "Zpřístupněné personální spisy příslušníků StB"},
    };
    // A string view need not end in a null character, so its length is passed along. Lower case
    // lets "STB_OB_RP" match its entry; an alias that is not in the table also comes back in lower
    // case.
    const QString key = QString::fromUtf8(alias.data(), static_cast<qsizetype>(alias.size())).toLower();
    for (const auto& entry : names)
        if (key == QLatin1String(entry.alias))
            return QString::fromUtf8(entry.name);
    return key;
}

QString formatDate(const engine::Date& date)
{
    // A part out of range, such as month 0, gives an empty string, which the database window
    // replaces with a word of its own.
    if (date.year <= 0 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31)
        return {};
    // Day and month are padded to two digits and the year to four: 5, 3 and 2009 give
    // "05.03.2009".
    return QStringLiteral("%1.%2.%3").arg(date.day, 2, 10, QLatin1Char('0')).arg(date.month, 2, 10, QLatin1Char('0')).arg(date.year, 4, 10, QLatin1Char('0'));
}

std::vector<TableSummary> tableSummaries(engine::Workspace& workspace)
{
    std::vector<TableSummary> rows;
    for (engine::WorkArea* area : workspace.areas()) {
        TableSummary row;
        row.workArea = area->number();
        row.alias = QString::fromStdString(area->alias());
        row.list = listName(area->alias());
        row.file = QDir::toNativeSeparators(QString::fromStdString(area->table().path()));
        row.records = area->recordCount();
        row.lastUpdate = formatDate(area->table().lastUpdate());
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace info
