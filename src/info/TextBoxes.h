#pragma once
// Helpers shared by the two text windows (legend and unit code list).
#include <QStringList>

class QPlainTextEdit;

namespace info {

// Height of one text line of the box's document, in pixels.
int lineHeight(const QPlainTextEdit& box);
// The box's height when it shows exactly `lines` whole lines.
int heightForLines(const QPlainTextEdit& box, int lines);
// The box's width when its widest line shows whole, without a scroll bar.
int textWidth(const QPlainTextEdit& box);
// A read-only box that keys can scroll but not change.
void makeReadOnly(QPlainTextEdit& box);

} // namespace info
