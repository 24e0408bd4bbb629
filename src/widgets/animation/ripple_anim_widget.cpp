/*
 * Draws rings behind a child from a looping QTimeLine. Each tick stores the value, and painting
 * looks up the matching pixmap in m_frames, where frameAt() draws it through CirclePainter only if
 * it is missing or has another pixel ratio. Resizing empties the pixmaps, since they have the
 * widget's size. Showing starts or resumes the timeline and hiding pauses it.
 */
#include "widgets/animation/ripple_anim_widget.h"

#include "widgets/animation/motion_curves.h"
#include "widgets/animation/on_screen.h"

#include <QPainter>
#include <QResizeEvent>
#include <QTimeLine>
#include <QTimer>

#include <cmath>

namespace tovra {

CirclePainter::CirclePainter(QColor color) : m_color(color) {}

void CirclePainter::circle(QPainter &painter, const QRectF &rect, int index, double value,
                           int count) const
{
    if (index <= 0)
        return;
    QColor color = m_color;
    // The ring's opacity scales the colour's own alpha, so a translucent colour stays
    // proportionally fainter.
    color.setAlphaF(static_cast<float>(color.alphaF() * rippleRingOpacity(index, value, count)));
    const double radius = rippleRingRadius(index, value, kBaseRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(rect.center(), radius, radius);
}

void CirclePainter::paint(QPainter &painter, const QRectF &area, double value) const
{
    for (int i = 1; i <= kRingCount; ++i)
        circle(painter, area, i, value, kRingCount);
}

RippleAnimWidget::RippleAnimWidget(QWidget *child, QColor color, int periodMs, QWidget *parent)
    : QWidget(parent), m_child(child), m_painter(color), m_controller(new QTimeLine(periodMs, this))
{
    m_child->setParent(this);
    m_controller->setEasingCurve(QEasingCurve::Linear);
    m_controller->setUpdateInterval(kTickMs);
    // Zero means endless for QTimeLine.
    m_controller->setLoopCount(0);
    // At least one entry, as frameAt() takes an index modulo the count; a 3000 ms period gets 30.
    m_frames.resize(std::max(1, periodMs / kTickMs));
    connect(m_controller, &QTimeLine::valueChanged, this, [this](qreal value) {
        m_value = value;
        // Rings nobody can see (another tab, a minimised window) cost a frame each tick.
        if (isOnScreen(*this))
            update();
    });
    setMinimumSize(m_child->sizeHint());
}

void RippleAnimWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize child = m_child->sizeHint();
    m_child->setGeometry((width() - child.width()) / 2, (height() - child.height()) / 2,
                         child.width(), child.height());
    for (QPixmap &frame : m_frames)
        frame = QPixmap();
}

void RippleAnimWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_controller->state() == QTimeLine::Paused) {
        // Resumed where hideEvent() paused it, so the rings go on from the same value.
        m_controller->resume();
    } else if (m_controller->state() == QTimeLine::NotRunning) {
        // The rings start on the turn after they are first shown: built on a page that waits
        // hidden (a tab beside the one in view), they would tick for nobody.
        QTimer::singleShot(0, m_controller, [this] {
            // Asked again, as the widget may have been hidden, or the timeline started by another
            // queued call, since the show.
            if (isVisible() && m_controller->state() == QTimeLine::NotRunning)
                m_controller->start();
        });
    }
}

void RippleAnimWidget::hideEvent(QHideEvent *event)
{
    if (m_controller->state() == QTimeLine::Running)
        m_controller->setPaused(true);
    QWidget::hideEvent(event);
}

const QPixmap &RippleAnimWidget::frameAt(double value)
{
    const auto count = m_frames.size();
    // The end of the period folds onto the start: with 30 pictures 0.99 rounds to 30, which
    // becomes 0.
    const auto index = qsizetype(std::lround(value * double(count))) % count;
    QPixmap &frame = m_frames[index];
    const qreal ratio = devicePixelRatioF();
    if (frame.isNull() || frame.devicePixelRatio() != ratio) {
        frame = QPixmap(size() * ratio);
        frame.setDevicePixelRatio(ratio);
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        // Drawn for the index's own value, not the exact one asked for, so that the picture suits
        // every value that rounds to it.
        m_painter.paint(painter, QRectF(QPointF(0, 0), size()), double(index) / double(count));
    }
    return frame;
}

void RippleAnimWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, frameAt(m_value));
}

} // namespace tovra
