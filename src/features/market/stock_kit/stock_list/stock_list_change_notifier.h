#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/clock.h"
#include "core/rx/stream.h"
#include "features/market/domain/model/company_simple.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/market/stock_kit/stock_list/stock_list_types.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace tovra {
class RefreshController;
}

namespace tovra::market {

class StockListNavigator;
class StockListUseCases;

/// The paged company list of a stock list screen: the whole market, one group or one
/// industry, or the results of the debounced search; with the latest live price map.
///
/// Every first page, search, reload and further page is tagged: only the newest request's
/// answer is applied, so a slow answer to an older keyword never fills the list.
class StockListChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    struct Args
    {
        rx::Stream<LivePrices> livePrices;
        StockListNavigator &navigator;
        OnSearched onSearched;
        std::unique_ptr<StockListUseCases> useCases;
        std::optional<QString> icbCode;
        std::optional<QString> sector;
    };

    explicit StockListChangeNotifier(Args args, QObject *parent = nullptr);
    ~StockListChangeNotifier() override;

    static constexpr std::chrono::milliseconds kSearchDebounce{500};
    static constexpr std::chrono::milliseconds kLoadMoreDelay{500};

    [[nodiscard]] const QString &keyword() const { return m_keyword; }
    [[nodiscard]] const QList<CompanySimple> &companies() const { return m_companies; }
    [[nodiscard]] const QStringList &suggestions() const { return m_suggestions; }
    [[nodiscard]] const QStringList &functions() const { return m_functions; }
    [[nodiscard]] const LivePrices &liveStocks() const { return m_liveStocks; }
    [[nodiscard]] bool canLoadMore() const { return m_canLoadMore; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] const QString &lastSymbol() const { return m_lastSymbol; }
    [[nodiscard]] int page() const { return m_page; }
    [[nodiscard]] RefreshController &refreshController() const { return *m_refreshController; }
    [[nodiscard]] StockListNavigator &navigator() const { return m_args.navigator; }
    [[nodiscard]] const Stock *getStock(const QString &symbol) const;

    /// Schedules a search: after 500 ms of quiet, at once for the empty keyword.
    void onSearch(const QString &keyword);
    [[nodiscard]] QCoro::Task<> reload();
    [[nodiscard]] QCoro::Task<> loadMore();
    void toFunction(const QString &name);

    void dispose() override;

Q_SIGNALS:
    /// Only the price map changed; the rows repaint their quotes.
    void pricesChanged();

private:
    [[nodiscard]] bool isWholeMarket() const { return !m_args.icbCode && !m_args.sector; }
    [[nodiscard]] QCoro::Task<QList<CompanySimple>> firstPage(QString last);
    [[nodiscard]] QCoro::Task<> loadFirstPage();
    [[nodiscard]] QCoro::Task<> search(QString keyword);
    [[nodiscard]] QCoro::Task<> refreshSuggestions(QString keyword);
    void applyFirstPage(QList<CompanySimple> companies);
    void applyNextPage(const QList<CompanySimple> &next);
    /// A new request; any earlier one's answer is dropped from now on.
    [[nodiscard]] quint64 tagRequest() { return ++m_newestRequest; }
    [[nodiscard]] bool isNewest(quint64 tag) const { return tag == m_newestRequest; }

    Args m_args;
    std::unique_ptr<RefreshController> m_refreshController;
    QString m_keyword;
    QList<CompanySimple> m_companies;
    QStringList m_suggestions;
    QStringList m_functions;
    LivePrices m_liveStocks;
    bool m_canLoadMore = true;
    bool m_isLoading = false;
    QString m_lastSymbol;
    int m_page = 1;
    TimerHandle m_searchDebounce;
    quint64 m_newestRequest = 0;
    quint64 m_newestSuggestion = 0;
};

} // namespace tovra::market
