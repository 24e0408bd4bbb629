/*
 * Checks the contest's text helpers against tables of inputs and expected strings, covering profit
 * percentages, shortened names and ranks. The fallback for a missing name is Vietnamese.
 */
#include "features/mox/domain/mox_text.h"

#include <gtest/gtest.h>

namespace tovra::mox {
namespace {

TEST(MoxText, PnlStringRoundsToThreeDecimalsOfAPercentWithItsSign)
{
    // The input is a fraction, not a percentage: 0.123456 is 12.3456%, shown as +12.346%. The sign
    // appears from 0.000005 on, which is 0.0005% and rounds up to 0.001%.
    const struct
    {
        std::optional<double> pnl;
        const char *text;
    } cases[] = {
        {std::nullopt, "--"},
        {0.123456, "+12.346%"},
        {-0.05, "-5.000%"},
        {0.0, "0.000%"},
        // Both round to zero: no sign, and never the "-0.000%" of a negative zero.
        {0.0000049, "0.000%"},
        {-0.0000049, "0.000%"},
        {0.000005, "+0.001%"},
        {-0.000005, "-0.001%"},
    };
    // A missing value has no number to print, so 999 stands for it in the failure message.
    for (const auto &c : cases)
        EXPECT_EQ(getPnlString(c.pnl), QString::fromUtf8(c.text)) << (c.pnl ? *c.pnl : 999);
}

TEST(MoxText, FirstNameKeepsTheLastTwoWords)
{
    const struct
    {
        const char *name;
        const char *shown;
    } cases[] = {
        {"", "Tuyển thủ"},
        {"   \t ", "Tuyển thủ"},
        {"Minh", "Minh"},
        {" Minh ", "Minh"},
        {"Trần Minh", "Trần Minh"},
        {"Nguyễn Văn An", "Văn An"},
        {"Nguyễn   Thị \t Thu    Hà", "Thu Hà"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(genFirstName(QString::fromUtf8(c.name)), QString::fromUtf8(c.shown)) << c.name;
}

TEST(MoxText, RankStringWithoutRankIsDashes)
{
    EXPECT_EQ(getRankString(std::nullopt), QStringLiteral("--"));
    EXPECT_EQ(getRankString(12), QStringLiteral("12"));
}

} // namespace
} // namespace tovra::mox
