/*
 * Reads the table rows of a database container and turns each into a name and a resolved file
 * path. Container::open walks the container as an ordinary table, hands each table row's PROPERTY
 * memo to parseProperties and looks for the path entry among the results. Without such an entry
 * the path is built from the table's name. One faulty row fails the whole open, so a caller gets a
 * complete list or none. propertyEntry and tablePathProperty produce the bytes that
 * parseProperties takes apart, so the two sides must change together.
 */
#include "engine/Container.h"

#include "engine/DbfTable.h"
#include "engine/FileImage.h"
#include "engine/FileNames.h"
#include "engine/Text.h"

#include <cstring>

namespace engine {

namespace {

// Keeps the trailing slash, so a file name can be appended directly: "a/b.dbc" gives "a/", and a
// bare "b.dbc" gives an empty string, which leaves appended names relative.
std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::uint32_t readLE(const unsigned char* p, int width)
{
    std::uint32_t v = 0;
    for (int i = width; i-- > 0;)
        v = (v << 8) | p[i];
    return v;
}

} // namespace

// Entries read before a fault stay in `out`, so use it only after true. `fault` is written without
// a null check and must point to a string.
bool Container::parseProperties(std::string_view bytes, std::vector<Property>& out, std::string* fault)
{
    out.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (bytes.size() - pos < 6) {
            *fault = "vlastnost na bajtu " + std::to_string(pos) + " je useknutá";
            return false;
        }
        const std::uint32_t length = readLE(p + pos, 4);
        const std::uint32_t idLength = readLE(p + pos + 4, 2);
        if (length == 0 && idLength == 0)
            break;   // zero padding after the last entry
        // The first test keeps the value length below from wrapping under zero and guarantees that
        // pos moves forward; the second keeps the id and value inside the memo. Comparing with the
        // bytes left avoids a sum that could overflow.
        if (length < 6u + idLength || length > bytes.size() - pos) {
            *fault = "vlastnost na bajtu " + std::to_string(pos) + " udává délku " + bytesCounted(length)
                     + ", která se do záznamu nevejde";
            return false;
        }
        Property prop;
        // An id longer than four bytes is cut to its first four, while the value still starts
        // after the full id.
        prop.id = idLength == 0 ? 0 : idLength == 1 ? p[pos + 6] : readLE(p + pos + 6, idLength >= 4 ? 4 : int(idLength));
        prop.value.assign(bytes.substr(pos + 6 + idLength, length - 6 - idLength));
        out.push_back(std::move(prop));
        pos += length;
    }
    return true;
}

// The 7 bytes are the length, a two-byte id length of 1 and the id itself, so id must fit one
// byte. A 5-byte value gives length 12, stored as 0C 00 00 00.
std::string Container::propertyEntry(std::uint32_t id, std::string_view value)
{
    std::string entry(7, '\0');
    const std::uint32_t length = std::uint32_t(7 + value.size());
    for (int i = 0; i < 4; ++i)
        entry[std::size_t(i)] = char((length >> (8 * i)) & 0xFF);
    entry[4] = 1;
    entry[6] = char(id);
    entry.append(value);
    return entry;
}

std::string Container::tablePathProperty(std::string_view path)
{
    std::string value(path);
    value += '\0';
    return propertyEntry(kPathProperty, value);
}

std::optional<Container> Container::open(const std::string& path, std::string* error)
{
    std::string ignored;
    if (!error)
        error = &ignored;
    const auto table = DbfTable::open(path, DbfTable::Mode::ReadOnly, error);
    if (!table)
        return std::nullopt;
    const int typeField = table->fieldIndex("OBJECTTYPE");
    const int nameField = table->fieldIndex("OBJECTNAME");
    const int propertyField = table->fieldIndex("PROPERTY");
    for (const auto& [index, name] : {std::pair{typeField, "OBJECTTYPE"}, {nameField, "OBJECTNAME"}, {propertyField, "PROPERTY"}})
        if (index < 0) {
            *error = fileMessage(path, std::string("kontejneru chybí pole ") + name);
            return std::nullopt;
        }
    if (table->fields()[std::size_t(propertyField)].type != 'M') {
        *error = fileMessage(path, "pole PROPERTY kontejneru není typu memo");
        return std::nullopt;
    }

    Container container;
    container.m_path = path;
    const std::string folder = folderOf(path);
    for (std::uint32_t recno = 1; recno <= table->recordCount(); ++recno) {
        // A deleted row is an object removed from the container.
        if (table->isDeleted(recno))
            continue;
        const Value type = table->value(recno, typeField);
        if (!equalsIgnoringCase(trimBlanks(type.text), "Table"))
            continue;
        const Value name = table->value(recno, nameField);
        ContainerTable entry;
        entry.name = trimBlanks(name.text);
        if (entry.name.empty()) {
            *error = fileMessage(path, "tabulka ve větě " + std::to_string(recno) + " nemá jméno");
            return std::nullopt;
        }
        std::vector<Property> properties;
        std::string fault;
        std::string raw;
        if (!table->rawMemo(recno, propertyField, raw, &fault)) {
            *error = fault;
            return std::nullopt;
        }
        if (!parseProperties(raw, properties, &fault)) {
            *error = fileMessage(path, "vlastnosti tabulky " + entry.name + " jsou poškozené: " + fault);
            return std::nullopt;
        }
        std::string tablePath;
        for (const auto& prop : properties)
            if (prop.id == kPathProperty) {
                // When there is no NUL, find gives npos and substr takes the whole value. With
                // several path entries the last one wins.
                const auto nul = prop.value.find('\0');
                tablePath = table->codePage().decode(std::string_view(prop.value).substr(0, nul));
            }
        tablePath = trimBlanks(tablePath);
        for (auto& c : tablePath)
            if (c == '\\')
                c = '/';
        // For "/data/x.dbc" and a table "osoby", no path gives "/data/osoby.dbf", while
        // "sub\osoby.dbf" gives "/data/sub/osoby.dbf". This relies on the backslashes having been
        // replaced above.
        if (tablePath.empty())
            entry.path = folder + entry.name + ".dbf";
        else if (tablePath.front() == '/')
            entry.path = tablePath;
        else
            entry.path = folder + tablePath;
        entry.path = findIgnoringCase(entry.path);
        container.m_tables.push_back(std::move(entry));
    }
    return container;
}

// The first match wins when names repeat. The result points into m_tables and must not outlive it.
const ContainerTable* Container::table(std::string_view name) const
{
    for (const auto& t : m_tables)
        if (equalsIgnoringCase(t.name, name))
            return &t;
    return nullptr;
}

bool Container::equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return toLower(a) == toLower(b);
}

} // namespace engine
