/*
 * A Qt layout that wraps items into centred rows, with one routine doing both measuring and
 * placing. heightForWidth() runs arrange() as a dry run and setGeometry() runs it again with
 * placement on, so the promised height and the real rows agree for the same width. The item list
 * owns its entries until takeAt() hands one back to the caller.
 */
#include "widgets/lists/centred_wrap_layout.h"

#include <QWidget>

#include <algorithm>

namespace tovra {

CentredWrapLayout::CentredWrapLayout(int spacing, QWidget *parent) : QLayout(parent), m_gap(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

CentredWrapLayout::~CentredWrapLayout()
{
    // Taking from the front until takeAt() returns null empties the list, so no separate count is
    // needed. This deletes the layout items, not the widgets they wrap.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void CentredWrapLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *CentredWrapLayout::itemAt(int index) const
{
    // Qt walks a layout by raising the index until it gets null, so an index out of range must
    // return null and not assert.
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *CentredWrapLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int CentredWrapLayout::heightForWidth(int width) const
{
    // The zero height of this rectangle does not matter, because arrange() reads just the width
    // and the top.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize CentredWrapLayout::sizeHint() const
{
    return minimumSize();
}

QSize CentredWrapLayout::minimumSize() const
{
    // The widest and the tallest minimum may come from different items: 80x20 and 50x40 give
    // 80x40, before margins.
    QSize size;
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void CentredWrapLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int CentredWrapLayout::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    // At least 1, so that a layout not yet given a width still measures.
    const int width = std::max(1, area.width());
    int top = area.top();
    qsizetype first = 0;
    while (first < m_items.size()) {
        // One line: as many items as fit, at least one; a wider item is cut to the width.
        int lineWidth = 0;
        int lineHeight = 0;
        qsizetype end = first;
        for (; end < m_items.size(); ++end) {
            if (m_items.at(end)->isEmpty())
                continue;
            const int itemWidth = std::min(width, m_items.at(end)->sizeHint().width());
            // The gap is counted between items, not before the first. With width 100, gap 10 and
            // items 40, 40 and 30, the line grows to 40, then 90; 130 would not fit, so the third
            // item starts the next line.
            const int grown = lineWidth == 0 ? itemWidth : lineWidth + m_gap + itemWidth;
            if (grown > width && lineWidth > 0)
                break;
            lineWidth = grown;
            lineHeight = std::max(lineHeight, m_items.at(end)->sizeHint().height());
        }
        if (apply) {
            // Half of the free width goes to the left: a line of 90 in 100 starts 5 pixels in.
            int x = area.left() + (width - lineWidth) / 2;
            for (qsizetype i = first; i < end; ++i) {
                QLayoutItem *item = m_items.at(i);
                if (item->isEmpty())
                    continue;
                const QSize hint = item->sizeHint();
                const int itemWidth = std::min(width, hint.width());
                item->setGeometry(
                    QRect(x, top + (lineHeight - hint.height()) / 2, itemWidth, hint.height()));
                x += itemWidth + m_gap;
            }
        }
        top += lineHeight;
        first = end;
        if (first < m_items.size() && lineHeight > 0)
            top += m_gap;
    }
    const QMargins margins = contentsMargins();
    return top - area.top() + margins.top() + margins.bottom();
}

} // namespace tovra
