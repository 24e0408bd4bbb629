#pragma once

#include "features/trading/domain/trading_types.h"

#include <QCoroTask>
#include <QList>

namespace tovra::wiring {

/// The held rows named after their companies, as the market's look-up names them, and a covered
/// warrant's row given its terms; a failed look-up leaves the rows as the portfolio gave them.
/// Both the own account and the contest wallet take this step.
[[nodiscard]] QCoro::Task<QList<trading::TradingHolding>>
withHoldingCompanies(QList<trading::TradingHolding> holdings);

} // namespace tovra::wiring
