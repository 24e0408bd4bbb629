// Random operation sequences must keep every text's spans well formed.

#include "editor_test_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace tovra::document_editor::test {
namespace {

// Each attribution's markers alternate start/end with start <= end, and every offset lies inside
// the text (0..0 for an empty text). The list as a whole need not be sorted: a contraction leaves
// its added start markers before its added end markers.
::testing::AssertionResult wellFormed(const AttributedText &text)
{
    const auto &markers = text.spans().markers();
    // Maps an attribution's id to the offset of its start marker that has no end yet. One slot per
    // id is enough, because a second start before the end is an error, while spans of different
    // ids may overlap freely.
    QHash<QString, int> open;
    for (qsizetype i = 0; i < markers.size(); ++i) {
        const auto &marker = markers[i];
        // Marker offsets name characters, so a text of 10 characters allows 0..9. For an empty
        // text std::max turns -1 into 0.
        if (marker.offset < 0 || marker.offset > std::max(0, text.length() - 1))
            return ::testing::AssertionFailure()
                   << "offset " << marker.offset << " outside length " << text.length();
        const QString &id = marker.attribution.id;
        if (marker.isStart()) {
            if (open.contains(id))
                return ::testing::AssertionFailure() << "two starts of " << id.toStdString();
            open.insert(id, marker.offset);
        } else {
            if (!open.contains(id))
                return ::testing::AssertionFailure() << "end without start of " << id.toStdString();
            // take() also removes the id, so the same attribution may open another span later in
            // the list. Equal offsets pass, since a span over one character starts and ends on it.
            if (open.take(id) > marker.offset)
                return ::testing::AssertionFailure() << "end before start";
        }
    }
    if (!open.isEmpty())
        return ::testing::AssertionFailure() << "unclosed span";
    return ::testing::AssertionSuccess();
}

// Both tests index this list with pick(2), which gives 0..2, so a change in its size needs a
// matching change in those calls.
const QList<Attribution> kStyles = {boldAttribution(), italicsAttribution(),
                                    underlineAttribution()};

TEST(SpanInvariants, RandomTextEditsKeepSpansWellFormed)
{
    // The fixed seed repeats the same draws, so the run and step printed by a failure lead back to
    // it. One generator serves all runs: an added or removed draw changes what comes after it.
    std::mt19937 random(48);
    // Inclusive at both ends: pick(3) gives 0..3. upTo must not be negative, as -1 would make the
    // divisor 0.
    const auto pick = [&](int upTo) { return int(random() % unsigned(upTo + 1)); };
    for (int run = 0; run < 200; ++run) {
        AttributedText text = textOf("0123456789");
        for (int step = 0; step < 40; ++step) {
            const int length = text.length();
            const int a = pick(length);
            const int b = pick(length);
            const int start = std::min(a, b);
            const int end = std::max(a, b);
            const Attribution style = kStyles[pick(2)];
            const QString beforeText = text.toString();
            const int op = pick(5);
            switch (op) {
            case 0:
                text = text.insertString(QStringLiteral("xyz").left(pick(3)), a,
                                         pick(1) ? AttributionSet{style} : AttributionSet{});
                break;
            case 1:
                text = text.removeRegion(start, end);
                break;
            case 2:
                // The range names characters, not caret positions, so both ends are pulled back to
                // the last character: with length 10, a = 10 and b = 10 give 9..9. An empty text
                // has no such character and is skipped.
                if (length > 0)
                    text.toggleAttribution(
                        style, SpanRange{std::min(start, length - 1), std::min(end, length - 1)});
                break;
            case 3:
                if (length > 0)
                    text.addAttribution(
                        style, SpanRange{std::min(start, length - 1), std::min(end, length - 1)});
                break;
            case 4:
                text = text.copyText(start, end).copyAndAppend(text.copyText(0, start));
                break;
            default:
                // b is one of the two ends of the copied range, so the copy lands at the edge of
                // its source, where spans of the same attribution can meet.
                text = text.insert(text.copyText(start, end), b);
                break;
            }
            ASSERT_TRUE(wellFormed(text))
                << "run " << run << " step " << step << " op " << op << " a " << a << " b " << b
                << " style " << style.id.toStdString() << "\n"
                << beforeText.toStdString() << "\n"
                << text.toString().toStdString();
        }
    }
}

TEST(SpanInvariants, RandomEditorOperationsKeepSpansWellFormed)
{
    std::mt19937 random(4848);
    const auto pick = [&](int upTo) { return int(random() % unsigned(upTo + 1)); };
    for (int run = 0; run < 60; ++run) {
        EditorFixture f({paragraph("a", "first paragraph"), paragraph("b", "second one"),
                         ListItemNode::unordered("l", textOf("an item"))});
        const auto randomPosition = [&] {
            // Read anew on each call, because the operations change the list of nodes between
            // steps.
            const auto &nodes = f.document.nodes();
            const auto &node = nodes[pick(int(nodes.size()) - 1)];
            if (const auto *text = dynamic_cast<const TextNode *>(node.get()))
                return at(node->id(), pick(text->text().length()));
            return pick(1) ? upstreamOf(node->id()) : downstreamOf(node->id());
        };
        for (int step = 0; step < 40; ++step) {
            const DocumentPosition base = randomPosition();
            // About one step in three draws a separate extent, which may lie in another node or
            // before the base; the others leave a caret.
            f.select(base, pick(2) == 0 ? randomPosition() : base);
            switch (pick(7)) {
            case 0:
                f.ops.insertPlainText(QStringLiteral("ab"));
                break;
            case 1:
                f.ops.deleteUpstream();
                break;
            case 2:
                f.ops.deleteDownstream();
                break;
            case 3:
                f.ops.insertBlockLevelNewline();
                break;
            case 4:
                f.ops.toggleAttributionsOnSelection({kStyles[pick(2)]});
                break;
            case 5:
                f.ops.toggleComposerAttributions({kStyles[pick(2)]});
                break;
            case 6:
                f.ops.paste();
                f.clipboard->answer(QStringLiteral("p\n\nq"));
                break;
            default:
                f.ops.deleteSelection();
                break;
            }
            // The next step relies on this: with no nodes, randomPosition() would call pick(-1).
            ASSERT_FALSE(f.document.nodes().isEmpty());
            for (const auto &node : f.document.nodes()) {
                if (const auto *text = dynamic_cast<const TextNode *>(node.get())) {
                    ASSERT_TRUE(wellFormed(text->text()))
                        << "run " << run << " step " << step << "\n"
                        << text->toString().toStdString();
                }
            }
        }
    }
}

} // namespace
} // namespace tovra::document_editor::test
