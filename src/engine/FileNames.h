#pragma once
// Finding files whatever the case of their names, as on the file systems the lists were made
// on, where a table's name does not depend on case.
#include <string>

namespace engine {

// The path of an existing file or folder whose name differs from `path` only in case: `path`
// itself when it exists, otherwise each missing part is looked up in its folder ignoring case.
// `path` is returned as it is when nothing matches, so that opening it reports the missing file.
std::string findIgnoringCase(const std::string& path);

} // namespace engine
