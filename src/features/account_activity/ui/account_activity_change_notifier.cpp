/*
 * Runs the state behind the account activity's tabs: the selected index, the filter button's
 * visibility and one filter for each tab that has one. Selecting a tab creates its filter if there
 * is none yet, then updates the button, the analytics and the listeners. A filter lives both in a
 * field, for reading at once, and in a replaying stream, for pages that subscribe later. Opening
 * the filter sheet waits for the user's choice and sends it through the same setters.
 */
#include "features/account_activity/ui/account_activity_change_notifier.h"

#include "core/i18n.h"
#include "features/account_activity/navigation/account_activity_hooks.h"
#include "features/account_activity/navigation/account_activity_navigator.h"
#include "features/account_activity/ui/filter_sheets.h"
#include "features/account_tab/domain/account_tracking.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>

namespace tovra::account_activity {

using account_tab::AccountTracking;

// The list is built on the first call, which needs the hooks configured. The premium switch is
// read only then, so a later change of it does not add or remove the tab in this run.
const QStringList &accountActivityTabs()
{
    static const QStringList tabs = [] {
        QStringList labels{QStringLiteral("Nạp tiền"), QStringLiteral("Rút tiền"),
                           QStringLiteral("Lịch sử đặt lệnh"), QStringLiteral("Cổ tức")};
        const auto &premium = accountActivityHooks().isPremiumEnabled;
        // A hook that was not set counts as switched off.
        if (premium && premium())
            labels.append(QStringLiteral("Lịch sử giao dịch"));
        return labels;
    }();
    return tabs;
}

QStringList accountActivityTabTitles()
{
    // Must keep the order of the labels above and of `AccountActivityTab`. The loop runs over the
    // labels, so without premium the fifth key is not used, and a new label needs its key here
    // too.
    static const char *const keys[] = {"deposit_func", "withdraw_func", "activity_tab_orders",
                                       "activity_tab_dividends", "activity_tab_transactions"};
    QStringList titles;
    for (qsizetype i = 0; i < accountActivityTabs().size(); ++i)
        titles.append(i18n(QString::fromLatin1(keys[i])));
    return titles;
}

AccountActivityChangeNotifier::AccountActivityChangeNotifier(AccountActivityNavigator &navigator,
                                                             int initialIndex, QObject *parent)
    : CoreChangeNotifier(parent), m_navigator(navigator), m_index(initialIndex)
{
    // The first tab gets its filter here, since `selectTab` returns early for the index already
    // selected.
    onChangeTabBar();
}

AccountActivityChangeNotifier::~AccountActivityChangeNotifier() = default;

rx::Stream<bool> AccountActivityChangeNotifier::hasFilterButtonStream() const
{
    // `selectTab` adds a value on every change; going from deposits to withdrawals adds true after
    // true, which listeners need not hear.
    return m_hasFilterButton.stream().distinct();
}

rx::Stream<DepositWithdrawFilterDto> AccountActivityChangeNotifier::depositFilterStream() const
{
    return m_depositFilters.stream();
}

rx::Stream<DepositWithdrawFilterDto> AccountActivityChangeNotifier::withdrawFilterStream() const
{
    return m_withdrawFilters.stream();
}

rx::Stream<TransactionFilterDto> AccountActivityChangeNotifier::transactionFilterStream() const
{
    return m_transactionFilters.stream();
}

// The field is set before the stream, so a listener that reads `currentDepositFilter` meanwhile
// finds the new filter.
void AccountActivityChangeNotifier::setCurrentDepositFilter(const DepositWithdrawFilterDto &filter)
{
    m_depositFilter = filter;
    m_depositFilters.add(filter);
}

void AccountActivityChangeNotifier::setCurrentWithdrawFilter(const DepositWithdrawFilterDto &filter)
{
    m_withdrawFilter = filter;
    m_withdrawFilters.add(filter);
}

void AccountActivityChangeNotifier::setCurrentTransactionFilter(const TransactionFilterDto &filter)
{
    m_transactionFilter = filter;
    m_transactionFilters.add(filter);
}

// Defaults are set only where no filter exists, so coming back to a tab keeps what the user chose.
// Orders and dividends have no filter here.
void AccountActivityChangeNotifier::onChangeTabBar()
{
    switch (m_index) {
    case kDepositTab:
        if (!m_depositFilter)
            setCurrentDepositFilter(depositDefaultFilter());
        break;
    case kWithdrawTab:
        if (!m_withdrawFilter)
            setCurrentWithdrawFilter(withdrawDefaultFilter());
        break;
    case kTransactionsTab:
        if (!m_transactionFilter)
            setCurrentTransactionFilter(transactionDefaultFilter());
        break;
    default:
        break;
    }
}

QString AccountActivityChangeNotifier::tabLabel() const
{
    const QStringList &tabs = accountActivityTabs();
    // An index without a tab gives an empty label: 4 without premium fails 4 < 4.
    return m_index >= 0 && m_index < tabs.size() ? tabs.at(m_index) : QString();
}

void AccountActivityChangeNotifier::selectTab(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    onChangeTabBar();
    // Five labels exceed index 4, four do not. With premium the button shows on tabs 0, 1 and 4,
    // otherwise on 0 and 1.
    const bool premium = accountActivityTabs().size() > kTransactionsTab;
    const bool visible = premium ? (index != kOrdersTab && index != kDividendsTab)
                                 : (index == kDepositTab || index == kWithdrawTab);
    m_hasFilterButton.add(visible);
    AccountTracking::trackHistoryTabClick(tabLabel());
    notifyListeners();
}

QCoro::Task<> AccountActivityChangeNotifier::openFilter()
{
    AccountTracking::trackHistoryFilterView(tabLabel());
    // The notifier may be destroyed while the sheet is open; the pointer then turns null and is
    // checked before any member is touched.
    const QPointer<AccountActivityChangeNotifier> self(this);
    NavigationServiceType &navigation = m_navigator.navigation();
    if (m_index == kDepositTab || m_index == kWithdrawTab) {
        // Fixed before the wait, so the choice goes to the tab whose sheet was opened even if the
        // selection changes meanwhile.
        const bool deposit = m_index == kDepositTab;
        const std::optional<DepositWithdrawFilterDto> current =
            deposit ? m_depositFilter : m_withdrawFilter;
        if (!current)
            co_return;
        auto showing =
            navigation.modalBottomPage(new DepositWithdrawFilterBottomSheet(*current, navigation));
        const std::any result = co_await std::move(showing);
        // The pointer form of `any_cast` gives null instead of throwing when the result is empty
        // or of another type; the filter then stays as it is.
        const auto *chosen = std::any_cast<DepositWithdrawFilterDto>(&result);
        if (!self || !chosen)
            co_return;
        if (deposit) {
            setCurrentDepositFilter(*chosen);
            AccountTracking::trackHistoryFilterConfirm(depositStatusEnumText(chosen->depositStatus),
                                                       QStringLiteral("deposit"), QString());
        } else {
            setCurrentWithdrawFilter(*chosen);
            AccountTracking::trackHistoryFilterConfirm(
                withdrawStatusEnumText(chosen->withdrawStatus), QStringLiteral("withdraw"),
                QString());
        }
        co_return;
    }
    // Orders and dividends end here without a sheet.
    if (m_index != kTransactionsTab || !m_transactionFilter)
        co_return;
    auto showing = navigation.modalBottomPage(
        new TransactionFilterBottomSheet(*m_transactionFilter, m_navigator));
    const std::any result = co_await std::move(showing);
    const auto *chosen = std::any_cast<TransactionFilterDto>(&result);
    if (!self || !chosen)
        co_return;
    setCurrentTransactionFilter(*chosen);
    // Choices left open are reported as "All" for the kind and as an empty text for the symbol.
    AccountTracking::trackHistoryFilterConfirm(orderKindEnumText(chosen->kind),
                                               QStringLiteral("transaction"),
                                               chosen->stockSymbol.value_or(QString()));
}

// Closes the notifier's own streams first and leaves the base's disposal for last.
void AccountActivityChangeNotifier::dispose()
{
    m_hasFilterButton.close();
    m_depositFilters.close();
    m_withdrawFilters.close();
    m_transactionFilters.close();
    CoreChangeNotifier::dispose();
}

} // namespace tovra::account_activity
