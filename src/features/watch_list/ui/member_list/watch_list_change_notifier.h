#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/rx/stream.h"
#include "features/market/domain/model/company_simple.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/market/stock_kit/market_stocks/watch_stock_mode.h"
#include "features/watch_list/data/model/watch_list.h"
#include "shared/text/debounce.h"

#include <QCoroTask>
#include <QList>

#include <memory>

namespace tovra::market {
class StockListUseCases;
struct Stock;
} // namespace tovra::market

namespace tovra::watch_list {

/// The rows of one list's member list, the live price map and, when adding, the market list or
/// the search with its pages. Every fetch is tagged: an answer overtaken by a newer fetch is
/// dropped, so a slow old search never replaces the rows of the current one.
class WatchListChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    WatchListChangeNotifier(std::unique_ptr<market::StockListUseCases> stockList,
                            rx::Stream<market::LivePrices> livePrices, WatchList list,
                            market::WatchStockMode mode = market::WatchStockMode::live_price,
                            QObject *parent = nullptr);
    ~WatchListChangeNotifier() override;

    [[nodiscard]] const WatchList &list() const { return m_list; }
    void setList(WatchList list) { m_list = std::move(list); }
    [[nodiscard]] market::WatchStockMode mode() const { return m_mode; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const QList<market::CompanySimple> &companies() const { return m_companies; }
    [[nodiscard]] QStringList companySymbols() const;
    [[nodiscard]] const market::LivePrices &prices() const { return m_prices; }
    [[nodiscard]] QString keyword() const { return m_keyword; }
    [[nodiscard]] int page() const { return m_page; }
    [[nodiscard]] bool hasMore() const { return m_hasMore; }

    void loadCompanyByStocks(QStringList symbols);
    [[nodiscard]] const market::Stock *getStock(const QString &symbol) const;
    /// Moves one row; the target counts the row taken out. The symbols in their new order.
    QStringList updateIndexCompany(int oldIndex, int newIndex);
    /// Drops the rows whose symbol is not among `symbols`.
    void refreshCompanies(const QStringList &symbols);
    /// Searches 500 ms after the last call; an empty text goes back to the market list.
    void searchCompany(QString text);
    void loadMoreCompaniesForAdding();

    void dispose() override;

    static constexpr std::chrono::milliseconds kSearchDelay{500};

private:
    void loadCompaniesForAdding();
    void runSearch(QString text);
    void subscribeNotification();

    const std::unique_ptr<market::StockListUseCases> m_stockList;
    WatchList m_list;
    market::WatchStockMode m_mode;
    bool m_loading = false;
    QList<market::CompanySimple> m_companies;
    market::LivePrices m_prices;
    QString m_keyword;
    int m_page = 1;
    QString m_cursor;
    bool m_hasMore = true;
    Debounce m_search{kSearchDelay};
    /// Tags the fetch that sets the rows; only its answer is taken.
    quint64 m_fetch = 0;
};

} // namespace tovra::watch_list
