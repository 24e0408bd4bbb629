#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/rx/subject.h"
#include "features/account_activity/domain/activity_filters.h"

#include <QCoroTask>
#include <QStringList>

#include <optional>

namespace tovra::account_activity {

class AccountActivityNavigator;

/// The tab labels, built once per run; the cash-transaction tab only with "premium".
/// They are also the analytics' tab names, in Vietnamese whatever the language shown.
[[nodiscard]] const QStringList &accountActivityTabs();
/// The tab labels in the language shown, one for each of `accountActivityTabs`.
[[nodiscard]] QStringList accountActivityTabTitles();

enum AccountActivityTab : int {
    kDepositTab = 0,
    kWithdrawTab = 1,
    kOrdersTab = 2,
    kDividendsTab = 3,
    kTransactionsTab = 4,
};

/// The account activity's tab, its filter button and the three filters; each filter reaches
/// its page through its stream, once the tab was first selected.
class AccountActivityChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    AccountActivityChangeNotifier(AccountActivityNavigator &navigator, int initialIndex,
                                  QObject *parent = nullptr);
    ~AccountActivityChangeNotifier() override;

    [[nodiscard]] AccountActivityNavigator &navigator() const { return m_navigator; }
    [[nodiscard]] int currentIndex() const { return m_index; }
    /// The tab bar changed the selection.
    void selectTab(int index);

    [[nodiscard]] rx::Stream<bool> hasFilterButtonStream() const;
    [[nodiscard]] bool hasFilterButton() const { return m_hasFilterButton.value(); }
    [[nodiscard]] rx::Stream<DepositWithdrawFilterDto> depositFilterStream() const;
    [[nodiscard]] rx::Stream<DepositWithdrawFilterDto> withdrawFilterStream() const;
    [[nodiscard]] rx::Stream<TransactionFilterDto> transactionFilterStream() const;
    [[nodiscard]] const std::optional<DepositWithdrawFilterDto> &currentDepositFilter() const
    {
        return m_depositFilter;
    }
    [[nodiscard]] const std::optional<DepositWithdrawFilterDto> &currentWithdrawFilter() const
    {
        return m_withdrawFilter;
    }
    [[nodiscard]] const std::optional<TransactionFilterDto> &currentTransactionFilter() const
    {
        return m_transactionFilter;
    }
    void setCurrentDepositFilter(const DepositWithdrawFilterDto &filter);
    void setCurrentWithdrawFilter(const DepositWithdrawFilterDto &filter);
    void setCurrentTransactionFilter(const TransactionFilterDto &filter);

    /// The sheet of the selected tab's filter; a confirmed record replaces the filter.
    [[nodiscard]] QCoro::Task<> openFilter();
    void dispose() override;

private:
    void onChangeTabBar();
    [[nodiscard]] QString tabLabel() const;

    AccountActivityNavigator &m_navigator;
    int m_index;
    rx::BehaviorSubject<bool> m_hasFilterButton{true};
    rx::ReplaySubject<DepositWithdrawFilterDto> m_depositFilters;
    std::optional<DepositWithdrawFilterDto> m_depositFilter;
    rx::ReplaySubject<DepositWithdrawFilterDto> m_withdrawFilters;
    std::optional<DepositWithdrawFilterDto> m_withdrawFilter;
    rx::ReplaySubject<TransactionFilterDto> m_transactionFilters;
    std::optional<TransactionFilterDto> m_transactionFilter;
};

} // namespace tovra::account_activity
