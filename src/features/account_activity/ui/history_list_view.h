#pragma once

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tovra {
class ScrollPage;
class SmartRefresher;
} // namespace tovra

namespace tovra::account_activity {

class PagedHistoryState;

/// A history page: placeholders while the first page loads, the error block with its retry,
/// the empty text, or the rows with pull-down and, while more exist, pull-up. The view owns
/// the state and disposes it.
class HistoryListView final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::function<QWidget *(QWidget *parent)> skeleton;
        /// Adds the rows of the loaded items to `column`.
        std::function<void(QVBoxLayout *column, QWidget *content)> rows;
        QString emptyText;
        bool pullUp = true;
    };

    HistoryListView(PagedHistoryState *state, Args args, QWidget *parent = nullptr);
    ~HistoryListView() override;

    [[nodiscard]] PagedHistoryState &state() { return *m_state; }

private:
    void render();

    PagedHistoryState *m_state;
    Args m_args;
    ScrollPage *m_list;
    SmartRefresher *m_refresher;
};

} // namespace tovra::account_activity
