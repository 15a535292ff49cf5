#pragma once
// The legend of file-kind abbreviations that the legend window shows.
#include <QString>
#include <QStringList>

namespace info {

// Header line, a rule of 44 hyphens, then one line per code (code, two tabs, meaning); the codes
// KB and VO are followed by a continuation line (two tabs and a text in parentheses).
QStringList legendLines();
QString legendText();   // the lines joined by "\n"

} // namespace info
