/*
 * Anchors file lookups at one start directory: tables are sought there first and then in its data
 * folder, by names whose case need not match.
 */
#include "frame/RuntimeSettings.h"

#include "engine/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace frame {

RuntimeSettings RuntimeSettings::forStartDirectory(const QString& directory)
{
    RuntimeSettings settings;
    // Made absolute now, against the current directory of this moment, so a later change of
    // directory does not move it.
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
        const QString candidate = findIgnoringCase(QDir(folder).filePath(name + QStringLiteral(".dbf")));
        // A folder named like the table does not count; the search goes on.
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

QString findIgnoringCase(const QString& path)
{
    return QFile::decodeName(
        QByteArray::fromStdString(engine::findIgnoringCase(QFile::encodeName(path).toStdString())));
}

} // namespace frame
