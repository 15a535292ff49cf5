#pragma once
// The pictures of the picture buttons, taken from the style once per run: every register
// window shows the same few, and reading them anew for each window costs more than the window.
#include <QIcon>
#include <QStyle>

namespace registers {
QIcon registerPicture(QStyle::StandardPixmap picture);
}
