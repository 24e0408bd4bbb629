/*
 * Paints a square news picture in layers, each covering the one before: a gradient ground, faint
 * grid lines, a shaded area under a random price line, the line itself, and a dark band with the
 * symbols. The random walk is seeded from a hash of the article's id, while the colours come from
 * the given tone.
 */
#include "market_picture_painters.h"

#include <QCryptographicHash>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <random>

namespace tovra::tools {

namespace {

constexpr int kPictureSize = 320;
// The number of steps, not of points: the loop runs from 0 to 24 and places 25 points 13.33 pixels
// apart, so the line reaches both edges.
constexpr int kPoints = 24;

} // namespace

QImage paintNewsPicture(const QString &id, const QStringList &symbols, QColor tone)
{
    QImage image(kPictureSize, kPictureSize, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, kPictureSize);
    ground.setColorAt(0, tone.lighter(190));
    ground.setColorAt(1, tone.lighter(130));
    painter.fillRect(image.rect(), ground);

    painter.setPen(QPen(QColor(255, 255, 255, 120), 1));
    for (int k = 1; k < 5; ++k)
        painter.drawLine(QPointF(0, k * kPictureSize / 5.0),
                         QPointF(kPictureSize, k * kPictureSize / 5.0));

    // Seeded by the id, so that a repainted fixture does not change.
    const QByteArray digest = QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha256);
    // The first four digest bytes form one 32-bit seed. The cast to quint8 comes first because a
    // signed char of 0x80 or more would otherwise spread its sign over the higher bits.
    std::mt19937 random(quint32(quint8(digest[0])) << 24 | quint32(quint8(digest[1])) << 16 |
                        quint32(quint8(digest[2])) << 8 | quint32(quint8(digest[3])));
    std::normal_distribution<double> move(0.0, 9.0);
    QPainterPath line;
    double y = kPictureSize * 0.55;
    for (int k = 0; k <= kPoints; ++k) {
        const QPointF point(k * double(kPictureSize) / kPoints, y);
        k == 0 ? line.moveTo(point) : line.lineTo(point);
        // Keeps y between 64 and 240. The band with the symbols starts at 256, so the line never
        // runs beneath it.
        y = std::clamp(y + move(random), kPictureSize * 0.2, kPictureSize * 0.75);
    }
    // A copy of the line is closed along the bottom edge for the fill; the original stays open, so
    // its stroke has no border down the sides.
    QPainterPath area = line;
    area.lineTo(kPictureSize, kPictureSize);
    area.lineTo(0, kPictureSize);
    area.closeSubpath();
    QColor shade = tone;
    shade.setAlpha(70);
    painter.fillPath(area, shade);
    painter.setPen(QPen(tone.darker(120), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(line);

    QFont font(QStringLiteral("Roboto"));
    font.setWeight(QFont::Bold);
    font.setPixelSize(34);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QRectF band(0, kPictureSize - 64, kPictureSize, 64);
    painter.fillRect(band, QColor(0, 0, 0, 90));
    // With no symbols the band shows the index name instead of staying empty.
    painter.drawText(band.adjusted(18, 0, -18, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     symbols.isEmpty() ? QStringLiteral("VN-INDEX")
                                       : symbols.join(QLatin1Char(' ')));
    painter.end();
    return image;
}

} // namespace tovra::tools
