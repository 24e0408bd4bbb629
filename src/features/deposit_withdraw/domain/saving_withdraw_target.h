#pragma once

#include <QtGlobal>

namespace tovra::deposit_withdraw {

/// Where the withdraw amount screen in its savings mode sends the typed amount: the savings'
/// early-withdrawal confirmation. The savings are another feature, so the application's wiring
/// implements this.
class SavingWithdrawTarget
{
public:
    virtual ~SavingWithdrawTarget() = default;

    virtual void confirm(qint64 amount) = 0;
};

} // namespace tovra::deposit_withdraw
