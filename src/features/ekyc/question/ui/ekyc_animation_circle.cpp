/*
 * Draws a filled disc with an SVG picture that bobs up and down. An endless animation moves a
 * phase from 0 to 1, each step requests a repaint, and the paint handler turns the phase into a
 * vertical offset.
 */
#include "features/ekyc/question/ui/ekyc_animation_circle.h"

#include "core/i18n.h"
#include "shared/layout/size_config.h"
#include "widgets/theme/palette.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QVariantAnimation>

#include <cmath>

namespace tovra::ekyc {

EkycAnimationCircle::EkycAnimationCircle(QString asset, QMarginsF inset, QWidget *parent)
    : QWidget(parent), m_asset(std::move(asset)), m_inset(inset)
{
    const int side = int(SizeConfig::calculateWidth(120));
    setFixedSize(side, side);
    m_renderer = new QSvgRenderer(assetsDir() + QLatin1Char('/') + m_asset, this);
    m_loop = new QVariantAnimation(this);
    // The sine used for painting is zero at both ends of this range, so the picture does not jump
    // when the loop restarts.
    m_loop->setStartValue(0.0);
    m_loop->setEndValue(1.0);
    m_loop->setDuration(2400);
    m_loop->setLoopCount(-1);
    connect(m_loop, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_phase = value.toDouble();
        update();
    });
    m_loop->start();
}

QSize EkycAnimationCircle::sizeHint() const
{
    return size();
}

void EkycAnimationCircle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(palette::kSelectedFill));
    painter.drawEllipse(box);
    // The picture floats gently inside the disc.
    const double lift = std::sin(m_phase * 2 * M_PI) * box.height() * 0.03;
    // On a 120 pixel disc with insets of 8 the picture area is 104 pixels square. At phase 0.25
    // the sine is 1 and the area moves down by 3.6 pixels; at 0.75 it moves up by as much.
    const QRectF inner = box.marginsRemoved(m_inset).translated(0, lift);
    // A picture that failed to load leaves the plain disc.
    if (m_renderer->isValid())
        m_renderer->render(&painter, inner);
}

} // namespace tovra::ekyc
