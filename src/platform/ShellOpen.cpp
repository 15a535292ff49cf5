/*
 * Opens a local path through the desktop's URL handler, unless a hook is set, whose own result is
 * then returned.
 */
#include "platform/ShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

namespace {
ShellOpenHook& hook()
{
    static ShellOpenHook instance;
    return instance;
}
} // namespace

void setShellOpenHook(ShellOpenHook h)
{
    hook() = std::move(h);
}

bool shellOpen(const QString& path)
{
    if (hook())
        return hook()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace platform
