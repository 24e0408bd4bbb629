/*
 * Shows the rows of an item model with widgets for just the visible range and a few rows around
 * it. rebuildOffsets turns row heights into cumulative tops, updateScrollBar derives the scroll
 * range from them, and layoutRows binds and positions widgets, moving those out of range to a pool
 * for reuse. Scrolling and resizing only run the later steps, while a structural change runs all
 * of them in that order. Data changes are gathered in m_dirty and bound together from the event
 * loop.
 */
#include "widgets/lists/virtual_list_view.h"

#include "widgets/controls/control_style.h"

#include <QAbstractItemModel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace tovra {

VirtualListView::VirtualListView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(20);
    viewport()->setAutoFillBackground(true);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, ctl::scaffoldBackgroundColor());
    palette.setColor(QPalette::Base, ctl::scaffoldBackgroundColor());
    viewport()->setPalette(palette);
}

VirtualListView::~VirtualListView()
{
    // The base class would disconnect only after the members here are destroyed; cutting the
    // connections first keeps model signals from reaching them.
    for (const auto &c : std::as_const(m_modelConnections))
        disconnect(c);
}

void VirtualListView::setModel(QAbstractItemModel *model)
{
    for (const auto &c : std::as_const(m_modelConnections))
        disconnect(c);
    m_modelConnections.clear();
    // The widgets go to the pool rather than being deleted, so the next model reuses them.
    releaseAll();
    m_model = model;
    if (model) {
        m_modelConnections << connect(model, &QAbstractItemModel::dataChanged, this,
                                      &VirtualListView::onDataChanged);
        const auto restructure = [this] { onStructureChanged(); };
        m_modelConnections << connect(model, &QAbstractItemModel::modelReset, this, restructure);
        m_modelConnections << connect(model, &QAbstractItemModel::layoutChanged, this, restructure);
        m_modelConnections << connect(model, &QAbstractItemModel::rowsInserted, this, restructure);
        m_modelConnections << connect(model, &QAbstractItemModel::rowsRemoved, this, restructure);
        m_modelConnections << connect(model, &QAbstractItemModel::rowsMoved, this, restructure);
    }
    onStructureChanged();
}

void VirtualListView::setRowFactory(RowFactory factory)
{
    // Releasing first brings bound widgets into the pool, so deleting the pool removes every
    // widget the old factory made.
    releaseAll();
    qDeleteAll(m_pool);
    m_pool.clear();
    m_factory = std::move(factory);
    layoutRows();
}

void VirtualListView::setRowHeight(int height)
{
    // At least one pixel per row keeps a uniform list from having endless rows in view. The value
    // is used only while no height function is set.
    m_rowHeight = std::max(1, height);
    onStructureChanged();
}

void VirtualListView::setRowHeightFunction(RowHeight height)
{
    m_heightFn = std::move(height);
    onStructureChanged();
}

void VirtualListView::setContentMargins(int top, int bottom)
{
    m_marginTop = top;
    m_marginBottom = bottom;
    onStructureChanged();
}

void VirtualListView::setOverscan(int rows)
{
    m_overscan = std::max(0, rows);
    layoutRows();
}

int VirtualListView::rowCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

// m_offsets holds one entry more than there are rows, the last being the end of the final row;
// that entry is no row, hence the row + 1 in the check.
int VirtualListView::rowTop(int row) const
{
    if (row < 0 || row + 1 >= static_cast<int>(m_offsets.size()))
        return -1;
    return m_offsets[static_cast<size_t>(row)];
}

int VirtualListView::rowHeightAt(int row) const
{
    if (row < 0 || row + 1 >= static_cast<int>(m_offsets.size()))
        return 0;
    return m_offsets[static_cast<size_t>(row) + 1] - m_offsets[static_cast<size_t>(row)];
}

int VirtualListView::contentHeight() const
{
    return (m_offsets.empty() ? m_marginTop : m_offsets.back()) + m_marginBottom;
}

VirtualListRow *VirtualListView::rowWidget(int row) const
{
    return m_bound.value(row, nullptr);
}

void VirtualListView::scrollToRow(int row)
{
    // The scroll bar limits the value to its range, so a row near the end may stop below the top
    // edge. Row 0 starts after the top margin, while scrollToTop shows the margin too.
    const int top = rowTop(row);
    if (top >= 0)
        verticalScrollBar()->setValue(top);
}

void VirtualListView::scrollToTop()
{
    verticalScrollBar()->setValue(0);
}

// With a top margin of 10 and heights of 50 and 30 the offsets become 10, 60 and 90, and
// rowHeightAt(1) is 90 - 60 = 30. A height function is called once for every row, so its cost
// grows with the whole model.
void VirtualListView::rebuildOffsets()
{
    const int count = rowCount();
    m_offsets.assign(static_cast<size_t>(count) + 1, 0);
    int y = m_marginTop;
    for (int row = 0; row < count; ++row) {
        m_offsets[static_cast<size_t>(row)] = y;
        y += m_heightFn ? std::max(0, m_heightFn(m_model->index(row, 0))) : m_rowHeight;
    }
    m_offsets[static_cast<size_t>(count)] = y;
}

void VirtualListView::updateScrollBar()
{
    auto *bar = verticalScrollBar();
    const int page = viewport()->height();
    bar->setPageStep(page);
    bar->setRange(0, std::max(0, contentHeight() - page));
}

// For offsets 10, 60 and 90, y 70 gives row 1, y 5 in the margin gives row 0, and y 500 gives the
// last row, 1. m_offsets must not be empty, since its final entry is left out of the search.
int VirtualListView::rowAt(int y) const
{
    // The last row whose top is at or above y.
    const auto end = m_offsets.end() - 1;
    auto it = std::upper_bound(m_offsets.begin(), end, y);
    if (it == m_offsets.begin())
        return 0;
    return static_cast<int>(std::distance(m_offsets.begin(), it)) - 1;
}

// A pooled widget is hidden and still holds the data of its former row, so the caller has to bind
// and show it.
VirtualListRow *VirtualListView::takeRow()
{
    if (!m_pool.isEmpty())
        return m_pool.takeLast();
    if (!m_factory)
        return nullptr;
    auto *row = m_factory(viewport());
    if (row) {
        row->setParent(viewport());
        ++m_created;
    }
    return row;
}

void VirtualListView::releaseAll()
{
    for (auto it = m_bound.cbegin(); it != m_bound.cend(); ++it) {
        it.value()->hide();
        m_pool.append(it.value());
    }
    m_bound.clear();
    m_dirty.clear();
    // First 0 and last -1 form an empty range, so onDataChanged finds nothing to mark.
    m_first = 0;
    m_last = -1;
}

void VirtualListView::layoutRows()
{
    const int count = rowCount();
    if (count == 0 || !m_factory) {
        releaseAll();
        return;
    }
    const int scroll = verticalScrollBar()->value();
    const int height = viewport()->height();
    // With rows of 50, no margin, a view of 200, scroll 120 and overscan 2, the visible rows 2 to
    // 6 widen to 0 to 8. The - 1 keeps out a row that starts exactly at the lower edge.
    const int first = std::max(0, rowAt(scroll) - m_overscan);
    const int last = std::min(count - 1, rowAt(scroll + std::max(0, height - 1)) + m_overscan);

    // Rows that left the range go back to the pool before new ones are taken from it.
    for (auto it = m_bound.begin(); it != m_bound.end();) {
        if (it.key() < first || it.key() > last) {
            it.value()->hide();
            m_pool.append(it.value());
            it = m_bound.erase(it);
        } else {
            ++it;
        }
    }
    const int width = viewport()->width();
    for (int row = first; row <= last; ++row) {
        VirtualListRow *widget = m_bound.value(row, nullptr);
        const bool fresh = widget == nullptr;
        if (fresh) {
            widget = takeRow();
            if (!widget)
                return;
            m_bound.insert(row, widget);
        }
        // A widget that stays in range is only moved, unless its data changed; binding it here
        // also spares the pending flush that row.
        if (fresh || m_dirty.contains(row)) {
            widget->bind(m_model->index(row, 0));
            ++m_binds;
            m_dirty.remove(row);
        }
        widget->setGeometry(0, rowTop(row) - scroll, width, rowHeightAt(row));
        if (fresh)
            widget->show();
    }
    m_first = first;
    m_last = last;

    // Overscan is not counted: the end is reached once the last row's top is in view, or at once
    // if the rows fit. The flag is set before the signal, so a slot that scrolls and comes back
    // here gets no second one. Leaving the end arms it again.
    const bool atEnd = rowAt(scroll + height - 1) >= count - 1;
    if (atEnd && !m_endSignalled) {
        m_endSignalled = true;
        Q_EMIT reachedEnd();
    } else if (!atEnd) {
        m_endSignalled = false;
    }
}

void VirtualListView::onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    const int from = std::max(topLeft.row(), m_first);
    const int to = std::min(bottomRight.row(), m_last);
    bool any = false;
    for (int row = from; row <= to; ++row) {
        if (m_bound.contains(row)) {
            m_dirty.insert(row);
            any = true;
        }
    }
    // Many changes before the next turn of the event loop share one flush. Row heights are not
    // read again here.
    if (any && !m_flushQueued) {
        m_flushQueued = true;
        QTimer::singleShot(0, this, &VirtualListView::flushPendingChanges);
    }
}

void VirtualListView::flushPendingChanges()
{
    m_flushQueued = false;
    if (!m_model)
        return;
    for (const int row : std::as_const(m_dirty)) {
        // A marked row may have been scrolled out since; it has no widget now and is bound afresh
        // when it returns.
        if (auto *widget = m_bound.value(row, nullptr)) {
            widget->bind(m_model->index(row, 0));
            ++m_binds;
        }
    }
    m_dirty.clear();
}

void VirtualListView::onStructureChanged()
{
    // Rows may have moved: every bound widget shows a different row now.
    releaseAll();
    // The offsets must be ready before the scroll range: shrinking the range can lower the scroll
    // value, which runs layoutRows through scrollContentsBy.
    rebuildOffsets();
    updateScrollBar();
    m_endSignalled = false;
    layoutRows();
}

void VirtualListView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
    layoutRows();
}

void VirtualListView::scrollContentsBy(int, int)
{
    // Rows are placed from the absolute scroll value, so the deltas are not needed.
    layoutRows();
}

} // namespace tovra
