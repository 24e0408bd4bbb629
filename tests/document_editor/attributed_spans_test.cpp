/*
 * Exercises AttributedSpans, which stores styled ranges as a flat list of start and end markers
 * whose offsets are both inclusive. The edit tests describe spans as short name/start/end entries,
 * turn them into markers with spansOf, apply one edit, and read the result back with spanList.
 * Tests about marker order, malformed lists or attribution data look at or build the markers
 * directly, because the short form cannot express those. The later tests cover queries, copying a
 * region, collapsing to runs, merging by name, and equality.
 */
#include "editor_test_fixture.h"

#include "document_editor/infrastructure/editor_exception.h"

#include <gtest/gtest.h>

#include <functional>

namespace tovra::document_editor::test {
namespace {

// The names of these two attributions are what the short entries "bold" and "italics" in the span
// lists refer to.
const Attribution kBold = boldAttribution();
const Attribution kItalics = italicsAttribution();

// One row of the edit table: spans built from before are handed to edit by reference, and the
// outcome must equal after, including the order of its entries.
struct SpanEditCase
{
    const char *name;
    QList<Span> before;
    std::function<void(AttributedSpans &)> edit;
    QList<Span> after;
};

TEST(AttributedSpans, EditsGiveTheExpectedSpans)
{
    // Both bounds are inclusive, so {0, 3} covers four units and an add starting at 4 touches it:
    // the two become {0, 6}. Joining works towards the span before, not the one after: an add of 0
    // to 4 stays apart from a span starting at 5. A span that starts inside the added range is
    // merged, so adding 0 to 5 over {3, 9} gives {0, 9}.
    const QList<SpanEditCase> cases = {
        {"add to empty", {}, [](auto &s) { s.addAttribution(kBold, 2, 4); }, {{"bold", 2, 4}}},
        {"add joins a span ending right before",
         {{"bold", 0, 3}},
         [](auto &s) { s.addAttribution(kBold, 4, 6); },
         {{"bold", 0, 6}}},
        {"add keeps a span starting right after apart",
         {{"bold", 5, 8}},
         [](auto &s) { s.addAttribution(kBold, 0, 4); },
         {{"bold", 0, 4}, {"bold", 5, 8}}},
        {"add extends an overlapped span",
         {{"bold", 2, 8}},
         [](auto &s) { s.addAttribution(kBold, 5, 12); },
         {{"bold", 2, 12}}},
        {"add runs into a span starting inside",
         {{"bold", 3, 9}},
         [](auto &s) { s.addAttribution(kBold, 0, 5); },
         {{"bold", 0, 9}}},
        {"add bridges two spans",
         {{"bold", 2, 4}, {"bold", 6, 8}},
         [](auto &s) { s.addAttribution(kBold, 3, 7); },
         {{"bold", 2, 8}}},
        {"add inside a span changes nothing",
         {{"bold", 0, 7}},
         [](auto &s) { s.addAttribution(kBold, 0, 2); },
         {{"bold", 0, 7}}},
        {"add joins a span before and one starting at start",
         {{"bold", 0, 0}, {"bold", 1, 1}},
         [](auto &s) { s.addAttribution(kBold, 1, 1); },
         {{"bold", 0, 1}}},
        {"add joins a span before and runs into a longer one at start",
         {{"bold", 0, 0}, {"bold", 1, 5}},
         [](auto &s) { s.addAttribution(kBold, 1, 2); },
         {{"bold", 0, 5}}},
        {"add with start after end changes nothing",
         {{"bold", 1, 2}},
         [](auto &s) { s.addAttribution(kBold, 5, 4); },
         {{"bold", 1, 2}}},
        {"add from -1 changes nothing", {}, [](auto &s) { s.addAttribution(kBold, -1, 3); }, {}},
        {"remove splits a span",
         {{"bold", 0, 9}},
         [](auto &s) { s.removeAttribution(kBold, 3, 5); },
         {{"bold", 0, 2}, {"bold", 6, 9}}},
        {"remove all", {{"bold", 0, 9}}, [](auto &s) { s.removeAttribution(kBold, 0, 9); }, {}},
        {"remove the head of a span",
         {{"bold", 5, 9}},
         [](auto &s) { s.removeAttribution(kBold, 3, 5); },
         {{"bold", 6, 9}}},
        {"remove of an absent attribution changes nothing",
         {{"italics", 0, 9}},
         [](auto &s) { s.removeAttribution(kBold, 0, 9); },
         {{"italics", 0, 9}}},
        {"toggle inside a span removes",
         {{"bold", 0, 9}},
         [](auto &s) { s.toggleAttribution(kBold, 2, 5); },
         {{"bold", 0, 1}, {"bold", 6, 9}}},
        {"toggle outside a span adds",
         {{"bold", 0, 2}},
         [](auto &s) { s.toggleAttribution(kBold, 5, 7); },
         {{"bold", 0, 2}, {"bold", 5, 7}}},
        {"contract across two spans",
         {{"bold", 0, 3}, {"italics", 4, 8}},
         [](auto &s) { s.contractAttributions(2, 3); },
         {{"bold", 0, 1}, {"italics", 2, 5}}},
        {"addAt joins spans meeting at the seam",
         {{"bold", 0, 3}},
         [](auto &s) {
             // The added spans shift by the given index: {0, 2} placed at 4 becomes {4, 6}. That
             // starts right after the existing end at 3, so the two markers at the seam disappear
             // and {0, 6} is left.
             s.addAt(spansOf({{"bold", 0, 2}}), 4);
         },
         {{"bold", 0, 6}}},
        {"push back",
         {{"bold", 0, 3}},
         [](auto &s) { s.pushAttributionsBack(5); },
         {{"bold", 5, 8}}},
    };
    for (const auto &c : cases) {
        // The expectation below is shared by the whole table, so the name is what tells a reader
        // which row failed.
        SCOPED_TRACE(c.name);
        // Spans are rebuilt for each row, so an edit cannot leak into the next one.
        AttributedSpans spans = spansOf(c.before);
        c.edit(spans);
        EXPECT_EQ(spanList(spans), c.after);
    }
}

TEST(AttributedSpans, ContractPutsAddedStartsBeforeAddedEnds)
{
    AttributedSpans spans = spansOf({{"bold", 0, 3}, {"italics", 4, 8}});
    spans.contractAttributions(2, 3);
    // Three units go, starting at 2. Bold 0 to 3 keeps 0 and 1; italics 4 to 8 loses unit 4, and
    // the remaining 5 to 8 moves back to 2 to 5. The raw markers are compared because spanList
    // does not show that the start at 2 comes before the end at 1. After a contraction the list is
    // therefore not sorted by offset.
    const QList<SpanMarker> expected = {{kBold, 0, SpanMarkerType::start},
                                        {kItalics, 2, SpanMarkerType::start},
                                        {kBold, 1, SpanMarkerType::end},
                                        {kItalics, 5, SpanMarkerType::end}};
    EXPECT_EQ(spans.markers(), expected);
}

// The same reversed range, 5 to 4, is treated in two ways: adding logs a message and returns,
// while removing throws.
TEST(AttributedSpans, InvalidRangesWarnOrThrow)
{
    LogCapture log;
    AttributedSpans spans;
    spans.addAttribution(kBold, 5, 4);
    EXPECT_TRUE(log.contains(QStringLiteral("attributions"),
                             QStringLiteral("Tried to add an attribution ([Attribution]: bold) at "
                                            "an invalid start/end: 5 -> 4")));
    try {
        spans.removeAttribution(kBold, 5, 4);
        // FAIL leaves the test, so it is reached only if nothing was thrown. The try block is used
        // instead of EXPECT_THROW because the message has to be checked too.
        FAIL() << "expected an exception";
    } catch (const EditorException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("removeAttribution() did not satisfy start < 0 "
                                                  "and start > end, start: 5, end: 4"));
    }
}

// Constructing from a raw marker list accepts these broken states. The exception comes later, from
// the query or edit that walks the markers.
TEST(AttributedSpans, MalformedListsThrowTheirMessages)
{
    // The span opens at 2 and never closes, so a question about offset 3, beyond the start, finds
    // no end marker to answer it.
    const AttributedSpans openEnded(QList<SpanMarker>{{kBold, 2, SpanMarkerType::start}});
    EXPECT_THROW((void)openEnded.hasAttributionAt(3, kBold), EditorException);

    AttributedSpans twoStarts(
        QList<SpanMarker>{{kBold, 0, SpanMarkerType::start}, {kBold, 2, SpanMarkerType::start}});
    try {
        twoStarts.toggleAttribution(kBold, 0, 1);
        FAIL() << "expected an exception";
    } catch (const EditorException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Inconsistent attributions state. Found a "
                                                  "`start` marker following a `start` marker."));
    }

    // Both starts lie before the copy's first offset, 3, and no end closes either of them, so the
    // spans open at that point cannot be worked out.
    const AttributedSpans unbalanced(
        QList<SpanMarker>{{kBold, 0, SpanMarkerType::start}, {kBold, 1, SpanMarkerType::start}});
    try {
        (void)unbalanced.copyAttributionRegion(3, 4);
        FAIL() << "expected an exception";
    } catch (const EditorException &error) {
        // Matching just the head of the message leaves the text after the bracket free to change.
        EXPECT_TRUE(error.message().startsWith(QStringLiteral(
            "Found an unbalanced number of `start` and `end` markers before offset: 3 - [")));
    }

    // The final marker sits at 5, so an index of 5 is still too early. The table above shows the
    // first index that works: 4 after a final marker at 3.
    AttributedSpans spans = spansOf({{"bold", 0, 5}});
    try {
        spans.addAt(spansOf({{"bold", 0, 1}}), 5);
        FAIL() << "expected an exception";
    } catch (const EditorException &error) {
        EXPECT_TRUE(error.message().startsWith(
            QStringLiteral("Another AttributedSpans can only be appended after the final marker")));
    }
    // The refused append must leave the target as it was, so the index has to be checked before
    // any marker is inserted.
    EXPECT_EQ(spanList(spans), (QList<Span>{{"bold", 0, 5}}));
}

TEST(AttributedSpans, QueriesAnswerAtSpanBounds)
{
    const AttributedSpans spans = spansOf({{"bold", 2, 4}, {"italics", 6, 7}});
    // Offset 4 is the inclusive end of bold and still counts as styled; 5 falls in the gap before
    // italics.
    EXPECT_EQ(spans.getAllAttributionsAt(4), AttributionSet{kBold});
    EXPECT_TRUE(spans.getAllAttributionsAt(5).isEmpty());
    // Each requested attribution must occur somewhere in the range, but need not fill it: 0 to 7
    // meets both, while 0 to 5 stops before italics at 6. An empty request gives false, not true.
    EXPECT_TRUE(spans.hasAttributionsWithin({kBold, kItalics}, 0, 7));
    EXPECT_FALSE(spans.hasAttributionsWithin({kBold, kItalics}, 0, 5));
    EXPECT_FALSE(spans.hasAttributionsWithin({}, 0, 7));
    EXPECT_EQ(spans.getMatchingAttributionsWithin({kItalics}, 0, 9), AttributionSet{kItalics});
}

TEST(AttributedSpans, CopyRegionClipsSpans)
{
    // The region is inclusive at both ends and the result is rebased to 0. Copying 2 to 5 from {0,
    // 9} gives {0, 3}; {3, 4} lies wholly inside and just moves back by 2.
    EXPECT_EQ(spanList(spansOf({{"bold", 0, 9}}).copyAttributionRegion(2, 5)),
              (QList<Span>{{"bold", 0, 3}}));
    EXPECT_EQ(spanList(spansOf({{"bold", 3, 4}}).copyAttributionRegion(2, 5)),
              (QList<Span>{{"bold", 1, 2}}));
}

TEST(AttributedSpans, CollapseGivesNonOverlappingRuns)
{
    using Runs = QList<MultiAttributionSpan>;
    // The argument is a length, so 5 makes the last run end at 4. Unstyled stretches get runs with
    // an empty set, which leaves no gaps between runs.
    EXPECT_EQ(spansOf({{"bold", 1, 2}}).collapseSpans(5),
              (Runs{{{}, 0, 0}, {{kBold}, 1, 2}, {{}, 3, 4}}));
    EXPECT_EQ(AttributedSpans().collapseSpans(5), (Runs{{{}, 0, 4}}));
    EXPECT_TRUE(spansOf({{"bold", 1, 2}}).collapseSpans(0).isEmpty());
    // Bold ends and italics starts on the same inclusive offset, 3, so that one unit becomes a run
    // of its own carrying both.
    EXPECT_EQ(spansOf({{"bold", 0, 3}, {"italics", 3, 5}}).collapseSpans(6),
              (Runs{{{kBold}, 0, 2}, {{kBold, kItalics}, 3, 3}, {{kItalics}, 4, 5}}));
}

// Merging goes by name and ignores the data: the two hashtags touch at 1 and 2 and become one
// span. Its start marker still holds the first one's data and its end marker the second one's.
TEST(AttributedSpans, SameNamedAttributionsMergeAndKeepTheirOwnData)
{
    const Attribution first(QStringLiteral("hashtag"), {{QStringLiteral("hashtag"), "#a"}});
    const Attribution second(QStringLiteral("hashtag"), {{QStringLiteral("hashtag"), "#b"}});
    AttributedSpans spans;
    spans.addAttribution(first, 0, 1);
    spans.addAttribution(second, 2, 4);
    ASSERT_EQ(spans.markers().size(), 2);
    EXPECT_EQ(spans.markers()[0].attribution.data.value(QStringLiteral("hashtag")), "#a");
    EXPECT_EQ(spans.markers()[1].attribution.data.value(QStringLiteral("hashtag")), "#b");
    // A run takes its attribution from the start marker, so the merged run 0 to 4 reports "#a".
    const auto runs = spans.collapseSpans(5);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].end, 4);
    EXPECT_EQ(runs[0].attributions[0].data.value(QStringLiteral("hashtag")), "#a");
}

// The two lists differ in the order of markers that share an offset. Equal values must also hash
// alike, or lookups in hashed containers would miss them.
TEST(AttributedSpans, EqualityIgnoresMarkerOrder)
{
    const AttributedSpans a(QList<SpanMarker>{{kBold, 0, SpanMarkerType::start},
                                              {kItalics, 0, SpanMarkerType::start},
                                              {kBold, 2, SpanMarkerType::end},
                                              {kItalics, 2, SpanMarkerType::end}});
    const AttributedSpans b(QList<SpanMarker>{{kItalics, 0, SpanMarkerType::start},
                                              {kBold, 0, SpanMarkerType::start},
                                              {kItalics, 2, SpanMarkerType::end},
                                              {kBold, 2, SpanMarkerType::end}});
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    // The count is of spans, not markers: four markers make two spans.
    EXPECT_TRUE(a.toString().startsWith(QStringLiteral("[AttributedSpans] (2 spans):\n - ")));
}

} // namespace
} // namespace tovra::document_editor::test
