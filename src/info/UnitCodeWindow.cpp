#include "info/UnitCodeWindow.h"

#include "info/TextBoxes.h"
#include "info/unitcodes/UnitCodes.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace info {

UnitCodeWindow::UnitCodeWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_edit1(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("Form1cu"));
    setWindowTitle(QStringLiteral("Číselník útvarů"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_edit1->setObjectName(QStringLiteral("Edit1"));
    makeReadOnly(*m_edit1);
    // Outside the Tab order, but a click still lets the keys scroll the list.
    m_edit1->setFocusPolicy(Qt::ClickFocus);
    m_edit1->setTabChangesFocus(false);

    const std::string_view bytes = unitcodes::text();
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    m_edit1->setPlainText(text);

    // The codes are at most two digits and the header's "Kód" is short: one stop for each of
    // the three code columns, the description after the third.
    const QFontMetricsF metrics(m_edit1->font());
    const qreal tab = std::ceil(std::max(metrics.horizontalAdvance(QStringLiteral("Kód")),
                                         metrics.horizontalAdvance(QStringLiteral("000")))
                                + 2 * metrics.horizontalAdvance(QLatin1Char(' ')));
    m_edit1->setTabStopDistance(tab);

    int width = textWidth(*m_edit1) + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12;
    int lines = 36;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        width = std::min(width, available.width() * 3 / 5);
        while (lines > 10 && heightForLines(*m_edit1, lines) > available.height() * 3 / 4)
            --lines;
    }
    m_edit1->setMinimumSize(200, heightForLines(*m_edit1, 5));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_edit1);
    resize(width + 12, heightForLines(*m_edit1, lines) + 12);
}

} // namespace info
