/*
 * Paints the banner picture in a tap area whose height follows its width. Size policy,
 * heightForWidth and sizeHint work together: a layout may stretch the width and then asks for the
 * matching height.
 */
#include "features/premium/ui/vip_banner_widget.h"

#include "widgets/images/image_fit.h"
#include "widgets/theme/palette.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

namespace tovra::premium {

VipBannerWidget::VipBannerWidget(std::function<void()> onTap, bool, QWidget *parent)
    : TapArea(std::move(onTap), parent)
    , m_image(assetImage(QStringLiteral("premium/premium_banner_bg_1.png")))
{
    setObjectName(QStringLiteral("vipBanner"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(0, 4);
    shadow->setBlurRadius(8);
    shadow->setColor(QColor::fromRgba(palette::kShadowCard));
    setGraphicsEffect(shadow);
}

int VipBannerWidget::heightForWidth(int width) const
{
    // Multiplies first, since 15 / 43 alone is 0 in integers: 343 gives 5145 / 43 = 119, rounded
    // down.
    return width * 15 / 43;
}

QSize VipBannerWidget::sizeHint() const
{
    return {343, heightForWidth(343)};
}

void VipBannerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(rect(), 8, 8);
    // The shadow effect follows the painted pixels, so this clip rounds the shadow's corners too.
    painter.setClipPath(clip);
    paintImageFit(painter, rect(), m_image, ImageFit::cover);
}

} // namespace tovra::premium
