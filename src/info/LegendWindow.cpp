#include "info/LegendWindow.h"

#include "info/LegendText.h"
#include "info/TextBoxes.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace info {

namespace {

// The header has one tab, every other line two: a tab stop narrower than "Zkratka" but wider
// than half of it puts the header's second column on the same stop as the meanings.
qreal legendTabWidth(const QFontMetricsF& metrics)
{
    const qreal header = metrics.horizontalAdvance(QStringLiteral("Zkratka"));
    const qreal widestCode = metrics.horizontalAdvance(QStringLiteral("KTS")) + metrics.horizontalAdvance(QLatin1Char(' '));
    return std::max(std::ceil(header * 0.75), std::ceil(widestCode));
}

} // namespace

LegendWindow::LegendWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , m_edit1(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("Form1zk"));
    setWindowTitle(QStringLiteral("Seznam zkratek"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_edit1->setObjectName(QStringLiteral("Edit1"));
    makeReadOnly(*m_edit1);
    m_edit1->setFocusPolicy(Qt::StrongFocus);
    m_edit1->setPlainText(legendText());

    const QFontMetricsF metrics(m_edit1->font());
    const qreal tab = legendTabWidth(metrics);
    m_edit1->setTabStopDistance(tab);

    const QStringList lines = legendLines();
    // All lines when the screen has room for them, otherwise as many whole lines as fit.
    int visibleLines = static_cast<int>(lines.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const int room = screen->availableGeometry().height() * 4 / 5;
        while (visibleLines > 10 && heightForLines(*m_edit1, visibleLines) > room)
            --visibleLines;
    }
    m_edit1->setFixedHeight(heightForLines(*m_edit1, visibleLines));
    const int scrollBar = visibleLines < lines.size() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    m_edit1->setFixedWidth(textWidth(*m_edit1) + scrollBar + 12);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_edit1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace info
