#pragma once

#include <QString>

namespace tovra::trading {

/// The limit-order price-step note of a band key ("HOSE", "ETF", …); `indexFund` names the
/// fund instead of the exchange. A key without bands gives the header line only.
[[nodiscard]] QString priceStepNote(const QString &bandKey, bool indexFund);

} // namespace tovra::trading
