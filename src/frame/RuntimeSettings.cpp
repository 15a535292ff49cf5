/*
 * Derives the program's paths from one start directory and looks up tables in it, then in its data
 * subdirectory.
 */
#include "frame/RuntimeSettings.h"

#include <QDir>
#include <QFileInfo>

namespace frame {

RuntimeSettings RuntimeSettings::forStartDirectory(const QString& directory)
{
    RuntimeSettings settings;
    // Made absolute at once, so a later change of the current directory does not shift it.
    settings.startDirectory = QDir(directory).absolutePath();
    return settings;
}

QStringList RuntimeSettings::tableSearchPath() const
{
    return {startDirectory, path(QStringLiteral("data"))};
}

QString RuntimeSettings::findTable(const QString& name) const
{
    for (const QString& folder : tableSearchPath()) {
        const QString candidate = QDir(folder).filePath(name + QStringLiteral(".dbf"));
        // A directory of that name does not count.
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

QString RuntimeSettings::path(const QString& relative) const
{
    return QDir(startDirectory).filePath(relative);
}

bool RuntimeSettings::apply() const
{
    return QDir::setCurrent(startDirectory);
}

} // namespace frame
