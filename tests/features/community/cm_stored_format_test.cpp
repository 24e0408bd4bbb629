// The stored post body: what is written, what reads back, and that damaged markers from another
// device read without harm.

#include "core/json/json_reader.h"
#include "document_editor/attributed/attributed_spans.h"
#include "document_editor/attributed/attributed_text.h"
#include "document_editor/default_editor/block_node.h"
#include "document_editor/default_editor/text_node.h"
#include "features/community/data/document_parser.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tovra::community {
namespace {

using Json = nlohmann::ordered_json;
using namespace document_editor;

// Writes the markers as one short line, with [ for a start and ] for an end, so that bold over the
// first two letters reads "bold[0 bold]1". The cast is unchecked: the node has to be a text node,
// and a rule must not be passed in.
QString markersOf(const DocumentNodePtr &node)
{
    QStringList written;
    for (const SpanMarker &marker : static_cast<const TextNode &>(*node).text().spans().markers())
        written.append(marker.attribution.id + QLatin1Char(marker.isStart() ? '[' : ']') +
                       QString::number(marker.offset));
    return written.join(QLatin1Char(' '));
}

TEST(CmStoredFormat, WritesTextNodesOnlyAndReadsThemBackWithNewIds)
{
    AttributedText bold(QStringLiteral("ab"));
    // The end offset belongs to the run: 0 to 1 covers both letters, and the end marker is stored
    // at 1, not 2.
    bold.mutableSpans().addAttribution(boldAttribution(), 0, 1);
    // The rule in the middle has no text and is skipped, so three nodes give two stored entries.
    MutableDocument document(
        {std::make_shared<ParagraphNode>(QStringLiteral("n1"), bold),
         std::make_shared<HorizontalRuleNode>(QStringLiteral("n2")),
         ListItemNode::ordered(QStringLiteral("n3"), AttributedText(u"one"_qs))});
    const Json written = DocumentParser::toJson(document);
    // The comparison is on the exact text, so the order of the keys counts as well; ordered_json
    // keeps them as they were inserted.
    EXPECT_EQ(written.dump(),
              R"([{"type":"p","text":"ab","style":[)"
              R"({"attribution":{"id":"bold","data":{}},"offset":0,"markerType":"start"},)"
              R"({"attribution":{"id":"bold","data":{}},"offset":1,"markerType":"end"}]},)"
              R"({"type":"lo","text":"one","style":[]}])");
    const auto nodes = DocumentParser::fromJson(written);
    ASSERT_EQ(nodes.size(), 2);
    // Ids are not part of the stored form, so reading has to make new ones.
    EXPECT_NE(nodes[0]->id(), u"n1"_qs);
    EXPECT_EQ(markersOf(nodes[0]), u"bold[0 bold]1"_qs);
    EXPECT_EQ(nodes[0]->getMetadataValue(kBlockTypeKey).value<Attribution>(),
              paragraphAttribution());
    const auto item = std::dynamic_pointer_cast<ListItemNode>(nodes[1]);
    ASSERT_NE(item, nullptr);
    // Nothing about the indent is stored, and the item comes back at the outermost level.
    EXPECT_EQ(item->indent(), 0);
    EXPECT_EQ(DocumentParser::toJson(MutableDocument()).dump(), "[]");
    EXPECT_TRUE(DocumentParser::fromJson(Json::array()).empty());
}

TEST(CmStoredFormat, HashtagRunsAreWrittenWithTheSpaceBeforeTheTag)
{
    // A stale tag from an earlier draft gives way to the tags the text holds now.
    AttributedText text(QStringLiteral("ab #cde"));
    text.mutableSpans().addAttribution(Attribution(u"hashtag"_qs, {{u"hashtag"_qs, u"#a"_qs}}), 0,
                                       1);
    MutableDocument document({std::make_shared<ParagraphNode>(QStringLiteral("n1"), text)});
    // The tag itself starts at 3, but its run begins at 2 with the space and ends at 6, the last
    // letter. Nothing is left of the old "#a" on 0 to 1.
    EXPECT_EQ(DocumentParser::toJson(document).dump(),
              R"([{"type":"p","text":"ab #cde","style":[)"
              R"({"attribution":{"id":"hashtag","data":{"hashtag":"#cde"}},"offset":2,)"
              R"("markerType":"start"},)"
              R"({"attribution":{"id":"hashtag","data":{"hashtag":"#cde"}},"offset":6,)"
              R"("markerType":"end"}]}])");
}

TEST(CmStoredFormat, DamagedMarkersAreClampedOrLeftOutButNeverReachTheText)
{
    struct Case
    {
        const char *style;
        const char *read;
    };
    // Leaves out the attribution's "data" object, which the writer does add, so these cases also
    // show that the reader manages without it.
    const auto marker = [](const char *id, int offset, const char *type) {
        return Json{{"attribution", {{"id", id}}}, {"offset", offset}, {"markerType", type}};
    };
    const std::vector<std::pair<Json, QString>> cases = {
        // Offsets outside the text are clamped into it.
        {Json::array({marker("bold", -4, "start"), marker("bold", 99, "end")}),
         u"bold[0 bold]4"_qs},
        // A start without an end, and an end without a start.
        {Json::array({marker("bold", 1, "start"), marker("italics", 2, "end")}), QString()},
        // An end before its start.
        {Json::array({marker("bold", 3, "start"), marker("bold", 1, "end")}), QString()},
        // A valid pair beside a stray start of the same attribution.
        {Json::array(
             {marker("bold", 0, "start"), marker("bold", 1, "end"), marker("bold", 3, "start")}),
         u"bold[0 bold]1"_qs},
    };
    for (const auto &[style, read] : cases) {
        // "hello" ends at offset 4, so -4 becomes 0 and 99 becomes 4. Where no start finds its
        // end, the node is still read but without markers.
        const auto nodes = DocumentParser::fromJson(
            Json::array({{{"type", "p"}, {"text", "hello"}, {"style", style}}}));
        ASSERT_EQ(nodes.size(), 1) << style.dump();
        EXPECT_EQ(markersOf(nodes[0]), read) << style.dump();
    }
    // Markers on an empty text have nothing to cover.
    const auto empty = DocumentParser::fromJson(Json::array(
        {{{"style", Json::array({marker("bold", 0, "start"), marker("bold", 0, "end")})}}}));
    // The entry has neither a type nor a text and still gives a node, this time with empty text.
    // Clamping cannot help here, since even offset 0 has no letter.
    EXPECT_EQ(markersOf(empty.first()), QString());
}

} // namespace
} // namespace tovra::community
