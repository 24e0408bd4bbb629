/*
 * Builds a horizontally scrolling row without scroll bars and lets the mouse drag it from any
 * widget inside it. An event filter on the viewport and its descendants records a left press,
 * turns it into a drag once it moves far enough sideways, and from then on keeps the moves and the
 * release from the items. Until then events pass through, so plain clicks still work. A property
 * on the scroll area tells a surrounding page view whether the strip wants sideways drags.
 */
#include "widgets/lists/sideways_strip.h"

#include "widgets/lists/page_view.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace tovra {

namespace {

constexpr double kStripDragSlop = 8;
constexpr char kDraggedSideways[] = "draggedSideways";

/// Scrolls a strip with the mouse held down on any of its items, as a finger scrolls it.
class SidewaysDragger final : public QObject
{
public:
    explicit SidewaysDragger(QScrollArea *scroll) : QObject(scroll), m_scroll(scroll)
    {
        QScrollBar *bar = scroll->horizontalScrollBar();
        const auto claim = [scroll](int, int maximum) {
            // Contents that fit give a maximum of 0, so the strip claims nothing and a page view
            // around it may take the drag.
            scroll->setProperty(PageView::kHoldsDrag, maximum > 0);
        };
        connect(bar, &QScrollBar::rangeChanged, this, claim);
        // The signal reports only later changes, so the present range is applied by hand.
        claim(bar->minimum(), bar->maximum());
        watch(scroll->viewport());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded: {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            // Items added after construction get the filter here, along with the children they
            // already have.
            if (child->isWidgetType())
                watch(static_cast<QWidget *>(child));
            break;
        }
        case QEvent::MouseButtonPress: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // A press its receiver ignores comes again to each parent: the first receiver counts.
            const bool again = m_pressed && mouse->timestamp() == m_pressTimestamp &&
                               mouse->globalPosition() == m_pressAt;
            if (mouse->button() != Qt::LeftButton || m_cancelling || again)
                break;
            m_pressTimestamp = mouse->timestamp();
            m_pressed = true;
            m_dragging = false;
            m_pressAt = mouse->globalPosition();
            // Moves are measured from the press, not from the previous event, so rounding errors
            // don't add up.
            m_startValue = m_scroll->horizontalScrollBar()->value();
            m_pressedOn = qobject_cast<QWidget *>(watched);
            break;
        }
        case QEvent::MouseMove: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (!m_pressed || m_cancelling || !(mouse->buttons() & Qt::LeftButton))
                break;
            const QPointF moved = mouse->globalPosition() - m_pressAt;
            QScrollBar *bar = m_scroll->horizontalScrollBar();
            if (!m_dragging) {
                // A move of (10, 4) starts a drag; (6, 0) is too short and (10, 12) is mostly
                // vertical. Once started, a drag no longer passes this test and may go back
                // towards its start.
                if (std::abs(moved.x()) < kStripDragSlop ||
                    std::abs(moved.x()) < std::abs(moved.y()) || bar->maximum() <= 0)
                    break;
                m_dragging = true;
                cancelPress();
            }
            // The content follows the pointer: from a value of 100, moving 30 to the left gives
            // 130. The bar itself limits the value to its range.
            bar->setValue(m_startValue - static_cast<int>(std::lround(moved.x())));
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (!m_pressed || m_cancelling)
                break;
            m_pressed = false;
            if (m_dragging) {
                m_dragging = false;
                return true; // a drag is no tap on the item under it
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watch(QWidget *widget)
    {
        widget->installEventFilter(this);
        for (QWidget *child : widget->findChildren<QWidget *>())
            child->installEventFilter(this);
    }

    /// The item pressed lets go as when the pointer leaves it before the release: no tap.
    void cancelPress()
    {
        if (!m_pressedOn)
            return;
        // The release sent below passes through this same filter. The flag lets it reach the item;
        // without it the release branch would end the drag and swallow the event.
        const QScopedValueRollback cancelling(m_cancelling, true);
        // A point far outside the item, so that a button does not count the release as a click.
        const QPointF away(-1e6, -1e6);
        QMouseEvent release(QEvent::MouseButtonRelease, away, away, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(m_pressedOn, &release);
    }

    QScrollArea *m_scroll;
    // Guarded, because the item may be deleted between the press and the start of the drag.
    QPointer<QWidget> m_pressedOn;
    QPointF m_pressAt;
    quint64 m_pressTimestamp = 0;
    int m_startValue = 0;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_cancelling = false;
};

} // namespace

QScrollArea *sidewaysStrip(int height, QHBoxLayout *&row, QMargins margins, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(height);
    auto *content = new QWidget(scroll);
    row = new QHBoxLayout(content);
    row->setContentsMargins(margins);
    // The content must be in place before makeSideways, which also turns off its background fill.
    scroll->setWidget(content);
    makeSideways(scroll);
    return scroll;
}

void makeSideways(QScrollArea *scroll)
{
    // A scroll area fills its content with the window's colour when it is set.
    scroll->viewport()->setAutoFillBackground(false);
    if (QWidget *content = scroll->widget())
        content->setAutoFillBackground(false);
    // Marks an area that already has a dragger, so a second call only clears the backgrounds
    // again.
    if (scroll->property(kDraggedSideways).toBool())
        return;
    scroll->setProperty(kDraggedSideways, true);
    // The scroll area is its parent and deletes it.
    new SidewaysDragger(scroll);
}

} // namespace tovra
