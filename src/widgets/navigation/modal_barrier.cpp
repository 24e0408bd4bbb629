/*
 * Covers its host with a layer that paints the barrier colour and places the content by style,
 * progress and drag offset. Both animations go through `setProgress`, which stores the value
 * `contentRect` and `paintEvent` read, then lays out and repaints. Taps and drags do not remove
 * the layer: they call the closer, and the layer goes once `animateOutAndDelete` runs. That method
 * sets `m_closing`, after which new presses are ignored and the closer is not called again.
 */
#include "widgets/navigation/modal_barrier.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>

namespace tovra {

namespace {

/// Every overlay layer alive, so that asking whether one covers a widget walks a few layers
/// instead of the whole window's tree.
QList<const ModalBarrier *> &liveBarriers()
{
    static QList<const ModalBarrier *> barriers;
    return barriers;
}

} // namespace

ModalBarrier::ModalBarrier(QWidget *content, ModalStyle style, QWidget *host)
    : QWidget(host), m_content(content), m_style(style)
{
    // As a child the content is deleted with the layer. `setParent` hides a widget, hence the
    // `show` after it.
    m_content->setParent(this);
    m_content->show();
    host->installEventFilter(this);
    // A sheet whose content grows or shrinks (a part shown or hidden) takes its new height.
    m_content->installEventFilter(this);
    setGeometry(host->rect());
    relayout();
    liveBarriers().append(this);
}

ModalBarrier::~ModalBarrier()
{
    liveBarriers().removeOne(this);
}

bool ModalBarrier::isCovered(const QWidget &widget)
{
    const QWidget *window = widget.window();
    const QList<const ModalBarrier *> &barriers = liveBarriers();
    return std::any_of(barriers.begin(), barriers.end(), [&](const ModalBarrier *barrier) {
        return barrier->window() == window && barrier->isVisible() && !barrier->m_closing &&
               !barrier->isAncestorOf(&widget);
    });
}

bool ModalBarrier::closeEnclosingRoute(const QWidget *widget, std::any result)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (const auto *barrier = qobject_cast<const ModalBarrier *>(w)) {
            // The nearest layer decides: when it is closing or has no closer the search ends, and
            // an outer route stays open.
            if (barrier->m_closing || !barrier->m_closer)
                return false;
            // The copy keeps the function alive even if the call destroys the layer that stores
            // it.
            const auto closer = barrier->m_closer;
            closer(std::move(result));
            return true;
        }
    }
    return false;
}

QAbstractAnimation *ModalBarrier::animateIn(bool animated)
{
    if (!animated || m_style.durationMs <= 0) {
        setProgress(1.0);
        return nullptr;
    }
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(m_style.durationMs);
    m_animation->setEasingCurve(m_style.placement == ModalPlacement::Center
                                    ? QEasingCurve::Linear
                                    : QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setProgress(value.toDouble()); });
    // Progress is 1 by default, so it is set to 0 before the start to keep the content from
    // showing at its final place first.
    setProgress(0.0);
    m_animation->start();
    return m_animation;
}

QAbstractAnimation *ModalBarrier::animateOutAndDelete(bool animated)
{
    m_closing = true;
    // A closing layer still takes the pointer, so that a click meant for it reaches nothing
    // beneath; its content takes nothing more.
    m_content->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A press still held is forgotten, because `mouseReleaseEvent` looks at these two and not at
    // `m_closing`.
    m_dragStartY = -1;
    m_pressedOnBarrier = false;
    // Otherwise the entrance would go on writing its own progress against the exit's.
    if (m_animation)
        m_animation->stop();
    if (!animated || m_style.durationMs <= 0) {
        hide();
        deleteLater();
        return nullptr;
    }
    auto *animation = new QVariantAnimation(this);
    // An entrance cut off at 0.4 leaves from 0.4 instead of jumping to full first; the exit still
    // takes the whole duration.
    animation->setStartValue(m_progress);
    animation->setEndValue(0.0);
    animation->setDuration(m_style.durationMs);
    animation->setEasingCurve(QEasingCurve::InCubic);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setProgress(value.toDouble()); });
    connect(animation, &QVariantAnimation::finished, this, [this] {
        hide();
        deleteLater();
    });
    animation->start();
    return animation;
}

void ModalBarrier::setProgress(double progress)
{
    m_progress = progress;
    if (m_style.placement == ModalPlacement::Center) {
        // The effect exists only during the fade. Setting null at 1.0 deletes it, so settled
        // content paints directly.
        if (progress < 1.0) {
            auto *effect = qobject_cast<QGraphicsOpacityEffect *>(m_content->graphicsEffect());
            if (!effect) {
                effect = new QGraphicsOpacityEffect(m_content);
                m_content->setGraphicsEffect(effect);
            }
            effect->setOpacity(progress);
        } else {
            m_content->setGraphicsEffect(nullptr);
        }
    }
    relayout();
    update();
}

QRect ModalBarrier::contentRect() const
{
    const QRect area = rect();
    switch (m_style.placement) {
    case ModalPlacement::Center: {
        int width = area.width() - 2 * m_style.horizontalInset;
        // In an area 360 wide, an inset of 40 gives 280, a minimum of 300 raises that to 300, and
        // a content maximum of 290 has the last word. The area caps the minimum, so it cannot
        // widen the content past the window.
        width = qMax(width, qMin(m_style.minimumWidth, area.width()));
        width = qMin(width, m_content->maximumWidth());
        const int wanted = m_content->hasHeightForWidth() ? m_content->heightForWidth(width)
                                                          : m_content->sizeHint().height();
        // The 48 is the free height above and below together. In an area 600 high, content wanting
        // 700 gets 552, but a minimum height of 580 overrides that cap.
        const int height =
            std::max({0, m_content->minimumHeight(), std::min(wanted, area.height() - 48)});
        return {area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2,
                width, height};
    }
    case ModalPlacement::Bottom: {
        const int cap =
            m_style.maximumHeight > 0 ? qMin(m_style.maximumHeight, area.height()) : area.height();
        const int wanted = m_content->hasHeightForWidth() ? m_content->heightForWidth(area.width())
                                                          : m_content->sizeHint().height();
        // Here the cap has the last word, even over the content's minimum height.
        const int height = qMin(std::max({wanted, m_content->minimumHeight(), 0}), cap);
        // `QRect::bottom` is the last row inside, hence the 1. For an area 600 high and a sheet of
        // 200, progress 0.5 puts the top at 500 and progress 1 at 400; a drag of 30 then moves it
        // to 430.
        const int top = area.bottom() + 1 - int(height * m_progress) + m_dragOffset;
        return {0, top, area.width(), height};
    }
    case ModalPlacement::BottomFree:
        // At progress 0.25 an area 600 high starts 450 lower, keeping its full size.
        return area.translated(0, int(area.height() * (1.0 - m_progress)));
    }
    return area;
}

void ModalBarrier::relayout()
{
    if (parentWidget() && geometry() != parentWidget()->rect())
        setGeometry(parentWidget()->rect());
    m_content->setGeometry(contentRect());
}

void ModalBarrier::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor barrier = m_style.barrierColor;
    barrier.setAlphaF(barrier.alphaF() * float(qBound(0.0, m_progress, 1.0)));
    painter.fillRect(rect(), barrier);
    if (m_style.placement == ModalPlacement::Bottom) {
        const QRectF sheet = contentRect();
        const qreal r = m_style.topCornerRadius;
        // Only the top corners curve; with a radius of 0 both curves shrink to a point and leave a
        // plain rectangle.
        QPainterPath path;
        path.moveTo(sheet.left(), sheet.bottom() + 1);
        path.lineTo(sheet.left(), sheet.top() + r);
        path.quadTo(sheet.left(), sheet.top(), sheet.left() + r, sheet.top());
        path.lineTo(sheet.right() + 1 - r, sheet.top());
        path.quadTo(sheet.right() + 1, sheet.top(), sheet.right() + 1, sheet.top() + r);
        path.lineTo(sheet.right() + 1, sheet.bottom() + 1);
        path.closeSubpath();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, Qt::white);
    }
}

void ModalBarrier::mousePressEvent(QMouseEvent *event)
{
    // Accepted even while closing, so that the event does not travel on to the host.
    event->accept();
    if (m_closing)
        return;
    // `BottomFree` content fills the whole layer, so its rectangle says nothing; a press that
    // reaches the layer counts as one on the barrier.
    const bool inside = m_style.placement != ModalPlacement::BottomFree &&
                        contentRect().contains(event->position().toPoint());
    m_pressedOnBarrier = !inside;
    if (inside && m_style.draggable)
        m_dragStartY = int(event->globalPosition().y());
}

void ModalBarrier::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (m_closing || m_dragStartY < 0)
        return;
    // Clamped at 0, so the sheet follows the pointer down but never rises above its resting place.
    m_dragOffset = qMax(0, int(event->globalPosition().y()) - m_dragStartY);
    relayout();
    update();
}

void ModalBarrier::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (m_dragStartY >= 0) {
        const int dragged = int(event->globalPosition().y()) - m_dragStartY;
        m_dragStartY = -1;
        // The drag must exceed a third of the height in whole pixels: for a sheet of 200 the limit
        // is 66, so 67 closes it and 66 puts it back. A sheet that is not dismissible goes back
        // from any distance.
        if (dragged > contentRect().height() / 3 && m_style.dismissible) {
            // The offset is kept, so the exit starts from where the sheet was dragged.
            closeEnclosingRoute(m_content);
            return;
        }
        m_dragOffset = 0;
        relayout();
        update();
        return;
    }
    if (m_pressedOnBarrier && m_style.dismissible)
        closeEnclosingRoute(m_content);
    m_pressedOnBarrier = false;
}

bool ModalBarrier::eventFilter(QObject *watched, QEvent *event)
{
    // The layer follows its host's size by watching for resizes; the event itself still goes on to
    // the host.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        relayout();
    if (watched == m_content && event->type() == QEvent::LayoutRequest) {
        // A change inside the content that keeps its place repaints only itself, not the whole
        // barrier and everything beneath it.
        const QRect before = m_content->geometry();
        relayout();
        if (m_content->geometry() != before)
            update();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tovra
