/*
 * Draws one industry as a button by way of a cached pixmap. paintEvent() has paintTile() fill
 * m_picture when the size, the pixel ratio or the theme background differs, and otherwise just
 * copies it. The icon loads separately, and its arrival empties the cache to force one new
 * drawing. The industry is fixed at construction, so it needs no place in the cache test.
 */
#include "features/market/ui/market_industry/market_place_industry_tile.h"

#include "widgets/images/network_image_loader.h"
#include "widgets/theme/theme_model.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

namespace tovra::market {

namespace {

constexpr double kTileRadius = 8;
constexpr int kIconWidth = 20;

} // namespace

MarketPlaceIndustryTile::MarketPlaceIndustryTile(const Industry &industry, QSize size,
                                                 QWidget *parent)
    : QAbstractButton(parent), m_industry(industry)
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(size);
    setAccessibleName(industry.icbName);
    const QString url = industry.iconUrl();
    // The image is asked for at 40 pixels for an icon 20 wide, which keeps it sharp at a pixel
    // ratio of 2.
    if (!url.isEmpty())
        NetworkImageLoader::shared().load({.url = url, .maxWidth = kIconWidth * 2}, this,
                                          [this](const ImageResult &result) {
                                              // After a failed load the tile keeps the blank space
                                              // that paintTile() leaves for the icon.
                                              if (!result.ok())
                                                  return;
                                              m_icon = result.image;
                                              // An empty pixmap fails the size test in
                                              // paintEvent(), so the next paint includes the icon.
                                              m_picture = QPixmap();
                                              update();
                                          });
}

void MarketPlaceIndustryTile::paintEvent(QPaintEvent *)
{
    // Drawn once per size and copied after: the row's auto-scroll repaints every tile each frame.
    const qreal ratio = devicePixelRatioF();
    const QColor background = ThemeModel::current().scaffoldBackgroundColor;
    if (m_picture.deviceIndependentSize() != QSizeF(size()) ||
        m_picture.devicePixelRatio() != ratio || m_pictureBackground != background) {
        m_picture = QPixmap(size() * ratio);
        m_picture.setDevicePixelRatio(ratio);
        // A new pixmap has undefined content, and the area outside the rounded corners is not
        // painted over.
        m_picture.fill(Qt::transparent);
        m_pictureBackground = background;
        QPainter picture(&m_picture);
        paintTile(picture);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void MarketPlaceIndustryTile::paintTile(QPainter &painter) const
{
    const ThemeData &theme = ThemeModel::current();
    const QColor colour = m_industry.colorChange();
    painter.setRenderHint(QPainter::Antialiasing);

    // Room below and right for the tinted shadow, offset by (3, 3).
    const QRectF box = QRectF(rect()).adjusted(1, 1, -4, -4);
    QPainterPath shape;
    shape.addRoundedRect(box, kTileRadius, kTileRadius);
    // Painted before the tile's own fill, which then covers all of it but the strip to the right
    // and below.
    QColor shadow = colour;
    shadow.setAlphaF(0.1);
    painter.fillPath(shape.translated(3, 3), shadow);
    painter.fillPath(shape, theme.scaffoldBackgroundColor);
    painter.setPen(QPen(colour, 1));
    painter.drawPath(shape);

    const QRectF inner = box.adjusted(12, 8, -12, -8);
    double y = inner.top();
    if (!m_icon.isNull()) {
        // The icon keeps its proportions: an image of 48 by 24 is drawn 20 wide and 10 high. The
        // conversion to double avoids an integer division.
        const double height = kIconWidth * double(m_icon.height()) / m_icon.width();
        painter.drawImage(QRectF(inner.left(), y, kIconWidth, height), m_icon);
        y += height;
    } else {
        // Without an icon the name stands where it would under a square one.
        y += kIconWidth;
    }
    y += 4;

    QFont nameFont = theme.bodySmall.font();
    nameFont.setPixelSize(12);
    nameFont.setWeight(QFont::DemiBold);
    painter.setFont(nameFont);
    painter.setPen(theme.bodySmall.color);
    const QFontMetrics nameMetrics(nameFont);
    // The name may fill about two lines. One average character is held back because wrapping at
    // words leaves some of the first line unused: an inner width of 90 and an average of 6 allow
    // 174.
    const QString name =
        nameMetrics.elidedText(m_industry.icbName, Qt::ElideRight,
                               int(inner.width()) * 2 - nameMetrics.averageCharWidth());
    QTextOption wrap(Qt::AlignLeft | Qt::AlignTop);
    wrap.setWrapMode(QTextOption::WordWrap);
    painter.drawText(QRectF(inner.left(), y, inner.width(), nameMetrics.height() * 2), name, wrap);

    QFont rateFont = nameFont;
    rateFont.setPixelSize(13);
    painter.setFont(rateFont);
    painter.setPen(colour);
    // Tied to the bottom edge, so the rate stays in place whatever the heights of icon and name.
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignBottom, m_industry.changeRateValue());
}

} // namespace tovra::market
