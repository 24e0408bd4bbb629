#pragma once

namespace tovra::market {
class LivePriceMap;
}

namespace tovra::mox {

struct MoxPnlData;

/// A contestant's profit and loss as a ratio of the money put in, from live matched prices; a
/// symbol without a quote counts at price 0. Bought shares carry the buy fee, dividend shares
/// count at full value, rights only their margin over the subscription price. Doubles
/// throughout; a zero `totalDeposit` divides by zero, so callers check it first.
[[nodiscard]] double calMoxPnl(const MoxPnlData &data, const market::LivePriceMap &prices);

} // namespace tovra::mox
