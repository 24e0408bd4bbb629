/*
 * Stands in for the contest's navigator and appends one string per navigation call to a list owned
 * by the test. Tests compare these strings, so changing one breaks the expectations that name it.
 */
#pragma once

#include "features/market/domain/model/stock.h"
#include "features/market/domain/model/wallet.h"
#include "features/mox/navigation/mox_navigator.h"

#include <QStringList>

namespace tovra::mox::test {

/// Records where the screens lead.
class FakeMoxNavigator final : public MoxNavigator
{
public:
    // Keeps a reference, so the list must outlive the navigator.
    explicit FakeMoxNavigator(QStringList &calls) : m_calls(calls) {}

    void start(std::optional<std::monostate> = {}) override
    {
        m_calls.append(QStringLiteral("start"));
    }
    void toOverview() override { m_calls.append(QStringLiteral("toOverview")); }
    void toTrading() override { m_calls.append(QStringLiteral("toTrading")); }
    // The side, stock and holding are dropped; only the fact of the call can be checked.
    void toTradingStock(buysell::OrderBuySell, market::Stock,
                        std::optional<market::HoldingStock>) override
    {
        m_calls.append(QStringLiteral("toTradingStock"));
    }
    // The one entry that carries its argument, for example "toTransferBalance:contestant-screen".
    void toTransferBalance(QString from) override
    {
        m_calls.append(QStringLiteral("toTransferBalance:") + from);
    }
    void toContestant() override { m_calls.append(QStringLiteral("toContestant")); }
    void toLeaderboard() override { m_calls.append(QStringLiteral("toLeaderboard")); }
    // The logged text is shorter than the method name: expect "toStart", not
    // "toStartAndRemoveUntil".
    void toStartAndRemoveUntil() override { m_calls.append(QStringLiteral("toStart")); }
    void toRegister() override { m_calls.append(QStringLiteral("toRegister")); }
    void toRuleOverview() override { m_calls.append(QStringLiteral("toRuleOverview")); }
    void toDeposit() override { m_calls.append(QStringLiteral("toDeposit")); }
    void toHome() override { m_calls.append(QStringLiteral("toHome")); }
    void toMarketTab() override { m_calls.append(QStringLiteral("toMarketTab")); }
    // There is no navigation service to return a reference to, so a call ends the test process.
    NavigationServiceType &navigation() override { std::abort(); }

private:
    QStringList &m_calls;
};

} // namespace tovra::mox::test
