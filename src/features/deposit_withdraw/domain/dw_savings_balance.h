#pragma once

#include <QtGlobal>

namespace tovra::deposit_withdraw {

/// What the savings feature holds of the cash: withdrawals leave it alone. The money feature's
/// container has a default that holds nothing; the savings feature registers its own.
class DwSavingsBalance
{
public:
    virtual ~DwSavingsBalance() = default;
    /// The flexible savings account's amount, whatever its status; 0 without an account.
    [[nodiscard]] virtual qint64 flexibleSavingsAmount() const = 0;
};

class DwNoSavingsBalance final : public DwSavingsBalance
{
public:
    [[nodiscard]] qint64 flexibleSavingsAmount() const override { return 0; }
};

/// The amount a withdrawal may take: the cash less what is blocked, the contest's buying power
/// and the flexible savings, each step stopping at 0.
[[nodiscard]] qint64 dwAvailableForWithdrawal(qint64 amount, qint64 blocked,
                                              qint64 contestBuyingPower, qint64 savings);

} // namespace tovra::deposit_withdraw
