/*
 * Sends real key events and a clipboard paste to a QLineEdit and checks the text and caret the
 * order formatters leave behind. A formatter is installed before any input, so an edit is judged
 * against the text the earlier ones left and is either rewritten or refused with the old text
 * kept. The last test calls formatEditUpdate directly, to compare text and caret as a single
 * value.
 */
#include "features/buysell/kit/order_input_formatters.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

namespace tovra::buysell {
namespace {

/// Types `input` character by character into a fresh field, as a user would.
QLineEdit *typed(QLineEdit &field, const TextInputFormatter &formatter, const QString &input)
{
    installInputFormatter(field, formatter);
    // Keys go in one by one, so a refused character costs only itself: "12a|3" loses the a and the
    // bar but still takes the 3.
    for (const QChar c : input)
        QTest::keyClicks(&field, QString(c));
    return &field;
}

struct TypingCase
{
    const char *label;
    const TextInputFormatter *formatter;
    const char *input;
    const char *shown;
};

TEST(OrderInputFormatters, TypedCharacterByCharacter)
{
    // The argument caps the decimals: with 2, "23,456" stops at "23,45"; with 3, "100,1255" stops
    // at "100,125".
    const DecimalOnlyOneCommaTextInputFormatter price(2);
    const DecimalOnlyOneCommaTextInputFormatter quantity(3);
    const DecimalTextInputFormatter shares;
    // A lone zero shows as a dash, and the next digit replaces that dash: 0 then 5 ends as "5".
    const CurrencyInputFormatter amount;
    const TypingCase cases[] = {
        {"price: a lone point", &price, ".", "0,"},
        {"price: point as comma", &price, "23.45", "23,45"},
        {"price: third decimal refused", &price, "23,456", "23,45"},
        {"price: second comma refused", &price, "1,2,", "1,2"},
        {"price: letters and bars dropped", &price, "12a|3", "123"},
        {"quantity: three decimals", &quantity, "100,125", "100,125"},
        {"quantity: fourth decimal refused", &quantity, "100,1255", "100,125"},
        {"shares: a lone comma", &shares, ",", "0,"},
        {"shares: point as comma", &shares, "1.5", "1,5"},
        {"shares: fourth decimal refused", &shares, "1,2345", "1,234"},
        {"shares: separators not counted", &shares, "1,2,3", "1,2,3"},
        {"amount: grouped", &amount, "1000000", "1.000.000"},
        {"amount: zero", &amount, "0", "-"},
        {"amount: zero then five", &amount, "05", "5"},
    };
    for (const TypingCase &c : cases) {
        QLineEdit field;
        typed(field, *c.formatter, QLatin1String(c.input));
        EXPECT_EQ(field.text(), QString::fromUtf8(c.shown)) << c.label;
        EXPECT_EQ(field.cursorPosition(), field.text().size()) << c.label;
    }
}

// A digit whose grouping would outgrow the field is refused: the field keeps the figure the
// order uses, never a cut one.
TEST(OrderInputFormatters, ADigitThatWouldOutgrowTheFieldIsRefusedWhole)
{
    const CurrencyInputFormatter amount;
    QLineEdit field;
    // Twelve digits and three points take 15 characters. One more raw digit still fits as the
    // 16th, so the line edit lets it through; grouped it would be 1.000.000.000.000, 17
    // characters, and the formatter has to refuse it.
    field.setMaxLength(16);
    typed(field, amount, QStringLiteral("100000000000"));
    ASSERT_EQ(field.text(), QStringLiteral("100.000.000.000"));
    QTest::keyClicks(&field, QStringLiteral("0"));
    EXPECT_EQ(field.text(), QStringLiteral("100.000.000.000"));
    EXPECT_EQ(field.cursorPosition(), field.text().size());
}

TEST(OrderInputFormatters, PastedTextThatBreaksTheRuleKeepsTheOldText)
{
    const DecimalOnlyOneCommaTextInputFormatter price(2);
    QLineEdit field;
    typed(field, price, QStringLiteral("7"));
    QGuiApplication::clipboard()->setText(QStringLiteral("1.234,5"));
    // The paste lands after the 7, and since a point counts as a comma the result would hold two,
    // which this formatter does not allow.
    field.paste();
    EXPECT_EQ(field.text(), QStringLiteral("7"));
    EXPECT_EQ(field.cursorPosition(), 1);
}

TEST(OrderInputFormatters, CurrencyRegroupsAfterADeletionButNotAtTheStart)
{
    const CurrencyInputFormatter amount;
    QLineEdit field;
    typed(field, amount, QStringLiteral("12345"));
    ASSERT_EQ(field.text(), QStringLiteral("12.345"));
    field.setCursorPosition(4); // after the 3
    // Removing the 3 leaves "12.45", which is regrouped to "1.245" with the caret moved to the
    // end.
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("1.245"));
    EXPECT_EQ(field.cursorPosition(), 5);

    // Deleting the leading digit leaves the caret at the start: nothing is regrouped.
    field.setText(QStringLiteral("1.000"));
    field.setCursorPosition(1);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral(".000"));
    EXPECT_EQ(field.cursorPosition(), 0);

    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_TRUE(field.text().isEmpty());
}

TEST(OrderInputFormatters, SharesRefusalKeepsTheOldCaret)
{
    const DecimalTextInputFormatter shares;
    // The old caret sits inside the text, at 2, so a refusal that kept the text but took the new
    // caret, 6, would fail.
    const TextEditingValue old = TextEditingValue::collapsed(QStringLiteral("1,234"), 2);
    const auto kept =
        shares.formatEditUpdate(old, TextEditingValue::collapsed(QStringLiteral("1,2345"), 6));
    EXPECT_EQ(kept, old);
}

} // namespace
} // namespace tovra::buysell
