#pragma once

#include "core/bases/core_change_notifier.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::deposit_withdraw {

class DepositPreOrderNavigator;
class DwCreateDeposit9PayRequestUseCase;

/// Creates the gateway order for the amount and opens its payment information.
class DepositPreOrderChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    DepositPreOrderChangeNotifier(qint64 amount, bool fastDeposit,
                                  DepositPreOrderNavigator &navigator,
                                  std::unique_ptr<DwCreateDeposit9PayRequestUseCase> useCase,
                                  NavigationServiceType &navigation, QObject *parent = nullptr);
    ~DepositPreOrderChangeNotifier() override;

    [[nodiscard]] qint64 amount() const { return m_amount; }
    [[nodiscard]] QString displayInputValue() const;
    [[nodiscard]] QCoro::Task<> onConfirm();

private:
    qint64 m_amount;
    bool m_fastDeposit;
    DepositPreOrderNavigator &m_navigator;
    std::unique_ptr<DwCreateDeposit9PayRequestUseCase> m_useCase;
    NavigationServiceType &m_navigation;
};

/// "Xác nhận giao dịch": the amount, the free fee and the total.
class DepositPreOrderScreen final : public QWidget
{
    Q_OBJECT

public:
    DepositPreOrderScreen(DepositPreOrderChangeNotifier &notifier, std::function<void()> onBack,
                          QWidget *parent = nullptr);

private:
    DepositPreOrderChangeNotifier &m_notifier;
};

} // namespace tovra::deposit_withdraw
