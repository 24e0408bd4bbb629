#pragma once

#include "features/deposit_withdraw/domain/dw_deposit_records.h"
#include "features/deposit_withdraw/domain/dw_dividend_records.h"
#include "features/deposit_withdraw/domain/dw_withdraw_records.h"

#include <functional>

class QWidget;

namespace tovra::account_activity {

// The cards of the money tabs of the account activity.

[[nodiscard]] QWidget *makeDepositCard(const deposit_withdraw::DepositDetail &order,
                                       std::function<void()> onTap, QWidget *parent);
[[nodiscard]] QWidget *makeWithdrawCard(const deposit_withdraw::WithdrawDetail &order,
                                        std::function<void()> onTap, QWidget *parent);
[[nodiscard]] QWidget *makeDividendCard(const deposit_withdraw::Dividend &dividend,
                                        std::function<void()> onTap, QWidget *parent);
/// The placeholder of a money card while the first page loads.
[[nodiscard]] QWidget *makeMoneyCardSkeleton(QWidget *parent);

} // namespace tovra::account_activity
