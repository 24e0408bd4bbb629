/*
 * Draws a small line icon for an industry code. The code is looked up in a table of drawing
 * functions, and the one found draws on a painter that paintIndustryIcon() has already set up with
 * pen, empty brush and antialiasing. The functions set no pen or brush of their own, so stroke
 * width and colour are changed in one place. Their coordinates are absolute positions on a 64 by
 * 64 square. A code that is not in the table falls back to a plain bar chart.
 */
#include "market_picture_painters.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <map>

namespace tovra::tools {

namespace {

// The pictograms' coordinates are written for this size and do not scale with it.
constexpr int kIconSize = 64;
const QColor kInk(0x1E, 0x62, 0xD0);

using Pictogram = std::function<void(QPainter &)>;

// addPolygon() leaves the outline open. Closing it draws the last edge and gives the first corner
// a proper join.
QPainterPath polygonPath(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

void oil(QPainter &p)
{
    QPainterPath drop(QPointF(32, 6));
    drop.cubicTo(QPointF(32, 6), QPointF(12, 30), QPointF(12, 40));
    // The rectangle puts the circle's centre at (32, 40) with radius 20. The arc starts at 180
    // degrees, which is (12, 40) where the curve ended, and runs through the bottom to (52, 40),
    // where the right side begins.
    drop.arcTo(QRectF(12, 20, 40, 40), 180, 180);
    drop.cubicTo(QPointF(52, 30), QPointF(32, 6), QPointF(32, 6));
    p.drawPath(drop);
}

void chemicals(QPainter &p)
{
    p.drawPath(polygonPath({{26, 8}, {38, 8}, {38, 24}, {54, 56}, {10, 56}, {26, 24}}));
    // The liquid level. At y = 42 the flask's walls are at x = 17 and 47, so the line stops one
    // unit short of each.
    p.drawLine(QPointF(18, 42), QPointF(46, 42));
}

void resources(QPainter &p)
{
    p.drawPath(polygonPath({{4, 56}, {24, 18}, {36, 40}, {44, 28}, {60, 56}}));
}

void construction(QPainter &p)
{
    p.drawRect(QRectF(14, 14, 36, 42));
    for (const double y : {22.0, 32.0, 42.0}) {
        p.drawLine(QPointF(22, y), QPointF(28, y));
        p.drawLine(QPointF(36, y), QPointF(42, y));
    }
}

void industrial(QPainter &p)
{
    // Eight teeth, 45 degrees apart, run from radius 17 to 25, so each starts on the outer ring
    // drawn below.
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        p.drawLine(QPointF(32 + 17 * std::cos(a), 32 + 17 * std::sin(a)),
                   QPointF(32 + 25 * std::cos(a), 32 + 25 * std::sin(a)));
    }
    p.drawEllipse(QPointF(32, 32), 17, 17);
    p.drawEllipse(QPointF(32, 32), 6, 6);
}

void food(QPainter &p)
{
    p.drawPath(polygonPath({{12, 26}, {46, 26}, {42, 56}, {16, 56}}));
    // drawArc() counts in sixteenths of a degree, anticlockwise from three o'clock. From -90
    // through 180 degrees is the right half of the circle, the cup's handle.
    p.drawArc(QRectF(40, 30, 16, 16), -90 * 16, 180 * 16);
    for (const double x : {22.0, 32.0}) {
        QPainterPath steam(QPointF(x, 20));
        steam.cubicTo(QPointF(x - 5, 15), QPointF(x + 5, 12), QPointF(x, 6));
        p.drawPath(steam);
    }
}

void household(QPainter &p)
{
    // The outline mirrors itself about x = 32, so a point moved on one side needs its partner
    // moved too: 6 goes with 58, 14 with 50, 20 with 44.
    p.drawPath(polygonPath({{22, 8},
                            {42, 8},
                            {58, 20},
                            {50, 30},
                            {44, 26},
                            {44, 56},
                            {20, 56},
                            {20, 26},
                            {14, 30},
                            {6, 20}}));
}

void retail(QPainter &p)
{
    p.drawPath(polygonPath({{10, 22}, {54, 22}, {50, 58}, {14, 58}}));
    // The upper half of the ellipse. Its ends lie at y = 20, just above the bag's top edge at 22.
    p.drawArc(QRectF(22, 6, 20, 28), 0, 180 * 16);
}

void travel(QPainter &p)
{
    p.drawRoundedRect(QRectF(8, 20, 48, 34), 6, 6);
    p.drawRoundedRect(QRectF(22, 10, 20, 10), 3, 3);
    p.drawLine(QPointF(20, 20), QPointF(20, 54));
    p.drawLine(QPointF(44, 20), QPointF(44, 54));
}

void telecom(QPainter &p)
{
    p.drawLine(QPointF(32, 30), QPointF(22, 58));
    p.drawLine(QPointF(32, 30), QPointF(42, 58));
    p.drawEllipse(QPointF(32, 26), 4, 4);
    // Both arcs share the mast head's centre (32, 26), with radii 12 and 22. Each sweep is centred
    // on 90 degrees, straight up: 30 to 150 and 35 to 145.
    p.drawArc(QRectF(20, 14, 24, 24), 30 * 16, 120 * 16);
    p.drawArc(QRectF(10, 4, 44, 44), 35 * 16, 110 * 16);
}

void utilities(QPainter &p)
{
    p.drawPath(polygonPath({{36, 4}, {14, 36}, {30, 36}, {26, 60}, {50, 26}, {34, 26}}));
}

void banks(QPainter &p)
{
    p.drawPath(polygonPath({{6, 24}, {32, 8}, {58, 24}}));
    for (const double x : {14.0, 26.0, 38.0, 50.0})
        p.drawLine(QPointF(x, 30), QPointF(x, 50));
    p.drawLine(QPointF(6, 56), QPointF(58, 56));
}

void insurance(QPainter &p)
{
    QPainterPath shield(QPointF(32, 6));
    shield.lineTo(54, 14);
    shield.cubicTo(QPointF(54, 38), QPointF(44, 52), QPointF(32, 58));
    shield.cubicTo(QPointF(20, 52), QPointF(10, 38), QPointF(10, 14));
    // Closing the path draws the missing top left edge, from (10, 14) back to the tip at (32, 6).
    shield.closeSubpath();
    p.drawPath(shield);
    p.drawPolyline(QPolygonF(QList<QPointF>{{22, 32}, {30, 40}, {44, 24}}));
}

void realEstate(QPainter &p)
{
    p.drawPath(polygonPath({{8, 30}, {32, 10}, {56, 30}}));
    p.drawRect(QRectF(14, 30, 36, 26));
    p.drawRect(QRectF(27, 40, 10, 16));
}

void financialServices(QPainter &p)
{
    // Three coins stacked upwards with tops at y = 40, 28 and 16. Each is 12 high, so they touch
    // without overlapping.
    for (int k = 0; k < 3; ++k)
        p.drawEllipse(QRectF(12, 40 - 12 * k, 28, 12));
    p.drawPolyline(QPolygonF(QList<QPointF>{{40, 40}, {48, 28}, {54, 32}, {60, 12}}));
}

void technology(QPainter &p)
{
    p.drawRoundedRect(QRectF(6, 10, 52, 34), 4, 4);
    p.drawLine(QPointF(32, 44), QPointF(32, 54));
    p.drawLine(QPointF(20, 56), QPointF(44, 56));
    p.drawPolyline(QPolygonF(QList<QPointF>{{24, 20}, {17, 27}, {24, 34}}));
    p.drawPolyline(QPolygonF(QList<QPointF>{{40, 20}, {47, 27}, {40, 34}}));
}

// The fallback for codes without a pictogram; it is not in the table.
void bars(QPainter &p)
{
    p.drawLine(QPointF(16, 56), QPointF(16, 36));
    p.drawLine(QPointF(32, 56), QPointF(32, 20));
    p.drawLine(QPointF(48, 56), QPointF(48, 8));
}

// The table is built on the first call and kept. Keys are compared as whole strings, so "0500"
// matches and "500" does not.
const std::map<QString, Pictogram> &pictograms()
{
    static const std::map<QString, Pictogram> table{
        {QStringLiteral("0500"), oil},
        {QStringLiteral("1300"), chemicals},
        {QStringLiteral("1700"), resources},
        {QStringLiteral("2300"), construction},
        {QStringLiteral("2700"), industrial},
        {QStringLiteral("3500"), food},
        {QStringLiteral("3700"), household},
        {QStringLiteral("5300"), retail},
        {QStringLiteral("5700"), travel},
        {QStringLiteral("6500"), telecom},
        {QStringLiteral("7500"), utilities},
        {QStringLiteral("8300"), banks},
        {QStringLiteral("8500"), insurance},
        {QStringLiteral("8600"), realEstate},
        {QStringLiteral("8700"), financialServices},
        {QStringLiteral("9500"), technology},
    };
    return table;
}

} // namespace

QImage paintIndustryIcon(const QString &icbCode)
{
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Round caps and joins keep the ends of the open strokes and the sharp corners soft at this
    // width.
    painter.setPen(QPen(kInk, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // The fallback below is wrapped in a Pictogram so that both branches of the conditional have
    // the same type.
    const auto found = pictograms().find(icbCode);
    (found != pictograms().end() ? found->second : Pictogram(bars))(painter);
    painter.end();
    return image;
}

} // namespace tovra::tools
