/*
 * Checks how community posts, their attachments, rich-text blocks and replies are read from JSON,
 * and how a report is written to it. A case feeds a small map to a parser and compares the
 * resulting record, so it fixes which keys may be absent, which values fall back and which are
 * refused. Unknown names for reactions, roles and packages become a neutral value, while wrong
 * value types and malformed attachments throw. Equality is checked too, since some fields are left
 * out of it. The cases share no state and can run in any order.
 */
#include "features/community/data/cm_comment_records.h"
#include "features/community/data/cm_post.h"
#include "features/community/data/document_parser.h"

#include "core/json/json_reader.h"
#include "document_editor/default_editor/text_node.h"
#include "shared/datetime/time_helper.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tovra::community {
namespace {

using Json = nlohmann::ordered_json;

TEST(CmPost, APostWithOnlyAnIdIsAnEmptyTextPost)
{
    // A braced list made of pairs that start with a string becomes a JSON object in
    // nlohmann::json, so this is {"id": "p"} and not an array.
    const CmPost post = CmPost::fromJson(Json{{"id", "p"}});
    EXPECT_EQ(post.id, u"p"_qs);
    EXPECT_TRUE(post.text.isEmpty());
    EXPECT_TRUE(post.hashtags.isEmpty());
    EXPECT_TRUE(post.styles.isEmpty());
    EXPECT_EQ(post.reactionCount, CmReactionCount{});
    EXPECT_EQ(post.currentReaction, CmReactionType::none);
    // A missing creation time becomes the shared default date, whereas the displayed time, kept as
    // a number, becomes 0.
    EXPECT_EQ(post.createdAt, time_helper::defaultDateTime());
    EXPECT_EQ(post.displayedAtUnix, 0);
    EXPECT_FALSE(post.data);
    EXPECT_EQ(post.author.role, CmRole::user);
}

TEST(CmPost, ReadsTimesReactionsAndRolesByName)
{
    // With both times present the displayed one wins, 9 over 5. With the creation time alone, as
    // in the next check, 5 is used for display.
    EXPECT_EQ(
        CmPost::fromJson(Json{{"displayed_at_unix", 9}, {"created_at_unix", 5}}).displayedAtUnix,
        9);
    EXPECT_EQ(CmPost::fromJson(Json{{"created_at_unix", 5}}).displayedAtUnix, 5);
    // Reaction names are matched by exact case, so "Pig" is unknown while "pig" below is read. An
    // unknown or empty name means no reaction and does not fail the post.
    for (const char *name : {"", "love", "Pig"})
        EXPECT_EQ(CmPost::fromJson(Json{{"current_user_reaction", name}}).currentReaction,
                  CmReactionType::none)
            << name;
    EXPECT_EQ(CmPost::fromJson(Json{{"current_user_reaction", "pig"}}).currentReaction,
              CmReactionType::pig);
    EXPECT_EQ(CmPost::fromJson(Json{{"role", "kol"}}).author.role, CmRole::kol);
    EXPECT_EQ(CmPost::fromJson(Json{{"role", "boss"}}).author.role, CmRole::user);
}

TEST(CmPost, ReadsTheAuthorsContestPackageAndNothingForAnyOtherCode)
{
    // A number or null gives no package here instead of an error, unlike a number under "text",
    // which is refused further down. The codes are case-sensitive.
    const std::pair<Json, std::optional<MoxPackageType>> cases[] = {
        {"MX_PERSONAL", MoxPackageType::personal},
        {"MX_BUFFET", MoxPackageType::buffet},
        {"mx_buffet", std::nullopt},
        {"", std::nullopt},
        {7, std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const auto &[code, package] : cases)
        EXPECT_EQ(CmPost::fromJson(Json{{"subscription_code", code}}).moxPackage, package)
            << code.dump();
    EXPECT_FALSE(CmPost::fromJson(Json{{"id", "p"}}).moxPackage);
    // The two posts differ in the package alone, so this shows that the package takes part in
    // equality.
    EXPECT_NE(CmPost::fromJson(Json{{"subscription_code", "MX_BUFFET"}}),
              CmPost::fromJson(Json{{"subscription_code", "MX_PERSONAL"}}));
}

TEST(CmPost, ReadsEveryMediaKind)
{
    // Dereferencing is valid only when the map holds media that parses, because a post without
    // media has no data. The lambda returns by value, so the result outlives the temporary post.
    const auto media = [](Json map) { return *CmPost::fromJson(Json{{"media", map}}).data; };
    const CmPostData gif = media({{"type", "gif"}, {"image_url", "u"}});
    EXPECT_EQ(gif.type, CmPostDataType::gif);
    EXPECT_EQ(gif.image->imageUrl, u"u"_qs);
    // Media without a type is read as an image with default fields.
    const CmPostData empty = media(Json::object());
    EXPECT_EQ(empty.type, CmPostDataType::image);
    EXPECT_EQ(*empty.image, ImagePostData{});
    EXPECT_EQ(media({{"type", "link"}, {"url", "https://tovra.vn/blog/a"}}).url->domain,
              u"tovra.vn"_qs);
    // An empty alert list still gives an alert, with "--" in place of a symbol, so code that shows
    // it needs no separate empty case.
    const CmPostData noAlert = media({{"type", "alert"}, {"alert_stocks", Json::array()}});
    EXPECT_EQ(noAlert.alert->stockSymbol, u"--"_qs);
    // Of several alerts the first one fills the record: its symbol and the price 52000 are kept.
    // The second has no price, and that does not fail the parse.
    const CmPostData twoAlerts =
        media({{"type", "alert"},
               {"alert_stocks",
                {{{"stock_symbol", "VHM"}, {"target_price", 52000}}, {{"stock_symbol", "X"}}}}});
    EXPECT_EQ(twoAlerts.alert->stockSymbol, u"VHM"_qs);
    EXPECT_EQ(twoAlerts.alert->targetPrice, 52000);
    const CmPostData order = media({{"type", "order"},
                                    {"order_side", "Sell"},
                                    {"stock_symbol", "FPT"},
                                    {"portfolio_percentage", 0.256},
                                    {"buy_price", 98500}});
    EXPECT_EQ(order.transaction->orderSide, OrderBuySell::Sell);
    EXPECT_EQ(order.transaction->buyPrice, 98500);
    EXPECT_EQ(media({{"type", "watch_list"}, {"name", "L"}, {"stocks", {"VNM", "GAS"}}})
                  .watchList->watchList.stocks,
              (QStringList{u"VNM"_qs, u"GAS"_qs}));
    EXPECT_EQ(
        media({{"type", "room"}, {"room_id", "r"}, {"room_total_member", 5}}).room->roomTotalMember,
        5);
    // An absent start time takes the default date, as an absent creation time does for a post.
    EXPECT_EQ(media({{"type", "AMA"}, {"topic", "T"}}).ama->startTime,
              time_helper::defaultDateTime());
}

TEST(CmPost, RefusesValuesOfTheWrongTypeAndMalformedAttachments)
{
    // These cover a fractional count, media that is not an object, an order with neither side nor
    // buy price, a watch list without name or stocks, a link without a scheme, and a numeric text.
    // A bad attachment fails the whole post; it is not dropped silently.
    const Json bad[] = {
        {{"comment_count", 1.5}},
        {{"media", "x"}},
        {{"media", {{"type", "order"}, {"stock_symbol", "A"}, {"portfolio_percentage", 1}}}},
        {{"media", {{"type", "watch_list"}}}},
        {{"media", {{"type", "link"}, {"url", "tovra.vn"}}}},
        {{"text", 3}},
    };
    // The check accepts anything derived from std::exception, so it does not fix which type a
    // given refusal throws.
    for (const Json &map : bad)
        EXPECT_THROW((void)CmPost::fromJson(map), std::exception) << map.dump();
}

TEST(CmPost, TheFlagsOfPagesAndRankScoresTakeNoPartInEquality)
{
    // Only this post is given the page flag and a rank score, yet it equals the bare one below.
    // Code that detects changes by comparing posts will not notice a change in these two fields.
    const CmPost a =
        CmPost::fromJson(Json{{"id", "p"}, {"post_from_page", true}, {"edge_rank_score", 3.5}});
    const CmPost b = CmPost::fromJson(Json{{"id", "p"}});
    EXPECT_EQ(a, b);
    // The copy has the flag false and the score 0, although the JSON gave true and 3.5, so a
    // caller that needs them must set them again after copying.
    const CmPost copy = a.copyWith({.commentCount = 4});
    EXPECT_EQ(copy.commentCount, 4);
    EXPECT_FALSE(copy.postFromPage);
    EXPECT_EQ(copy.edgeRankScore, 0);
}

TEST(DocumentParser, ReadsBlocksAndRefusesUnknownMarkerTypes)
{
    // Four blocks give three nodes: the empty object becomes a paragraph, the unknown type "x" is
    // dropped, "lu" becomes an unordered list item and "p" is kept. The dropped block shifts the
    // indexes, so the list item is nodes[1]. The second marker has no "data", which is accepted.
    const auto nodes = DocumentParser::fromJson(Json::parse(
        R"([{}, {"type": "x", "text": "gone"}, {"type": "lu", "text": "a"},
            {"type": "p", "text": "ab", "style": [
              {"attribution": {"id": "bold", "data": {}}, "offset": 0, "markerType": "start"},
              {"attribution": {"id": "bold"}, "offset": 1, "markerType": "end"}]}])"));
    ASSERT_EQ(nodes.size(), 3);
    EXPECT_NE(std::dynamic_pointer_cast<document_editor::ParagraphNode>(nodes[0]), nullptr);
    const auto item = std::dynamic_pointer_cast<document_editor::ListItemNode>(nodes[1]);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->type(), document_editor::ListItemType::unordered);
    EXPECT_EQ(item->text().text(), u"a"_qs);

    // Style markers are checked even in a block whose type would be dropped, so the bad marker
    // throws although "x" gives no node. The try block is used because the message is compared
    // too.
    try {
        (void)DocumentParser::fromJson(Json::parse(
            R"([{"type": "x", "style": [{"attribution": {"id": "b"}, "offset": 0, "markerType": "middle"}]}])"));
        FAIL() << "a wrong marker type was read";
    } catch (const std::invalid_argument &error) {
        EXPECT_STREQ(error.what(), "`middle` is not one of the supported values: start, end");
    }
    EXPECT_THROW((void)DocumentParser::fromJson(Json::parse(R"([{"text": 5}])")),
                 json::JsonFormatError);
}

TEST(CmReport, NamesTheReportedItemInsideItsEntity)
{
    const CmReport user{.ownerId = u"o"_qs, .type = CmReportType::user, .reason = u"r"_qs};
    // The comparison is on the dumped text, so it fixes the key order as well as the content. The
    // order is not alphabetical, so the map must keep insertion order. A user report names no
    // post, comment or reply.
    EXPECT_EQ(user.toMap().dump(), R"({"owner_id":"o","entity_id":{"type":"user"},"reason":"r"})");
    const CmReport reply{.ownerId = u"o"_qs,
                         .type = CmReportType::reply,
                         .postId = u"p"_qs,
                         .commentId = u"c"_qs,
                         .replyId = u"x"_qs,
                         .reason = u"r"_qs};
    // A reply is identified by its full path: the post, the comment under it, then the reply
    // itself.
    EXPECT_EQ(reply.toMap()["entity_id"].dump(),
              R"({"type":"reply","post_id":"p","comment_id":"c","reply_id":"x"})");
}

TEST(CmReply, TwoRepliesThatDifferOnlyInTheirTimesAreEqual)
{
    // One reply is read with a creation time and the other without, and they still compare equal.
    const CmReply a =
        CmReply::fromJson(Json{{"id", "r"}, {"created_at", "2026-01-01T00:00:00Z"}}, true);
    const CmReply b = CmReply::fromJson(Json{{"id", "r"}});
    EXPECT_EQ(a, b);
    // The time is left out of equality but not out of validation: text that is no date fails the
    // parse here.
    EXPECT_THROW((void)CmReply::fromJson(Json{{"id", "r"}, {"created_at", "soon"}}, true),
                 json::JsonFormatError);
}

} // namespace
} // namespace tovra::community
