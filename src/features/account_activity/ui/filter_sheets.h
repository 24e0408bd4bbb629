#pragma once

#include "features/account_activity/domain/activity_filters.h"

#include <QWidget>

class QVBoxLayout;

namespace tovra {
class NavigationServiceType;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::account_activity {

class AccountActivityNavigator;

/// The status chips and the date range of the deposit or the withdraw tab; "Xác nhận" closes
/// the sheet with the edited record.
class DepositWithdrawFilterBottomSheet final : public QWidget
{
    Q_OBJECT

public:
    DepositWithdrawFilterBottomSheet(DepositWithdrawFilterDto data,
                                     NavigationServiceType &navigationService,
                                     QWidget *parent = nullptr);

    [[nodiscard]] const DepositWithdrawFilterDto &data() const { return m_data; }
    void setData(DepositWithdrawFilterDto data);
    [[nodiscard]] RoundedTovraButton *confirmButton() const { return m_confirm; }
    void reset();
    void confirm();

private:
    void render();
    [[nodiscard]] QCoro::Task<> pickFrom();
    [[nodiscard]] QCoro::Task<> pickTo();

    DepositWithdrawFilterDto m_data;
    NavigationServiceType &m_navigation;
    QWidget *m_body;
    RoundedTovraButton *m_confirm;
};

/// The symbol, the kind and the date range of the cash-transaction tab.
class TransactionFilterBottomSheet final : public QWidget
{
    Q_OBJECT

public:
    TransactionFilterBottomSheet(TransactionFilterDto data, AccountActivityNavigator &navigator,
                                 QWidget *parent = nullptr);

    [[nodiscard]] const TransactionFilterDto &data() const { return m_data; }
    void setData(TransactionFilterDto data);
    [[nodiscard]] RoundedTovraButton *confirmButton() const { return m_confirm; }
    void reset();
    void confirm();

private:
    void render();
    [[nodiscard]] QCoro::Task<> chooseSymbol();
    [[nodiscard]] QCoro::Task<> pickFrom();
    [[nodiscard]] QCoro::Task<> pickTo();

    TransactionFilterDto m_data;
    AccountActivityNavigator &m_navigator;
    QWidget *m_body;
    RoundedTovraButton *m_confirm;
};

} // namespace tovra::account_activity
