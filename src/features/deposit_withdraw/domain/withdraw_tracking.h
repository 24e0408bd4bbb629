#pragma once

#include <QtGlobal>

namespace tovra::deposit_withdraw {

/// The analytics events of the withdrawal, each with an empty parameter map unless it names
/// one.
class WithdrawTracking
{
public:
    WithdrawTracking() = delete;

    static void trackMoneyInput(qint64 amount);
    static void trackConditionView();
    static void trackConditionCtaClick();
    static void trackBsConfirmView();
    static void trackBsConfirmBankClick();
    static void trackBsConfirmBankClickAdd();
    static void trackBsConfirmOTPEnter();
    static void trackOrderDetailScroll();
    static void trackOrderDetailCsClick();
    static void trackOrderDetailExitClick();
    static void trackBankAccView();
    static void trackBankAccBankNo();
};

} // namespace tovra::deposit_withdraw
