#include "RegisterTestSupport.h"

#include "engine/Schema.h"

#include <QWidget>

namespace regtest {

Fixture::Fixture()
{
    if (!m_dir.isValid())
        m_error = "no temporary folder";
}

bool Fixture::addTable(const std::string& table, const std::vector<sample::Row>& rows)
{
    const std::string path = m_dir.filePath(QString::fromStdString(table + ".dbf")).toStdString();
    if (!sample::writeTable(path, table, rows, &m_error))
        return false;
    return open(table, path);
}

bool Fixture::addTable(const std::string& table, const std::vector<engine::FieldSpec>& fields,
                       const std::vector<sample::Row>& rows)
{
    const std::string path = m_dir.filePath(QString::fromStdString(table + ".dbf")).toStdString();
    if (!sample::writeTable(path, fields, rows, &m_error))
        return false;
    return open(table, path);
}

bool Fixture::open(const std::string& table, const std::string& path)
{
    const engine::TableInfo* info = engine::tableInfo(table);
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
        row["jmeno"] = engine::Value::of(names[(i * 7) % names.size()].toStdString());
        row[numberField] = engine::Value::of(QString("R-%1").arg((i * 11) % std::max(count, 1), 4, 10, QChar('0')).toStdString());
        rows.push_back(row);
    }
    return rows;
}

TestContext::~TestContext()
{
    for (auto& [module, window] : m_singles)
        delete window.data();
}

QWidget* TestContext::openModule(const QString& module, const frame::ModuleArgs& args)
{
    opened.push_back({module, args});
    return nullptr;
}

QWidget* TestContext::openSingle(const QString& module)
{
    singleRequests << module;
    if (isOpen(module))
        return nullptr;
    auto* window = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    window->setObjectName(module);
    window->show();
    m_singles.emplace_back(module, window);
    singleOpened << module;
    return window;
}

bool TestContext::isOpen(const QString& module) const
{
    for (const auto& [name, window] : m_singles)
        if (name == module && window)
            return true;
    return false;
}

void TestContext::closeWindow(QWidget* window)
{
    closed.push_back(window);
    window->hide();
    window->deleteLater();
}

} // namespace regtest

namespace regtest {
int recnoOf(int count, const QString& name)
{
    for (int i = 0; i < count; ++i)
        if (personNames()[(i * 7) % personNames().size()] == name)
            return i + 1;
    return 0;
}
} // namespace regtest
