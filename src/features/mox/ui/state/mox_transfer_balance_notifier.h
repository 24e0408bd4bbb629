#pragma once

#include "core/bases/core_change_notifier.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tovra::portfolio {
class GetBalanceOverviewUseCase;
}

namespace tovra::mox {

class MoxConfig;
class MoxNavigator;
class MoxService;

/// The text of the amount field and where its cursor stands.
struct MoxAmountFieldValue
{
    QString text;
    int cursor = 0;

    bool operator==(const MoxAmountFieldValue &) const = default;
};

/// A later transfer into the contest account: the own cash, the money that can be moved (the
/// contest wallet's buying power taken out), a typed amount of at least the transfer minimum.
/// One per open sheet.
class MoxTransferBalanceNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    struct Deps
    {
        std::unique_ptr<MoxService> service;
        portfolio::GetBalanceOverviewUseCase *balance = nullptr;
        MoxConfig *config = nullptr;
        std::unique_ptr<MoxNavigator> navigator;
        /// The confirmation dialog of `amount`; true only when the user agrees.
        std::function<QCoro::Task<bool>(qint64 amount)> confirmDialog;
        /// The opening screen's label, sent with the transfer event.
        QString from;
    };

    /// Reads the balance and listens to "didRecieveDeposit" to read it again.
    explicit MoxTransferBalanceNotifier(Deps deps, QObject *parent = nullptr);
    ~MoxTransferBalanceNotifier() override;

    /// 1000000 → "1.000.000đ".
    [[nodiscard]] static QString displayIntValue(qint64 amount);
    /// `displayIntValue(amount)` with the cursor just before the final "đ".
    [[nodiscard]] static MoxAmountFieldValue createTextEditingValue(qint64 amount);

    [[nodiscard]] bool balanceLoaded() const { return m_balanceLoaded; }
    [[nodiscard]] qint64 availableBalance() const { return m_availableBalance; }
    /// The own account's cash.
    [[nodiscard]] qint64 mainAmount() const { return m_mainAmount; }
    /// What the field shows; starts at the transfer minimum.
    [[nodiscard]] const MoxAmountFieldValue &controller() const { return m_controller; }
    [[nodiscard]] const std::optional<QString> &errorText() const { return m_errorText; }
    /// The typed amount; the transfer minimum until one is typed.
    [[nodiscard]] qint64 inputPrice() const;
    [[nodiscard]] bool priceValid() const;
    [[nodiscard]] bool enoughPriceValid() const;
    /// The shortfall.
    [[nodiscard]] qint64 enoughPrice() const;

    void setInputPrice(qint64 amount);
    void setErrorInput(bool valid);
    /// One change of the field, `newValue` already stripped of everything but digits; answers
    /// what the field shows next. A number too large for whole đồng keeps the old value.
    [[nodiscard]] MoxAmountFieldValue formatInput(const MoxAmountFieldValue &oldValue,
                                                  const MoxAmountFieldValue &newValue);
    [[nodiscard]] QCoro::Task<bool> confirmDialog();
    /// Sends the transfer; on success closes the sheet and posts "didChangePortfolios" and
    /// "didMoxTransferBalance", on failure shows the error and reads the balance again. An
    /// answer that did not arrive whole keeps the transfer's request id for its retry.
    [[nodiscard]] QCoro::Task<> confirm();
    /// The button: nothing unless `priceValid`; after the confirmation, `confirm`. The transfer
    /// event is sent whatever the outcome once the user agreed. The same amount after an
    /// answer that did not arrive whole is that same transfer, sent again without asking.
    [[nodiscard]] QCoro::Task<> submit();
    /// From the button's tap until the transfer's answer is handled.
    [[nodiscard]] bool isSending() const { return m_sending; }
    void toDeposit();

    void dispose() override;

private:
    /// The transfer the user agreed to, until an answer arrives.
    struct Attempt
    {
        qint64 amount = 0;
        QString requestId;
    };

    [[nodiscard]] QCoro::Task<> readBalance();
    void setSending(bool sending);

    Deps m_deps;
    bool m_balanceLoaded = false;
    MoxAmountFieldValue m_controller;
    qint64 m_availableBalance = 0;
    qint64 m_mainAmount = 0;
    std::optional<qint64> m_enteredAmount;
    std::optional<QString> m_errorText;
    std::optional<Attempt> m_attempt;
    bool m_sending = false;
};

} // namespace tovra::mox
