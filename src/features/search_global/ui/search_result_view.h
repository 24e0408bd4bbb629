#pragma once

#include "features/search_global/ui/global_search_state.h"

#include <QWidget>

#include <array>
#include <functional>

class QStackedWidget;
class QVBoxLayout;

namespace tovra {
class RefreshController;
class ScrollPage;
class SmartRefresher;
} // namespace tovra

namespace tovra::live_stock {
class LiveStockBloc;
}

namespace tovra::search_global {

class GlobalSearchBloc;

/// One result tab: rebuilt whenever its target's results are replaced; the single-kind tabs load
/// further pages when pulled up at their end.
class SearchResultTab final : public QWidget
{
    Q_OBJECT

public:
    SearchResultTab(GlobalSearchBloc &bloc, live_stock::LiveStockBloc &liveStocks, SearchType type,
                    QWidget *parent = nullptr);
    ~SearchResultTab() override;

    [[nodiscard]] SearchType type() const { return m_type; }
    [[nodiscard]] QWidget *content() const { return m_content; }
    [[nodiscard]] RefreshController &refreshController() const { return *m_controller; }
    [[nodiscard]] bool canLoadMore() const { return m_canLoadMore; }
    void scrollToTop();

private:
    void render();
    void fill(QVBoxLayout &column, const GlobalSearchState &state);
    void fillAll(QVBoxLayout &column, const SearchResultAll &all);
    /// The rows of one kind, `separator` between two.
    template<class Row>
    void addRows(QVBoxLayout &column, const QList<Row> &rows,
                 const std::function<QWidget *(const Row &)> &make,
                 const std::function<QWidget *()> &separator);
    [[nodiscard]] bool sameAsShown(const GlobalSearchState &state) const;

    GlobalSearchBloc &m_bloc;
    live_stock::LiveStockBloc &m_liveStocks;
    SearchType m_type;
    ScrollPage *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    RefreshController *m_controller = nullptr;
    SmartRefresher *m_refresher = nullptr;
    bool m_canLoadMore = false;
    std::optional<GlobalSearchState> m_shown;
};

/// The seven result tabs; only the holder's target moves between them.
class SearchResultView final : public QWidget
{
    Q_OBJECT

public:
    SearchResultView(GlobalSearchBloc &bloc, live_stock::LiveStockBloc &liveStocks,
                     QWidget *parent = nullptr);

    [[nodiscard]] SearchResultTab *tab(SearchType type) const { return m_tabs.at(getIndex(type)); }
    [[nodiscard]] SearchResultTab *currentTab() const;

private:
    GlobalSearchBloc &m_bloc;
    QStackedWidget *m_pages = nullptr;
    std::array<SearchResultTab *, kSearchTypeCount> m_tabs{};
};

} // namespace tovra::search_global
