#pragma once

namespace tovra::deposit_withdraw {

/// Set by order entry right before it opens the deposit flow; each deposit screen takes it
/// when it opens, so any other opening of the flow finds it false.
void setIsFastDeposit(bool fast);
[[nodiscard]] bool takeIsFastDeposit();

} // namespace tovra::deposit_withdraw
