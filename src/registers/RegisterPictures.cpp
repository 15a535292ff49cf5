/*
 * Fetches each standard icon from the application style on first request and answers later
 * requests from a static map.
 */
#include "registers/RegisterPictures.h"

#include <QApplication>

#include <map>

namespace registers {

QIcon registerPicture(QStyle::StandardPixmap picture)
{
    static std::map<QStyle::StandardPixmap, QIcon> cache;
    auto it = cache.find(picture);
    if (it == cache.end())
        it = cache.emplace(picture, QApplication::style()->standardIcon(picture)).first;
    return it->second;
}

} // namespace registers
