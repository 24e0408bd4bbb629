#pragma once

#include "features/buysell/data/model/order_record.h"
#include "features/deposit_withdraw/domain/dw_deposit_records.h"
#include "features/deposit_withdraw/domain/dw_dividend_records.h"
#include "features/deposit_withdraw/domain/dw_withdraw_records.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::account_activity {

/// Opens the account activity and leads from a row to its detail.
class AccountActivityNavigator
{
public:
    virtual ~AccountActivityNavigator() = default;
    /// The screen on its first tab, "Nạp tiền".
    virtual void start() = 0;
    virtual void toDividendsDetail(const deposit_withdraw::Dividend &dividend) = 0;
    virtual void toWithdrawalDetail(const deposit_withdraw::WithdrawDetail &order) = 0;
    virtual void toDepositDetail(const deposit_withdraw::DepositDetail &order) = 0;
    virtual void toOrderDetail(const buysell::Order &order) = 0;
    /// The symbol the user picks among the stocks; none when the list is left without one.
    /// `onSearchResult` hears each search's keyword and number of results.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>>
    toStockList(std::function<void(const QString &keyword, int count)> onSearchResult) = 0;
    [[nodiscard]] virtual NavigationServiceType &navigation() = 0;
};

class AccountActivityNavigatorImpl final : public AccountActivityNavigator
{
public:
    explicit AccountActivityNavigatorImpl(NavigationServiceType &navigation)
        : m_navigation(navigation)
    {}

    void start() override;
    void toDividendsDetail(const deposit_withdraw::Dividend &dividend) override;
    void toWithdrawalDetail(const deposit_withdraw::WithdrawDetail &order) override;
    void toDepositDetail(const deposit_withdraw::DepositDetail &order) override;
    void toOrderDetail(const buysell::Order &order) override;
    [[nodiscard]] QCoro::Task<std::optional<QString>>
    toStockList(std::function<void(const QString &keyword, int count)> onSearchResult) override;
    [[nodiscard]] NavigationServiceType &navigation() override { return m_navigation; }

private:
    NavigationServiceType &m_navigation;
};

} // namespace tovra::account_activity
