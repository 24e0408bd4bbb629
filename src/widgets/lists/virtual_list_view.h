#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>

#include <functional>
#include <vector>

class QAbstractItemModel;

namespace tovra {

/// A row widget of `VirtualListView`. It is created once and shown again for other rows as
/// the user scrolls, so `bind` must set everything it shows from the index alone.
class VirtualListRow : public QWidget
{
public:
    using QWidget::QWidget;
    virtual void bind(const QModelIndex &index) = 0;
};

/// A vertical list over a model that creates row widgets only for the visible range and
/// reuses them while scrolling. A change of model data rebinds only the visible rows it
/// touches, once per event-loop turn however many changes arrive. Row heights are read again
/// on structural changes (reset, insert, remove, move), not on data changes.
class VirtualListView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    using RowFactory = std::function<VirtualListRow *(QWidget *parent)>;
    using RowHeight = std::function<int(const QModelIndex &index)>;

    explicit VirtualListView(QWidget *parent = nullptr);
    ~VirtualListView() override;

    void setModel(QAbstractItemModel *model);
    [[nodiscard]] QAbstractItemModel *model() const { return m_model; }
    void setRowFactory(RowFactory factory);
    /// Every row has this height unless a height function is set.
    void setRowHeight(int height);
    void setRowHeightFunction(RowHeight height);
    /// Space left free above the first and below the last row.
    void setContentMargins(int top, int bottom);
    /// Extra rows kept bound above and below the visible range.
    void setOverscan(int rows);

    [[nodiscard]] int rowCount() const;
    [[nodiscard]] int firstVisibleRow() const { return m_first; }
    [[nodiscard]] int lastVisibleRow() const { return m_last; }
    [[nodiscard]] int rowTop(int row) const;
    [[nodiscard]] int rowHeightAt(int row) const;
    [[nodiscard]] int contentHeight() const;
    /// The row widget showing `row`, or null when the row is outside the bound range.
    [[nodiscard]] VirtualListRow *rowWidget(int row) const;
    /// Widgets made so far (visible plus the reuse pool).
    [[nodiscard]] int createdRowWidgets() const { return m_created; }
    /// Binds done since the last reset, for measuring.
    [[nodiscard]] qint64 bindCount() const { return m_binds; }
    void resetBindCount() { m_binds = 0; }

    void scrollToRow(int row);
    void scrollToTop();
    /// Rebinds the rows whose data changed now instead of on the next event-loop turn.
    void flushPendingChanges();

Q_SIGNALS:
    /// The last row came into view (the load-more trigger uses it).
    void reachedEnd();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void rebuildOffsets();
    void updateScrollBar();
    void layoutRows();
    void releaseAll();
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void onStructureChanged();
    [[nodiscard]] int rowAt(int y) const;
    VirtualListRow *takeRow();

    QPointer<QAbstractItemModel> m_model;
    QList<QMetaObject::Connection> m_modelConnections;
    RowFactory m_factory;
    RowHeight m_heightFn;
    int m_rowHeight = 56;
    int m_marginTop = 0;
    int m_marginBottom = 0;
    int m_overscan = 2;
    std::vector<int> m_offsets; // top of each row, plus the end
    QHash<int, VirtualListRow *> m_bound;
    QList<VirtualListRow *> m_pool;
    QSet<int> m_dirty;
    bool m_flushQueued = false;
    int m_first = 0;
    int m_last = -1;
    int m_created = 0;
    qint64 m_binds = 0;
    bool m_endSignalled = false;
};

} // namespace tovra
