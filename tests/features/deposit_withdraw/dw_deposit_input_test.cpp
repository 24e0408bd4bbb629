#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/deposit_withdraw/ui/deposit_input_change_notifier.h"
#include "features/deposit_withdraw/ui/deposit_input_screen.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/theme_model.h"

#include <QLineEdit>
#include <QTest>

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

// What the user sees: the fill drawn in the middle of the button's top edge.
QColor drawnFill(RoundedTovraButton &button)
{
    const QImage image = button.grab().toImage();
    return image.pixelColor(image.width() / 2, 4);
}

TEST(DepositInputScreen, NextIsDrawnEnabledFromTenThousandTyped)
{
    RecordingDepositNavigator navigator;
    DepositInputChangeNotifier notifier(navigator);
    DepositInputScreen screen(notifier, {});
    screen.resize(390, 844);
    screen.show();
    RoundedTovraButton &next = *screen.nextButton();
    const QColor primary = ThemeModel::current().primaryColor;
    EXPECT_NE(drawnFill(next), primary) << "an empty field draws the button disabled";

    QTest::keyClicks(screen.amountField(), QStringLiteral("100000"));
    EXPECT_EQ(screen.amountField()->text(), QStringLiteral("100.000đ"));
    EXPECT_TRUE(next.isEnabled());
    EXPECT_FALSE(next.args().disabled);
    // The fill fades in over 200 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawnFill(next) == primary; }, 2000));

    QTest::keyClick(screen.amountField(), Qt::Key_Backspace);
    QTest::keyClick(screen.amountField(), Qt::Key_Backspace);
    EXPECT_EQ(screen.amountField()->text(), QStringLiteral("1.000đ"));
    EXPECT_FALSE(next.isEnabled());
    EXPECT_NE(drawnFill(next), primary);
}

// The page opens focused on the empty field: its hint "0đ" must be drawn, not only the caret.
TEST(DepositInputScreen, FocusedEmptyFieldDrawsItsHint)
{
    RecordingDepositNavigator navigator;
    DepositInputChangeNotifier notifier(navigator);
    DepositInputScreen screen(notifier, {});
    screen.resize(540, 1080);
    screen.show();
    screen.activateWindow();
    QLineEdit &field = *screen.amountField();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field.hasFocus(); }, 2000));
    const QImage image = field.grab().toImage();
    const QColor background = image.pixelColor(0, 0);
    int inkedColumns = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) != background) {
                ++inkedColumns;
                break;
            }
        }
    }
    // A caret is a couple of columns wide; the hint at size 40 spans dozens.
    EXPECT_GT(inkedColumns, 20);
}

} // namespace
} // namespace tovra::deposit_withdraw
