/*
 * Distributes one scroll distance between a column of headers and the scroll area in the body.
 * Wheel events reach scrollBy() directly or through event filters on headers, pages and viewports.
 * It moves m_offset, the pixels taken from non-floating headers, and the inner scroll bar, then
 * relayout() derives the geometry from that state. The offset stays between 0 and outerExtent(),
 * and offsetChanged is emitted after the layout, so a listener sees the new positions.
 */
#include "widgets/lists/nested_scroll_view.h"

#include "widgets/lists/tovra_tab_bar.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QWheelEvent>

namespace tovra {

namespace {
// One notch of a mouse wheel (120) scrolls 60 pixels.
constexpr int kNestedWheelDivisor = 2;
} // namespace

NestedScrollView::NestedScrollView(QWidget *parent) : QWidget(parent) {}

void NestedScrollView::addHeader(QWidget *header, HeaderMode mode, int height, int minHeight)
{
    Header entry;
    // The header lives inside a clip widget, which cuts off the part that has been scrolled away.
    entry.clip = new QWidget(this);
    entry.widget = header;
    entry.mode = mode;
    entry.height = height;
    // The minimum height is what scrolling must leave in view: all of a pinned header, none of a
    // scrolling one. The caller's minHeight counts just for a collapsing header.
    switch (mode) {
    case HeaderMode::pinned:
        entry.minHeight = height;
        break;
    case HeaderMode::collapsing:
        entry.minHeight = std::clamp(minHeight, 0, height);
        break;
    case HeaderMode::scrolling:
    case HeaderMode::floating:
        entry.minHeight = 0;
        break;
    }
    header->setParent(entry.clip);
    header->installEventFilter(this);
    entry.clip->show();
    header->show();
    m_headers.append(entry);
    relayout();
}

void NestedScrollView::setHeaderHeight(int index, int height)
{
    if (index < 0 || index >= m_headers.size())
        return;
    Header &header = m_headers[index];
    header.height = height;
    if (header.mode == HeaderMode::pinned)
        header.minHeight = height;
    else
        header.minHeight = std::min(header.minHeight, height);
    // A shorter header can lower the extent below the current offset, so the offset is cut before
    // the layout uses it. With extent 120 and offset 100, a scrolling header that loses 40 leaves
    // extent 80 and offset 80.
    const int before = m_offset;
    m_offset = std::min(m_offset, outerExtent());
    relayout();
    if (m_offset != before)
        Q_EMIT offsetChanged(m_offset);
}

void NestedScrollView::setBody(QWidget *body)
{
    m_body = body;
    body->setParent(this);
    watchBody(body);
    body->show();
    relayout();
}

void NestedScrollView::setTabPages(TovraTabBar *tabBar, const QList<QWidget *> &pages)
{
    m_tabBar = tabBar;
    addHeader(tabBar, HeaderMode::pinned, tabBar->sizeHint().height());
    m_pages = new QStackedWidget(this);
    for (QWidget *page : pages) {
        m_pages->addWidget(page);
        watchBody(page);
    }
    connect(tabBar, &TovraTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    // The connection reports later changes, so the tab already selected has to be applied by hand.
    m_pages->setCurrentIndex(tabBar->currentIndex());
    setBody(m_pages);
}

// A scroll area gets its wheel events at its viewport and would scroll by itself, so the filter
// goes there too. It covers the scroll areas that exist at the time of this call. Installing the
// filter twice on one object does not make it run twice.
void NestedScrollView::watchBody(QWidget *page)
{
    page->installEventFilter(this);
    for (auto *area : page->findChildren<QAbstractScrollArea *>())
        area->viewport()->installEventFilter(this);
    if (auto *area = qobject_cast<QAbstractScrollArea *>(page))
        area->viewport()->installEventFilter(this);
}

QWidget *NestedScrollView::currentPage() const
{
    return m_pages ? m_pages->currentWidget() : m_body;
}

int NestedScrollView::currentTab() const
{
    return m_tabBar ? m_tabBar->currentIndex() : 0;
}

QAbstractScrollArea *NestedScrollView::innerScroll() const
{
    QWidget *page = currentPage();
    if (!page)
        return nullptr;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(page))
        return area;
    return page->findChild<QAbstractScrollArea *>();
}

// The distance the headers can give up before the body scrolls. A pinned header of 50 and a
// collapsing one from 200 to 80 give 0 + 120. Floating headers keep their own count in `hidden`
// and are left out.
int NestedScrollView::outerExtent() const
{
    int extent = 0;
    for (const Header &h : m_headers) {
        if (h.mode != HeaderMode::floating)
            extent += h.height - h.minHeight;
    }
    return extent;
}

// With extent 120 and offset 100, dy = 50 takes 20 from the headers and passes 30 to the body.
// Then dy = -50 first returns those 30 from the body and after that lowers the offset by 20, back
// to 100.
void NestedScrollView::scrollBy(int dy)
{
    if (dy == 0)
        return;
    const int before = m_offset;
    for (Header &h : m_headers) {
        // Floating headers react to the full distance at once, wherever the body stands, which
        // brings them back as soon as the direction turns.
        if (h.mode == HeaderMode::floating)
            h.hidden = std::clamp(h.hidden + dy, 0, h.height);
    }
    QScrollBar *inner = innerScroll() ? innerScroll()->verticalScrollBar() : nullptr;
    if (dy > 0) {
        const int take = std::min(dy, outerExtent() - m_offset);
        m_offset += take;
        if (inner && dy > take)
            inner->setValue(inner->value() + dy - take);
    } else {
        int rest = -dy;
        if (inner && inner->value() > inner->minimum()) {
            const int take = std::min(rest, inner->value() - inner->minimum());
            inner->setValue(inner->value() - take);
            rest -= take;
        }
        m_offset = std::max(0, m_offset - rest);
    }
    relayout();
    if (m_offset != before)
        Q_EMIT offsetChanged(m_offset);
}

QRect NestedScrollView::headerRect(int index) const
{
    if (index < 0 || index >= m_headers.size())
        return {};
    return m_headers[index].clip->geometry();
}

QRect NestedScrollView::bodyRect() const
{
    return m_body ? m_body->geometry() : QRect();
}

// Hands the offset out from the top header down. With offset 100, a scrolling header of 60 above a
// collapsing one from 200 to 80, the first gives 60 and is hidden, and the second gives 40 and is
// 160 tall. The body gets the height left below.
void NestedScrollView::relayout()
{
    const int w = width();
    int y = 0;
    int remaining = m_offset; // taken from the headers top first
    for (Header &h : m_headers) {
        int visible = h.height;
        int shift = 0;
        if (h.mode == HeaderMode::floating) {
            shift = h.hidden;
            visible = h.height - h.hidden;
        } else {
            const int take = std::min(remaining, h.height - h.minHeight);
            remaining -= take;
            visible = h.height - take;
            if (h.mode == HeaderMode::scrolling)
                shift = take;
        }
        h.clip->setGeometry(0, y, w, visible);
        h.clip->setVisible(visible > 0);
        // A collapsing header is resized to the visible part, while the others keep their full
        // height and slide up under the clip.
        if (h.mode == HeaderMode::collapsing)
            h.widget->setGeometry(0, 0, w, visible);
        else
            h.widget->setGeometry(0, -shift, w, h.height);
        y += visible;
    }
    if (m_body)
        m_body->setGeometry(0, y, w, std::max(0, height() - y));
}

void NestedScrollView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void NestedScrollView::wheelEvent(QWheelEvent *event)
{
    // Qt reports turning the wheel away from the user as positive, while scrollBy() takes positive
    // as moving the content up, hence the minus. A delta of 1 divides to 0 and is left to the
    // parent.
    const int dy = -event->angleDelta().y() / kNestedWheelDivisor;
    if (dy == 0) {
        event->ignore();
        return;
    }
    scrollBy(dy);
    event->accept();
}

bool NestedScrollView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const int dy = -wheel->angleDelta().y() / kNestedWheelDivisor;
        if (dy != 0) {
            // Consuming the event keeps the inner scroll area from scrolling a second time for the
            // same notch.
            scrollBy(dy);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tovra
