#include "engine/FileNames.h"

#include "engine/Text.h"

#include <dirent.h>
#include <sys/stat.h>

namespace engine {

namespace {

bool exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` named `name` ignoring case; empty when there is none. Of several that
// differ only in case, the first in name order wins, so that the choice does not depend on the
// order the directory happens to list them in.
std::string entryIgnoringCase(const std::string& folder, const std::string& name)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return {};
    const std::string wanted = toLower(name);
    std::string found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string candidate = entry->d_name;
        if (candidate == "." || candidate == "..")
            continue;
        if (toLower(candidate) == wanted && (found.empty() || candidate < found))
            found = candidate;
    }
    ::closedir(dir);
    return found;
}

} // namespace

std::string findIgnoringCase(const std::string& path)
{
    if (path.empty() || exists(path))
        return path;
    // The longest leading part that exists as it is, then each further part by its folder.
    std::string resolved;
    std::size_t pos = 0;
    if (path.front() == '/') {
        resolved.push_back('/');
        pos = 1;
    }
    while (pos <= path.size()) {
        std::size_t slash = path.find('/', pos);
        if (slash == std::string::npos)
            slash = path.size();
        const std::string part = path.substr(pos, slash - pos);
        pos = slash + 1;
        if (part.empty() || part == "." || part == "..") {
            if (!part.empty())
                resolved += part + "/";
            continue;
        }
        const std::string exact = resolved + part;
        std::string next = exact;
        if (!exists(exact)) {
            const std::string entry = entryIgnoringCase(resolved, part);
            if (entry.empty())
                return path;
            next = resolved + entry;
        }
        resolved = slash == path.size() ? next : next + "/";
    }
    return resolved;
}

} // namespace engine
