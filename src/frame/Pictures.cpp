/*
 * Paints the program's pictures in code, so no image files are needed. Each icon function hands a
 * drawing to icon(), which runs it once per size on a scaled 32 x 32 grid; the shared helpers for
 * sheets, glasses, folders, persons and signs therefore work in grid units. The background, banner
 * and splash pictures are single pixmaps made for a requested size. Within a drawing the order of
 * calls matters, since later shapes cover earlier ones.
 */
#include "frame/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <functional>

namespace frame::pictures {

namespace {

// Shared by the drawings below. QColor is a plain value and may be built before the application
// object exists, which a QPixmap may not.
const QColor kInk(0x2b, 0x3a, 0x55);
const QColor kRed(0xb0, 0x26, 0x26);
const QColor kPaper(0xfb, 0xf8, 0xee);
const QColor kBlue(0x2f, 0x6d, 0xb5);
const QColor kGold(0xd8, 0xa3, 0x1a);

using Drawing = std::function<void(QPainter&)>;

// Drawings are made on a 32 x 32 grid and painted at the sizes menus and buttons ask for.
QIcon icon(const Drawing& draw)
{
    QIcon result;
    // The drawing is repeated for each size instead of shrinking one bitmap, which keeps the lines
    // clean. At 16 the scale is 0.5 and a pen of width 2 gives one pixel; at 48 it is 1.5 and
    // gives three.
    for (int size : {16, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        // A new pixmap has undefined contents, so whatever the drawing leaves free must be cleared
        // first.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 32.0, size / 32.0);
        draw(painter);
        // Painting must have ended before the pixmap is handed to the icon; the painter's own
        // destructor would run only after addPixmap.
        painter.end();
        result.addPixmap(pixmap);
    }
    return result;
}

QPen pen(const QColor& color, qreal width = 2.0)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawSheet(QPainter& p, const QRectF& r)
{
    p.setPen(pen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawRoundedRect(r, 2, 2);
    p.setPen(pen(kInk.lighter(160), 1.5));
    // The ruled lines keep clear of the edges. For a sheet with top 2 and height 26 they fall at y
    // = 7, 11, 15, 19 and 23, since 27 is no longer below 25.
    for (qreal y = r.top() + 5; y < r.bottom() - 3; y += 4)
        p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
}

void drawGlass(QPainter& p, const QPointF& centre, qreal radius)
{
    p.setPen(pen(kInk, 3));
    // The handle goes first so that the lens covers its inner end. An offset of 0.7 radius on both
    // axes is about one radius along the diagonal, so the handle starts at the rim; for centre 13
    // and radius 8 it ends at 27.4, inside the grid.
    p.drawLine(centre + QPointF(radius * 0.7, radius * 0.7), centre + QPointF(radius * 1.8, radius * 1.8));
    p.setPen(pen(kInk, 2.2));
    // Slightly transparent, so a sheet drawn beforehand shines through the lens.
    p.setBrush(QColor(0xcf, 0xe6, 0xff, 200));
    p.drawEllipse(centre, radius, radius);
}

void drawCircleSign(QPainter& p, const QColor& colour, const QString& sign)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(3, 3, 26, 26));
    QFont font(QStringLiteral("Sans Serif"));
    // A pixel size keeps the sign in proportion to the disc; both are then scaled together by the
    // painter.
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, sign);
}

void drawPerson(QPainter& p, const QPointF& at, qreal scale, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The point given lies just below the shoulders, not at the feet or the centre. The head
    // reaches from 9 to 2 units above it, where the shoulders begin, and the body ends 6 units
    // below, all multiplied by the scale.
    p.drawEllipse(at + QPointF(-3.5 * scale, -9 * scale), 7 * scale, 7 * scale);
    QPainterPath body;
    body.moveTo(at + QPointF(-7 * scale, 6 * scale));
    body.quadTo(at + QPointF(-7 * scale, -2 * scale), at + QPointF(0, -2 * scale));
    body.quadTo(at + QPointF(7 * scale, -2 * scale), at + QPointF(7 * scale, 6 * scale));
    body.closeSubpath();
    p.drawPath(body);
}

void drawFolder(QPainter& p, const QRectF& r, const QColor& colour)
{
    QPainterPath path;
    // The top 3 units of the rectangle stay empty and the tab takes the next 3. For left 2, top 5
    // and width 28 the tab's upper edge runs at y = 8 to x = 11.8, then slants to x = 14.6 at y =
    // 11.
    path.moveTo(r.left(), r.top() + 3);
    path.lineTo(r.left() + r.width() * 0.35, r.top() + 3);
    path.lineTo(r.left() + r.width() * 0.45, r.top() + 6);
    path.lineTo(r.right(), r.top() + 6);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(pen(colour.darker(150), 1.5));
    p.setBrush(colour);
    p.drawPath(path);
}

} // namespace

QIcon browse()
{
    return icon([](QPainter& p) {
        p.setPen(pen(kInk, 1.5));
        p.setBrush(kPaper);
        QPainterPath left, right;
        // Both pages share the spine at x = 16, from y = 8 to 28, and mirror each other around it;
        // a change to one page needs the matching change in the other.
        left.moveTo(16, 8);
        left.quadTo(9, 4, 2, 7);
        left.lineTo(2, 27);
        left.quadTo(9, 24, 16, 28);
        left.closeSubpath();
        right.moveTo(16, 8);
        right.quadTo(23, 4, 30, 7);
        right.lineTo(30, 27);
        right.quadTo(23, 24, 16, 28);
        right.closeSubpath();
        p.drawPath(left);
        p.drawPath(right);
        p.setPen(pen(kBlue, 1.3));
        for (int i = 0; i < 4; ++i) {
            p.drawLine(QPointF(5, 12 + 4 * i), QPointF(13, 13 + 4 * i));
            p.drawLine(QPointF(19, 13 + 4 * i), QPointF(27, 12 + 4 * i));
        }
    });
}

QIcon search()
{
    return icon([](QPainter& p) { drawGlass(p, QPointF(13, 13), 8); });
}

QIcon lastSearch()
{
    return icon([](QPainter& p) {
        drawSheet(p, QRectF(3, 2, 19, 26));
        drawGlass(p, QPointF(20, 19), 5.5);
    });
}

QIcon searchMenu()
{
    return icon([](QPainter& p) {
        // The second sheet is offset by 5 and 4 units, leaving a strip of the first visible; the
        // glass goes last, on top of both.
        drawSheet(p, QRectF(2, 2, 15, 20));
        drawSheet(p, QRectF(7, 6, 15, 20));
        drawGlass(p, QPointF(21, 20), 5.5);
    });
}

QIcon closeWindow()
{
    return icon([](QPainter& p) {
        p.setPen(pen(kInk, 1.5));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(3, 5, 26, 22), 2, 2);
        p.setBrush(kBlue);
        p.drawRect(QRectF(3, 5, 26, 5));
        p.setPen(pen(kRed, 3));
        p.drawLine(QPointF(11, 14), QPointF(21, 24));
        p.drawLine(QPointF(21, 14), QPointF(11, 24));
    });
}

QIcon exit()
{
    return icon([](QPainter& p) {
        p.setPen(pen(kInk, 1.5));
        p.setBrush(QColor(0x9c, 0x6b, 0x3c));
        p.drawRect(QRectF(5, 3, 14, 26));
        p.setBrush(kGold);
        p.drawEllipse(QPointF(16, 16), 1.3, 1.3);
        p.setPen(pen(kRed, 2.6));
        p.drawLine(QPointF(17, 16), QPointF(29, 16));
        p.drawLine(QPointF(25, 12), QPointF(29, 16));
        p.drawLine(QPointF(25, 20), QPointF(29, 16));
    });
}

QIcon information()
{
    return icon([](QPainter& p) { drawCircleSign(p, kBlue, QStringLiteral("i")); });
}

QIcon help()
{
    return icon([](QPainter& p) { drawCircleSign(p, QColor(0x3a, 0x8f, 0x4a), QStringLiteral("?")); });
}

QIcon databases()
{
    return icon([](QPainter& p) {
        p.setPen(pen(kInk, 1.3));
        // Painted from the bottom up, so each disc's body covers the upper part of the lid below
        // it. For i = 2 the lid spans y = 17 to 23, and the body of i = 1 then covers it down to
        // 20.
        for (int i = 2; i >= 0; --i) {
            const qreal y = 6 + i * 7;
            p.setBrush(kBlue.lighter(110 + 20 * i));
            p.drawRect(QRectF(6, y, 20, 7));
            p.drawEllipse(QRectF(6, y - 3, 20, 6));
        }
    });
}

QIcon unitCodes()
{
    return icon([](QPainter& p) {
        p.setPen(pen(kInk, 1.3));
        p.setBrush(kPaper);
        p.drawRect(QRectF(3, 4, 26, 24));
        // Four rows of 6 units fill the frame from 4 to 28, so the three dividers lie at y = 10,
        // 16 and 22. The red marks start 2 units below the top of each row.
        for (int row = 1; row < 4; ++row)
            p.drawLine(QPointF(3, 4 + row * 6), QPointF(29, 4 + row * 6));
        p.drawLine(QPointF(12, 4), QPointF(12, 28));
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        for (int row = 0; row < 4; ++row)
            p.drawRect(QRectF(5, 6 + row * 6, 5, 2.5));
    });
}

QIcon documents()
{
    return icon([](QPainter& p) {
        drawFolder(p, QRectF(2, 5, 28, 22), kGold);
        p.setPen(pen(kInk, 1.2));
        p.setBrush(kPaper);
        p.drawRect(QRectF(8, 9, 16, 10));
    });
}

QIcon about()
{
    return icon([](QPainter& p) {
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            // Ten corners, 36 degrees apart, alternate between radius 14 and 6, starting straight
            // up: i = 0 gives (16, 3), i = 1 about (19.5, 12.1). The centre is at y = 17 because
            // the lower tips reach down only to about 28.3.
            const qreal radius = i % 2 ? 6 : 14;
            const qreal angle = -M_PI / 2 + i * M_PI / 5;
            star << QPointF(16 + radius * std::cos(angle), 17 + radius * std::sin(angle));
        }
        p.setPen(pen(kGold.darker(140), 1.3));
        p.setBrush(kGold);
        p.drawPolygon(star);
    });
}

QIcon personList()
{
    return icon([](QPainter& p) {
        drawSheet(p, QRectF(10, 3, 19, 26));
        drawPerson(p, QPointF(10, 20), 1.1, kBlue);
    });
}

QIcon objectList()
{
    return icon([](QPainter& p) {
        drawFolder(p, QRectF(2, 6, 26, 20), QColor(0xe0, 0xbb, 0x5a));
        p.setPen(pen(kRed, 2));
        p.drawLine(QPointF(8, 18), QPointF(22, 18));
    });
}

QIcon supplements()
{
    return icon([](QPainter& p) {
        drawSheet(p, QRectF(4, 3, 20, 26));
        p.setPen(pen(QColor(0x3a, 0x8f, 0x4a), 3));
        // The plus sign is centred on (24, 24), the sheet's right edge, so half of it stands out
        // against the transparent ground.
        p.drawLine(QPointF(24, 18), QPointF(24, 30));
        p.drawLine(QPointF(18, 24), QPointF(30, 24));
    });
}

QIcon personnelFiles()
{
    return icon([](QPainter& p) {
        drawFolder(p, QRectF(2, 6, 28, 22), QColor(0x9a, 0xb8, 0xd8));
        drawPerson(p, QPointF(16, 24), 0.9, kInk);
    });
}

QPixmap background(const QSize& size)
{
    // Nothing can be painted on a null pixmap, so each dimension is raised to at least 1: a size
    // of 0 x 400 becomes 1 x 400.
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    QPainter p(&pixmap);
    QLinearGradient gradient(0, 0, 0, pixmap.height());
    gradient.setColorAt(0, QColor(0x5d, 0x74, 0x94));
    gradient.setColorAt(1, QColor(0x1f, 0x2c, 0x41));
    p.fillRect(pixmap.rect(), gradient);
    // A faint watermark of the program's name in the lower right corner.
    QFont font(QStringLiteral("Serif"));
    // One sixth of the height, but no less than 24 pixels: a height of 600 gives 100, a height of
    // 90 gives 24.
    font.setPixelSize(std::max(24, pixmap.height() / 6));
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, 28));
    p.drawText(pixmap.rect().adjusted(0, 0, -40, -30), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Mirtak"));
    return pixmap;
}

QPixmap bannerPicture(int height)
{
    // Values below 16 are raised to 16. A height of 52 gives a 52 x 52 pixmap with the 32-unit
    // grid scaled by 1.625.
    const int side = std::max(16, height);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 32.0, side / 32.0);
    drawFolder(p, QRectF(2, 6, 24, 20), QColor(0xe0, 0xbb, 0x5a));
    drawGlass(p, QPointF(20, 17), 6);
    return pixmap;
}

QPixmap splash(const QSize& size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(0x26, 0x35, 0x4d));
    gradient.setColorAt(1, QColor(0x5d, 0x74, 0x94));
    p.fillRect(pixmap.rect(), gradient);
    p.setPen(QPen(kGold, 3));
    p.drawRect(QRectF(pixmap.rect()).adjusted(6, 6, -6, -6));

    // Everything follows from the size given: at 480 x 240 the picture is 80 x 80 at (28, 80), the
    // text area starts at x = 120 and the title is 60 pixels high.
    const QPixmap picture = bannerPicture(size.height() / 3);
    p.drawPixmap(28, (size.height() - picture.height()) / 2, picture);

    QRect text = pixmap.rect().adjusted(picture.width() + 40, 20, -24, -20);
    QFont title(QStringLiteral("Serif"));
    title.setPixelSize(size.height() / 4);
    title.setBold(true);
    p.setFont(title);
    // The dark copy comes first, shifted by 3 pixels, so that the white title lies over its own
    // shadow.
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(text.translated(3, 3), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Mirtak"));
    p.setPen(Qt::white);
    p.drawText(text, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Mirtak"));

    QFont line(QStringLiteral("Sans Serif"));
    line.setPixelSize(size.height() / 11);
    p.setFont(line);
    p.setPen(kGold.lighter(130));
    p.drawText(text.adjusted(0, 0, 0, -8), Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("StB,SNB,VKR"));
    return pixmap;
}

} // namespace frame::pictures
