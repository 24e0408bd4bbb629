#pragma once

#include <QCoroTask>
#include <QtGlobal>

namespace tovra::portfolio {
class PortfolioRepository;
}

namespace tovra::deposit_withdraw {

/// The cash a withdrawal may take: the balance less what is blocked, then less the contest's
/// buying power, each step stopping at 0. The flexible savings plan only counts this same cash
/// for its interest and holds none of it apart, so it takes nothing off.
[[nodiscard]] qint64 dwAvailableForWithdrawal(qint64 amount, qint64 blocked,
                                              qint64 contestBuyingPower);

/// Asks the balance and applies the rule above; an answer without a balance counts as 0.
[[nodiscard]] QCoro::Task<qint64> dwWithdrawableCash(portfolio::PortfolioRepository &repository,
                                                     qint64 contestBuyingPower);

} // namespace tovra::deposit_withdraw
