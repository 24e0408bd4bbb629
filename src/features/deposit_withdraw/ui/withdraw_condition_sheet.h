#pragma once

#include <QWidget>

#include <functional>

namespace tovra::deposit_withdraw {

/// "Điều kiện rút tiền": a withdrawal needs a bank account first.
class WithdrawConditionBottomSheet final : public QWidget
{
    Q_OBJECT

public:
    /// `onAddAccount` closes the sheet and opens the add-account form.
    explicit WithdrawConditionBottomSheet(std::function<void()> onAddAccount,
                                          QWidget *parent = nullptr);
};

} // namespace tovra::deposit_withdraw
