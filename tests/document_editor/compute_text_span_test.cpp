/*
 * Feeds text to computeTextSpan and checks the runs it returns: where a hashtag begins and ends,
 * which payload it carries, which style stored attributions give, and that the input text stays
 * unchanged. styleOf is the style callback throughout, and tagsOf flattens the tagged runs into
 * "covered text=payload" strings, so one comparison checks both boundaries and payload.
 */
#include "document_editor/infrastructure/compute_text_span.h"
#include "editor_test_fixture.h"

#include <gtest/gtest.h>

namespace tovra::document_editor::test {
namespace {

TextStyle styleOf(const AttributionSet &attributions)
{
    TextStyle style;
    style.fontWeight = attributions.contains(boldAttribution()) ? 700 : 400;
    return style;
}

QStringList tagsOf(const QString &text)
{
    QStringList tags;
    for (const TextRun &run : computeTextSpan(AttributedText(text), styleOf)) {
        if (run.hashtag)
            tags.append(text.mid(run.start, run.length) + QLatin1Char('=') + *run.hashtag);
    }
    return tags;
}

TEST(ComputeTextSpan, TagsStartALineOrFollowOneSpaceThatJoinsTheMatch)
{
    EXPECT_EQ(tagsOf("#VNM tăng"), QStringList{"#VNM=#VNM"});
    EXPECT_EQ(tagsOf("Mua #FPT, bán #HPG"), (QStringList{" #FPT=#FPT", " #HPG=#HPG"}))
        << "the leading space is part of the run; the payload is trimmed";
    EXPECT_EQ(tagsOf("một\n#chứng"), QStringList{"#ch=#ch"}) << "ứ is not a tag letter";
    EXPECT_TRUE(tagsOf("email@a#b").isEmpty());
}

TEST(ComputeTextSpan, ReplacesStoredTagsAndLeavesTheNodeTextAlone)
{
    // Span ends are inclusive, so both spans cover "ab". The pattern finds " #VNM" instead, which
    // leaves two runs: bold "ab" and the tag with its leading space.
    AttributedText text = textOf("ab #VNM", {{"bold", 0, 1}, {"hashtag", 0, 1}});
    const AttributedText before = text;
    const QList<TextRun> runs = computeTextSpan(text, styleOf);
    EXPECT_EQ(text, before);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].style.fontWeight, 700);
    EXPECT_FALSE(runs[0].hashtag) << "a stored tag the pattern does not find is dropped";
    EXPECT_EQ(runs[1].hashtag, QStringLiteral("#VNM"));
    const QList<TextRun> empty = computeTextSpan(AttributedText(), styleOf);
    ASSERT_EQ(empty.size(), 1);
    EXPECT_EQ(empty[0].length, 0);
}

} // namespace
} // namespace tovra::document_editor::test
