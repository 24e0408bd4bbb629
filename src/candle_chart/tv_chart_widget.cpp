/*
 * Translates mouse, wheel and pinch events into gesture handlers that change the scroll, scale and
 * selection, then asks for a repaint. Each paint builds a fresh painter from that state; the
 * painter reports a selected entry back through a sink, and the info window is updated later from
 * the event loop. A press is first announced as a possible drag, then settled as a tap, a long
 * press or a real drag, and a drag ends in a fling. The flags for dragging, scaling and long
 * pressing keep these gestures from acting at the same time.
 */
#include "candle_chart/tv_chart_widget.h"

#include "candle_chart/chart_info_window.h"
#include "candle_chart/renderer/chart_painter.h"

#include <QApplication>
#include <QEasingCurve>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tovra::candle_chart {

namespace {

// The ease-in-circ cubic: control points (0.6, 0.04) and (0.98, 0.335).
QEasingCurve easeInCirc()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.6, 0.04), QPointF(0.98, 0.335), QPointF(1, 1));
    return curve;
}

constexpr double kWheelStep = 1.1;

} // namespace

// Members are initialized in declaration order, so the info window gets `m_colors` and
// `m_infoDateTokens` after they are filled; the matching fields of `args` have been moved from by
// then.
TvChartWidget::TvChartWidget(Args args, QWidget *parent)
    : QWidget(parent)
    , m_entries(std::move(args.entries))
    , m_style(std::move(args.style))
    , m_colors(std::move(args.colors))
    , m_onDragChanged(std::move(args.onDragChanged))
    , m_onScrollEnd(std::move(args.onScrollEnd))
    , m_onLowerPaneTap(std::move(args.onLowerPaneTap))
    , m_infoDateTokens(std::move(args.infoDateTokens))
    , m_infoWindow(new ChartInfoWindow(m_colors, m_infoDateTokens, this))
    , m_longPressTimer(new QTimer(this))
{
    // Qt no longer clears the background before a paint, so the painter has to cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without touch events accepted here, Qt delivers touches as synthesized mouse events, which
    // the mouse handlers understand.
    setAttribute(Qt::WA_AcceptTouchEvents, false);
    m_infoWindow->hide();
    m_longPressTimer->setSingleShot(true);
    m_longPressTimer->setInterval(kLongPressMs);
    connect(m_longPressTimer, &QTimer::timeout, this, [this] {
        // The press was announced as a drag, so that is cancelled before the long press begins;
        // otherwise the drag flag would stay set and keep blocking zoom.
        if (!m_pointerDown || m_dragActive)
            return;
        onHorizontalDragCancel();
        onLongPressStart(m_pressPos, m_pressGlobalY);
    });
    resetWhenEmpty();
}

TvChartWidget::~TvChartWidget()
{
    // The animation is a child object and is deleted only by the base destructor, after this
    // class's members are gone, so it is halted while they still exist.
    if (m_flingController)
        m_flingController->stop();
}

void TvChartWidget::setEntries(QList<TvLineEntity> entries)
{
    m_entries = std::move(entries);
    resetWhenEmpty();
    notifyChanged();
}

// Returns to the start position and normal scale when there is nothing to show. A non-empty list
// leaves the view alone, so new data does not make the chart jump.
void TvChartWidget::resetWhenEmpty()
{
    if (!m_entries.isEmpty())
        return;
    m_scrollX = 0;
    m_selectX = 0;
    m_scaleX = 1;
}

bool TvChartWidget::isFlinging() const
{
    return m_flingController && m_flingController->state() == QAbstractAnimation::Running;
}

// Lays out the current state without painting, for hit tests and the scroll limit. The limit is
// cached as a side effect, and when the layout has none the last known value stays. Each call does
// a complete layout.
std::unique_ptr<BaseChartPainter> TvChartWidget::layoutNow() const
{
    auto painter = std::make_unique<BaseChartPainter>(m_entries, m_style, m_scaleX, m_scrollX,
                                                      m_isLongPressing, m_isTapped, m_selectX);
    painter->layout(QSizeF(size()));
    if (const auto offset = painter->maxScrollOffset())
        m_maxScrollOffset = *offset;
    return painter;
}

double TvChartWidget::maxScrollOffset() const
{
    (void)layoutNow();
    return m_maxScrollOffset;
}

void TvChartWidget::notifyChanged()
{
    update();
}

void TvChartWidget::paintEvent(QPaintEvent *)
{
    QPainter canvas(this);
    // The sink can run while the painter is still drawing, so it only stores the entry and queues
    // the window update.
    ChartPainter painter(m_entries, m_style, m_colors, m_scaleX, m_scrollX, m_isLongPressing,
                         m_isTapped, m_selectX,
                         [this](const InfoWindowEntity &info) { receiveInfo(info); });
    painter.paint(canvas, QSizeF(size()));
    if (const auto offset = painter.maxScrollOffset())
        m_maxScrollOffset = *offset;
    // A selection that ended without a closing event (a drag clears a tap) closes the window.
    if (!painter.selectionShown() && m_infoWindow->isVisible())
        QTimer::singleShot(0, this, [this] { renderInfoWindow(); });
}

void TvChartWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    renderInfoWindow();
}

void TvChartWidget::receiveInfo(std::optional<InfoWindowEntity> info)
{
    // Several reports within one turn of the loop share a single queued update, which shows the
    // latest value. An empty value makes that update hide the window.
    m_info = std::move(info);
    // The window follows on the next turn of the loop, never from inside a paint.
    if (m_infoQueued)
        return;
    m_infoQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_infoQueued = false;
        renderInfoWindow();
    });
}

void TvChartWidget::renderInfoWindow()
{
    // Checked again here because this runs deferred: the selection may have ended since the update
    // was queued.
    if (!(m_isLongPressing || m_isTapped) || !m_info) {
        m_infoWindow->hide();
        return;
    }
    // The window takes a third of the width with a margin of 4. In a chart 600 wide it is 200 wide
    // and starts at 4 on the left side or at 396 on the right.
    const int windowWidth = width() / 3;
    const int left = m_info->onLeft ? 4 : width() - windowWidth - 4;
    const int height =
        ChartInfoWindow::kRowCount * ChartInfoWindow::kRowHeight + 2 * ChartInfoWindow::kPadding;
    m_infoWindow->setGeometry(left, 25, windowWidth, height);
    m_infoWindow->setEntry(m_info->entry);
    m_infoWindow->show();
}

void TvChartWidget::onDragChanged(bool flag)
{
    m_isDragging = flag;
    if (m_onDragChanged)
        m_onDragChanged(flag);
}

void TvChartWidget::onTapUp(const QPointF &local)
{
    // Hit tests run against a layout of the current state, so they match the present size and
    // scroll position.
    const auto layout = layoutNow();
    if (layout->isInSecondaryRect(local)) {
        if (m_onLowerPaneTap)
            m_onLowerPaneTap();
    }
    if (!layout->isInMainRect(local))
        return;
    m_isTapped = true;
    if (local.x() != m_selectX) {
        m_selectX = local.x();
        notifyChanged();
    }
}

void TvChartWidget::onHorizontalDragDown()
{
    // Runs on every left press, before it is known whether a drag follows. Stopping a running
    // fling reports false, so true must be reported after it for the new press to count as active.
    m_isTapped = false;
    stopAnimation();
    onDragChanged(true);
}

void TvChartWidget::onHorizontalDragUpdate(double primaryDelta)
{
    if (m_isScaling || m_isLongPressing)
        return;
    // The scroll offset is kept in unscaled units, hence the division: a move of 30 pixels at
    // scale 1.5 scrolls by 20. Clamping keeps it between 0 and the limit of the current layout.
    m_scrollX = std::clamp(primaryDelta / m_scaleX + m_scrollX, 0.0, maxScrollOffset());
    notifyChanged();
}

void TvChartWidget::onHorizontalDragEnd(double velocity)
{
    // The drag is not reported as ended here; the fling does that when it finishes or is stopped.
    onFling(velocity);
}

void TvChartWidget::onHorizontalDragCancel()
{
    onDragChanged(false);
}

void TvChartWidget::onScaleStart()
{
    m_isScaling = true;
}

void TvChartWidget::onScaleUpdate(double scale)
{
    // The drag flag stays set from the press until the fling is over, so zooming is ignored during
    // a fling too.
    if (m_isDragging || m_isLongPressing)
        return;
    // `scale` is relative to the start of the gesture, so it multiplies the scale saved by the
    // last `onScaleEnd`, not the current one. From 2.0, a factor of 1.21 gives 2.42, which is
    // clamped to 2.2.
    m_scaleX = std::clamp(m_lastScale * scale, kMinScale, kMaxScale);
    notifyChanged();
}

void TvChartWidget::onScaleEnd()
{
    m_isScaling = false;
    m_lastScale = m_scaleX;
}

void TvChartWidget::onLongPressStart(const QPointF &local, double globalY)
{
    m_isTapped = false;
    m_isLongPressing = true;
    if (local.x() != m_selectX || globalY != m_selectY) {
        m_selectX = local.x();
        notifyChanged();
    }
}

void TvChartWidget::onLongPressMoveUpdate(const QPointF &local, double globalY)
{
    if (local.x() != m_selectX || globalY != m_selectY) {
        m_selectX = local.x();
        m_selectY = local.y();
        notifyChanged();
    }
}

void TvChartWidget::onLongPressEnd()
{
    m_isLongPressing = false;
    // Clears the stored entry as well, so a later selection cannot briefly show the old one.
    receiveInfo(std::nullopt);
    notifyChanged();
}

void TvChartWidget::onFling(double velocity)
{
    // At most one fling drives the scroll. The old one is deleted later, not at once, since this
    // may be reached while its signals are still being handled.
    if (m_flingController) {
        m_flingController->stop();
        m_flingController->deleteLater();
    }
    auto *controller = new QVariantAnimation(this);
    m_flingController = controller;
    controller->setDuration(kFlingMs);
    controller->setEasingCurve(easeInCirc());
    controller->setStartValue(m_scrollX);
    // The target may lie beyond either end; the handler below clamps it. A velocity of 800 aims
    // 400 units further.
    controller->setEndValue(m_scrollX + velocity * kFlingRatio);
    connect(controller, &QVariantAnimation::valueChanged, this,
            [this, controller](const QVariant &value) {
                // Ignores a late signal from a fling that has been replaced.
                if (controller != m_flingController)
                    return;
                m_scrollX = value.toDouble();
                if (m_scrollX <= 0) {
                    m_scrollX = 0;
                    if (m_onScrollEnd)
                        m_onScrollEnd(true);
                    // Ends the fling at the edge and reports the end of the drag, which the
                    // `finished` handler does not do for an early stop.
                    stopAnimation();
                } else if (const double max = maxScrollOffset(); m_scrollX >= max) {
                    m_scrollX = max;
                    if (m_onScrollEnd)
                        m_onScrollEnd(false);
                    stopAnimation();
                }
                notifyChanged();
            });
    connect(controller, &QAbstractAnimation::finished, this, [this, controller] {
        if (controller != m_flingController)
            return;
        onDragChanged(false);
        notifyChanged();
    });
    controller->start();
}

void TvChartWidget::stopAnimation()
{
    // Without a running fling there is no end to report, so a press on a resting chart sends no
    // extra false.
    if (!isFlinging())
        return;
    // Qt emits `finished` when an animation reaches its end, not when it is stopped early, so the
    // end of the drag is reported here.
    m_flingController->stop();
    onDragChanged(false);
    notifyChanged();
}

void TvChartWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pointerDown = true;
    m_dragActive = false;
    m_pressPos = event->position();
    // Stays at the press position until a drag is recognized, so the first drag step includes the
    // distance covered before the threshold.
    m_lastMovePos = m_pressPos;
    m_pressGlobalY = event->globalPosition().y();
    m_velocity = 0;
    m_moveClock.start();
    onHorizontalDragDown();
    m_longPressTimer->start();
}

void TvChartWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pointerDown)
        return;
    const QPointF position = event->position();
    if (m_isLongPressing) {
        onLongPressMoveUpdate(position, event->globalPosition().y());
        return;
    }
    if (!m_dragActive) {
        // Only sideways distance counts, so a vertical move neither starts a drag nor stops the
        // long-press timer.
        if (std::abs(position.x() - m_pressPos.x()) < QApplication::startDragDistance())
            return;
        m_dragActive = true;
        m_longPressTimer->stop();
    }
    const double delta = position.x() - m_lastMovePos.x();
    // At least one millisecond is assumed, which avoids dividing by zero when two moves share a
    // clock reading. A step of 6 pixels in 12 ms gives 500 pixels per second.
    const double seconds = std::max(1.0, double(m_moveClock.restart())) / 1000.0;
    m_velocity = delta / seconds;
    m_lastMovePos = position;
    onHorizontalDragUpdate(delta);
}

void TvChartWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pointerDown)
        return QWidget::mouseReleaseEvent(event);
    m_pointerDown = false;
    m_longPressTimer->stop();
    if (m_isLongPressing) {
        onLongPressEnd();
    } else if (m_dragActive) {
        // A pointer that rested before lifting does not fling.
        const bool rested = m_moveClock.elapsed() > 100;
        onHorizontalDragEnd(rested ? 0.0 : m_velocity);
    } else {
        // The press was announced as a drag, so it is withdrawn before the tap is handled.
        onHorizontalDragCancel();
        onTapUp(event->position());
    }
    m_dragActive = false;
}

void TvChartWidget::wheelEvent(QWheelEvent *event)
{
    // Qt reports wheel angles in eighths of a degree, and 120 is one notch of a common mouse.
    // Fine-grained devices give fractions, which the power below handles smoothly: two notches up
    // zoom by 1.21, half a notch by about 1.05.
    const double notches = event->angleDelta().y() / 120.0;
    // A purely horizontal wheel movement is left to the base class.
    if (notches == 0)
        return QWidget::wheelEvent(event);
    // Each wheel event is a complete scale gesture, so `onScaleEnd` saves the result as the base
    // for the next one.
    onScaleStart();
    onScaleUpdate(std::pow(kWheelStep, notches));
    onScaleEnd();
    event->accept();
}

bool TvChartWidget::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        switch (gesture->gestureType()) {
        case Qt::BeginNativeGesture:
            m_pinchScale = 1;
            onScaleStart();
            return true;
        case Qt::ZoomNativeGesture:
            // Each event carries only the change since the previous one, while `onScaleUpdate`
            // expects the total since the start. Two events of 0.1 add up to 1.21.
            m_pinchScale *= 1 + gesture->value();
            onScaleUpdate(m_pinchScale);
            return true;
        case Qt::EndNativeGesture:
            onScaleEnd();
            return true;
        default:
            break;
        }
    }
    return QWidget::event(event);
}

} // namespace tovra::candle_chart
