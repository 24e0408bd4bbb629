#pragma once

#include "core/bases/core_change_notifier.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

namespace tovra {
class NavigationServiceType;
class RoundedTovraButton;
} // namespace tovra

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
    /// From "Xác nhận" until the order's answer is handled.
    [[nodiscard]] bool isSending() const { return m_sending; }
    /// Creates the order. After an answer that did not arrive whole, the same order again: the
    /// request id stays until an answer arrives.
    [[nodiscard]] QCoro::Task<> onConfirm();

private:
    void setSending(bool sending);

    qint64 m_amount;
    bool m_fastDeposit;
    DepositPreOrderNavigator &m_navigator;
    std::unique_ptr<DwCreateDeposit9PayRequestUseCase> m_useCase;
    NavigationServiceType &m_navigation;
    std::optional<QString> m_requestId;
    bool m_sending = false;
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
    RoundedTovraButton *m_confirm = nullptr;
};

} // namespace tovra::deposit_withdraw
