/*
 * Writes small tables as .dbf files into a temporary folder and opens them read-only in a
 * workspace for the register tests. Both addTable() overloads build the path, write the file and
 * then open it; the first step that fails ends the chain with false and leaves its text in
 * m_error. persons() scatters names and numbers over the records by modular steps, and recnoOf()
 * repeats the name formula to find a record again, so the two must change together.
 */
#include "RegisterTestSupport.h"

#include "engine/Schema.h"

namespace regtest {

Fixture::Fixture()
{
    // A constructor has no result to return, so the failure is kept for error().
    if (!m_dir.isValid())
        m_error = "no temporary folder";
}

bool Fixture::addTable(const std::string& table, const std::vector<sample::Row>& rows)
{
    const std::string path = pathOf(table);
    return sample::writeTable(path, table, rows, &m_error) && open(table, path);
}

// Only the file structure comes from the caller; open() still looks up the work area and the tags
// by table name.
bool Fixture::addTable(const std::string& table, const std::vector<engine::FieldSpec>& fields,
                       const std::vector<sample::Row>& rows)
{
    const std::string path = pathOf(table);
    return sample::writeTable(path, fields, rows, &m_error) && open(table, path);
}

std::string Fixture::pathOf(const std::string& table) const
{
    return m_dir.filePath(QString::fromStdString(table + ".dbf")).toStdString();
}

bool Fixture::open(const std::string& table, const std::string& path)
{
    const engine::TableInfo* info = engine::tableInfo(table);
    // A table that the schema does not know gets a number from 20 up: with three areas in the
    // workspace it is 23.
    const int number = info ? info->workArea : 20 + static_cast<int>(m_workspace.areas().size());
    return m_workspace.open(number, table, path, engine::DbfTable::Mode::ReadOnly, engine::tagsFor(table), &m_error)
        != nullptr;
}

const QStringList& personNames()
{
    // Names that begin with letters of every kind the letter bar has: C, Č and Ch, accented
    // initials, and no name with Q, W or X.
    static const QStringList names = {
        "Adamec Petr",    "Bartoš Karel",   "Cibulka Jan",     "Cyril Tomáš",     "Čapek Josef",
        "Černý Pavel",    "Dvořák Antonín", "Ďurica Milan",    "Eliáš Jiří",      "Fiala Václav",
        "Gregor Emil",    "Horák Jaroslav", "Hrubý Ludvík",    "Chalupa Ota",     "Chmel Richard",
        "Ibl Michal",     "Jelínek Jan",    "Kadlec Bohumil",  "Král Zdeněk",     "Lukeš Miroslav",
        "Marek Vladimír", "Novák Jan",      "Nováková Marie",  "Novotný Karel",   "Ondráček Pavel",
        "Pokorný Jiří",   "Procházka Ivan", "Růžička Petr",    "Řezníček Aleš",   "Sedláček Jan",
        "Svoboda Lubomír","Šimek Roman",    "Štěpánek Vít",    "Tichý Oldřich",   "Ťoupalík Karel",
        "Urban Jakub",    "Veselý Lukáš",   "Vlček Martin",    "Yvetot Jan",      "Zeman Miloš",
        "Žák Filip",      "Žižka Jan",      "Beneš Edvard",    "Dušek Bedřich",   "Fischer Otto",
        "Hájek Radek",    "Jirásek Alois",  "Kratochvíl Ivo",  "Malý Stanislav",  "Navrátil Petr",
        "Polák Jindřich", "Rychlý Igor",    "Slavík Josef",    "Toman Viktor",    "Urbánek Pavel",
        "Vacek Eduard",   "Zelený Hynek",   "Bureš Matěj",     "Doležal Rudolf",  "Havel Jan",
    };
    return names;
}

std::vector<sample::Row> persons(int count, const char* numberField)
{
    const QStringList& names = personNames();
    std::vector<sample::Row> rows;
    for (int i = 0; i < count; ++i) {
        sample::Row row;
        // 7 and 60 share no factor, so the first 60 records have different names and later ones
        // repeat them. For i = 9, 63 % 60 is 3, so record 10 is "Cyril Tomáš".
        row["jmeno"] = engine::Value::of(names[(i * 7) % names.size()].toStdString());
        // With count 20 and i = 3, 33 % 20 gives "R-0013". Numbers are unique unless count is a
        // multiple of 11: with 22, i = 0 and i = 2 both give "R-0000".
        row[numberField] = engine::Value::of(QString("R-%1").arg((i * 11) % std::max(count, 1), 4, 10, QChar('0')).toStdString());
        rows.push_back(row);
    }
    return rows;
}

int recnoOf(int count, const QString& name)
{
    for (int i = 0; i < count; ++i)
        if (personNames()[(i * 7) % personNames().size()] == name)
            return i + 1;
    return 0;
}
} // namespace regtest
