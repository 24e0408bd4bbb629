/*
 * Draws a half-circle gauge of five colour bands with a needle and five labels. The signal counts
 * become an angle in signalAngleDegrees, which both the painting and needleDegrees use. The
 * gauge's size follows the screen width and not the widget's, so a wider widget only centres it.
 */
#include "features/market/ui/stock_detail_v2/analysis/semi_circle_chart.h"

#include "core/i18n.h"
#include "shared/layout/size_config.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <array>

namespace tovra::market {

namespace {

// Sell red through neutral amber to buy green, left to right.
const std::array<QColor, 5> kGaugeBands{QColor(palette::kLoss), QColor(palette::kGaugeOrange),
                                        QColor(palette::kReference), QColor(palette::kGaugeLime),
                                        QColor(palette::kUp)};
const QColor kGaugeLabel(palette::kTextMuted);
const QColor kGaugeNeedle(palette::kNeedle);
constexpr int kGaugeSideRoom = 70;
constexpr int kGaugeTopRoom = 22;
constexpr int kGaugeBottomRoom = 22;

// sizeHint and paintEvent both take the size from here, which keeps the drawing within the height
// asked for.
double gaugeDiameter()
{
    return SizeConfig::screenWidth() / 2.5;
}

} // namespace

double signalAngleDegrees(const TechnicalIndicatorValue &value)
{
    const int total = value.buy + value.sell + value.neutral;
    // Guards the division below when there are no signals.
    if (total == 0)
        return 0;
    // Neutral signals add nothing to the sum but pull the needle towards the middle: 10 buys, 4
    // sells and 6 neutral give (800 - 320) / 20 = 24 degrees.
    return double(value.buy * 80 - value.sell * 80) / total;
}

SemiCircleChart::SemiCircleChart(TechnicalIndicatorValue technicalIndicatorValue, QWidget *parent)
    : QWidget(parent), m_value(technicalIndicatorValue)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(sizeHint().height());
}

void SemiCircleChart::setValue(const TechnicalIndicatorValue &value)
{
    m_value = value;
    // A repaint is enough, as the size does not depend on the value.
    update();
}

QSize SemiCircleChart::sizeHint() const
{
    const int diameter = int(gaugeDiameter());
    // For a screen width of 400 the diameter is 160, and the hint is 300 by 124.
    return {diameter + 2 * kGaugeSideRoom, diameter / 2 + kGaugeTopRoom + kGaugeBottomRoom};
}

void SemiCircleChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double diameter = gaugeDiameter();
    const double radius = diameter / 2;
    const QPointF centre(width() / 2.0, kGaugeTopRoom + radius);
    const double thickness = radius * 0.22;
    // A pen draws centred on its path, so the ring is inset by half the thickness to put the outer
    // edge exactly on the radius.
    const QRectF ring(centre.x() - radius + thickness / 2, centre.y() - radius + thickness / 2,
                      diameter - thickness, diameter - thickness);
    // Five bands over the upper half, from the left foot (180°) to the right foot (0°).
    for (int band = 0; band < int(kGaugeBands.size()); ++band) {
        // Flat caps end at the arc's angle; other caps would run into the gaps between bands.
        painter.setPen(QPen(kGaugeBands[band], thickness, Qt::SolidLine, Qt::FlatCap));
        // QPainter counts arcs in sixteenths of a degree, and a negative span runs clockwise. Each
        // band covers 34 of its 36 degrees and leaves a 2 degree gap; the second starts at 144.
        const int start = (180 - band * 36) * 16;
        painter.drawArc(ring, start, -36 * 16 + 2 * 16);
    }

    // The needle turns about the gauge's bottom centre, positive angles clockwise.
    painter.save();
    painter.translate(centre);
    painter.rotate(signalAngleDegrees(m_value));
    // The ring is 0.22 of the radius thick, so the tip just reaches its inner edge.
    const double length = radius * 0.78;
    QPainterPath needle;
    needle.moveTo(-4, 0);
    needle.lineTo(0, -length);
    needle.lineTo(4, 0);
    needle.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGaugeNeedle);
    painter.drawPath(needle);
    painter.drawEllipse(QPointF(0, 0), 6, 6);
    // Undoes the move and rotation, since the labels below use widget coordinates.
    painter.restore();

    const TextStyle style = ThemeModel::current().bodySmall.withColor(kGaugeLabel);
    painter.setFont(style.font());
    painter.setPen(style.color);
    const double top = centre.y() - radius;
    painter.drawText(QRectF(centre.x() - 60, top - kGaugeTopRoom, 120, kGaugeTopRoom),
                     Qt::AlignHCenter | Qt::AlignBottom, i18n(QStringLiteral("Hold")));
    // At 0.8 of the radius above the centre the arc is 0.6 of the radius to each side, so labels
    // starting at 0.72 clear it.
    const double upper = centre.y() - radius * 0.8;
    painter.drawText(QRectF(0, upper - 10, centre.x() - radius * 0.72, 20),
                     Qt::AlignRight | Qt::AlignVCenter, i18n(QStringLiteral("Sell")));
    painter.drawText(QRectF(centre.x() + radius * 0.72, upper - 10, width(), 20),
                     Qt::AlignLeft | Qt::AlignVCenter, i18n(QStringLiteral("Buy")));
    const QRectF foot(0, centre.y() + 2, width(), kGaugeBottomRoom - 2);
    painter.drawText(QRectF(0, foot.top(), centre.x() - radius - 2, foot.height()),
                     Qt::AlignRight | Qt::AlignTop, i18n(QStringLiteral("Strong sell")));
    painter.drawText(QRectF(centre.x() + radius + 2, foot.top(), width(), foot.height()),
                     Qt::AlignLeft | Qt::AlignTop, i18n(QStringLiteral("Strong buy")));
}

} // namespace tovra::market
