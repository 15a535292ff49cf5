/*
 * Shows the information text on a canvas that fills the whole window. The window opens at a size
 * where the wrapped text fits, as far as the screen allows. The constructor lays out the canvas
 * without margins, then measures the text and keeps the result, which sizeHint() returns later.
 */
#include "info/InformationWindow.h"

#include "info/InformationCanvas.h"
#include "info/InformationText.h"

#include <QFontMetrics>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace info {

namespace {

// Within the screen.
QSize fittingSize(QWidget& window, const QString& text)
{
    const int margin = InformationCanvas::margin;
    QSize available(1280, 900);
    if (const QScreen* screen = window.screen())
        available = screen->availableGeometry().size() * 9 / 10;
    const QFontMetrics metrics(QFont(QStringLiteral("Arial"), 10), &window);
    // Widens in steps of 80 until the wrapped height fits or the available width is used up, which
    // also ends the loop. With 1280 available, the widths tried are 760, 840 and so on to 1240,
    // then 1280.
    for (int width = 760; ; width += 80) {
        const int textWidth = std::min(width, available.width()) - 2 * margin;
        const QRect needed = metrics.boundingRect(QRect(0, 0, textWidth, 100000), Qt::AlignCenter | Qt::TextWordWrap, text);
        const int height = needed.height() + 2 * margin + 3 * metrics.height();
        if (height <= available.height() || width >= available.width())
            return QSize(std::min(width, available.width()), std::min(height, available.height()));
    }
}

} // namespace

InformationWindow::InformationWindow(QWidget* parent)
    : QWidget(parent)
    , m_canvas(new InformationCanvas(informationText(), this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Info"));
    m_canvas->setObjectName(QStringLiteral("Canvas1"));

    // The canvas follows the window, so the text wraps anew when the reader resizes it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_canvas);
    setMinimumSize(320, 240);
    m_fittingSize = fittingSize(*this, informationText());
    resize(m_fittingSize);
}

} // namespace info
