#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/registry/per_request.h"
#include "core/rx/stream.h"
#include "features/buysell/data/model/order_record.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/market/domain/model/wallet.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace tovra::buysell {
class BuySellRepository;
}
namespace tovra::portfolio {
class PortfolioNavigator;
}

namespace tovra::mox {

class MoxNavigator;
class MoxService;

/// The contest account's wallet (cash, holdings at live prices) and its pending limit orders,
/// published to the application through `portfolio::moxWallet()`. One for the application:
/// `dispose` resets it, and `init` starts it again.
class MoxPortfolioNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    struct Deps
    {
        std::unique_ptr<MoxService> service;
        std::unique_ptr<MoxNavigator> navigator;
        /// Reached at call time: the order feature's repository is dropped at sign-out.
        std::function<buysell::BuySellRepository &()> orderRepository;
        std::function<portfolio::PortfolioNavigator &()> portfolioNavigator;
        std::function<rx::Stream<market::LivePrices>()> livePrices;
        /// After a stop: the order history starts again, the leaderboard reloads silently.
        std::function<void()> resetOrderHistory;
        std::function<void()> reloadLeaderboard;
    };

    explicit MoxPortfolioNotifier(Deps deps, QObject *parent = nullptr);
    ~MoxPortfolioNotifier() override;

    [[nodiscard]] const std::optional<market::Wallet> &wallet() const { return m_wallet; }
    /// The last price map received; null before the first.
    [[nodiscard]] const market::LivePrices &liveStocks() const { return m_liveStocks; }
    [[nodiscard]] const QList<buysell::Order> &pendingLoOrders() const { return m_pendingLoOrders; }
    /// The wallet's holdings; empty without a wallet.
    [[nodiscard]] QList<market::HoldingStock> holdingStocks() const;
    /// The last load failed: what is shown is not the contest account as it stands.
    [[nodiscard]] bool loadFailed() const { return m_loadFailed; }

    /// Reloads, then listens to "didChangePortfolios", "did_update_order_detail" and the live
    /// prices. A second call replaces the earlier subscriptions: one of each kind stays.
    void init();
    /// Balance, holdings and pending orders together; a balance without an account number
    /// changes nothing. Failures are recorded, keep the previous state and set `loadFailed`.
    [[nodiscard]] QCoro::Task<> fetchData();
    /// Sell `holding` from the contest wallet; nothing while its symbol has no live quote.
    void toTradingScreen(const market::HoldingStock &holding);
    [[nodiscard]] QCoro::Task<> toStockDetailScreen(QString symbol);
    /// After a confirmation: cancels the order and takes it off the list.
    [[nodiscard]] QCoro::Task<> cancelLoOrder(buysell::Order order);
    /// After a confirmation: closes the contest account and resets the contest.
    [[nodiscard]] QCoro::Task<> cancel();
    /// The market tab, for the empty holdings view.
    void toMarketTab();

    /// Cancels the live and bus subscriptions and clears the wallet, the prices, the pending
    /// orders and `moxWallet`. The holder stays usable; its observers stay connected.
    void dispose() override;

private:
    void onLivePrices(const market::LivePrices &prices);
    void unsubscribeBus();
    void publish();
    [[nodiscard]] QCoro::Task<> reloadPendingOrders();

    Deps m_deps;
    std::optional<market::Wallet> m_wallet;
    market::LivePrices m_liveStocks;
    QList<buysell::Order> m_pendingLoOrders;
    bool m_loadFailed = false;
    rx::Subscription m_live;
    /// Moves on at every reset, so that a load started before it lands nowhere.
    quint64 m_generation = 0;
};

PerRequest registryKind(const MoxPortfolioNotifier *);

} // namespace tovra::mox
