/*
 * Pins the texts made from amounts, percentages, dividends and quantities, and the behaviour of
 * the parsers and accent removal behind them. Formatting cases are rows holding a call and its
 * expected text, all run by one parameterised test. Unit words come from the translations loaded
 * at the time, which is state shared between tests. Tests that switch to English therefore load
 * Vietnamese again before they end.
 */
#include "shared/text/text_helper.h"

#include "core/i18n.h"
#include "shared/text/vietnamese.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QVariant>

#include <cmath>
#include <functional>
#include <limits>

namespace tovra::text_helper {
namespace {

struct FormatCase
{
    const char *name;
    // Wrapping the call lets functions with different signatures share one row type, and delays it
    // until the test body runs instead of when the rows are built.
    std::function<QString()> call;
    const char *expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the type's namespace.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.name;
}

// Empty because everything comes from the parameter. Each suite below reuses it under its own
// prefix, which has to be unique.
class TextHelperFormats : public ::testing::TestWithParam<FormatCase>
{};

TEST_P(TextHelperFormats, GivesTheVietnameseText)
{
    // The expected texts contain letters such as đ, so the literals must be decoded as UTF-8.
    EXPECT_EQ(GetParam().call(), QString::fromUtf8(GetParam().expected)) << GetParam().name;
}

// At namespace scope, so the captureless lambdas in the rows can use them.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// formatBalance rounds down, so -1.5 gives -2, and shows a dash for absent or non-finite values.
// The big integer is 2^53 + 1, which a double cannot hold, so integers must not pass through one.
// formatText rounds to three decimals and then drops trailing zeros: 0.9996 becomes 1.000 and then
// 1. compactText switches to billions only above one billion and rounds up, so a single unit more
// reads as 2.
INSTANTIATE_TEST_SUITE_P(
    Balance, TextHelperFormats,
    ::testing::Values(
        FormatCase{"formatBalance 1234567", [] { return formatBalance(1234567); }, "1.234.567"},
        FormatCase{"formatBalance 1234.9", [] { return formatBalance(1234.9); }, "1.234"},
        FormatCase{"formatBalance -1.5", [] { return formatBalance(-1.5); }, "-2"},
        FormatCase{"formatBalance nothing", [] { return formatBalance(std::nullopt); }, "-"},
        FormatCase{"formatBalance NaN", [] { return formatBalance(kNaN); }, "-"},
        FormatCase{"formatBalance infinity", [] { return formatBalance(kInf); }, "-"},
        FormatCase{"formatBalance 0", [] { return formatBalance(0); }, "0"},
        FormatCase{"formatBalance -0.0", [] { return formatBalance(-0.0); }, "0"},
        FormatCase{"formatBalance big integer",
                   [] { return formatBalance(qint64(9007199254740993)); }, "9.007.199.254.740.993"},
        FormatCase{"formatDong 1234567", [] { return formatDong(1234567); }, "1.234.567đ"},
        FormatCase{"formatDong 1234.9", [] { return formatDong(1234.9); }, "1.234đ"},
        FormatCase{"formatDong nothing", [] { return formatDong(std::nullopt); }, "-đ"},
        FormatCase{"formatText 1234.5", [] { return formatText(1234.5); }, "1.234,5"},
        FormatCase{"formatText 0.1234", [] { return formatText(0.1234); }, "0,123"},
        FormatCase{"formatText 0.9996 carries", [] { return formatText(0.9996); }, "1"},
        FormatCase{"formatText -1234.5678", [] { return formatText(-1234.5678); }, "-1.234,568"},
        FormatCase{"formatText nothing", [] { return formatText(std::nullopt); }, "-"},
        FormatCase{"compactText 0", [] { return compactText(0); }, "-"},
        FormatCase{"compactText one billion", [] { return compactText(1000000000); },
                   "1.000.000.000"},
        FormatCase{"compactText one billion and one", [] { return compactText(1000000001); },
                   "2 tỷ"},
        FormatCase{"compactText 2.5 billion", [] { return compactText(2.5e9); }, "3 tỷ"},
        FormatCase{"compactText 1234.5", [] { return compactText(1234.5); }, "1.234,5"}));

// From a thousand on, two decimals appear even when one was asked for, and the test is made after
// rounding: 999.95 with 1 gives 1000,00. With 0 decimals the number is grouped instead. Exact
// halves go away from zero, as 0.125 does, but 2.675 is stored slightly below the half and gives
// 2,67. The sign is lost at -0.001 with 2 yet kept at -0.3 with 0. Percentages multiply by 100 and
// take unreadable text as 0.
INSTANTIATE_TEST_SUITE_P(
    FixedDecimals, TextHelperFormats,
    ::testing::Values(
        FormatCase{"23.45 with 2", [] { return compatDoubleText(23.45, 2); }, "23,45"},
        FormatCase{"0.5 with 2", [] { return compatDoubleText(0.5, 2); }, "0,50"},
        FormatCase{"-0.5 with 2", [] { return compatDoubleText(-0.5, 2); }, "-0,50"},
        FormatCase{"0 with 2", [] { return compatDoubleText(0, 2); }, "0,00"},
        FormatCase{"-0.001 with 2", [] { return compatDoubleText(-0.001, 2); }, "0,00"},
        FormatCase{"-12.5 with 2", [] { return compatDoubleText(-12.5, 2); }, "-12,50"},
        FormatCase{"1234.5 with 2", [] { return compatDoubleText(1234.5, 2); }, "1234,50"},
        FormatCase{"1234.5 with 1", [] { return compatDoubleText(1234.5, 1); }, "1234,50"},
        FormatCase{"2.5 billion with 2", [] { return compatDoubleText(2.5e9, 2); }, "3,00"},
        FormatCase{"12 with 0", [] { return compatDoubleText(12, 0); }, "12"},
        FormatCase{"0.125 with 2 rounds up", [] { return compatDoubleText(0.125, 2); }, "0,13"},
        FormatCase{"-0.125 with 2 rounds away from zero",
                   [] { return compatDoubleText(-0.125, 2); }, "-0,13"},
        FormatCase{"0.5 with 0 rounds up", [] { return compatDoubleText(0.5, 0); }, "1"},
        FormatCase{"2.675 with 2 (below the half)", [] { return compatDoubleText(2.675, 2); },
                   "2,67"},
        FormatCase{"999.996 with 2 reaches a thousand", [] { return compatDoubleText(999.996, 2); },
                   "1000,00"},
        FormatCase{"999.95 with 1 reaches a thousand", [] { return compatDoubleText(999.95, 1); },
                   "1000,00"},
        FormatCase{"-1234.4 with 0 is grouped", [] { return compatDoubleText(-1234.4, 0); },
                   "-1.234"},
        FormatCase{"-0.3 with 0", [] { return compatDoubleText(-0.3, 0); }, "-0"},
        FormatCase{"negative zero with 0", [] { return compatDoubleText(-0.0, 0); }, "0"},
        FormatCase{"percent of 0.1234", [] { return formatPercentText(QStringLiteral("0.1234")); },
                   "12,34%"},
        FormatCase{"percent of no number", [] { return formatPercentText(QStringLiteral("x")); },
                   "0,00%"},
        FormatCase{"percent of -0.003", [] { return formatPercentText(QStringLiteral("-0.003")); },
                   "-0,30%"},
        FormatCase{"pricing percent", [] { return pricing_helper::formatPercent(0.05); },
                   "5,00%"}));

INSTANTIATE_TEST_SUITE_P(
    Compact, TextHelperFormats,
    ::testing::Values(
        FormatCase{"compactLongText 150000000", [] { return compactLongText(150000000); },
                   "150 triệu"},
        FormatCase{"compactLongText 1234567890", [] { return compactLongText(1234567890); },
                   "1,23 tỷ"},
        FormatCase{"compactLongText 999999999", [] { return compactLongText(999999999); }, "1 tỷ"},
        FormatCase{"compactLongText -2.5e12", [] { return compactLongText(-2.5e12); },
                   "-2,5 nghìn tỷ"},
        FormatCase{"compactLongText 1234.2", [] { return compactLongText(1234.2); }, "1.235"},
        FormatCase{"compactLongText -1234.7", [] { return compactLongText(-1234.7); }, "-1.234"},
        FormatCase{"compactLongText 7.0", [] { return compactLongText(7.0); }, "7"},
        FormatCase{"compactLongText 12.5", [] { return compactLongText(12.5); }, "12,5"},
        FormatCase{"compactLongText 0", [] { return compactLongText(0); }, "-"},
        FormatCase{"compactLongText NaN", [] { return compactLongText(kNaN); }, "-"},
        FormatCase{"compactLongText nothing", [] { return compactLongText(std::nullopt); }, "-"},
        FormatCase{"compactLongText text abc",
                   [] { return compactLongText(QStringLiteral("abc")); }, "-"},
        FormatCase{"compactLongText text 1500",
                   [] { return compactLongText(QStringLiteral("1500")); }, "1.500"},
        FormatCase{"buySell text 1234.5",
                   [] { return compactLongTextForBuySell(QStringLiteral("1234.5")); }, "1.234,5"},
        FormatCase{"buySell text abc",
                   [] { return compactLongTextForBuySell(QStringLiteral("abc")); }, "abc"},
        FormatCase{"buySell 0", [] { return compactLongTextForBuySell(0.0); }, "-"},
        FormatCase{"buySell 2000000000", [] { return compactLongTextForBuySell(2e9); },
                   "2.000.000.000"}));

// The sum 0.1 + 0.2 carries binary noise in its last digits, which must not show.
// formatDoubleDividend groups thousands, as in 1.500, while compatDividendValue leaves 2000,50
// ungrouped. The quantity text puts its second argument first and uses a point with at least one
// decimal. The currency text rounds to whole units and joins the sign with a non-breaking space,
// so the two cannot be split across lines.
INSTANTIATE_TEST_SUITE_P(
    Dividend, TextHelperFormats,
    ::testing::Values(
        FormatCase{"dividend 1500.0", [] { return formatDoubleDividend(1500.0); }, "1.500"},
        FormatCase{"dividend 0.1 + 0.2", [] { return formatDoubleDividend(0.1 + 0.2); }, "0,30"},
        FormatCase{"dividend 12.3456", [] { return formatDoubleDividend(12.3456); }, "12,346"},
        FormatCase{"dividend 12.5", [] { return formatDoubleDividend(12.5); }, "12,5"},
        FormatCase{"dividend value 12.05", [] { return compatDividendValue(12.05); }, "12,05"},
        FormatCase{"dividend value -1.0", [] { return compatDividendValue(-1.0); }, "-1"},
        FormatCase{"dividend value -0.25", [] { return compatDividendValue(-0.25); }, "-0,25"},
        FormatCase{"dividend value 2000.5", [] { return compatDividendValue(2000.5); }, "2000,50"},
        FormatCase{"quantity 10.0 and 2.5", [] { return formatQuantityForTransaction(10.0, 2.5); },
                   "2.5 / 10.0"},
        FormatCase{"quantity 1.0 and 1.23456",
                   [] { return formatQuantityForTransaction(1.0, 1.23456); }, "1.235 / 1.0"},
        FormatCase{"currency", [] { return doubleCurrencyFormat(1234.5); }, "1.235\u00A0₫"}));

TEST(TextHelper, CompactAmountsNameTheirUnitInTheLanguageShown)
{
    ASSERT_TRUE(loadTranslations(QStringLiteral("en")));
    EXPECT_EQ(compactLongText(150000000), QStringLiteral("150 million"));
    EXPECT_EQ(compactLongText(999999999), QStringLiteral("1 billion"));
    // Only the unit word follows the language; the decimal comma stays in English too.
    EXPECT_EQ(compactLongText(-2.5e12), QStringLiteral("-2,5 trillion"));
    // Plurals: one of a thing reads in the singular where the language has one.
    EXPECT_EQ(
        i18n(QStringLiteral("format hour ago"), {{QStringLiteral("hour"), QStringLiteral("1")}}),
        QStringLiteral("1 hour ago"));
    // 11 also ends in 1, so the plural must depend on the whole number and not on its last digit.
    EXPECT_EQ(
        i18n(QStringLiteral("format hour ago"), {{QStringLiteral("hour"), QStringLiteral("11")}}),
        QStringLiteral("11 hours ago"));
    EXPECT_EQ(i18n(QStringLiteral("cm_comment_reply_count"),
                   {{QStringLiteral("count"), QStringLiteral("1")}}),
              QStringLiteral("1 reply"));
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    // The same amount as in English above, which shows that the unit is looked up at each call and
    // not kept from the first one.
    EXPECT_EQ(compactLongText(-2.5e12), QStringLiteral("-2,5 nghìn tỷ"));
    EXPECT_EQ(i18n(QStringLiteral("cm_comment_reply_count"),
                   {{QStringLiteral("count"), QStringLiteral("1")}}),
              QStringLiteral("1 phản hồi"));
}

// The order value under the trading input: billions take the word of the language shown.
TEST(TextHelper, CompactTextNamesBillionsInTheLanguageShown)
{
    struct Case
    {
        const char *locale;
        double value;
        const char *expected;
    };
    // compactText has no unit above the billion, so 1.2e13 becomes 12.000 billion, where
    // compactLongText would move on to trillions. Exactly one billion is still written out, in
    // either language.
    const Case cases[] = {
        {"vi", 1000000001, "2 tỷ"},
        {"vi", 2.5e9, "3 tỷ"},
        {"vi", 1.2e13, "12.000 tỷ"},
        {"vi", 1000000000, "1.000.000.000"},
        {"en", 1000000001, "2 billion"},
        {"en", 2.5e9, "3 billion"},
        {"en", 1.2e13, "12.000 billion"},
        {"en", 1000000000, "1.000.000.000"},
        {"en", 0, "-"},
    };
    for (const Case &c : cases) {
        // The loop reuses one check for all rows, so the trace names the language and value of the
        // row that failed.
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.value));
        ASSERT_TRUE(loadTranslations(QString::fromLatin1(c.locale)));
        EXPECT_EQ(compactText(c.value), QString::fromUtf8(c.expected));
    }
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
}

TEST(TextHelper, ShortestDoubleTextKeepsOneDecimalAndNoNoise)
{
    // The text holds the fewest digits that read back as the same double, which for 0.1 + 0.2
    // takes all 17. Whole values gain a .0, but the exponent form does not, as 1e-7 shows.
    const std::pair<double, const char *> cases[] = {
        {10.0, "10.0"}, {2.5, "2.5"},        {0.1 + 0.2, "0.30000000000000004"}, {-1.0, "-1.0"},
        {1e-7, "1e-7"}, {1.5e21, "1.5e+21"}, {123456789.0, "123456789.0"}};
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(shortestDoubleText(value), QLatin1String(expected)) << expected;
}

TEST(TextHelper, ParsersReadOnlyWhatTheirTypeAllows)
{
    EXPECT_EQ(parseToInt(QStringLiteral("12")), 12);
    // Surrounding spaces are ignored.
    EXPECT_EQ(parseToInt(QStringLiteral(" -7 ")), -7);
    EXPECT_EQ(parseToInt(12), 12);
    // A fraction is not cut down to 12; what does not read as an integer gives 0.
    EXPECT_EQ(parseToInt(12.5), 0);
    EXPECT_EQ(parseToInt(12.0), 0); // "12.0" is no integer text
    EXPECT_EQ(parseToInt(QStringLiteral("abc")), 0);
    EXPECT_EQ(parseToInt(QVariant()), 0);

    // The comma is no decimal separator here, and the text is not read as far as it goes: the
    // result is 0, not 1.
    EXPECT_EQ(parseToDouble(QStringLiteral("1,5")), 0);
    EXPECT_EQ(parseToDouble(QStringLiteral("1.5")), 1.5);
    EXPECT_EQ(parseToDouble(7), 7);
    EXPECT_EQ(parseToDouble(2.25), 2.25);
    // NaN becomes 0, so it cannot spread through later sums.
    EXPECT_EQ(parseToDouble(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(parseToDouble(QVariant()), 0);
}

TEST(TextHelper, RemovesVietnameseDiacriticsOnly)
{
    // Đ has no Unicode decomposition into D and a mark, so it needs its own replacement; stripping
    // combining marks would leave it as it is.
    EXPECT_EQ(removeAccentVietnamese(QStringLiteral("Đồng Tháp")), QStringLiteral("Dong Thap"));
    EXPECT_EQ(Vietnamese::parse(QStringLiteral("Hòa Phát, TP. Hồ Chí Minh")),
              QStringLiteral("Hoa Phat, TP. Ho Chi Minh"));
    // Letter case survives, and ç stays because it is not a Vietnamese letter.
    EXPECT_EQ(removeAccentVietnamese(QStringLiteral("ỲỹỮửĩÌ ç")), QStringLiteral("YyUuiI ç"));
}

TEST(TextHelper, ReferralCodeAllowsLettersDigitsDashAndUnderscore)
{
    // Each text is a single character, so hasMatch answers for that character alone, whether or
    // not the pattern is anchored.
    for (const char *allowed : {"a", "Z", "7", "_", "-"})
        EXPECT_TRUE(referralCodeReg().match(QLatin1String(allowed)).hasMatch()) << allowed;
    for (const char *refused : {" ", "@", "."})
        EXPECT_FALSE(referralCodeReg().match(QLatin1String(refused)).hasMatch()) << refused;
}

} // namespace
} // namespace tovra::text_helper
