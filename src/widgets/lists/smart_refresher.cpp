/*
 * Turns mouse drags and wheel turns past the ends of a scroll area into refresh and load requests,
 * and shows the controller's state in two indicators. An event filter on the viewport and the
 * widgets inside it reads the gesture: a downward drag moves m_offset and sets the header status,
 * and letting go asks the controller to refresh or load. Status signals come back through
 * onHeaderStatus and onFooterStatus, which move the header or place the footer. Drag, wheel and
 * the m_settle animation all write m_offset, so a gesture stops the animation before taking over.
 */
#include "widgets/lists/smart_refresher.h"

#include "widgets/lists/virtual_list_view.h"
#include "widgets/states/refresh_footer_indicator.h"
#include "widgets/states/refresh_header_indicator.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

namespace tovra {

namespace {
// Half of the mouse travel becomes pull: a drag of 160 pixels gives an offset of 80, which is
// kTriggerDistance.
constexpr double kPullFriction = 0.5;
constexpr double kDragSlop = 6;
constexpr int kWheelIdleMs = 250;
constexpr int kSettleMs = 200;
} // namespace

SmartRefresher::SmartRefresher(QAbstractScrollArea *area, RefreshController &controller)
    : SmartRefresher(area, controller, Options{})
{}

// The refresher is a child of the area and is destroyed with it. m_list stays null when the area
// is not a VirtualListView; the footer then lies over the viewport's lower edge instead of inside
// the content.
SmartRefresher::SmartRefresher(QAbstractScrollArea *area, RefreshController &controller,
                               Options options)
    : QObject(area)
    , m_area(area)
    , m_list(qobject_cast<VirtualListView *>(area))
    , m_controller(controller)
    , m_options(options)
    , m_header(new RefreshHeaderIndicator(std::nullopt, area))
    , m_footer(new RefreshFooterIndicator(area->viewport()))
    , m_settle(new QVariantAnimation(this))
    , m_wheelIdle(new QTimer(this))
    , m_completedHold(new QTimer(this))
{
    m_header->hide();
    m_footer->hide();
    m_settle->setDuration(kSettleMs);
    m_settle->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_settle, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { setOffset(v.toDouble()); });
    m_wheelIdle->setSingleShot(true);
    m_wheelIdle->setInterval(kWheelIdleMs);
    // A wheel has no release event, so 250 ms without a turn stands for letting go. A refresh may
    // have begun since the timer was started, and its header has to stay down.
    connect(m_wheelIdle, &QTimer::timeout, this, [this] {
        if (m_controller.headerStatus() != RefreshStatus::refreshing)
            animateOffset(0);
    });
    m_completedHold->setSingleShot(true);
    connect(m_completedHold, &QTimer::timeout, this, [this] {
        animateOffset(0);
        m_controller.refreshToIdle();
    });
    connect(&controller, &RefreshController::headerStatusChanged, this,
            &SmartRefresher::onHeaderStatus);
    connect(&controller, &RefreshController::footerStatusChanged, this,
            &SmartRefresher::onFooterStatus);
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        placeFooter();
        maybeLoad();
    });
    // Content can grow or shrink while the scroll value stays the same, and the footer still has
    // to move.
    connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { placeFooter(); });
    watch(area->viewport());
    area->viewport()->installEventFilter(this);
    setEnablePullUp(options.enablePullUp);
    // The controller may already be refreshing when it is attached, and no signal would announce
    // that.
    onHeaderStatus(controller.headerStatus());
}

SmartRefresher::~SmartRefresher() = default;

void SmartRefresher::setEnablePullDown(bool enabled)
{
    m_options.enablePullDown = enabled;
}

// In a VirtualListView a bottom margin reserves the footer's height at the end of the content; the
// same call sets the top margin to 0. Visibility comes before placeFooter, which skips a hidden
// footer.
void SmartRefresher::setEnablePullUp(bool enabled)
{
    m_options.enablePullUp = enabled;
    if (m_list)
        m_list->setContentMargins(0, enabled ? RefreshFooterIndicator::kHeight : 0);
    m_footer->setVisible(enabled && m_list);
    placeFooter();
}

// Mouse events go to the innermost widget under the pointer, so the filter has to sit on nested
// widgets too, not just on the viewport.
void SmartRefresher::watch(QObject *object)
{
    object->installEventFilter(this);
    for (QObject *child : object->children()) {
        if (child->isWidgetType() && child != m_footer)
            watch(child);
    }
}

// When the content fits the view, minimum and maximum coincide, so atTop and atBottom both hold
// and a pull can start in either direction.
bool SmartRefresher::atTop() const
{
    return m_area && m_area->verticalScrollBar()->value() <= m_area->verticalScrollBar()->minimum();
}

bool SmartRefresher::atBottom() const
{
    return m_area && m_area->verticalScrollBar()->value() >= m_area->verticalScrollBar()->maximum();
}

// The offset is where the header's lower edge lies: at 0 the header is wholly above the area, at
// 80 its bottom is 80 pixels down.
void SmartRefresher::setOffset(double offset)
{
    m_offset = std::max(0.0, offset);
    if (!m_area)
        return;
    const int top = static_cast<int>(m_offset) - RefreshHeaderIndicator::kHeight;
    m_header->setGeometry(0, top, m_area->width(), RefreshHeaderIndicator::kHeight);
    m_header->setPullProgress(m_offset / kTriggerDistance);
    m_header->setVisible(m_offset > 0.5);
    m_header->raise();
}

// Starting from the present offset keeps the header from jumping when the target changes midway.
// Both ends are doubles because QVariantAnimation interpolates between values of one type.
void SmartRefresher::animateOffset(double to)
{
    m_settle->stop();
    m_settle->setStartValue(m_offset);
    m_settle->setEndValue(to);
    m_settle->start();
}

void SmartRefresher::onHeaderStatus(RefreshStatus status)
{
    m_header->setStatus(status);
    switch (status) {
    case RefreshStatus::refreshing:
        animateOffset(RefreshHeaderIndicator::kRestingDistance +
                      RefreshHeaderIndicator::kHeight / 2.0 - 20);
        break;
    case RefreshStatus::completed:
    case RefreshStatus::failed:
        m_completedHold->start(RefreshHeaderIndicator::kCompletedMs);
        break;
    case RefreshStatus::idle:
        // A drag back below the trigger also sets idle, and an animation would then fight the
        // mouse. While the result is being held, m_completedHold brings the header up instead.
        if (!m_pulling && m_offset > 0 && !m_completedHold->isActive())
            animateOffset(0);
        break;
    case RefreshStatus::canRefresh:
        break;
    }
}

void SmartRefresher::onFooterStatus(LoadStatus status)
{
    m_footer->setStatus(status);
    m_footer->setReadyToLoad(false);
    if (!m_list)
        m_footer->setVisible(m_options.enablePullUp && status != LoadStatus::idle);
    placeFooter();
}

void SmartRefresher::placeFooter()
{
    if (!m_area || !m_footer->isVisible())
        return;
    const int width = m_area->viewport()->width();
    int top = m_area->viewport()->height() - RefreshFooterIndicator::kHeight;
    // The list's content height includes the footer's margin. With content 1000 high and a scroll
    // value of 400, the footer's bottom lies at 600 in the viewport.
    if (m_list)
        top = m_list->contentHeight() - RefreshFooterIndicator::kHeight -
              m_area->verticalScrollBar()->value();
    m_footer->setGeometry(0, top, width, RefreshFooterIndicator::kHeight);
    m_footer->raise();
}

void SmartRefresher::maybeLoad()
{
    if (!m_options.enablePullUp || !atBottom())
        return;
    if (m_area->verticalScrollBar()->maximum() <= 0)
        return; // content shorter than the view loads only on an explicit pull
    m_controller.requestLoading();
}

bool SmartRefresher::eventFilter(QObject *, QEvent *event)
{
    if (!m_area)
        return false;
    switch (event->type()) {
    // Widgets created later, such as new list rows, need the filter as well, or a drag starting on
    // them would go unseen.
    case QEvent::ChildAdded: {
        auto *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType() && child != m_footer && child != m_header)
            watch(child);
        return false;
    }
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = true;
            m_pulling = false;
            // Global coordinates stay comparable although the filter receives events from
            // different widgets, each with its own origin.
            m_pressAt = mouse->globalPosition();
        }
        return false;
    }
    case QEvent::MouseMove: {
        if (!m_pressed)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const double dy = mouse->globalPosition().y() - m_pressAt.y();
        // Until the drag passes the slop at a matching end, moves go on to the widget below. Once
        // m_pulling is set they are consumed here.
        if (!m_pulling) {
            const bool down = dy > kDragSlop && atTop() && m_options.enablePullDown &&
                              m_controller.headerStatus() != RefreshStatus::refreshing;
            const bool up = dy < -kDragSlop && atBottom() && m_options.enablePullUp;
            if (!down && !up)
                return false;
            m_pulling = true;
            m_settle->stop();
        }
        if (dy > 0) {
            setOffset(dy * kPullFriction);
            // The status follows the drag both ways, so pulling back under the trigger before
            // release cancels the refresh.
            m_controller.setHeader(m_offset >= kTriggerDistance ? RefreshStatus::canRefresh
                                                                : RefreshStatus::idle);
        } else {
            m_footer->setReadyToLoad(-dy * kPullFriction >= RefreshFooterIndicator::kHeight / 2.0);
            if (!m_pullingUp) {
                m_pullingUp = true;
                Q_EMIT pullingUpChanged(true);
            }
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pressed)
            return false;
        m_pressed = false;
        if (!m_pulling)
            return false;
        m_pulling = false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const double dy = mouse->globalPosition().y() - m_pressAt.y();
        // The release acts on the last header status for a downward pull. For an upward one,
        // friction and the halved height cancel out: the mouse must have travelled the footer's
        // full height.
        if (dy > 0) {
            if (m_controller.headerStatus() == RefreshStatus::canRefresh)
                m_controller.requestRefresh();
            else
                animateOffset(0);
        } else if (-dy * kPullFriction >= RefreshFooterIndicator::kHeight / 2.0) {
            m_controller.requestLoading();
        }
        m_footer->setReadyToLoad(false);
        if (std::exchange(m_pullingUp, false))
            Q_EMIT pullingUpChanged(false);
        return true; // a pull is not a click on the row under it
    }
    case QEvent::Wheel: {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const int delta = wheel->angleDelta().y();
        // An ordinary notch of 120 adds 30 pixels, so three quick notches reach 90 and pass the
        // trigger of 80. Fewer start the idle timer, which sends the header back.
        if (delta > 0 && atTop() && m_options.enablePullDown &&
            m_controller.headerStatus() != RefreshStatus::refreshing &&
            m_controller.headerStatus() != RefreshStatus::completed) {
            m_settle->stop();
            setOffset(m_offset + delta / 4.0);
            if (m_offset >= kTriggerDistance)
                m_controller.requestRefresh();
            else
                m_wheelIdle->start();
            return true;
        }
        if (delta < 0 && atBottom() && m_options.enablePullUp)
            m_controller.requestLoading();
        return false;
    }
    default:
        return false;
    }
}

} // namespace tovra
