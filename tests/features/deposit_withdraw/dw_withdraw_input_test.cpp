/*
 * Checks the withdraw amount screen for money that comes from a savings contract, where the
 * available amount is known from the start. The first test feeds typed text through the notifier's
 * formatter, which returns the text to show and also updates the amount, the button state and the
 * over-limit error. The second renders the view and inspects the early withdrawal note: its drawn
 * mark, its background colour and the characters its font can show. Both use a navigator that
 * records amounts instead of opening pages.
 */
#include "features/deposit_withdraw/ui/withdraw_input_screen.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>

#include <QTextDocumentFragment>

#include <gtest/gtest.h>

namespace tovra::deposit_withdraw {
namespace {

using buysell::TextEditingValue;

// Keeps the two ways out of the screen in separate lists, so a test can tell an ordinary
// withdrawal from one out of a savings contract.
class RecordingWithdrawNavigator final : public WithdrawInputNavigator
{
public:
    void start() override {}
    void startFromsaving(SavingWithdrawSource) override {}
    void openWithdrawConfirm(qint64 amount) override { confirmed.push_back(amount); }
    // Just the amount is kept; the source that comes with it is ignored.
    void toSavingWithdrawConfirm(qint64 amount, const SavingWithdrawSource &) override
    {
        early.push_back(amount);
    }
    void showWithdrawCondition() override {}
    std::vector<qint64> confirmed;
    std::vector<qint64> early;
};

TEST(WithdrawInputFormatter, NextFollowsTheMinimumAndTheAvailableAmount)
{
    RecordingWithdrawNavigator navigator;
    // A contract gives its amount at once, without a balance request.
    WithdrawInputChangeNotifier notifier(navigator, SavingWithdrawSource{.savingsAmount = 1000000},
                                         {});
    // Read straight after construction, without running the event loop, which shows that no answer
    // is awaited.
    EXPECT_EQ(notifier.availableAmount(), 1000000);
    // The rows sit on both sides of each limit. 9999 is too small and 10000 is accepted; 1000000
    // equals the available amount and is accepted, while 1000001 exceeds it and also raises the
    // error. A too small amount disables the button without an error.
    const struct
    {
        const char *typed;
        // Caret position in the raw typed text, here right after its last digit.
        int caret;
        const char *shown;
        qint64 amount;
        bool disabled;
        bool error;
    } steps[] = {
        {"9999", 4, "9.999đ", 9999, true, false},
        {"10000", 5, "10.000đ", 10000, false, false},
        {"1000000", 7, "1.000.000đ", 1000000, false, false},
        {"1000001", 7, "1.000.001đ", 1000001, true, true},
        {"", 0, "", 1000001, true, true}, // emptied: the amount stays
    };
    TextEditingValue before;
    for (const auto &step : steps) {
        // The call has two results: the text returned for the field, and the state of the notifier
        // that the checks below read.
        const TextEditingValue shown = notifier.formatEditUpdate(
            before, TextEditingValue::collapsed(QString::fromUtf8(step.typed), step.caret));
        EXPECT_EQ(shown.text, QString::fromUtf8(step.shown)) << step.typed;
        EXPECT_EQ(notifier.currentValue(), step.amount) << step.typed;
        EXPECT_EQ(notifier.isDisabledNextButton(), step.disabled) << step.typed;
        EXPECT_EQ(notifier.isShowErrorMaxValue(), step.error) << step.typed;
        // The formatted text becomes the old value of the next edit, as it would in a real field.
        before = shown;
    }
    notifier.onNext();
    // The amount handed on is the one kept when the text was emptied, 1000001 from the fourth row.
    EXPECT_EQ(navigator.early, std::vector<qint64>{1000001}) << "a contract's Next goes to it";
    EXPECT_TRUE(navigator.confirmed.empty());
}

TEST(WithdrawInputView, TheEarlyWithdrawalNoteIsReadableOnItsPaleBlue)
{
    RecordingWithdrawNavigator navigator;
    WithdrawInputChangeNotifier notifier(navigator, SavingWithdrawSource{.savingsAmount = 1000000},
                                         {});
    WithdrawInputView view(notifier, [] {});
    view.resize(390, 844);
    view.show();
    auto *note = view.findChild<QLabel *>(QStringLiteral("withdrawEarlyNote"));
    // Fatal on purpose of the next lines: the pointer is dereferenced below, and a plain
    // expectation would let the test run on into a null.
    ASSERT_NE(note, nullptr);
    // Its mark is drawn: no font is asked for a glyph it may not have.
    EXPECT_FALSE(note->text().contains(QChar(0x24D8)));
    EXPECT_NE(view.findChild<QWidget *>(QStringLiteral("dwInfoMark")), nullptr);
    auto *box = view.findChild<QWidget *>(QStringLiteral("withdrawEarlyNoteBox"));
    ASSERT_NE(box, nullptr);
    const QImage picture = box->grab().toImage();
    // Beside the text, inside the rounded corners: the note's own background.
    const QColor ground = picture.pixelColor(picture.width() - 6, picture.height() / 2);
    // rgb() leaves the alpha out, so the comparison covers the red, green and blue parts.
    EXPECT_EQ(ground.rgb(), QColor(palette::kPaleBlue).rgb());
    const QColor ink = ThemeModel::current().primaryColor;
    // Weighted brightness from 0 for black to 1 for white, since the weights add up to 1. The
    // channels are used as stored, without gamma correction, so the 0.3 below is a difference on
    // this scale and not a contrast ratio.
    const auto luminance = [](const QColor &c) {
        return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
    };
    EXPECT_GT(luminance(ground) - luminance(ink), 0.3) << "the primary text must stand out";
    // Its mark is drawn: no character of the note is missing from the note's font.
    const QFontMetrics metrics(note->font());
    // The note's text is HTML, so it is turned into plain text first; otherwise the characters of
    // the tags would be tested too. Spaces are let through because a font need not have a glyph
    // for them.
    for (const QChar character : QTextDocumentFragment::fromHtml(note->text()).toPlainText())
        EXPECT_TRUE(metrics.inFont(character) || character.isSpace())
            << "U+" << QString::number(character.unicode(), 16).toStdString();
}

} // namespace
} // namespace tovra::deposit_withdraw
