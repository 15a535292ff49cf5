/*
 * Checks the wording of the information text and the way InformationCanvas draws it as a picture.
 * The text tests work on the string alone; the drawing tests show a window, wait until the kept
 * picture has the requested size, and then search its pixels for ink. Anything that differs from
 * the palette background counts as ink, so position, margins and leftovers are judged without
 * knowing the font. The wait matters because showing and resizing take effect through the event
 * loop.
 */
#include "info/InformationCanvas.h"
#include "info/InformationText.h"
#include "info/InformationWindow.h"

#include <QTest>

namespace {

// The box around every pixel that differs from the background; null when there is none.
QRect inkBox(const QImage& image, QRgb background)
{
    // The box starts inside out, so the first ink pixel sets all four sides. With no ink, right
    // stays at -1, which the return line uses as the sign for an empty result.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        // Reading a scan line as QRgb needs four bytes per pixel, which is why callers pass the
        // image through picture() first.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == background)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // The two-corner constructor takes both corners as inside the box: ink from column 40 to
    // column 759 gives left() 40, right() 759 and width() 720.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Brings the canvas picture to plain 32-bit ARGB, so that its pixels can be compared directly with
// the opaque value from QColor::rgb() and two pictures can be compared in the same format.
QImage picture(const info::InformationCanvas& canvas)
{
    return canvas.picture().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestInformation : public QObject {
    Q_OBJECT
private slots:
    void textHasHeadingEmptyLineAndThirteenParagraphs();
    void textHoldsTypographicSigns();
    void windowIsAChildWindow();
    void canvasRendersOnShowAndOnEachResize();
    void textIsCentredInsideTheMargins_data();
    void textIsCentredInsideTheMargins();
    void nothingOfAnEarlierRenderingStays();
    void tooSmallCanvasKeepsItsMargins();
};

void TestInformation::textHasHeadingEmptyLineAndThirteenParagraphs()
{
    const QString text = info::informationText();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // One heading, one empty line and thirteen paragraphs make 15; a trailing line break would add
    // a sixteenth, empty entry.
    QCOMPARE(lines.size(), 15);
    QVERIFY(!lines[0].isEmpty());
    QCOMPARE(lines[0], lines[0].toUpper());
    QVERIFY(lines[0].contains(QStringLiteral("MVČR")));
    QVERIFY(lines[0].contains(QStringLiteral("DOKUMENTACE")));
    QVERIFY(lines[1].isEmpty());
    for (int i = 2; i < 15; ++i) {
        QVERIFY2(!lines[i].trimmed().isEmpty(), qPrintable(QString::number(i)));
        // A line equals its upper-case form only when it has no small letters, so this keeps a
        // second heading out of the paragraphs.
        QVERIFY(lines[i] != lines[i].toUpper());
    }
    QVERIFY2(text.size() >= 2900 && text.size() <= 3300, qPrintable(QString::number(text.size())));
    // Paragraphs 3 to 9 are the seven parts, in order.
    const char* const parts[] = {"první", "druhá", "třetí", "čtvrtá", "pátá", "šestá", "sedmá"};
    // Paragraphs count from 1 at lines[2], so paragraph 3 is lines[4] and paragraph 9 is
    // lines[10].
    for (int i = 0; i < 7; ++i)
        QVERIFY(lines[4 + i].startsWith(QStringLiteral("Část ") + QString::fromUtf8(parts[i])));
}

void TestInformation::textHoldsTypographicSigns()
{
    const QString text = info::informationText();
    QVERIFY(text.contains(QChar(0x201E)));   // „
    QVERIFY(text.contains(QChar(0x201C)));   // “
    // Equal counts mean that no quotation is left without its opening or closing sign.
    QCOMPARE(text.count(QChar(0x201E)), text.count(QChar(0x201C)));
    QVERIFY(text.contains(QStringLiteral("§") + QChar(0x00A0) + QLatin1Char('7')));
    QVERIFY(text.contains(QStringLiteral("107/2002")));
    QVERIFY(text.contains(QStringLiteral("140/1996")));
    QVERIFY(!text.contains(QLatin1Char('~')));
    // No one-letter preposition ends a line of the drawing.
    for (const QString& word : {QStringLiteral(" v "), QStringLiteral(" k "), QStringLiteral(" s "), QStringLiteral(" z "),
                                QStringLiteral(" o "), QStringLiteral(" u "), QStringLiteral(" a "), QStringLiteral(" i ")})
        QVERIFY2(!text.contains(word), qPrintable(word));
}

void TestInformation::windowIsAChildWindow()
{
    info::InformationWindow window;
    QCOMPARE(window.objectName(), QStringLiteral("Form1"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Info"));
    QVERIFY(window.windowType() != Qt::Tool);
    QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(window.findChild<info::InformationCanvas*>());

    // At its opening size the whole text fits: the ink keeps clear of the margins.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    info::InformationCanvas* canvas = window.canvas();
    QTRY_COMPARE(canvas->picture().size(), canvas->size());
    const QRect ink = inkBox(picture(*canvas), canvas->palette().color(canvas->backgroundRole()).rgb());
    // Five pixels beyond the margin show that the text ends by itself; text cut off at the margin
    // would have ink right up to it.
    QVERIFY(ink.top() > info::InformationCanvas::margin + 5);
    QVERIFY(ink.bottom() < canvas->height() - info::InformationCanvas::margin - 5);
}

void TestInformation::canvasRendersOnShowAndOnEachResize()
{
    info::InformationWindow window;
    info::InformationCanvas* canvas = window.canvas();
    // Constructing the window must not draw anything yet; the first rendering belongs to showing
    // it.
    QCOMPARE(canvas->renderCount(), 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(canvas->renderCount() >= 1);
    QCOMPARE(canvas->picture().size(), canvas->size() * canvas->devicePixelRatioF());

    // The count is taken after showing, since more than one rendering may have happened by then;
    // the later checks look only at the difference.
    const int rendered = canvas->renderCount();
    canvas->update();
    // update() merely schedules a repaint, so the event loop has to run before the count says
    // anything.
    QTest::qWait(20);
    QCOMPARE(canvas->renderCount(), rendered);   // a repaint takes the kept picture

    // One side grows and the other shrinks, so the new picture cannot be a mere enlargement or a
    // cut of the kept one.
    window.resize(window.width() + 60, window.height() - 40);
    QTRY_COMPARE(canvas->picture().size(), canvas->size() * canvas->devicePixelRatioF());
    QVERIFY(canvas->renderCount() > rendered);
}

void TestInformation::textIsCentredInsideTheMargins_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("wide") << QSize(800, 600);
    QTest::newRow("narrow and tall") << QSize(560, 760);
}

void TestInformation::textIsCentredInsideTheMargins()
{
    QFETCH(QSize, size);
    info::InformationWindow window;
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    info::InformationCanvas* canvas = window.canvas();
    QTRY_COMPARE(canvas->picture().size(), size);

    const QImage image = picture(*canvas);
    const QRgb background = canvas->palette().color(canvas->backgroundRole()).rgb();
    // The corner lies outside the text, so it confirms the background colour. If it were wrong,
    // every empty pixel would count as ink and the box would span the whole picture.
    QCOMPARE(image.pixel(0, 0), background);
    const QRect ink = inkBox(image, background);
    QVERIFY(!ink.isNull());
    const int m = info::InformationCanvas::margin;
    QVERIFY(ink.left() >= m && ink.top() >= m);
    // right() and bottom() name the last ink pixel, so the comparison is strict: the last
    // permitted column is width - m - 1.
    QVERIFY(ink.right() < size.width() - m && ink.bottom() < size.height() - m);
    // Wrapped and centred: the widest line nearly fills the width, the block sits in the middle.
    const int leftGap = ink.left() - m, rightGap = size.width() - m - 1 - ink.right();
    const int topGap = ink.top() - m, bottomGap = size.height() - m - 1 - ink.bottom();
    // Ink is measured, not line boxes, so a few pixels of difference are allowed; the vertical
    // limit is wider because a line box has unequal space above and below its letters.
    QVERIFY2(std::abs(leftGap - rightGap) <= 4, qPrintable(QStringLiteral("%1 %2").arg(leftGap).arg(rightGap)));
    QVERIFY2(std::abs(topGap - bottomGap) <= 8, qPrintable(QStringLiteral("%1 %2").arg(topGap).arg(bottomGap)));
    // A clear gap at the top proves that the text is shorter than the space, without which the
    // vertical centring would not be tested.
    QVERIFY(topGap > 20);
    QVERIFY(ink.width() > (size.width() - 2 * m) * 3 / 4);
}

void TestInformation::nothingOfAnEarlierRenderingStays()
{
    info::InformationWindow large;
    large.resize(900, 700);
    large.show();
    QVERIFY(QTest::qWaitForWindowExposed(&large));
    info::InformationCanvas* canvas = large.canvas();
    QTRY_COMPARE(canvas->picture().size(), QSize(900, 700));
    // The same canvas shrinks after a larger rendering, so old ink would show up against the
    // picture of a window that never had another size.
    large.resize(620, 520);
    QTRY_COMPARE(canvas->picture().size(), QSize(620, 520));

    info::InformationWindow fresh;
    fresh.resize(620, 520);
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    QTRY_COMPARE(fresh.canvas()->picture().size(), QSize(620, 520));
    // The images are compared pixel by pixel; both were drawn from the same text at the same size,
    // so only leftovers could make them differ.
    QCOMPARE(picture(*canvas), picture(*fresh.canvas()));

    // Back to a larger size: again only the text of this size.
    large.resize(700, 640);
    QTRY_COMPARE(canvas->picture().size(), QSize(700, 640));
    fresh.resize(700, 640);
    QTRY_COMPARE(fresh.canvas()->picture().size(), QSize(700, 640));
    QCOMPARE(picture(*canvas), picture(*fresh.canvas()));
}

void TestInformation::tooSmallCanvasKeepsItsMargins()
{
    // Without a parent the canvas is a window of its own and can be made smaller than a
    // surrounding window might permit.
    info::InformationCanvas canvas(info::informationText());
    canvas.resize(260, 140);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    QTRY_COMPARE(canvas.picture().size(), QSize(260, 140));
    const QImage image = picture(canvas);
    const QRgb background = canvas.palette().color(canvas.backgroundRole()).rgb();
    const QRect ink = inkBox(image, background);
    const int m = info::InformationCanvas::margin;
    // Something must still be drawn when the text does not fit; an empty picture would not pass.
    QVERIFY(!ink.isNull());
    // The text is far too long for 260 by 140, so this holds only if the drawing is cut off at the
    // margins.
    QVERIFY(QRect(m, m, 260 - 2 * m, 140 - 2 * m).contains(ink));
}

QTEST_MAIN(TestInformation)
#include "test_information.moc"
