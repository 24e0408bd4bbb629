/*
 * Answers the trading screen's reads from three places: the shared cache service for preferences,
 * the hooks in `m_deps` for accounts, contest, company facts and streams, and the buy/sell
 * feature's wallet hook for the portfolio check. The loads and contest reads test their hook first
 * and answer with nothing, 0 or false when it is unset.
 */
#include "features/trading/data/trading_data_source_impl.h"

#include "features/buysell/buy_sell_injector.h"
#include "features/market/domain/model/wallet.h"
#include "platform/cache/cache_service.h"

namespace tovra::trading {

TradingDataSourceImpl::TradingDataSourceImpl(Deps deps) : m_deps(std::move(deps)) {}

QCoro::Task<OrderUnit> TradingDataSourceImpl::getOrderUnit()
{
    co_return co_await CacheService::shared().getOrderUnit();
}

void TradingDataSourceImpl::cacheOrderUnit(OrderUnit unit)
{
    CacheService::shared().cacheOrderUnit(unit);
}

QCoro::Task<bool> TradingDataSourceImpl::getEnabledAdvancedPayment()
{
    co_return co_await CacheService::shared().getEnabledAdvancedPayment();
}

QCoro::Task<std::optional<TradingBalance>> TradingDataSourceImpl::ownBalance()
{
    // The copy lives in this coroutine's frame. If the hook wraps a coroutine lambda, the captures
    // it reads after a suspension therefore stay alive until the load is done. The other loads
    // copy their hooks for the same reason.
    const auto load = m_deps.ownBalance;
    if (!load)
        co_return std::nullopt;
    auto task = load();
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<TradingBalance>> TradingDataSourceImpl::contestBalance()
{
    const auto load = m_deps.contestBalance;
    if (!load)
        co_return std::nullopt;
    auto task = load();
    co_return co_await std::move(task);
}

QCoro::Task<QList<TradingHolding>> TradingDataSourceImpl::ownHoldings()
{
    const auto load = m_deps.ownHoldings;
    if (!load)
        co_return QList<TradingHolding>{};
    auto task = load();
    co_return co_await std::move(task);
}

QCoro::Task<QList<TradingHolding>> TradingDataSourceImpl::contestHoldings()
{
    const auto load = m_deps.contestHoldings;
    if (!load)
        co_return QList<TradingHolding>{};
    auto task = load();
    co_return co_await std::move(task);
}

qint64 TradingDataSourceImpl::contestBuyingPower() const
{
    return m_deps.contestBuyingPower ? m_deps.contestBuyingPower() : 0;
}

bool TradingDataSourceImpl::contestRegistered() const
{
    return m_deps.contestRegistered && m_deps.contestRegistered();
}

bool TradingDataSourceImpl::contestRunning() const
{
    return m_deps.contestRunning && m_deps.contestRunning();
}

bool TradingDataSourceImpl::portfolioWalletHoldsStock() const
{
    // The wallet the order feature already reads for its submissions.
    const auto &wallet = buysell::buySellAppHooks().currentWallet;
    const std::optional<market::Wallet> held = wallet ? wallet() : std::nullopt;
    // An unset hook and a wallet that is not there both arrive as an empty optional, so they
    // answer false just like a wallet without holdings.
    return held && !held->portfolio.holdings.isEmpty();
}

QCoro::Task<std::optional<TradingCompanyFacts>> TradingDataSourceImpl::companyDetail(QString symbol)
{
    const auto load = m_deps.companyDetail;
    if (!load)
        co_return std::nullopt;
    auto task = load(std::move(symbol));
    co_return co_await std::move(task);
}

rx::Stream<market::LivePrices> TradingDataSourceImpl::livePrices() const
{
    // This hook has no fallback and must be set, as must the one for `cashMoved`: calling an empty
    // `std::function` throws.
    return m_deps.livePrices();
}

rx::Stream<QString> TradingDataSourceImpl::cashMoved() const
{
    return m_deps.cashMoved();
}

} // namespace tovra::trading
