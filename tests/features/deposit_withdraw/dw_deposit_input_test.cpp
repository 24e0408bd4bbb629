#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/deposit_withdraw/ui/deposit_input_change_notifier.h"

#include <gtest/gtest.h>

namespace tovra::deposit_withdraw {
namespace {

using buysell::TextEditingValue;

class RecordingDepositNavigator final : public DepositInputNavigator
{
public:
    void start() override {}
    void toDepositPreOrder(qint64 amount) override { amounts.push_back(amount); }
    std::vector<qint64> amounts;
};

TEST(DepositInputFormatter, AmountFollowsTheFieldWithTheCaretBeforeTheUnit)
{
    RecordingDepositNavigator navigator;
    DepositInputChangeNotifier notifier(navigator);
    const struct
    {
        const char *before;
        const char *typed;
        int caret;
        const char *shown;
        int shownCaret;
        qint64 amount;
        bool disabled;
    } steps[] = {
        {"", "0", 1, "", -1, 0, true},                        // no leading zero
        {"", "5", 1, "5đ", 1, 5, true},                       //
        {"5đ", "50000đ", 5, "50.000đ", 6, 50000, false},      // regrouped
        {"50.000đ", "50.00đ", 5, "5.000đ", 5, 5000, true},    // last digit deleted
        {"150.000đ", "50.000đ", 0, "50000", 0, 50000, false}, // first digit deleted
        {"50.000đ", "", 0, "", 0, 0, true},                   // emptied
    };
    for (const auto &step : steps) {
        const TextEditingValue before = TextEditingValue::collapsed(
            QString::fromUtf8(step.before), int(QString::fromUtf8(step.before).size()) - 1);
        const TextEditingValue typed =
            TextEditingValue::collapsed(QString::fromUtf8(step.typed), step.caret);
        const TextEditingValue shown = notifier.formatEditUpdate(before, typed);
        EXPECT_EQ(shown.text, QString::fromUtf8(step.shown)) << step.typed;
        EXPECT_EQ(shown.selectionExtent, step.shownCaret) << step.typed;
        EXPECT_EQ(notifier.currentValue(), step.amount) << step.typed;
        EXPECT_EQ(notifier.isDisabledNextButton(), step.disabled) << step.typed;
    }
    notifier.onNext();
    EXPECT_EQ(navigator.amounts, std::vector<qint64>{0}) << "the emptied field goes on with 0";
}

TEST(DepositInputFormatter, QuickAmountFillsTheFieldAndEnablesNext)
{
    RecordingDepositNavigator navigator;
    DepositInputChangeNotifier notifier(navigator);
    const TextEditingValue value = notifier.onSelectInputQuick(100000);
    EXPECT_EQ(value.text, QStringLiteral("100.000đ"));
    EXPECT_EQ(value.selectionExtent, 7);
    EXPECT_FALSE(notifier.isDisabledNextButton());
    const auto tooMuch = notifier.formatEditUpdate(
        value, TextEditingValue::collapsed(QStringLiteral("1000000000000đ"), 13));
    EXPECT_EQ(tooMuch, value) << "above the maximum the keystroke is refused";
}

} // namespace
} // namespace tovra::deposit_withdraw
