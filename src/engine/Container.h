#pragma once
// The database container (.dbc, itself a table with its memo .dct) that lists the tables.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ContainerTable {
    std::string name;   // the table's name as the container gives it
    std::string path;   // the table file, resolved against the container's folder
};

class Container {
public:
    // Reads the container. On failure returns nullopt and sets *error (Czech, naming file and fault).
    static std::optional<Container> open(const std::string& path, std::string* error);

    const std::string& path() const { return m_path; }
    const std::vector<ContainerTable>& tables() const { return m_tables; }
    // Case-insensitive; nullptr when the container has no such table.
    const ContainerTable* table(std::string_view name) const;

    // The PROPERTY memo of a container row: entries of uint32 LE length (of the whole entry),
    // uint16 LE id length, the id, the value. Id 1 is a table's path, a NUL-ended string.
    struct Property {
        std::uint32_t id = 0;
        std::string value;
    };
    static constexpr std::uint32_t kPathProperty = 1;
    static bool parseProperties(std::string_view bytes, std::vector<Property>& out, std::string* fault);
    // For writers of a container (the data tool, tests): one entry, and the path entry of a table.
    static std::string propertyEntry(std::uint32_t id, std::string_view value);
    static std::string tablePathProperty(std::string_view path);

private:
    static bool equalsIgnoringCase(std::string_view a, std::string_view b);

    std::string m_path;
    std::vector<ContainerTable> m_tables;
};

} // namespace engine
