/*
 * Checks how typed digits become suggested amounts, first through the free function and then
 * through the widget that shows them as chips. The table pins the scaling, the optional cap and
 * the edge of qint64; the widget tests follow an amount from text to chip to callback.
 */
#include "widgets/inputs/input_suggestion.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace tovra {
namespace {

struct SuggestionCase
{
    const char *text;
    std::optional<qint64> maximum;
    QList<qint64> expected;
};

// Expected values are the typed number times powers of ten, within an inclusive cap: 12 capped at
// 100000 gives 12000, as 120000 is over it. Text without digits acts like empty text.
TEST(InputSuggestion, ProposesScaledDigitsForTheTable)
{
    const SuggestionCase cases[] = {
        {"", std::nullopt, {100000, 500000, 1000000}},
        {"", 5000000, {}},
        {"5", std::nullopt, {5000}},
        {"50", std::nullopt, {5000}},
        {"0", std::nullopt, {}},
        {"12", 2000000, {12000, 120000, 1200000}},
        {"12", 100000, {12000}},
        {"12", 5000, {1200}},
        {"12", 100, {}},
        {"1.000.000", std::nullopt, {100000000}},
        {"1.000.000", 100000000, {100000000}},
        {"1.000.000", 99999999, {10000000}},
        {"abc", std::nullopt, {100000, 500000, 1000000}},
        {"9999999999999999999", std::nullopt, {}},
        {"9999999999999999999", 1000, {}},
        {"922337203685477580", std::nullopt, {}},
        {"92233720368547758",
         std::optional<qint64>(std::numeric_limits<qint64>::max()),
         {9223372036854775800}},
    };
    for (const auto &c : cases) {
        // All rows share one expectation, so the trace tells which one failed.
        SCOPED_TRACE(std::string(c.text) + " max " +
                     (c.maximum ? std::to_string(*c.maximum) : "none"));
        EXPECT_EQ(inputSuggestionValues(QString::fromUtf8(c.text), c.maximum), c.expected);
    }
}

TEST(InputSuggestion, ChipsShowFormattedAmountsAndHandThemOver)
{
    qint64 chosen = 0;
    InputSuggestion suggestion(QStringLiteral("12"), 2000000, NumberType::Dollar,
                               [&](qint64 amount) { chosen = amount; });
    EXPECT_EQ(suggestion.chipTexts(),
              (QStringList{QStringLiteral("12.000"), QStringLiteral("120.000"),
                           QStringLiteral("1.200.000")}));
    suggestion.tapChip(1);
    EXPECT_EQ(chosen, 120000);
}

TEST(InputSuggestion, RecomputesOnTextChangeButNotOnMaximumAlone)
{
    InputSuggestion suggestion(QString(), std::nullopt, NumberType::Dollar, {});
    EXPECT_EQ(suggestion.values().size(), 3);
    suggestion.setMaximum(100);
    EXPECT_EQ(suggestion.values().size(), 3);
    // The stored cap of 100 applies now: even 12 times ten is 120, so nothing is left to offer.
    suggestion.setText(QStringLiteral("12"));
    EXPECT_TRUE(suggestion.values().isEmpty());
    EXPECT_TRUE(suggestion.chipTexts().isEmpty());
    EXPECT_EQ(suggestion.sizeHint().height(), 0);
}

TEST(InputSuggestion, SelectingAChipThatChangesTheTextDoesNotCrash)
{
    InputSuggestion *suggestion = nullptr;
    InputSuggestion widget(QString(), std::nullopt, NumberType::Dollar,
                           [&](qint64 amount) { suggestion->setText(QString::number(amount)); });
    // Must be set before the first tap, as the callback goes through this pointer.
    suggestion = &widget;
    widget.tapChip(0);
    // Chip 0 holds 100000; the callback makes that the text while tapChip is still running, and
    // 100000 times 100 is the new suggestion.
    EXPECT_EQ(widget.values(), (QList<qint64>{10000000}));
}

} // namespace
} // namespace tovra
