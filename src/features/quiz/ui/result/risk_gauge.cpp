/*
 * Paints a dial picture with a needle turned about a pivot near the dial's lower edge. An
 * animation feeds the current angle to the painting code and asks for a repaint at each change.
 * The first show event starts a delayed timer, which in turn starts the animation.
 */
#include "features/quiz/ui/result/risk_gauge.h"

#include "core/clock.h"
#include "core/i18n.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSvgRenderer>
#include <QVariantAnimation>

#include <numbers>

namespace tovra::quiz {

namespace {

constexpr QSize kDial(240, 130);
constexpr QSizeF kNeedle(22, 75);
// The needle turns about the point 30.5 below its box's centre (7 above its lower end).
constexpr double kPivotBelowCentre = 30.5;

} // namespace

double RiskGauge::endAngle(int appetiteIndex)
{
    // Each index is a step of 45 degrees: 0 gives -π/2, level to the left and equal to the start
    // angle, 2 gives 0, upright, and 4 gives π/2, level to the right.
    return appetiteIndex * std::numbers::pi / 4 - std::numbers::pi / 2;
}

RiskGauge::RiskGauge(const watch_list::QuizResult &result, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RiskGauge"));
    // The widget is 280 by 158, leaving 20 on either side of the dial and 28 below it for the
    // labels.
    setFixedSize(kDial.width() + 40, kDial.height() + 28);
    m_rotate = new QVariantAnimation(this);
    m_rotate->setDuration(1000);
    m_rotate->setEasingCurve(QEasingCurve::OutBounce);
    m_rotate->setStartValue(kStartAngle);
    m_rotate->setEndValue(endAngle(result.appetiteIndex()));
    connect(m_rotate, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_angle = value.toDouble();
        update();
    });
}

void RiskGauge::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again whenever the gauge reappears. The flag is set before the delay, so a
    // gauge that is hidden when the timer fires keeps its needle at the start.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    const QPointer<RiskGauge> self(this);
    m_delay = clock().singleShot(std::chrono::milliseconds(200), [self] {
        // Only a gauge still shown swings.
        if (self && self->isVisible()) {
            self->m_started = true;
            self->m_rotate->start();
        }
    });
}

void RiskGauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect dial((width() - kDial.width()) / 2, 0, kDial.width(), kDial.height());
    const QPixmap picture(assetsDir() + QStringLiteral("/quiz/risk_gauge.png"));
    painter.drawPixmap(dial, picture);
    // QRect::bottom() is top + height - 1, here 129, so the pivot lies at y = 123.
    const QPointF pivot(dial.center().x(), dial.bottom() - 6);
    painter.save();
    painter.translate(pivot);
    // QPainter takes degrees and turns clockwise for positive values: -π/2 becomes -90.
    painter.rotate(m_angle * 180 / std::numbers::pi);
    QSvgRenderer needle(assetsDir() + QStringLiteral("/quiz/risk_arrow.svg"));
    // With the origin at the pivot, the box runs from -37.5 - 30.5 = -68 to 7 vertically and from
    // -11 to 11 across.
    const QRectF box(-kNeedle.width() / 2, -kNeedle.height() / 2 - kPivotBelowCentre,
                     kNeedle.width(), kNeedle.height());
    needle.render(&painter, box);
    // Undoes the shift and rotation, or the labels would turn with the needle.
    painter.restore();
    const ThemeData &theme = ThemeModel::current();
    painter.setFont(theme.bodySmall.font());
    painter.setPen(QColor(palette::kTextMuted));
    const int labelsTop = dial.bottom() + 6;
    // Each label is 60 wide and reaches 20 past the dial's edge, so this one begins at x = 0 and
    // the other ends just inside the right border.
    painter.drawText(QRect(dial.left() - 20, labelsTop, 60, 20), Qt::AlignCenter,
                     i18n(QStringLiteral("Low")));
    painter.drawText(QRect(dial.right() - 40, labelsTop, 60, 20), Qt::AlignCenter,
                     i18n(QStringLiteral("High")));
}

} // namespace tovra::quiz
