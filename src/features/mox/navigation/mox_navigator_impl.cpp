/*
 * Moves the user through the contest, either by pushing its own routes or by calling hooks that
 * other features supplied. The hooks live in one static set; each navigator is handed a copy at
 * construction and uses that from then on. start() alone goes through moxCheckConfig() first,
 * while the other methods navigate at once. The route pushes are coroutines launched without an
 * owner, so callers don't wait for them.
 */
#include "features/mox/navigation/mox_navigator_impl.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/market/domain/model/stock.h"
#include "features/market/domain/model/wallet.h"
#include "features/mox/data/mox_user_data.h"
#include "features/mox/domain/mox_config.h"
#include "features/mox/mox_routes.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::mox {

namespace {

MoxNavigatorHooks &installed()
{
    static MoxNavigatorHooks hooks;
    return hooks;
}

// The arguments are forwarded, so a moved stock or holding reaches the hook without an extra copy.
template<class F, class... A> void call(const F &hook, A &&...arguments)
{
    if (hook)
        hook(std::forward<A>(arguments)...);
}

} // namespace

void setMoxNavigatorHooks(MoxNavigatorHooks hooks)
{
    // Replaces the whole set, so hooks left empty in the new one are cleared. Navigators already
    // built keep their earlier copy.
    installed() = std::move(hooks);
}

const MoxNavigatorHooks &moxNavigatorHooks()
{
    return installed();
}

QCoro::Task<bool> moxCheckConfig(MoxConfig &config, NavigationServiceType &navigation)
{
    // Configuration already at hand means no request and no loading overlay.
    if (config.data())
        co_return true;
    try {
        navigation.showLoading();
        co_await config.fetchConfig();
        navigation.hideLoading();
        co_return true;
    } catch (...) {
        co_return false;
    }
}

MoxNavigatorImpl::MoxNavigatorImpl(NavigationServiceType &navigation, MoxConfig &config,
                                   MoxNavigatorHooks hooks)
    : m_navigation(navigation), m_config(config), m_hooks(std::move(hooks))
{}

void MoxNavigatorImpl::start(std::optional<std::monostate>)
{
    launch(nullptr, enter());
}

QCoro::Task<> MoxNavigatorImpl::enter()
{
    // The navigator may be destroyed while the fetch is pending. After the await this coroutine
    // uses only the local reference and no member, so it doesn't depend on the object still being
    // there.
    NavigationServiceType &navigation = m_navigation;
    const bool ready = co_await moxCheckConfig(m_config, navigation);
    if (!ready) {
        navigation.showExceptionDialog(i18n(QStringLiteral("mox_system_error")));
        co_return;
    }
    // Registration is read after the await, so the choice reflects the state at the time of
    // opening. Both operands are constants with static lifetime, so the reference binds to one of
    // them and not to a temporary.
    const RouteKey<void> &route =
        moxUser().hasRegistered() ? mox::kMoxContestantRoute : mox::kMoxOverviewRoute;
    launch(nullptr, navigation.push(route));
}

void MoxNavigatorImpl::toOverview()
{
    launch(nullptr, m_navigation.push(mox::kMoxOverviewRoute));
}

void MoxNavigatorImpl::toTrading()
{
    // Without a stock there is nothing to sell, so the side is fixed to Buy.
    call(m_hooks.trading, buysell::OrderBuySell::Buy, std::nullopt, std::nullopt);
}

void MoxNavigatorImpl::toTradingStock(buysell::OrderBuySell side, market::Stock stock,
                                      std::optional<market::HoldingStock> holding)
{
    // The same hook serves both entries, so the stock is wrapped in an optional to match its
    // signature.
    call(m_hooks.trading, side, std::optional(std::move(stock)), std::move(holding));
}

void MoxNavigatorImpl::toTransferBalance(QString from)
{
    call(m_hooks.transferBalance, std::move(from));
}

void MoxNavigatorImpl::toContestant()
{
    launch(nullptr, m_navigation.push(mox::kMoxContestantRoute));
}

void MoxNavigatorImpl::toLeaderboard()
{
    call(m_hooks.leaderboard);
}

void MoxNavigatorImpl::toStartAndRemoveUntil()
{
    const RouteKey<void> &route =
        moxUser().hasRegistered() ? mox::kMoxContestantRoute : mox::kMoxOverviewRoute;
    launch(nullptr, m_navigation.pushAndRemoveUntil(route, QLatin1String(routes::kMainTabBar)));
}

void MoxNavigatorImpl::toRegister()
{
    launch(nullptr, m_navigation.push(mox::kMoxRegisterRoute));
}

void MoxNavigatorImpl::toRuleOverview()
{
    call(m_hooks.ruleOverview);
}

void MoxNavigatorImpl::toDeposit()
{
    call(m_hooks.deposit);
}

void MoxNavigatorImpl::toHome()
{
    // The pop comes first, so the tab hook runs with the screens above the first route already
    // dismissed. It also happens when no hook is installed.
    m_navigation.popToRoot();
    call(m_hooks.homeTab);
}

void MoxNavigatorImpl::toMarketTab()
{
    m_navigation.popToRoot();
    call(m_hooks.marketTab);
}

} // namespace tovra::mox
