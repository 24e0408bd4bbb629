/*
 * Rewrites what the user types into the numeric order fields. Each formatter takes the values
 * before and after an edit and returns the one to show, without keeping state. The two decimal
 * formatters fall back to the old value when there are too many decimals, while the currency one
 * rebuilds the whole text.
 */
#include "features/buysell/kit/order_input_formatters.h"

#include "features/buysell/domain/buy_sell_util.h"
#include "shared/text/text_helper.h"

namespace tovra::buysell {

TextEditingValue
DecimalOnlyOneCommaTextInputFormatter::formatEditUpdate(const TextEditingValue &oldValue,
                                                        const TextEditingValue &newValue) const
{
    QString text = newValue.text;
    // A typed dot counts as the decimal comma: "1.5" becomes "1,5", while a pasted "1.234,5"
    // becomes "1,234,5" and is refused for its two commas.
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    QString kept;
    for (const QChar c : std::as_const(text)) {
        if (c.isDigit() || c == QLatin1Char(','))
            kept.append(c);
    }
    // With two decimals allowed, "12,345" has its comma at 2 and size 6, so 6 - 2 - 1 = 3 digits
    // follow and the edit is refused. Without a comma the index is -1, hence the check before the
    // subtraction.
    const qsizetype comma = kept.indexOf(QLatin1Char(','));
    const bool rejected =
        kept.count(QLatin1Char(',')) > 1 || (comma >= 0 && kept.size() - comma - 1 > m_decimals);
    if (rejected)
        return TextEditingValue::atEnd(oldValue.text);
    if (kept == QLatin1String(","))
        kept = QStringLiteral("0,");
    return TextEditingValue::atEnd(kept);
}

TextEditingValue DecimalTextInputFormatter::formatEditUpdate(const TextEditingValue &oldValue,
                                                             const TextEditingValue &newValue) const
{
    const QString text = QString(newValue.text).replace(QLatin1Char(','), QLatin1Char('.'));
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    TextEditingValue chosen;
    if (dot >= 0 && text.size() - dot - 1 > kDecimals)
        chosen = oldValue;
    else if (text == QLatin1String("."))
        chosen = TextEditingValue::collapsed(QStringLiteral("0."), 2);
    else
        chosen = newValue;
    // Swapping one character for another keeps the length, so the chosen selection offsets still
    // fit.
    chosen.text.replace(QLatin1Char('.'), QLatin1Char(','));
    chosen.composingStart = -1;
    chosen.composingEnd = -1;
    return chosen;
}

TextEditingValue CurrencyInputFormatter::formatEditUpdate(const TextEditingValue &,
                                                          const TextEditingValue &newValue) const
{
    // Emptying the field leaves the caret at 0, so the empty text stays instead of going through
    // the grouping.
    if (newValue.selectionBase == 0)
        return newValue;
    const QString text =
        text_helper::compactLongTextForBuySell(BuySellUtil::keepNumberValue(newValue.text));
    TextEditingValue result = TextEditingValue::atEnd(text);
    result.composingStart = newValue.composingStart;
    result.composingEnd = newValue.composingEnd;
    return result;
}

} // namespace tovra::buysell
