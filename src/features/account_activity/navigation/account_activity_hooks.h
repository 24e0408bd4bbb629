#pragma once

#include "features/buysell/data/model/order_record.h"
#include "features/portfolio/domain/cash_transaction.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tovra::account_activity {

class AccountActivityNavigator;

/// What the account activity takes from order entry and the market.
struct AccountActivityHooks
{
    /// The paged list of the user's orders with the order cards; a card runs `onTap`.
    std::function<QWidget *(std::function<void(const buysell::Order &)> onTap)> ordersPage;
    /// The card of one cash-account movement, and its placeholder.
    std::function<QWidget *(const portfolio::Transaction &, QWidget *parent)> transactionCard;
    std::function<QWidget *(QWidget *parent)> transactionSkeleton;
    /// The stock list in choosing mode: the tapped symbol, none when left without one.
    std::function<QCoro::Task<std::optional<QString>>(
        std::function<void(const QString &keyword, int count)> onSearchResult)>
        chooseStock;
    /// The navigator of the screen registry.
    std::function<AccountActivityNavigator &()> navigator;
    /// The "premium" feature switch, read once when the tabs are first built.
    std::function<bool()> isPremiumEnabled;
};

void configureAccountActivity(AccountActivityHooks hooks);
[[nodiscard]] const AccountActivityHooks &accountActivityHooks();

} // namespace tovra::account_activity
