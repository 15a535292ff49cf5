#include "info/TextBoxes.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace info {

int lineHeight(const QPlainTextEdit& box)
{
    const QTextDocument* document = box.document();
    // Measured as the box itself measures when it decides what shows; the last line of a
    // document carries the bottom margin as well.
    const QTextBlock block = document->firstBlock();
    qreal height = document->documentLayout()->blockBoundingRect(block).height();
    if (!block.next().isValid())
        height -= document->documentMargin();
    if (height > 0)
        return static_cast<int>(std::lround(height));
    return static_cast<int>(std::ceil(QFontMetricsF(box.font()).height()));
}

int heightForLines(const QPlainTextEdit& box, int lines)
{
    const QMargins margins = box.contentsMargins();
    const int documentMargin = static_cast<int>(std::ceil(box.document()->documentMargin()));
    // The box counts a line as shown only with one pixel to spare below the bottom margin.
    return lines * lineHeight(box) + 2 * documentMargin + 1 + margins.top() + margins.bottom();
}

int textWidth(const QPlainTextEdit& box)
{
    const QTextDocument* document = box.document();
    qreal widest = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        document->documentLayout()->blockBoundingRect(block);   // lays the line out
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i)
            widest = std::max(widest, layout->lineAt(i).naturalTextWidth());
    }
    const QMargins margins = box.contentsMargins();
    return static_cast<int>(std::ceil(widest + 2 * document->documentMargin())) + box.cursorWidth() + margins.left()
           + margins.right();
}

void makeReadOnly(QPlainTextEdit& box)
{
    box.setReadOnly(true);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.setUndoRedoEnabled(false);
    box.setTabChangesFocus(true);
}

} // namespace info
