/*
 * Scrolls the document through whichever vertical scroll bar is in charge. The widget looks once,
 * when it is polished, for an enclosing scroll area; it then either lets that area scroll it or
 * keeps its own, and hands the controller two functions that find the viewport and the bar. The
 * controller calls them whenever it jumps, reveals a rectangle or runs a drag-scroll frame, so it
 * keeps no copy of the scroll offset to go stale. The controller must outlive the widget, whose
 * destructor detaches it.
 */
#include "document_editor/ui/document_scrollable.h"

#include "document_editor/infrastructure/editor_log.h"

#include <QEasingCurve>
#include <QEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QTimer>
#include <QVariantAnimation>

namespace tovra::document_editor {

AutoScrollController::AutoScrollController() = default;

AutoScrollController::~AutoScrollController()
{
    detachScrollable();
}

// Replaces any earlier attachment, so the bar is never listened to twice. The position function is
// called at once and must not be empty; it may return null, and then there is nothing to listen
// to.
void AutoScrollController::attachScrollable(ViewportResolver viewport,
                                            ScrollPositionResolver scrollPosition)
{
    detachScrollable();
    m_viewport = std::move(viewport);
    m_scrollPosition = std::move(scrollPosition);
    m_listenedPosition = m_scrollPosition();
    if (m_listenedPosition)
        m_positionConnection = QObject::connect(m_listenedPosition, &QScrollBar::valueChanged,
                                                &m_context, [this] { notifyListeners(); });
}

void AutoScrollController::detachScrollable()
{
    // Makes repeated calls harmless: the widget's destructor, dispose() and the controller's
    // destructor may all come here.
    if (!isAttached())
        return;
    m_ticker.cancel();
    if (m_animation)
        m_animation->stop();
    // The bar can belong to an enclosing area that lives on, so its signal has to be cut
    // explicitly.
    QObject::disconnect(m_positionConnection);
    m_viewport = nullptr;
    m_scrollPosition = nullptr;
    m_listenedPosition = nullptr;
}

void AutoScrollController::jumpBy(double delta)
{
    QScrollBar *position = isAttached() ? m_scrollPosition() : nullptr;
    if (position == nullptr) {
        editorLog(kScrollingLogger, LogLevel::warning,
                  QStringLiteral("Tried to jump a document scrollable by ") +
                      QString::number(delta) +
                      QStringLiteral(" pixels, but no scrollable is attached to this controller."));
        return;
    }
    // Clamped to the range: at 90 of 100, a jump by 25 ends at 100, and at 10 a jump by -25 ends
    // at 0.
    position->setValue(
        std::clamp(int(std::round(position->value() + delta)), 0, position->maximum()));
}

bool AutoScrollController::isRevealing() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

// Corrects only the vertical offset, by the smallest distance that brings the overhanging edge to
// the viewport's edge. With a viewport 400 high, an offset of 100 and a rectangle from 380 to 420
// in viewport coordinates, 20 pixels lie below, so the target is 120. A rectangle that is already
// inside starts no animation.
void AutoScrollController::ensureGlobalRectIsVisible(const QRectF &globalRect)
{
    if (!isAttached())
        return;
    QWidget *viewport = m_viewport();
    QScrollBar *position = m_scrollPosition();
    if (viewport == nullptr || position == nullptr)
        return;
    const QPointF topLeft = viewport->mapFromGlobal(globalRect.topLeft());
    const QRectF rect(topLeft, globalRect.size());
    const double beyondTop = rect.top() < 0.0 ? -rect.top() : 0.0;
    const double beyondBottom = std::max(0.0, rect.bottom() - viewport->height());
    editorLog(kScrollingLogger, LogLevel::finest,
              QStringLiteral("Beyond top: ") + QString::number(beyondTop) +
                  QStringLiteral(", beyond bottom: ") + QString::number(beyondBottom));
    double target = position->value();
    if (beyondTop > 0.0)
        target -= beyondTop;
    else if (beyondBottom > 0.0)
        target += beyondBottom;
    else
        return;
    target = std::clamp(target, 0.0, double(position->maximum()));
    editorLog(kScrollingLogger, LogLevel::finest,
              QStringLiteral("Animating scroll offset to: ") + QString::number(target));
    if (!m_animation) {
        m_animation = std::make_unique<QVariantAnimation>();
        m_animation->setEasingCurve(QEasingCurve::OutCubic);
    }
    // The animation object is reused. Without stopping and disconnecting it, the handlers of
    // earlier reveals would pile up and each would set the bar again.
    m_animation->stop();
    QObject::disconnect(m_animation.get(), &QVariantAnimation::valueChanged, nullptr, nullptr);
    const QPointer<QScrollBar> guarded(position);
    QObject::connect(m_animation.get(), &QVariantAnimation::valueChanged, position,
                     [guarded](const QVariant &value) {
                         if (guarded)
                             guarded->setValue(int(std::round(value.toDouble())));
                     });
    m_animation->setDuration(kRevealMs);
    // Converted to double because QVariantAnimation needs start and end values of the same type.
    m_animation->setStartValue(double(position->value()));
    m_animation->setEndValue(target);
    m_animation->start();
}

void AutoScrollController::enableAutoScrolling()
{
    // A second call during a drag must not move the starting offset that the drag delta is
    // measured from.
    if (!isAttached() || m_autoScrolling)
        return;
    m_autoScrolling = true;
    QScrollBar *position = m_scrollPosition();
    m_offsetAtStart = position != nullptr ? position->value() : 0.0;
    m_dragScrollDelta = 0.0;
    // On the project clock, so that tests drive the frames.
    m_ticker = clock().periodic(std::chrono::milliseconds(kFrameMs), [this] { onTick(); });
}

void AutoScrollController::disableAutoScrolling()
{
    m_autoScrolling = false;
    // Dropped so that the next drag does not scroll by the old region before it reports its own.
    m_autoScrollRegion.reset();
    m_ticker.cancel();
}

void AutoScrollController::setGlobalAutoScrollRegion(const QRectF &globalRect)
{
    if (m_autoScrolling)
        m_autoScrollRegion = globalRect;
}

void AutoScrollController::onTick()
{
    // Drag scrolling may be on before the drag has reported a position; such frames do nothing.
    if (!m_autoScrollRegion)
        return;
    QWidget *viewport = isAttached() ? m_viewport() : nullptr;
    QScrollBar *position = isAttached() ? m_scrollPosition() : nullptr;
    if (viewport == nullptr || position == nullptr) {
        m_ticker.cancel();
        return;
    }
    // The region is in global coordinates, so the viewport's top is brought there as well.
    const double top = viewport->mapToGlobal(QPoint(0, 0)).y();
    const double height = viewport->height();
    // The top zone is tested first: in a low viewport the zones overlap and upward wins.
    if (m_autoScrollRegion->top() < top + kEdgeZone)
        scrollUp(top + kEdgeZone - m_autoScrollRegion->top());
    else if (m_autoScrollRegion->bottom() > top + height - kEdgeZone)
        scrollDown(m_autoScrollRegion->bottom() - (top + height - kEdgeZone));
    // Positive after scrolling up, negative after scrolling down: from offset 100 to 140 it is
    // -40, which is how far the content has moved on screen since the drag began.
    m_dragScrollDelta = m_offsetAtStart - position->value();
}

// The step grows with the distance into the edge zone: 50 of 100 pixels gives half of 20, so 10
// pixels a frame. A distance of 1 gives 0.2, which rounds to no movement.
void AutoScrollController::scrollUp(double distance)
{
    QScrollBar *position = m_scrollPosition();
    if (position->value() <= 0) {
        editorLog(
            kScrollingLogger, LogLevel::finest,
            QStringLiteral("Tried to scroll up but the scroll position is already at the top"));
        return;
    }
    const double fraction = distance / kEdgeZone;
    editorLog(kScrollingLogger, LogLevel::finest,
              QStringLiteral("Speed percent: ") + QString::number(fraction));
    position->setValue(int(std::round(position->value() - kMaxSpeed * fraction)));
}

// Mirrors scrollUp() with the sign reversed; setValue() keeps the last step within the bar's
// range.
void AutoScrollController::scrollDown(double distance)
{
    QScrollBar *position = m_scrollPosition();
    if (position->value() >= position->maximum()) {
        editorLog(kScrollingLogger, LogLevel::finest,
                  QStringLiteral(
                      "Tried to scroll down but the scroll position is already beyond the max"));
        return;
    }
    const double fraction = distance / kEdgeZone;
    editorLog(kScrollingLogger, LogLevel::finest, QStringLiteral("Scrolling down on tick"));
    position->setValue(int(std::round(position->value() + kMaxSpeed * fraction)));
}

void AutoScrollController::dispose()
{
    // Detaching comes first, as it still stops the animation that the next line destroys.
    detachScrollable();
    m_animation.reset();
    ChangeNotifier::dispose();
}

DocumentScrollable::DocumentScrollable(AutoScrollController &autoScroller, QWidget *child,
                                       QWidget *parent)
    : QWidget(parent)
    , m_autoScroller(&autoScroller)
    , m_child(child)
    , m_scrollArea(new QScrollArea(this))
{
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    // A click inside must leave the editor's focus where it is: taking it would close the
    // input method and clear the selection.
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // sizeChild() sets the child's size; a resizable scroll area would set it as well.
    m_scrollArea->setWidgetResizable(false);
    m_scrollArea->setWidget(m_child);
    // While the child sits in the scroll area, its layout requests reach the viewport and not this
    // widget, so they are caught there.
    m_scrollArea->viewport()->installEventFilter(this);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setSizePolicy(policy);
}

DocumentScrollable::~DocumentScrollable()
{
    // The controller's functions capture this widget and must be gone before it is.
    m_autoScroller->detachScrollable();
}

QScrollBar *DocumentScrollable::scrollPosition() const
{
    return m_ancestor ? m_ancestor->verticalScrollBar() : m_scrollArea->verticalScrollBar();
}

QWidget *DocumentScrollable::viewport() const
{
    return m_ancestor ? m_ancestor->viewport() : m_scrollArea->viewport();
}

int DocumentScrollable::heightForWidth(int width) const
{
    return m_child->hasHeightForWidth() ? m_child->heightForWidth(width)
                                        : m_child->sizeHint().height();
}

void DocumentScrollable::findEnclosingScrollArea()
{
    // The search runs once; later polish events skip it.
    m_resolved = true;
    for (QWidget *ancestor = parentWidget(); ancestor != nullptr;
         ancestor = ancestor->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(ancestor);
        if (area == nullptr)
            continue;
        // The nearest scroll area settles the matter: if its vertical bar is switched off, the
        // search ends and the widget keeps its own scroll view, even when another area lies
        // further out.
        if (area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            m_ancestor = area;
        break;
    }
    if (m_ancestor) {
        // The enclosing area scrolls us; the child sits in this widget directly.
        m_scrollArea->takeWidget();
        m_child->setParent(this);
        // Changing the parent hides a widget, so it has to be shown again.
        m_child->show();
        m_scrollArea->hide();
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Lets the enclosing layout ask for the height that fits a given width, since the whole
        // document has to be laid out there.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        updateGeometry();
    }
    if (!m_ancestor && m_touchDragScrolling)
        QScroller::grabGesture(m_scrollArea->viewport(), QScroller::TouchGesture);
    // After the first frame, as the scroll positions exist by then.
    QTimer::singleShot(0, this, [this] {
        m_autoScroller->attachScrollable([this] { return viewport(); },
                                         [this] { return scrollPosition(); });
    });
}

bool DocumentScrollable::event(QEvent *event)
{
    if (event->type() == QEvent::Polish && !m_resolved)
        findEnclosingScrollArea();
    if (event->type() == QEvent::LayoutRequest)
        sizeChild();
    return QWidget::event(event);
}

bool DocumentScrollable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scrollArea->viewport() &&
        (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
        sizeChild();
    return QWidget::eventFilter(watched, event);
}

void DocumentScrollable::resizeEvent(QResizeEvent *)
{
    if (m_ancestor)
        m_child->setGeometry(rect());
    else
        m_scrollArea->setGeometry(rect());
    sizeChild();
}

void DocumentScrollable::sizeChild()
{
    // Here the widget is as tall as its content, so the enclosing layout is told to ask for the
    // height again.
    if (m_ancestor) {
        updateGeometry();
        m_child->setGeometry(QRect(0, 0, width(), heightForWidth(width())));
        return;
    }
    const QWidget *view = m_scrollArea->viewport();
    const int width = view->width();
    // A short document still fills the viewport: in a view of 800 by 600, content 450 high gives a
    // child 600 high, and content 1500 high gives 1500 and something to scroll.
    const int height = std::max(view->height(), heightForWidth(width));
    if (m_child->size() != QSize(width, height))
        m_child->resize(width, height);
}

} // namespace tovra::document_editor
