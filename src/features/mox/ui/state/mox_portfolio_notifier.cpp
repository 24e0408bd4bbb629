/*
 * Keeps a wallet valued at the latest prices together with its pending limit orders, and hands the
 * wallet on to the portfolio feature. A load fetches everything, prices the wallet and publishes
 * it; each later price map revalues the same wallet without a request. Bus messages trigger a full
 * load or a reload of the orders alone. A generation counter ties these coroutines to the run they
 * began in, so init and dispose can alternate on one long-lived object.
 */
#include "features/mox/ui/state/mox_portfolio_notifier.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "features/buysell/domain/buy_sell_repository.h"
#include "features/market/domain/model/stock.h"
#include "features/mox/data/mox_service.h"
#include "features/mox/data/mox_user_data.h"
#include "features/mox/domain/mox_messages.h"
#include "features/mox/navigation/mox_navigator.h"
#include "features/portfolio/domain/balance_overview.h"
#include "features/portfolio/domain/portfolio_data_shared.h"
#include "features/portfolio/navigation/portfolio_navigator.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>

#include <utility>

namespace tovra::mox {

MoxPortfolioNotifier::MoxPortfolioNotifier(Deps deps, QObject *parent)
    : CoreChangeNotifier(parent), m_deps(std::move(deps))
{}

MoxPortfolioNotifier::~MoxPortfolioNotifier()
{
    unsubscribeBus();
}

QList<market::HoldingStock> MoxPortfolioNotifier::holdingStocks() const
{
    return m_wallet ? m_wallet->portfolio.holdings : QList<market::HoldingStock>{};
}

void MoxPortfolioNotifier::init()
{
    // Started again after every registration attempt: what an earlier start left is replaced,
    // not doubled.
    m_live.cancel();
    unsubscribeBus();
    launch(this, fetchData());
    NotificationCenter::subscribe(kDidChangePortfolios, this,
                                  [this](const QVariant &) { launch(this, fetchData()); });
    NotificationCenter::subscribe(kDidUpdateOrderDetail, this, [this](const QVariant &payload) {
        // The type is checked before the value is read, so other payloads are ignored. Only LO
        // orders can change the pending list, so the rest cost no request.
        if (payload.metaType() == QMetaType::fromType<buysell::Order>() &&
            payload.value<buysell::Order>().orderType == buysell::OrderType::LO)
            launch(this, reloadPendingOrders());
    });
    if (m_deps.livePrices)
        m_live = m_deps.livePrices().listen(
            [this](const market::LivePrices &prices) { onLivePrices(prices); });
}

QCoro::Task<> MoxPortfolioNotifier::fetchData()
{
    const QPointer<MoxPortfolioNotifier> self(this);
    // Remembered before the first await. If a load starts at generation 0 and dispose raises it to
    // 1 meanwhile, the check after the awaits finds 0 != 1 and drops the result, even though the
    // object still exists.
    const quint64 generation = m_generation;
    MoxService &service = *m_deps.service;
    std::optional<portfolio::BalanceOverview> balance;
    market::Portfolio holdings;
    QList<buysell::Order> orders;
    std::exception_ptr failure;
    try {
        // All three tasks are created before the first await, and QCoro tasks start at once, so
        // the requests overlap instead of queueing. The results go to locals: if one request
        // fails, no member has been half updated.
        auto balanceTask = service.getBalance();
        auto portfolioTask = service.getPortfolio();
        auto ordersTask = service.getLatestPendingLoOrders();
        balance = co_await std::move(balanceTask);
        holdings = co_await std::move(portfolioTask);
        orders = co_await std::move(ordersTask);
    } catch (...) {
        failure = std::current_exception();
    }
    // The pointer has to be tested first, since m_generation is itself a member of the object that
    // may be gone.
    if (!self || generation != m_generation)
        co_return;
    // Only the load's own failure counts: what the observers do with a wallet is theirs.
    if (failure) {
        trackError(failure);
        m_loadFailed = true;
        notifyListeners();
        co_return;
    }
    // No failure means the first await has filled `balance`, so it can be dereferenced. Without an
    // account number the old wallet and orders stay, and listeners are told only if an earlier
    // failure flag was cleared.
    if (!balance->accountNo) {
        if (std::exchange(m_loadFailed, false))
            notifyListeners();
        co_return;
    }
    market::Wallet wallet = market::Wallet::create({.amount = balance->amount,
                                                    .pendingAmount = balance->pendingAmount,
                                                    .blockAmount = balance->blockAmount},
                                                   std::move(holdings));
    // Valued before it is stored, so nobody sees the new holdings without the prices already
    // received.
    wallet.mappingToMarketPrice(m_liveStocks.get());
    m_wallet = std::move(wallet);
    m_pendingLoOrders = std::move(orders);
    // Wallet, orders and flag change with no await between them and are announced once, so
    // observers never see a new wallet beside old orders.
    m_loadFailed = false;
    publish();
}

QCoro::Task<> MoxPortfolioNotifier::reloadPendingOrders()
{
    const QPointer<MoxPortfolioNotifier> self(this);
    const quint64 generation = m_generation;
    MoxService &service = *m_deps.service;
    try {
        QList<buysell::Order> orders = co_await service.getLatestPendingLoOrders();
        if (!self || generation != m_generation)
            co_return;
        // Replaces the list only after a complete answer. A failed reload keeps the old orders and
        // does not touch m_loadFailed, which speaks for fetchData alone.
        m_pendingLoOrders = std::move(orders);
        notifyListeners();
    } catch (...) {
        if (self)
            trackError(std::current_exception());
    }
}

void MoxPortfolioNotifier::onLivePrices(const market::LivePrices &prices)
{
    // Kept even when there is no wallet yet: the next fetchData values its wallet with it, and
    // toTradingScreen looks quotes up in it.
    m_liveStocks = prices;
    if (!m_wallet || !moxUser().hasRegistered())
        return;
    m_wallet->mappingToMarketPrice(m_liveStocks.get());
    publish();
}

void MoxPortfolioNotifier::publish()
{
    // Set before the listeners run, so one that reads the shared wallet gets the new one.
    portfolio::setContestWallet(m_wallet);
    notifyListeners();
}

void MoxPortfolioNotifier::toTradingScreen(const market::HoldingStock &holding)
{
    const market::Stock *quote = m_liveStocks ? m_liveStocks->find(holding.stockSymbol) : nullptr;
    if (!quote)
        return;
    m_deps.navigator->toTradingStock(buysell::OrderBuySell::Sell, *quote, holding);
}

QCoro::Task<> MoxPortfolioNotifier::toStockDetailScreen(QString symbol)
{
    m_deps.portfolioNavigator().toStockDetail(std::move(symbol), std::nullopt);
    co_return;
}

void MoxPortfolioNotifier::toMarketTab()
{
    m_deps.navigator->toMarketTab();
}

// The order is taken by value because the coroutine still needs it after the dialog and the
// request, when a caller's object may no longer exist.
QCoro::Task<> MoxPortfolioNotifier::cancelLoOrder(buysell::Order order)
{
    const QPointer<MoxPortfolioNotifier> self(this);
    NavigationServiceType &navigation = m_deps.navigator->navigation();
    // Copies the function, not the repository: it is called only after the user has confirmed, and
    // does not need this object by then.
    const auto repository = m_deps.orderRepository;
    const QString title = i18n(QStringLiteral("mox_cancel_order_title"));
    const std::optional<QString> description = i18n(QStringLiteral("mox_cancel_order_description"));
    const std::optional<QString> confirmTitle = i18n(QStringLiteral("mox_confirm"));
    const std::optional<QString> cancelTitle = i18n(QStringLiteral("mox_skip"));
    const bool confirmed =
        co_await navigation.showConfirmDialog(title, description, confirmTitle, cancelTitle);
    if (!confirmed)
        co_return;
    navigation.showLoading();
    // Holding the exception lets one hideLoading serve both outcomes before any error dialog
    // opens.
    std::exception_ptr failure;
    try {
        co_await repository().cancelUserOrders(order.id);
    } catch (...) {
        failure = std::current_exception();
    }
    navigation.hideLoading();
    if (failure) {
        navigation.showExceptionDialog(failure);
        co_return;
    }
    navigation.showSnackBar(i18n(QStringLiteral("Cancelation submited")));
    // The cancellation is done and reported by now; only the list update needs this object.
    if (!self)
        co_return;
    m_pendingLoOrders.removeIf([&](const buysell::Order &o) { return o.id == order.id; });
    notifyListeners();
}

QCoro::Task<> MoxPortfolioNotifier::cancel()
{
    const QPointer<MoxPortfolioNotifier> self(this);
    NavigationServiceType &navigation = m_deps.navigator->navigation();
    MoxService &service = *m_deps.service;
    const QString title = i18n(QStringLiteral("mox_stop_confirm_title"));
    const std::optional<QString> description = i18n(QStringLiteral("mox_stop_confirm_description"));
    const bool confirmed = co_await navigation.showConfirmDialog(title, description);
    if (!confirmed) {
        // Closes the stop sheet.
        navigation.pop();
        co_return;
    }
    if (!self)
        co_return;
    navigation.showLoading();
    // Read after the dialog closes, so the request carries the holdings as they stand at
    // confirmation.
    const QList<market::HoldingStock> holdings = holdingStocks();
    std::exception_ptr failure;
    try {
        co_await service.cancel(holdings);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        navigation.hideLoading();
        navigation.showExceptionDialog(failure);
        co_return;
    }
    if (!self) {
        navigation.hideLoading();
        co_return;
    }
    // Must precede the post below: it removes this object's bus subscriptions, so the message does
    // not start a fetchData for the account just closed.
    dispose();
    if (m_deps.resetOrderHistory)
        m_deps.resetOrderHistory();
    if (m_deps.reloadLeaderboard)
        m_deps.reloadLeaderboard();
    portfolio::setContestWallet(std::nullopt);
    // Cleared before the post, so that a listener checking registration already sees the user as
    // unregistered.
    moxUser().setHasRegistered(false);
    NotificationCenter::post(kDidChangePortfolios);
    navigation.hideLoading();
    // Also takes the stop sheet away.
    navigation.popToRoot();
}

void MoxPortfolioNotifier::dispose()
{
    // Invalidates every fetchData and reloadPendingOrders still waiting, so neither can refill
    // what is cleared below. The base class's dispose is not called, as init may start this object
    // again.
    ++m_generation;
    m_live.cancel();
    m_wallet.reset();
    m_liveStocks.reset();
    m_pendingLoOrders.clear();
    m_loadFailed = false;
    portfolio::setContestWallet(std::nullopt);
    unsubscribeBus();
}

void MoxPortfolioNotifier::unsubscribeBus()
{
    NotificationCenter::unsubscribe(kDidChangePortfolios, this);
    NotificationCenter::unsubscribe(kDidUpdateOrderDetail, this);
}

} // namespace tovra::mox
