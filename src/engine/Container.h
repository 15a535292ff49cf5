#pragma once
// The database container (.dbc, itself a table with its memo .dct) that lists the tables.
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

private:
    std::string m_path;
    std::vector<ContainerTable> m_tables;
};

} // namespace engine
