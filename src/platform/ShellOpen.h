#pragma once
// The desktop's "open" of a file or folder: the system shows it in its own program.
#include <QString>

#include <functional>

namespace platform {

// Returns whether the system took the request; callers may ignore it.
bool shellOpen(const QString& path);

// Tests: while a hook is set, requests go to it instead of the desktop.
using ShellOpenHook = std::function<bool(const QString& path)>;
void setShellOpenHook(ShellOpenHook hook);

} // namespace platform
