/*
 * Checks that AttributedText keeps its text and its spans in step through copying, appending,
 * inserting and removing, operations that return a new text. Table rows build their own input, run
 * one operation and compare both halves of the result. Text ranges exclude their end while spans
 * include theirs, which explains most of the expected numbers. The remaining tests cover
 * listeners, offsets out of range and the helpers that find words between spaces.
 */
#include "editor_test_fixture.h"

#include "document_editor/infrastructure/editor_exception.h"

#include "document_editor/attributed/word_boundaries.h"

#include <gtest/gtest.h>

#include <functional>

namespace tovra::document_editor::test {
namespace {

// The edit builds its input as well as running the operation, so rows share no text.
struct TextEditCase
{
    const char *name;
    std::function<AttributedText()> edit;
    QString text;
    QList<Span> spans;
};

TEST(AttributedText, EditsGiveNewTextsWithShiftedSpans)
{
    const AttributionSet bold{boldAttribution()};
    const QList<TextEditCase> cases = {
        {"copy middle",
         [] {
             // Text offsets 2 up to but excluding 4 select "cd"; bold 1 to 4 covers both
             // characters, so it comes out as {0, 1}.
             return textOf("abcdef", {{"bold", 1, 4}}).copyText(2, 4);
         },
         "cd",
         {{"bold", 0, 1}}},
        {"copy head",
         [] {
             return textOf("abcdef", {{"bold", 1, 4}}).copyText(0, 2);
         },
         "ab",
         {{"bold", 1, 1}}},
        {"copy tail",
         [] {
             return textOf("abcdef", {{"bold", 1, 4}}).copyText(5);
         },
         "f",
         {}},
        {"copy empty end keeps a neighbour's span",
         [] {
             // Copying from the very end gives an empty text that still carries a one-unit span,
             // taken from the character before it. A later row checks that this leftover does not
             // style text appended afterwards.
             return textOf("abc", {{"bold", 0, 2}}).copyText(3);
         },
         "",
         {{"bold", 0, 0}}},
        {"append joins equal spans",
         [] {
             return textOf("ab", {{"bold", 0, 1}}).copyAndAppend(textOf("cd", {{"bold", 0, 1}}));
         },
         "abcd",
         {{"bold", 0, 3}}},
        {"append keeps other spans apart",
         [] {
             return textOf("ab", {{"bold", 0, 1}}).copyAndAppend(textOf("cd", {{"italics", 0, 1}}));
         },
         "abcd",
         {{"bold", 0, 1}, {"italics", 2, 3}}},
        {"append drops spans of an empty text",
         [] {
             return textOf("abc", {{"bold", 0, 2}}).copyText(3).copyAndAppend(textOf("x"));
         },
         "x",
         {}},
        {"insert styled",
         [bold] { return textOf("abcd").insertString("xy", 2, bold); },
         "abxycd",
         {{"bold", 2, 3}}},
        {"insert styled extends the span before",
         [bold] {
             // The inserted bold occupies 2 to 3, directly after the bold that ends at 1, so the
             // two join as {0, 3}.
             return textOf("abcd", {{"bold", 0, 1}}).insertString("xy", 2, bold);
         },
         "abxycd",
         {{"bold", 0, 3}}},
        {"insert plain before a span",
         [] {
             return textOf("abc", {{"bold", 0, 2}}).insertString("x", 0);
         },
         "xabc",
         {{"bold", 1, 3}}},
        {"insert plain splits a span",
         [] {
             // Plain text does not take on the style around it: bold ends at 1, and its second
             // half moves from 2 to 3 on to 3 to 4.
             return textOf("abcd", {{"bold", 0, 3}}).insertString("x", 2);
         },
         "abxcd",
         {{"bold", 0, 1}, {"bold", 3, 4}}},
        {"insert attributed",
         [] {
             return textOf("ad").insert(textOf("bc", {{"italics", 0, 0}}), 1);
         },
         "abcd",
         {{"italics", 1, 1}}},
        {"remove middle",
         [] {
             // The end is exclusive, so "bc" goes and bold shrinks from five units to three.
             return textOf("abcde", {{"bold", 0, 4}}).removeRegion(1, 3);
         },
         "ade",
         {{"bold", 0, 2}}},
        {"remove all",
         [] {
             return textOf("abcde", {{"bold", 0, 4}}).removeRegion(0, 5);
         },
         "",
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const AttributedText result = c.edit();
        EXPECT_EQ(result.text(), c.text);
        EXPECT_EQ(spanList(result.spans()), c.spans);
    }
}

// Listeners belong to one object. Changing the original notifies, while changing a copy must not
// reach the original's listeners.
TEST(AttributedText, AttributionChangesNotifyListenersButCopiesDoNot)
{
    AttributedText text = textOf("abc");
    int calls = 0;
    const ListenerId id = text.addListener([&] { ++calls; });
    text.addAttribution(boldAttribution(), SpanRange{0, 1});
    // Copied while the listener is still registered, which is what makes the unchanged count below
    // meaningful.
    AttributedText copy = text;
    copy.toggleAttribution(boldAttribution(), SpanRange{0, 1});
    EXPECT_EQ(calls, 1);
    text.removeListener(id);
    text.toggleAttribution(boldAttribution(), SpanRange{0, 1});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(AttributedText(), AttributedText());
    EXPECT_EQ(textOf("ab").toString(),
              QStringLiteral("[AttributedText] - \"ab\"\n[AttributedSpans] (0 spans):"));
}

TEST(AttributedText, OffsetsOutsideTheTextThrow)
{
    // A start equal to the length is allowed, as the empty copy in the table shows; 3 in a text of
    // length 2 is past that.
    EXPECT_THROW((void)textOf("ab").copyText(3), EditorException);
    EXPECT_THROW((void)textOf("ab").insertString("x", -1), EditorException);
}

TEST(WordBoundaries, SpacesAloneSeparateWords)
{
    // The selection's end is exclusive. Offset 2 in the next line sits between "ab" and the space
    // and counts as part of the word that ends there.
    EXPECT_EQ(expandPositionToWord("ab cd", 4), (PlainTextSelection{3, 5}));
    EXPECT_EQ(expandPositionToWord("ab cd", 2), (PlainTextSelection{0, 2}));
    EXPECT_FALSE(expandPositionToWord("", 0).isValid());
    // Two spaces in a row do not produce an empty word between them.
    EXPECT_EQ(calculateAllWordBoundaries("ab  cd"), (QList<PlainTextRange>{{0, 2}, {4, 6}}));
}

} // namespace
} // namespace tovra::document_editor::test
