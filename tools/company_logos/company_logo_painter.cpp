#include "market_picture_painters.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace tovra::tools {

namespace {

constexpr int kLogoSize = 128;

} // namespace

QImage paintCompanyLogo(const QString &symbol, QColor fill)
{
    QImage image(kLogoSize, kLogoSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(2, 2, kLogoSize - 4, kLogoSize - 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(disc);
    // A lighter ring inside the edge, so the logos read as badges on white pages too.
    painter.setPen(QPen(QColor(255, 255, 255, 90), 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(disc.adjusted(8, 8, -8, -8));

    QFont font(QStringLiteral("Roboto"));
    font.setWeight(QFont::Black);
    font.setPixelSize(40);
    // Drawn as a path: the letters stay centred whatever the font's line metrics.
    QPainterPath text;
    text.addText(0, 0, font, symbol);
    const double room = disc.width() - 36;
    const double scale = std::min(1.0, room / text.boundingRect().width());
    QTransform shrink;
    shrink.scale(scale, scale);
    text = shrink.map(text);
    text.translate(disc.center() - text.boundingRect().center());
    // Dark letters on light brand colours, as the app picks its text colour.
    const bool light = qGray(fill.rgb()) > 170;
    painter.setPen(Qt::NoPen);
    painter.setBrush(light ? QColor(0x1F, 0x29, 0x37) : QColor(Qt::white));
    painter.drawPath(text);
    painter.end();
    return image;
}

} // namespace tovra::tools
