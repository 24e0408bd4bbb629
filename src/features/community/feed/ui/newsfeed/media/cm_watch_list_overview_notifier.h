#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/registry/per_request.h"
#include "core/rx/stream.h"
#include "core/rx/subscription.h"
#include "features/market/domain/model/live_price_map.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace tovra::market {
class MarketCompanyRepository;
} // namespace tovra::market

namespace tovra::community {

/// The live part of a watch-list card: the list's average change against the closes of a month
/// ago, from the live price map. The closes of each set of symbols are asked once per run.
class CmWatchListOverviewNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    using LivePrices = std::function<rx::Stream<market::LivePrices>()>;
    /// Closes of a month ago by symbol, in thousands of đồng.
    using Closes = QHash<QString, double>;

    CmWatchListOverviewNotifier(std::shared_ptr<market::MarketCompanyRepository> companies,
                                LivePrices livePrices, QObject *parent = nullptr);
    ~CmWatchListOverviewNotifier() override;

    /// Follows these symbols from now on; a call still waiting for its closes is superseded.
    void goLive(QStringList symbols);
    /// The average change as a fraction (0.05 for 5 %), absent until first computed.
    [[nodiscard]] std::optional<double> value() const { return m_value; }

    /// The average over the symbols that have a positive live price and a positive close;
    /// absent when none has both.
    [[nodiscard]] static std::optional<double> averageChange(const QStringList &symbols,
                                                             const Closes &closes,
                                                             const market::LivePriceMap &prices);

    void dispose() override;

private:
    void follow(const QStringList &symbols, const Closes &closes);

    std::shared_ptr<market::MarketCompanyRepository> m_companies;
    LivePrices m_livePrices;
    rx::Subscription m_live;
    std::optional<double> m_value;
    /// Counts `goLive` calls, so an older call's closes do not start a subscription.
    int m_generation = 0;
    bool m_alive = false;
};

PerRequest registryKind(const CmWatchListOverviewNotifier *);

} // namespace tovra::community
