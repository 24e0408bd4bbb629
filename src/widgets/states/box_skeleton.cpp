/*
 * Paints a rounded placeholder with a band of light sweeping across it. An endless animation
 * supplies the phase and requests repaints, and paintEvent passes that phase to paintShimmer,
 * which uses no widget state and can serve other painters too. Showing and hiding the widget
 * starts and stops the animation.
 */
#include "widgets/states/box_skeleton.h"

#include "widgets/controls/control_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace tovra {

namespace {
const QColor kSkeletonBase(0xF3, 0xF7, 0xF9);
const QColor kSkeletonBrand(0x2F, 0x8B, 0xCB);
constexpr int kShimmerPeriodMs = 2000;
} // namespace

BoxSkeleton::BoxSkeleton(QWidget *parent) : BoxSkeleton(Args{}, parent) {}

BoxSkeleton::BoxSkeleton(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(args)
    , m_highlight(args.shimmerColor.value_or(ctl::lighten(kSkeletonBrand, 0.4)))
    , m_sweep(new QVariantAnimation(this))
{
    if (m_args.width)
        setFixedWidth(*m_args.width);
    if (m_args.height)
        setFixedHeight(*m_args.height);
    // A dimension given in the arguments is fixed, and one left out grows with the layout.
    setSizePolicy(m_args.width ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                  m_args.height ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    m_sweep->setStartValue(0.0);
    m_sweep->setEndValue(1.0);
    m_sweep->setDuration(kShimmerPeriodMs);
    m_sweep->setLoopCount(-1);
    connect(m_sweep, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

bool BoxSkeleton::isShimmering() const
{
    return m_sweep->state() == QAbstractAnimation::Running;
}

void BoxSkeleton::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Starting after a stop begins again at phase 0; a sweep already running is not restarted.
    m_sweep->start();
}

void BoxSkeleton::hideEvent(QHideEvent *event)
{
    m_sweep->stop();
    QWidget::hideEvent(event);
}

void BoxSkeleton::paintShimmer(QPainter &painter, const QRectF &box, const QPainterPath &shape,
                               double phase, const QColor &base, const QColor &highlight,
                               bool diagonal)
{
    // The gradient band travels from one width left of the box to one width right of it.
    const double w = box.width();
    // For a box 100 wide at x 0, the highlight is centred on -100 at phase 0, 50 at phase 0.5 and
    // 200 at phase 1. In a level sweep both ends lie outside the box, which hides the restart.
    const double shift = (phase * 3 - 1.5) * w;
    const QPointF start(box.left() + shift, diagonal ? box.top() : box.center().y());
    const QPointF end(box.right() + shift, box.center().y());
    QLinearGradient gradient(start, end);
    gradient.setColorAt(0, base);
    gradient.setColorAt(0.35, base);
    gradient.setColorAt(0.5, highlight);
    gradient.setColorAt(0.65, base);
    gradient.setColorAt(1, base);
    gradient.setSpread(QGradient::PadSpread);
    painter.fillPath(shape, gradient);
}

void BoxSkeleton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    // The radius is capped at half the shorter side: the default 100 on a 200 by 16 box becomes 8,
    // giving round ends.
    const double radius = std::min(m_args.cornerRadius, std::min(box.width(), box.height()) / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    // This layer shows through where the highlight colour is translucent.
    painter.fillPath(shape, ctl::scaffoldBackgroundColor());
    paintShimmer(painter, box, shape, m_sweep->currentValue().toDouble(), kSkeletonBase,
                 m_highlight, true);
}

} // namespace tovra
