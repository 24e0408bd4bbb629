/*
 * Draws a warrant's profit curve over the price of its underlying, with lines for the strike and
 * break-even prices and a live marker at the current price. setPrices() derives the figures and
 * points, places the marker and drops the cached picture. paintEvent() rebuilds that picture when
 * it is missing and otherwise just copies the part that needs repainting. The curve, the lines and
 * the marker share toPlot(), so they stay aligned when the width or the prices change.
 */
#include "features/market/ui/stock_detail_v2/cw/cw_chart.h"

#include "core/i18n.h"
#include "features/market/ui/stock_detail_v2/chart/live_dot_animation.h"
#include "shared/text/text_helper.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace tovra::market {

namespace {

const QColor kCwStrikeColor(palette::kOrange);
const QColor kCwBreakEvenColor(palette::kUp);
const QColor kCwProfitColor(palette::kPrimary);
const QColor kCwZeroLineColor(palette::kTextMuted);
const QColor kCwDashColor(palette::kDash);
constexpr int kCwDashRows = 10;
constexpr int kCwMarkerSize = 24;
constexpr double kCwAxisLeft = 44;
constexpr double kCwAxisBottom = 22;

QWidget *cwLegendItem(const QColor &color, const QString &caption, QWidget *parent)
{
    auto *item = new QWidget(parent);
    auto *row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *sample = new QWidget(item);
    sample->setFixedSize(16, 3);
    sample->setStyleSheet(QStringLiteral("background:%1;").arg(color.name()));
    row->addWidget(sample);
    auto *label = new QLabel(caption, item);
    label->setStyleSheet(ThemeModel::current().bodySmall.styleSheet());
    row->addWidget(label);
    return item;
}

} // namespace

CWChart::CWChart(CWDetail cwDetail, qint64 underlyingPrice, qint64 warrantPrice, QWidget *parent)
    : QWidget(parent), m_cwDetail(std::move(cwDetail))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // Leaves the top strip empty for the painted plot, so the legend and the note are laid out
    // below it.
    layout->addSpacing(kPlotHeight);
    auto *legend = new QHBoxLayout;
    legend->addWidget(cwLegendItem(kCwStrikeColor, i18n(QStringLiteral("cw_strike_price")), this));
    legend->addStretch();
    legend->addWidget(cwLegendItem(kCwBreakEvenColor, i18n(QStringLiteral("cw_break_even")), this));
    legend->addStretch();
    legend->addWidget(
        cwLegendItem(kCwProfitColor, i18n(QStringLiteral("portfolio_indicator_key_0")), this));
    layout->addLayout(legend);
    auto *note = new QLabel(i18n(QStringLiteral("cw_chart_note")), this);
    note->setWordWrap(true);
    note->setStyleSheet(ThemeModel::current().bodySmall.withColor(kCwZeroLineColor).styleSheet());
    layout->addWidget(note);
    // Outside the layout, because placeMarker() moves it by hand. It must exist before
    // setPrices(), which ends up placing it.
    m_marker = new LiveDotAnimation(LiveDotAnimation::sessionColor(false), kCwMarkerSize, this);
    setPrices(underlyingPrice, warrantPrice);
}

// The first call must differ from the fields' initial values: an early return would leave m_points
// empty, and toPlot() reads its first and last element.
void CWChart::setPrices(qint64 underlyingPrice, qint64 warrantPrice)
{
    // The page hands its prices over at every change of its state, mostly unchanged.
    if (underlyingPrice == m_underlyingPrice && warrantPrice == m_warrantPrice)
        return;
    m_underlyingPrice = underlyingPrice;
    m_warrantPrice = warrantPrice;
    m_figures = cwChartFigures(m_cwDetail, warrantPrice);
    m_points = generateChartData(m_cwDetail, underlyingPrice, warrantPrice);
    // Uses both results above, so the points and the break-even price have to be computed first.
    m_strikeLine = strikePriceDisplay(m_points, m_figures.breakEven, m_cwDetail.strikePrice);
    placeMarker();
    m_picture = QPixmap();
    update();
}

// The plot inside its margins: a widget 352 wide leaves 352 - 44 - 8 = 300. The lower limit of 1
// keeps the width positive in a very narrow widget.
QRectF CWChart::plotRect() const
{
    return QRectF(kCwAxisLeft, 12, std::max(1.0, width() - kCwAxisLeft - 8),
                  kPlotHeight - 12 - kCwAxisBottom);
}

// Maps a price and a profit to widget coordinates. The points must not be empty and must be sorted
// by x, since the first and last give the range.
QPointF CWChart::toPlot(const ChartData &point) const
{
    const QRectF plot = plotRect();
    const double minX = m_points.first().x;
    const double maxX = m_points.last().x;
    const auto [lowest, highest] =
        std::minmax_element(m_points.begin(), m_points.end(),
                            [](const ChartData &a, const ChartData &b) { return a.y < b.y; });
    // The range is stretched to include 0, so the zero line always falls inside the plot. With
    // profits from -200 to 600 the span is 800, and zero lies a quarter of the way up.
    const double minY = std::min(lowest->y, 0.0);
    const double maxY = std::max(highest->y, 0.0);
    // Equal ends would divide by zero; a span of 1 puts such points on the left or bottom edge
    // instead.
    const double spanX = maxX > minX ? maxX - minX : 1;
    const double spanY = maxY > minY ? maxY - minY : 1;
    return {plot.left() + (point.x - minX) / spanX * plot.width(),
            plot.bottom() - (point.y - minY) / spanY * plot.height()};
}

// Looks for a point exactly at the underlying price, so the marker appears only when
// generateChartData() has put one there. Otherwise, or at price 0, it is hidden.
void CWChart::placeMarker()
{
    const auto at = std::find_if(m_points.begin(), m_points.end(), [this](const ChartData &p) {
        return p.x == double(m_underlyingPrice);
    });
    const bool shown = m_underlyingPrice > 0 && at != m_points.end();
    m_marker->setVisible(shown);
    if (shown) {
        const QPointF centre = toPlot(*at);
        // move() sets the top left corner, so half the marker's size is taken off: a centre at
        // 150, 80 gives 138, 68.
        m_marker->move(int(centre.x()) - kCwMarkerSize / 2, int(centre.y()) - kCwMarkerSize / 2);
        m_marker->raise();
    }
}

// The plot's width follows the widget, so both the picture and the marker's place are out of date
// after a resize.
void CWChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_picture = QPixmap();
    placeMarker();
}

void CWChart::paintEvent(QPaintEvent *event)
{
    const double ratio = devicePixelRatioF();
    // A changed pixel ratio, as after a move to another screen, also calls for a new picture, or
    // the old one would be scaled.
    if (m_picture.isNull() || m_picture.devicePixelRatio() != ratio)
        drawPicture(ratio);
    // The marker's frames repaint a few pixels under it: only those are copied.
    const QRect dirty = event->rect() & QRect(0, 0, width(), kPlotHeight);
    if (dirty.isEmpty())
        return;
    QPainter painter(this);
    // The target is in widget units and the source in the picture's real pixels. At a ratio of 2,
    // a patch at 10, 20 of size 24 is read from 20, 40 at size 48.
    painter.drawPixmap(dirty, m_picture,
                       QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio));
}

void CWChart::drawPicture(double ratio)
{
    m_picture = QPixmap(QSize(width(), kPlotHeight) * ratio);
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(Qt::transparent);
    QPainter painter(&m_picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData &theme = ThemeModel::current();
    const QRectF plot = plotRect();

    painter.setPen(QPen(kCwDashColor, 1, Qt::DashLine));
    for (int row = 0; row < kCwDashRows; ++row) {
        // Ten rows make nine gaps, so row 0 lies on the top edge and row 9 on the bottom edge.
        const double y = plot.top() + plot.height() * row / (kCwDashRows - 1);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }

    // A horizontal-tangent curve through the points: smooth, and never overshoots a point.
    QPainterPath line;
    line.moveTo(toPlot(m_points.first()));
    for (qsizetype i = 1; i < m_points.size(); ++i) {
        const QPointF from = toPlot(m_points[i - 1]);
        const QPointF to = toPlot(m_points[i]);
        const double middle = (from.x() + to.x()) / 2;
        line.cubicTo(QPointF(middle, from.y()), QPointF(middle, to.y()), to);
    }
    const double zeroY = toPlot({0, 0}).y();
    // Closes the curve along the zero line, so the tint covers the space between the two, above
    // zero and below it.
    QPainterPath area = line;
    area.lineTo(plot.right(), zeroY);
    area.lineTo(plot.left(), zeroY);
    area.closeSubpath();
    QColor fill = kCwProfitColor;
    fill.setAlpha(40);
    painter.fillPath(area, fill);

    painter.setPen(QPen(kCwZeroLineColor, 1));
    painter.drawLine(QPointF(plot.left(), zeroY), QPointF(plot.right(), zeroY));
    painter.setPen(QPen(kCwBreakEvenColor, 2));
    // Just the x is used, so the profit given here does not matter. The vertical lines come before
    // the curve, which is drawn over them.
    const double breakEvenX = toPlot({m_figures.breakEven, 0}).x();
    painter.drawLine(QPointF(breakEvenX, plot.top()), QPointF(breakEvenX, plot.bottom()));
    painter.setPen(QPen(kCwStrikeColor, 2));
    // Placed at the value from strikePriceDisplay(), not at the raw strike price.
    const double strikeX = toPlot({m_strikeLine, 0}).x();
    painter.drawLine(QPointF(strikeX, plot.top()), QPointF(strikeX, plot.bottom()));
    painter.setPen(QPen(kCwProfitColor, 2));
    painter.drawPath(line);

    QFont small = theme.bodySmall.font();
    painter.setFont(small);
    painter.setPen(kCwZeroLineColor);
    painter.drawText(QRectF(plot.right() - 80, zeroY - 16, 80, 16), Qt::AlignRight,
                     i18n(QStringLiteral("cw_underlying_price")));
    painter.setPen(theme.bodySmall.color);
    painter.drawText(QRectF(0, plot.top(), kCwAxisLeft - 4, 16), Qt::AlignLeft,
                     i18n(QStringLiteral("cw_profit")));
    painter.drawText(QRectF(0, plot.bottom() - 16, kCwAxisLeft - 4, 16), Qt::AlignLeft,
                     i18n(QStringLiteral("cw_loss")));
    painter.setPen(kCwZeroLineColor);
    // A box 16 high that starts 8 above the zero line centres the label on it.
    painter.drawText(QRectF(0, zeroY - 8, kCwAxisLeft - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                     text_helper::numberFormat(0));
    // Edge labels sit inside the plot.
    const QString first = text_helper::doubleCurrencyFormat(m_points.first().x);
    const QString last = text_helper::doubleCurrencyFormat(m_points.last().x);
    const QRectF axis(plot.left(), plot.bottom() + 4, plot.width(), kCwAxisBottom - 4);
    painter.drawText(axis, Qt::AlignLeft, first);
    painter.drawText(axis, Qt::AlignRight, last);

    // The current price of the underlying labels the break-even point.
    QFont large = theme.bodyLarge.font();
    painter.setFont(large);
    painter.setPen(kCwProfitColor);
    const QPointF breakEvenPoint = toPlot({m_figures.breakEven, 0});
    // The text ends 12 short of the break-even line: with the line at 200, the box runs from 80 to
    // 188. The price is divided as a double, so 25300 goes in as 25.3 and not as 25.
    painter.drawText(QRectF(breakEvenPoint.x() - 120, plot.top(), 120 - 12, 24), Qt::AlignRight,
                     text_helper::compatDoubleText(double(m_underlyingPrice) / 1000, 2));
}

} // namespace tovra::market
