#pragma once

#include "core/bases/core_navigator.h"
#include "core/registry/per_request.h"
#include "features/buysell/data/model/order_enums.h"

#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace tovra {
class NavigationServiceType;
}
namespace tovra::market {
struct HoldingStock;
struct Stock;
} // namespace tovra::market

namespace tovra::mox {

/// Every way into and around the contest. `start` is the contest entry: it makes sure a
/// configuration was fetched, then opens the contestant screen for a registered user and the
/// overview otherwise; its argument is not used.
class MoxNavigator : public CoreNavigator<std::monostate>
{
public:
    /// "/mox_overview".
    virtual void toOverview() = 0;
    /// Order entry on the contest wallet, without a stock.
    virtual void toTrading() = 0;
    /// Order entry on the contest wallet for one stock, selling `holding` when given.
    virtual void toTradingStock(buysell::OrderBuySell side, market::Stock stock,
                                std::optional<market::HoldingStock> holding) = 0;
    /// The transfer sheet; `from` ("contestant-screen", "trading-screen") goes with its event.
    virtual void toTransferBalance(QString from) = 0;
    /// "/mox_contestant".
    virtual void toContestant() = 0;
    /// The community tab on its contest leaderboard.
    virtual void toLeaderboard() = 0;
    /// "/mox_contestant" when registered, else "/mox_overview", above "main_tab_bar".
    virtual void toStartAndRemoveUntil() = 0;
    /// "/mox_register".
    virtual void toRegister() = 0;
    /// The contest's rules page.
    virtual void toRuleOverview() = 0;
    /// The deposit input, after the identity-verification gate.
    virtual void toDeposit() = 0;
    /// Back to the first route, on the home tab.
    virtual void toHome() = 0;
    /// Back to the first route, on the market tab.
    virtual void toMarketTab() = 0;
    [[nodiscard]] virtual NavigationServiceType &navigation() = 0;
};

PerRequest registryKind(const MoxNavigator *);

/// What the contest's navigation takes from the other features; installed by the
/// application's wiring before the first navigator is built. An empty hook does nothing.
struct MoxNavigatorHooks
{
    /// Order entry on the contest wallet (stock and holding may be absent).
    std::function<void(buysell::OrderBuySell side, std::optional<market::Stock> stock,
                       std::optional<market::HoldingStock> holding)>
        trading;
    /// Opens the transfer sheet.
    std::function<void(QString from)> transferBalance;
    /// The community tab, feed tab 1.
    std::function<void()> leaderboard;
    /// The contest's rules page (a setting; the sandbox serves "/public/mox_rules.pdf").
    std::function<void()> ruleOverview;
    /// The identity-verification gate, then the deposit input.
    std::function<void()> deposit;
    /// The main tab bar on its home tab.
    std::function<void()> homeTab;
    /// The main tab bar on its market tab.
    std::function<void()> marketTab;
};

void setMoxNavigatorHooks(MoxNavigatorHooks hooks);
[[nodiscard]] const MoxNavigatorHooks &moxNavigatorHooks();

} // namespace tovra::mox
