#pragma once

#include <QtGlobal>

namespace tovra::deposit_withdraw {

/// The analytics events of the deposit screens, each with an empty parameter map unless it
/// names one.
class DepositTracking
{
public:
    DepositTracking() = delete;

    static void trackDepositView();
    static void trackRecommendClick(qint64 amount);
    static void trackMoneyInput(qint64 amount);
    static void trackCtaClick();
    static void trackConfirmView();
    static void trackTransInfoView();
    static void trackTransInfoCopyClick();
    static void trackTransInfoGuideClick();
    static void trackTransInfoExitClick();
    static void trackOrderDetailView();
    static void trackOrderDetailCopyClick();
    static void trackOrderDetailScroll();
    static void trackOrderDetailCsClick();
    static void trackOrderDetailExitClick();
};

} // namespace tovra::deposit_withdraw
