/*
 * Draws a close-price series as a filled curve and lets the pointer pick a point on it. Painting
 * has two layers: the curve, its fill and its labels are rendered once into a cached pixmap, and
 * the trackball is painted over it on each repaint. Resetting that pixmap to null is how other
 * methods ask for a redraw. pointAt is the one mapping from series to widget coordinates, shared
 * by the curve, labels, dot, trackball and hit testing. A press or drag goes through track, which
 * reports the selection, and a release starts the timer that clears it.
 */
#include "features/market/ui/stock_detail_v2/chart/stock_chart_area.h"

#include "features/market/ui/stock_detail_v2/chart/live_dot_animation.h"
#include "shared/text/text_helper.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

#include <array>
#include <cmath>

namespace tovra::market {

namespace {

const QColor kTooltipColor(palette::kTooltip);

// Fill under the line: the chart colour fading out downwards.
void fillGradient(QLinearGradient &gradient, const QColor &color)
{
    // Pairs of position and opacity, from the top edge (0) towards the bottom (1). The last stop
    // is fully transparent, so the bottom tenth shows no fill.
    constexpr std::array<std::pair<double, double>, 10> kStops{{{0, 0.55},
                                                                {0.05, 0.4},
                                                                {0.1, 0.35},
                                                                {0.15, 0.3},
                                                                {0.2, 0.25},
                                                                {0.25, 0.2},
                                                                {0.3, 0.15},
                                                                {0.4, 0.1},
                                                                {0.7, 0.05},
                                                                {0.9, 0}}};
    for (const auto &[stop, opacity] : kStops) {
        QColor shade = color;
        // Scaled by the colour's own alpha, so a half-transparent colour starts at 0.55 × 0.5 =
        // 0.275 instead of turning more opaque.
        shade.setAlphaF(float(opacity * color.alphaF()));
        gradient.setColorAt(stop, shade);
    }
}

} // namespace

StockChartArea::StockChartArea(Args args, QWidget *parent)
    : QWidget(parent), m_args(std::move(args)), m_clearTimer(new QTimer(this))
{
    m_clearTimer->setSingleShot(true);
    m_clearTimer->setInterval(kClearDelayMs);
    connect(m_clearTimer, &QTimer::timeout, this, [this] {
        m_tracked.reset();
        update();
        if (m_args.onSelected)
            m_args.onSelected(std::nullopt);
    });
    // The dot exists only for a live, non-empty series. placeLiveDot relies on this when it takes
    // the last point without checking the size.
    if (m_args.isLive && !m_args.series.isEmpty()) {
        const bool white = m_args.backgroundColor == QColor(palette::kWhite);
        m_liveDot = new LiveDotAnimation(m_args.liveDotColor, white ? 18 : 20, this);
    }
}

void StockChartArea::setLiveDotColor(const QColor &color)
{
    // Does nothing without a dot, so a chart that started without one never gains it here.
    if (m_liveDot == nullptr || m_liveDot->color() == color)
        return;
    m_args.liveDotColor = color;
    const QSize size = m_liveDot->size();
    delete m_liveDot;
    m_liveDot = new LiveDotAnimation(color, size.width(), this);
    placeLiveDot();
    // A child widget created after its parent became visible stays hidden until it is shown
    // explicitly.
    m_liveDot->show();
}

void StockChartArea::setChartColor(const QColor &color)
{
    if (m_args.chartColor == color)
        return;
    m_args.chartColor = color;
    m_picture = QPixmap();
    update();
}

double StockChartArea::minValue() const
{
    // Bounds of 20 and 24 give an axis from 19.4 to 24.72.
    return m_args.lowerBound - m_args.lowerBound * 0.03;
}

double StockChartArea::maxValue() const
{
    return m_args.upperBound + m_args.upperBound * 0.03;
}

QPointF StockChartArea::pointAt(int index) const
{
    const ClosePrice &point = m_args.series.at(index);
    double x = 0;
    if (m_args.isLive) {
        // Live points are placed by clock time: on an axis from 09:00 to 15:00 and a width of 600,
        // a point at 10:30 lands at 150. An empty axis puts each point at 0 instead of dividing by
        // zero.
        const double span = double(m_args.dayStart.msecsTo(m_args.dayEnd));
        x = span > 0 ? m_args.dayStart.msecsTo(point.time) / span * width() : 0.0;
    } else if (m_args.series.size() > 1) {
        x = double(index) / double(m_args.series.size() - 1) * width();
    }
    // Prices grow upwards while y grows downwards, hence the subtraction from the maximum. Equal
    // bounds still leave a range through the margins (20 and 20 give 1.2); only when both are 0
    // does the point fall back to mid height.
    const double range = maxValue() - minValue();
    const double y = range > 0 ? (maxValue() - point.price) / range * height() : height() / 2.0;
    return {x, y};
}

int StockChartArea::nearestPoint(double x) const
{
    // A full scan, because live points are not evenly spaced. On a tie the earlier point wins. An
    // empty series also yields 0, which is no valid index, so callers check for emptiness first.
    int best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (int i = 0; i < m_args.series.size(); ++i) {
        const double distance = std::abs(pointAt(i).x() - x);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void StockChartArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The pixmap matches the old size, and the dot's place depends on both width and height, so
    // both are renewed.
    m_picture = QPixmap();
    placeLiveDot();
}

void StockChartArea::placeLiveDot()
{
    if (m_liveDot == nullptr)
        return;
    const QPointF last = pointAt(int(m_args.series.size() - 1));
    m_liveDot->move(int(std::lround(last.x() - m_liveDot->width() / 2.0)),
                    int(std::lround(last.y() - m_liveDot->height() / 2.0)));
    m_liveDot->raise();
}

void StockChartArea::paintEvent(QPaintEvent *event)
{
    if (m_args.series.isEmpty())
        return;
    const double ratio = devicePixelRatioF();
    // The ratio is compared too, since it can change without a resize, for instance when the
    // window moves to another screen.
    if (m_picture.isNull() || m_picture.devicePixelRatio() != ratio)
        drawPicture(ratio);
    QPainter painter(this);
    // The live dot's frames repaint a few pixels under it: only those are copied.
    const QRect dirty = event->rect();
    // The source rectangle is in device pixels, the target in widget coordinates: at ratio 2, a
    // dirty area of 20 × 20 at (10, 5) reads 40 × 40 at (20, 10).
    painter.drawPixmap(dirty, m_picture,
                       QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio));
    if (m_tracked) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        paintTrackball(painter);
    }
}

void StockChartArea::drawPicture(double ratio)
{
    // Allocated in device pixels; setting the ratio afterwards lets the painter below work in
    // widget coordinates. The series must not be empty, which paintEvent checks.
    m_picture = QPixmap(size() * ratio);
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(Qt::transparent);
    QPainter painter(&m_picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QList<QPointF> points;
    points.reserve(m_args.series.size());
    for (int i = 0; i < m_args.series.size(); ++i)
        points.append(pointAt(i));
    const QPainterPath line = splinePath(points, m_args.curve);

    QPainterPath area = line;
    // Closes the curve along the bottom edge so that it can be filled; the stroke later uses the
    // open line, leaving the sides and bottom without an outline.
    area.lineTo(points.last().x(), height());
    area.lineTo(points.first().x(), height());
    area.closeSubpath();
    QLinearGradient gradient(0, 0, 0, height());
    fillGradient(gradient, m_args.chartColor);
    painter.fillPath(area, gradient);

    painter.setPen(
        QPen(m_args.chartColor, m_args.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(line);

    paintPointLabels(painter);
}

QRectF StockChartArea::pointLabelRect(int index) const
{
    const QFontMetricsF metrics(ThemeModel::current().bodyLarge.font());
    const double price = m_args.series.at(index).price;
    const QString text = text_helper::compatDoubleText(price, 2);
    const QPointF at = pointAt(index);
    const double width = metrics.horizontalAdvance(text) + 8;
    // The inner max keeps the upper limit from dropping below 0, as std::clamp needs ordered
    // limits. A label wider than the widget starts at 0.
    const double left = std::clamp(at.x() - width / 2, 0.0, std::max(0.0, this->width() - width));
    // Compared only with the other marked points; those sharing the lowest price all count as
    // lowest.
    bool lowest = true;
    for (const ClosePrice &point : m_args.series)
        if (point.isHighLowPoint && point.price < price)
            lowest = false;
    const double above = at.y() - metrics.height() - 4;
    const double below = at.y() + 4;
    const bool fitsBelow = below + metrics.height() <= height();
    // With height 100 and a text height of 20, a lowest point at y 90 would need 94 to 114 below,
    // so its label goes above at 66. A high point at y 10 would start at -14 above, so it goes
    // below at 14.
    const double top = (lowest && fitsBelow) || above < 0 ? below : above;
    return {left, top, width, metrics.height()};
}

void StockChartArea::paintPointLabels(QPainter &painter)
{
    const QFont font = ThemeModel::current().bodyLarge.font();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(m_args.foregroundColor);
    for (int i = 0; i < m_args.series.size(); ++i) {
        if (!m_args.series.at(i).isHighLowPoint)
            continue;
        const QRectF box = pointLabelRect(i);
        // drawText takes the baseline, hence the ascent.
        painter.drawText(QPointF(box.left() + 8, box.top() + metrics.ascent()),
                         text_helper::compatDoubleText(m_args.series.at(i).price, 2));
    }
}

void StockChartArea::paintTrackball(QPainter &painter)
{
    const QPointF at = pointAt(*m_tracked);
    painter.setPen(QPen(m_args.foregroundColor, 1));
    painter.drawLine(QPointF(at.x(), 0), QPointF(at.x(), height()));

    const QFont font = ThemeModel::current().titleLarge.font();
    const QFontMetricsF metrics(font);
    const QString text = text_helper::compatDoubleText(m_args.series.at(*m_tracked).price, 2);
    const QSizeF box(metrics.horizontalAdvance(text) + 16, metrics.height() + 6);
    const double left =
        std::clamp(at.x() - box.width() / 2, 0.0, std::max(0.0, width() - box.width()));
    // Sits 8 px above the point, or below it when that would cross the top edge: a box 26 high
    // over a point at y 30 would start at -4, so it moves to 38.
    double top = at.y() - box.height() - 8;
    if (top < 0)
        top = at.y() + 8;
    QPainterPath tooltip;
    tooltip.addRoundedRect(QRectF(QPointF(left, top), box), 4, 4);
    painter.fillPath(tooltip, kTooltipColor);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(left + 8, top + 2 + metrics.ascent()), text);
}

void StockChartArea::track(double x)
{
    if (m_args.series.isEmpty())
        return;
    // Stopped before the same-index return below; otherwise pressing the same point again within
    // the delay would still let the pending clear remove it.
    m_clearTimer->stop();
    const int index = nearestPoint(x);
    if (m_tracked == index)
        return;
    m_tracked = index;
    update();
    // The header follows on the next turn of the loop, as the trackball settles first.
    QTimer::singleShot(0, this, [this, index] {
        // A drag from point 3 to 5 within one turn queues two calls; the check drops the one for
        // 3. Having this object as context cancels the call if the widget is destroyed.
        if (m_args.onSelected && m_tracked == index)
            m_args.onSelected(index);
    });
}

void StockChartArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        track(event->position().x());
}

void StockChartArea::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        track(event->position().x());
}

void StockChartArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_tracked)
        m_clearTimer->start();
}

} // namespace tovra::market
