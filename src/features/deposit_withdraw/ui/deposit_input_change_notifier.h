#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/buysell/kit/text_input_formatter.h"

#include <QList>

namespace tovra::deposit_withdraw {

class DepositInputNavigator;

/// The amount typed or picked on the deposit screen.
class DepositInputChangeNotifier final : public CoreChangeNotifier,
                                         public buysell::TextInputFormatter
{
    Q_OBJECT

public:
    static constexpr qint64 kMinimumAmount = 10000;
    /// The largest amount any money field takes.
    static constexpr qint64 kMaximumAmount = 100000000000;

    /// `fastDeposit`: opened from order entry, so the payment information returns there.
    DepositInputChangeNotifier(DepositInputNavigator &navigator, bool fastDeposit = false,
                               QObject *parent = nullptr);

    [[nodiscard]] qint64 currentValue() const { return m_currentValue; }
    void setCurrentValue(qint64 amount);
    [[nodiscard]] bool isDisabledNextButton() const { return m_isDisabledNextButton; }
    [[nodiscard]] static QList<qint64> quickAmounts();

    /// The amount's text with the caret right before "đ".
    [[nodiscard]] static buysell::TextEditingValue
    createTextEditingValue(qint64 amount, int composingStart = -1, int composingEnd = -1);
    /// The amount formatter of the field; the amount follows what the field shows.
    [[nodiscard]] buysell::TextEditingValue
    formatEditUpdate(const buysell::TextEditingValue &oldValue,
                     const buysell::TextEditingValue &newValue) const override;
    /// The field's value after a quick amount was picked.
    [[nodiscard]] buysell::TextEditingValue onSelectInputQuick(qint64 amount);
    void onNext();

private:
    DepositInputNavigator &m_navigator;
    bool m_fastDeposit;
    qint64 m_currentValue = 0;
    bool m_isDisabledNextButton = true;
};

} // namespace tovra::deposit_withdraw
