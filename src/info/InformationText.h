#pragma once
// The information text about the published lists that the information window draws.
#include <QString>

namespace info {

// A heading line in capitals, an empty line and thirteen paragraphs, one line each,
// separated by "\n".
QString informationText();

} // namespace info
