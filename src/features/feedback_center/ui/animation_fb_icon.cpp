/*
 * Draws an SVG as a tinted icon that swells and shrinks when its filled state flips. setFilled()
 * restarts the animation, whose steps only ask for a repaint, and paintEvent() then reads scale()
 * and colour() afresh.
 */
#include "features/feedback_center/ui/animation_fb_icon.h"

#include "core/i18n.h"
#include "widgets/theme/palette.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QVariantAnimation>

#include <cmath>

namespace tovra::feedback_center {

AnimationFbIcon::AnimationFbIcon(QString asset, int iconSize, QWidget *parent)
    : QWidget(parent)
    , m_asset(std::move(asset))
    , m_iconSize(iconSize)
    , m_swell(new QVariantAnimation(this))
{
    // Clicks pass through to the button the icon lies on.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Room for the swollen icon, so that it is never cut.
    const int room = int(std::ceil(m_iconSize * kSwellScale));
    // An icon of 26 gets a widget of 39 by 39, since 26 * 1.5 = 39.
    setFixedSize(room, room);
    // Out and back: the value climbs to the full swell in 100 ms and falls in the next 100 ms.
    m_swell->setDuration(2 * kSwellMs);
    m_swell->setStartValue(0.0);
    m_swell->setKeyValueAt(0.5, 1.0);
    m_swell->setEndValue(0.0);
    connect(m_swell, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void AnimationFbIcon::setFilled(bool filled)
{
    // Setting the same state again must not restart the swell, as the screen sets every star on
    // each render.
    if (filled == m_filled)
        return;
    m_filled = filled;
    // start() has no effect on a running animation, so it is stopped first and the swell begins
    // again from rest.
    m_swell->stop();
    m_swell->start();
    update();
}

double AnimationFbIcon::scale() const
{
    if (!isSwelling())
        return 1;
    // Halfway up the value is 0.5, which gives 1 + 0.5 * 0.5 = 1.25.
    return 1 + (kSwellScale - 1) * m_swell->currentValue().toDouble();
}

bool AnimationFbIcon::isSwelling() const
{
    return m_swell->state() == QAbstractAnimation::Running;
}

QColor AnimationFbIcon::colour() const
{
    return QColor(m_filled ? palette::kReference : palette::kTextHint);
}

void AnimationFbIcon::paintEvent(QPaintEvent *)
{
    const double side = m_iconSize * scale();
    const qreal ratio = devicePixelRatioF();
    // Rendered in device pixels to stay sharp: a side of 26 at a ratio of 2 needs 52 pixels.
    const int pixels = int(std::ceil(side * ratio));
    // The icon's shape in the state's colour.
    QPixmap tinted(pixels, pixels);
    tinted.fill(Qt::transparent);
    {
        // This painter ends with the block, before the pixmap is given its ratio and drawn.
        QPainter shape(&tinted);
        QSvgRenderer(assetsDir() + QStringLiteral("/feedback_center/") + m_asset)
            .render(&shape, QRectF(0, 0, pixels, pixels));
        // SourceIn keeps the fill only where the icon is already opaque, so the SVG's own colours
        // are replaced and its soft edges stay.
        shape.setCompositionMode(QPainter::CompositionMode_SourceIn);
        shape.fillRect(tinted.rect(), colour());
    }
    tinted.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Centred at any scale: at rest an icon of 26 in a widget of 39 starts at 6.5.
    painter.drawPixmap(QPointF((width() - side) / 2, (height() - side) / 2), tinted);
}

} // namespace tovra::feedback_center
