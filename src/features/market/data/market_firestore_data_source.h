#pragma once

#include "core/bases/listenable_handler.h"
#include "core/rx/subject.h"
#include "features/market/data/live_price_feed.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/market/domain/model/market_company_types.h"
#include "features/market/domain/model/market_index.h"
#include "platform/firestore/document_types.h"
#include "platform/firestore/listen_message.h"

#include <QCoroTask>
#include <QList>

#include <memory>
#include <optional>

namespace tovra::firestore {
class DocumentClient;
}

namespace tovra::market {

/// The market's reads of the document database: the live prices, the indices, the company
/// groups and the top lists.
class MarketFirestoreDataSource
{
public:
    virtual ~MarketFirestoreDataSource() = default;

    /// The shared price stream: the latest complete map at once, then one per change.
    [[nodiscard]] virtual rx::Stream<LivePrices> getLiveStocks() = 0;
    /// The shared index stream; a bad index document arrives as an error event.
    [[nodiscard]] virtual rx::Stream<QList<MarketIndex>> getLiveMarketIndex() = 0;
    /// "all": every group by "index"; none: the covered-warrant and ETF groups; otherwise the
    /// groups of that category.
    [[nodiscard]] virtual QCoro::Task<QList<firestore::DocumentSnapshot>>
    getListCompanyGroups(std::optional<QString> category) = 0;
    /// Fails when no group carries the code.
    [[nodiscard]] virtual QCoro::Task<CompanySector> getCompanySectorByCode(QString code) = 0;
    [[nodiscard]] virtual QCoro::Task<CompaniesTop> getCompaniesTop() = 0;
    /// Cancels the document subscriptions, then closes the streams.
    virtual void onDispose() = 0;
};

/// Listens to "live_stocks/all_stocks" and "live_stocks/changed_stocks" from the first
/// `getLiveStocks()` until disposed: one pair of subscriptions per data source, one data source
/// per sign-in. A change costs the size of the change; a full snapshot is read on a worker
/// thread; listeners get at most one map per frame. The documents come unread, so that while the
/// window cannot be seen those replaced before it shows again are never read.
class MarketFirestoreDataSourceImpl final : public MarketFirestoreDataSource,
                                            public ListenableHandler
{
public:
    explicit MarketFirestoreDataSourceImpl(firestore::DocumentClient &client);
    ~MarketFirestoreDataSourceImpl() override;

    [[nodiscard]] rx::Stream<LivePrices> getLiveStocks() override;
    [[nodiscard]] rx::Stream<QList<MarketIndex>> getLiveMarketIndex() override;
    [[nodiscard]] QCoro::Task<QList<firestore::DocumentSnapshot>>
    getListCompanyGroups(std::optional<QString> category) override;
    [[nodiscard]] QCoro::Task<CompanySector> getCompanySectorByCode(QString code) override;
    [[nodiscard]] QCoro::Task<CompaniesTop> getCompaniesTop() override;
    void onDispose() override;

private:
    void onFullSnapshot(const firestore::UnreadDocument &document);
    void onChange(const firestore::UnreadDocument &document);

    firestore::DocumentClient &m_client;
    std::unique_ptr<rx::BehaviorSubject<LivePrices>> m_prices;
    std::unique_ptr<LivePriceFeed> m_feed;
    std::unique_ptr<rx::BehaviorSubject<QList<MarketIndex>>> m_indices;
};

} // namespace tovra::market
