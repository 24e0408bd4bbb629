/*
 * Paints a banner picture, or a tinted box with a centred mark while there is none. The
 * SizedNetworkImage child supplies the picture for the address, and this widget reads it anew on
 * each paint, so the choice between picture and placeholder is made in paintEvent and not stored.
 */
#include "widgets/images/network_image_with_tovra_holder.h"

#include <QPainter>
#include <QPainterPath>

namespace tovra {

namespace {
const QColor kBannerHolder(0xB6, 0xBE, 0xC9);
constexpr double kBannerHolderOpacity = 0.7;
constexpr double kBannerAssetScale = 3;
} // namespace

NetworkImageWithTovraHolder::NetworkImageWithTovraHolder(std::optional<QString> url, ImageFit fit,
                                                         std::optional<double> cornerRadius,
                                                         QWidget *parent)
    : QWidget(parent)
    , m_url(std::move(url))
    , m_fit(fit)
    , m_radius(cornerRadius)
    , m_picture(new SizedNetworkImage(this))
{
    m_picture->setUrl(m_url.value_or(QString()));
}

void NetworkImageWithTovraHolder::setUrl(const std::optional<QString> &url)
{
    // Setting the same address again does not reach the child.
    if (url == m_url)
        return;
    m_url = url;
    m_picture->setUrl(m_url.value_or(QString()));
}

void NetworkImageWithTovraHolder::bannerHolder(QPainter &painter, const QRectF &box) const
{
    QColor fill = kBannerHolder;
    fill.setAlphaF(static_cast<float>(kBannerHolderOpacity));
    painter.fillRect(box, fill);
    const QImage mark = assetImage(QStringLiteral("marketplace/images/bg_tovra.png"));
    if (mark.isNull())
        return;
    // The asset is drawn at a third of its pixel size: 300x90 pixels take up 100x30 units.
    const QSizeF size = QSizeF(mark.size()) / kBannerAssetScale;
    painter.drawImage(QRectF(box.center().x() - size.width() / 2,
                             box.center().y() - size.height() / 2, size.width(), size.height()),
                      mark);
}

void NetworkImageWithTovraHolder::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    // Set before the choice below, so the placeholder gets round corners too; paintImageFit
    // intersects its own clip with this one.
    if (m_radius) {
        QPainterPath clip;
        clip.addRoundedRect(box, *m_radius, *m_radius);
        painter.setClipPath(clip);
    }
    if (m_picture->image().isNull())
        bannerHolder(painter, box);
    else
        paintImageFit(painter, box, m_picture->image(), m_fit);
}

} // namespace tovra
