/*
 * Loads an avatar at the widget's pixel size and paints it in a circle, with a fallback while no
 * image is held. The constructor and setUrl() both go through load(), which empties the image,
 * raises m_generation and asks the shared loader. An answer is kept only if the generation has not
 * moved on since. paintEvent() chooses by m_image alone, so a load still running looks the same as
 * no address.
 */
#include "widgets/images/circle_network_image.h"

#include "shared/layout/size_config.h"
#include "widgets/images/circle_clip.h"
#include "widgets/images/image_fit.h"
#include "widgets/images/network_image_loader.h"
#include "widgets/theme/palette.h"

#include <QPainter>

#include <cmath>

namespace tovra {

namespace {
const QColor kAvatarBackground(0xEA, 0xF3, 0xFA);
} // namespace

CircleNetworkImage::CircleNetworkImage(QString url, double diameter, QWidget *parent)
    : QWidget(parent), m_url(std::move(url)), m_diameter(diameter)
{
    const int side = static_cast<int>(std::round(diameter));
    setFixedSize(side, side);
    load();
}

int CircleNetworkImage::storedWidth() const
{
    return static_cast<int>(std::round(m_diameter * Dimens::pixelRatio()));
}

QString CircleNetworkImage::cacheKey() const
{
    // The width is part of the key, so one address shown at two sizes gives two keys.
    return m_url + QLatin1Char('-') + QString::number(storedWidth());
}

void CircleNetworkImage::setUrl(const QString &url)
{
    if (url == m_url)
        return;
    m_url = url;
    load();
}

void CircleNetworkImage::load()
{
    // Raised before the check for an empty address, so clearing the address also drops an answer
    // still on its way.
    const int generation = ++m_generation;
    m_image = QImage();
    update();
    if (m_url.isEmpty())
        return;
    ImageRequest request{m_url, true, storedWidth(), cacheKey()};
    NetworkImageLoader::shared().load(request, this, [this, generation](const ImageResult &result) {
        if (generation != m_generation)
            return;
        m_image = result.image;
        update();
    });
}

void CircleNetworkImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF box = beginCircleImage(painter, m_diameter, kAvatarBackground);
    if (!m_image.isNull()) {
        paintImageFit(painter, box, m_image, ImageFit::cover);
        return;
    }
    const QImage fallback = assetImage(QStringLiteral("images/empty_account.png"));
    if (!fallback.isNull()) {
        paintImageFit(painter, box, fallback, ImageFit::cover);
        return;
    }
    // Drawn stand-in for the empty-account picture: head and shoulders.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(palette::kDisabled));
    const double d = m_diameter;
    // At a diameter of 100 the head is centred at (50, 40) with radius 18, and the shoulders span
    // 65 to 125 downwards, cut off by the circular clip.
    painter.drawEllipse(QPointF(d / 2, d * 0.4), d * 0.18, d * 0.18);
    painter.drawEllipse(QPointF(d / 2, d * 0.95), d * 0.34, d * 0.3);
}

} // namespace tovra
