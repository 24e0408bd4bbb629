#pragma once

#include "features/mox/navigation/mox_navigator.h"

#include <QCoroTask>

namespace tovra::mox {

class MoxConfig;

/// Shows the loading overlay while a first configuration is fetched. True when the contest
/// can open: a failed fetch is recorded and the contest runs on the fallback dates.
[[nodiscard]] QCoro::Task<bool> moxCheckConfig(MoxConfig &config,
                                               NavigationServiceType &navigation);

class MoxNavigatorImpl final : public MoxNavigator
{
public:
    MoxNavigatorImpl(NavigationServiceType &navigation, MoxConfig &config, MoxNavigatorHooks hooks);

    void start(std::optional<std::monostate> argument = {}) override;
    void toOverview() override;
    void toTrading() override;
    void toTradingStock(buysell::OrderBuySell side, market::Stock stock,
                        std::optional<market::HoldingStock> holding) override;
    void toTransferBalance(QString from) override;
    void toContestant() override;
    void toLeaderboard() override;
    void toStartAndRemoveUntil() override;
    void toRegister() override;
    void toRuleOverview() override;
    void toDeposit() override;
    void toHome() override;
    void toMarketTab() override;
    [[nodiscard]] NavigationServiceType &navigation() override { return m_navigation; }

private:
    [[nodiscard]] QCoro::Task<> enter();

    NavigationServiceType &m_navigation;
    MoxConfig &m_config;
    MoxNavigatorHooks m_hooks;
};

} // namespace tovra::mox
