#pragma once

#include <QString>

namespace tovra::account_tab {

/// The analytics events of the account area, one operation per event.
class AccountTracking
{
public:
    AccountTracking() = delete;

    static void trackNameClick();
    static void trackCameraClick();
    static void trackDepositClick();
    static void trackWithdrawClick();
    static void trackBankWithdrawView();
    static void trackHistoryView();
    static void trackAccSupportView();
    static void trackSettingView();
    static void trackAccLogoutSuccess();
    static void trackSettingCardClick(const QString &cardName);
    static void trackAccSupportCardClick(const QString &cardName);
    static void trackHistoryTabClick(const QString &tabName);
    static void trackHistoryFilterView(const QString &tabName);
    static void trackHistoryFilterConfirm(const QString &status, const QString &transactionType,
                                          const QString &stockTicker);
    static void trackHistoryFilterSearchView();
    static void trackHistoryFilterSearchClick(const QString &stockTicker);
    /// `numberResult` exactly as the caller counted it.
    static void trackHistoryFilterSearchResult(const QString &keyword, int numberResult);
    static void trackHistoryCardClick(const QString &status, const QString &transactionType);
    // Sent by the bank-account screens of deposits and withdrawals.
    static void trackBankSelectBankView();
    static void trackSaveBankSuccess();
    static void trackBankWithdrawAddClick();
};

} // namespace tovra::account_tab
