#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace tovra::deposit_withdraw {

/// What the money feature takes from its neighbours, filled by the application's wiring.
struct DwHooks
{
    /// The support page.
    std::function<void()> contactSupport;
};

void setDwHooks(DwHooks hooks);
[[nodiscard]] const DwHooks &dwHooks();

/// Set by order entry right before it opens the deposit flow; each deposit screen takes it
/// when it opens, so any other opening of the flow finds it false.
void setIsFastDeposit(bool fast);
[[nodiscard]] bool takeIsFastDeposit();

} // namespace tovra::deposit_withdraw
