#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/buysell/kit/text_input_formatter.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace tovra {
class InputSuggestion;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::deposit_withdraw {

/// Posted when the answer to a withdrawal did not come in time: the cash may be held already,
/// so the amount page reads what may be withdrawn again.
inline constexpr char kWithdrawalUnconfirmed[] = "did_send_unconfirmed_withdrawal";

/// The withdrawal's amount against what may be withdrawn.
class WithdrawInputChangeNotifier final : public CoreChangeNotifier,
                                          public buysell::TextInputFormatter
{
    Q_OBJECT

public:
    static constexpr qint64 kMinimumAmount = 10000;
    static constexpr qint64 kNotLoaded = -1;
    static constexpr qint64 kQuickMaximum = 100000000;

    /// `loadAvailable` answers what may be withdrawn; a contract gives its amount instead.
    WithdrawInputChangeNotifier(WithdrawInputNavigator &navigator,
                                std::optional<SavingWithdrawSource> contract,
                                std::function<QCoro::Task<qint64>()> loadAvailable,
                                QObject *parent = nullptr);
    ~WithdrawInputChangeNotifier() override;

    [[nodiscard]] qint64 availableAmount() const { return m_available; }
    [[nodiscard]] qint64 currentValue() const { return m_currentValue; }
    [[nodiscard]] bool isDisabledNextButton() const { return m_isDisabledNextButton; }
    [[nodiscard]] bool isShowErrorMaxValue() const { return m_isShowErrorMaxValue; }
    [[nodiscard]] bool isEarlyWithdrawal() const { return m_contract.has_value(); }
    void setCurrentValue(qint64 amount);

    [[nodiscard]] buysell::TextEditingValue
    formatEditUpdate(const buysell::TextEditingValue &oldValue,
                     const buysell::TextEditingValue &newValue) const override;
    [[nodiscard]] buysell::TextEditingValue onSelectInputQuick(qint64 amount);
    void onNext();

private:
    [[nodiscard]] QCoro::Task<> load();

    WithdrawInputNavigator &m_navigator;
    std::function<QCoro::Task<qint64>()> m_loadAvailable;
    std::optional<SavingWithdrawSource> m_contract;
    qint64 m_available = kNotLoaded;
    qint64 m_currentValue = 0;
    bool m_isDisabledNextButton = true;
    bool m_isShowErrorMaxValue = false;
};

/// "Rút tiền": the amount field, the available amount and the quick amounts.
class WithdrawInputView final : public QWidget
{
    Q_OBJECT

public:
    WithdrawInputView(WithdrawInputChangeNotifier &notifier, std::function<void()> onBack,
                      QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *amountField() const { return m_field; }
    [[nodiscard]] RoundedTovraButton *nextButton() const { return m_next; }

private:
    void next();
    void render();

    WithdrawInputChangeNotifier &m_notifier;
    QLineEdit *m_field = nullptr;
    QLabel *m_message = nullptr;
    QLabel *m_available = nullptr;
    QWidget *m_spinner = nullptr;
    QWidget *m_quickHolder = nullptr;
    InputSuggestion *m_quick = nullptr;
    RoundedTovraButton *m_next = nullptr;
};

} // namespace tovra::deposit_withdraw
