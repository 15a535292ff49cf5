#pragma once
// The help text of the help window: the menu, the toolbar, the list windows and the searches.
#include <QString>

namespace info {

QString helpText();

} // namespace info
