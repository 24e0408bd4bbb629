/*
 * Holds the amount of a deposit and formats the text of its field. An edit goes through
 * formatEditUpdate, which reduces it to digits, stores the number with setCurrentValue and returns
 * the text to show; a quick amount uses the same setter. Listeners are told when the next button
 * turns on or off, not of amount changes as such. onNext hands the stored amount to the navigator.
 */
#include "features/deposit_withdraw/ui/deposit_input_change_notifier.h"

#include "features/deposit_withdraw/navigation/dw_hooks.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"

namespace tovra::deposit_withdraw {

DepositInputChangeNotifier::DepositInputChangeNotifier(DepositInputNavigator &navigator,
                                                       bool fastDeposit, QObject *parent)
    : CoreChangeNotifier(parent), m_navigator(navigator), m_fastDeposit(fastDeposit)
{}

void DepositInputChangeNotifier::setCurrentValue(qint64 amount)
{
    // The amount is stored before the comparison, so a listener already reads the new value. Going
    // from 9999 to 10000 notifies, going from 50000 to 100000 does not.
    m_currentValue = amount;
    const bool disabled = amount < kMinimumAmount;
    if (disabled != m_isDisabledNextButton) {
        m_isDisabledNextButton = disabled;
        notifyListeners();
    }
}

QList<qint64> DepositInputChangeNotifier::quickAmounts()
{
    return {50000, 100000, 200000};
}

buysell::TextEditingValue DepositInputChangeNotifier::createTextEditingValue(qint64 amount,
                                                                             int composingStart,
                                                                             int composingEnd)
{
    const QString text = dwAmount(amount);
    buysell::TextEditingValue value =
        buysell::TextEditingValue::collapsed(text, int(text.size()) - 1);
    value.composingStart = composingStart;
    value.composingEnd = composingEnd;
    return value;
}

buysell::TextEditingValue
DepositInputChangeNotifier::formatEditUpdate(const buysell::TextEditingValue &oldValue,
                                             const buysell::TextEditingValue &newValue) const
{
    auto &self = const_cast<DepositInputChangeNotifier &>(*this);
    const buysell::TextEditingValue filtered = dwDigitsOnly(newValue);
    const QString digits = filtered.text;
    // A lone zero in an empty field is refused, and the field stays empty.
    if (oldValue.text.isEmpty() && digits == QLatin1String("0"))
        return oldValue;
    if (filtered.selectionExtent == 0) {
        // The field was emptied or its first digit deleted: the amount is what is left.
        bool ok = false;
        // Empty text fails to parse and counts as 0. Deleting the 5 of 50000 leaves "0000", which
        // is 0 too.
        const qint64 left = digits.toLongLong(&ok);
        self.setCurrentValue(ok ? left : 0);
        return filtered;
    }
    bool ok = false;
    const qint64 amount = digits.toLongLong(&ok);
    // Text too long for 64 bits fails to parse and is refused like an amount above the maximum;
    // the stored amount stays in step with the old text.
    if (!ok || amount > kMaximumAmount)
        return oldValue;
    self.setCurrentValue(amount);
    return createTextEditingValue(amount, newValue.composingStart, newValue.composingEnd);
}

buysell::TextEditingValue DepositInputChangeNotifier::onSelectInputQuick(qint64 amount)
{
    setCurrentValue(amount);
    return createTextEditingValue(amount);
}

void DepositInputChangeNotifier::onNext()
{
    setIsFastDeposit(m_fastDeposit);
    m_navigator.toDepositPreOrder(m_currentValue);
}

} // namespace tovra::deposit_withdraw
