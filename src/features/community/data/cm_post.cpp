/*
 * Builds community posts, their attachments and reaction answers from backend JSON, and defines
 * how posts are compared and copied. CmPost::fromJson drives the reading: it passes the whole map
 * to the author, the "reaction_count" object to the counters and the "media" object to CmPostData,
 * which picks one attachment reader by type. Small helpers supply defaults for absent optional
 * values, while missing required order fields and malformed links throw and so fail the whole
 * post. Copies of a post share its order record and rich-text nodes.
 */
#include "features/community/data/cm_post.h"

#include "core/json/json_reader.h"
#include "features/community/data/document_parser.h"
#include "shared/datetime/time_helper.h"

#include <nlohmann/json.hpp>

namespace tovra::community {

namespace {

using Json = nlohmann::ordered_json;

/// Any other value, of any type, is no package.
std::optional<MoxPackageType> moxPackageOf(const Json &map)
{
    const auto code = map.find("subscription_code");
    if (code == map.end() || !code->is_string())
        return std::nullopt;
    // The match is exact, including case.
    if (*code == "MX_PERSONAL")
        return MoxPackageType::personal;
    if (*code == "MX_BUFFET")
        return MoxPackageType::buffet;
    return std::nullopt;
}

// Missing becomes an empty string, so callers cannot tell the two apart.
QString postText(const Json &map, const char *key)
{
    return json::optionalString(map, key).value_or(QString());
}

// Narrows to int, so this suits counters; ids and prices are read with json::optionalInt directly
// to keep their full width.
int postWhole(const Json &map, const char *key)
{
    return int(json::optionalInt(map, key).value_or(0));
}

double postNumber(const Json &map, const char *key)
{
    return json::optionalNum(map, key).value_or(0);
}

/// An ISO-8601 text in local time; missing or unreadable gives the default date.
QDateTime postDate(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || !it->is_string())
        return time_helper::defaultDateTime();
    return time_helper::parseUtc(json::toQString(it->get<std::string>()));
}

// The fallback serves twice: for a missing or non-text value here, and for an unknown name inside
// enumFromString.
template<class E> E postNamed(const Json &map, const char *key, E fallback)
{
    const auto it = map.find(key);
    if (it == map.end() || !it->is_string())
        return fallback;
    return enumFromString<E>(json::toQString(it->get<std::string>()), fallback);
}

} // namespace

CmAuthor CmAuthor::fromJson(const Json &map)
{
    CmAuthor author;
    author.userId = postText(map, "user_id");
    author.role = postNamed(map, "role", CmRole::user);
    author.fullName = postText(map, "full_name");
    author.avatarUrl = postText(map, "avatar_url");
    author.nickName = postText(map, "nick_name");
    author.isRoomOwner = json::optionalBool(map, "is_room_owner").value_or(false);
    return author;
}

int CmReactionCount::count(CmReactionType type) const
{
    // There is no default label, so a compiler with switch warnings can point out a reaction added
    // to the enum but not handled here or in withCount.
    switch (type) {
    case CmReactionType::bull:
        return bull;
    case CmReactionType::pig:
        return pig;
    case CmReactionType::fox:
        return fox;
    case CmReactionType::rabbit:
        return rabbit;
    case CmReactionType::chick:
        return chick;
    case CmReactionType::bear:
        return bear;
    case CmReactionType::none:
        break;
    }
    return 0;
}

// Replaces the value, it does not add to it: with bull at 3, withCount(bull, 4) returns a copy
// holding 4 while this object keeps 3.
CmReactionCount CmReactionCount::withCount(CmReactionType type, int value) const
{
    CmReactionCount copy = *this;
    switch (type) {
    case CmReactionType::bull:
        copy.bull = value;
        break;
    case CmReactionType::pig:
        copy.pig = value;
        break;
    case CmReactionType::fox:
        copy.fox = value;
        break;
    case CmReactionType::rabbit:
        copy.rabbit = value;
        break;
    case CmReactionType::chick:
        copy.chick = value;
        break;
    case CmReactionType::bear:
        copy.bear = value;
        break;
    case CmReactionType::none:
        break;
    }
    return copy;
}

CmReactionCount CmReactionCount::fromJson(const Json &map)
{
    // Filled by position, so the order must match the fields in the struct. All six are int, and a
    // swapped pair would still compile.
    return {postWhole(map, "bull"),   postWhole(map, "pig"),   postWhole(map, "fox"),
            postWhole(map, "rabbit"), postWhole(map, "chick"), postWhole(map, "bear")};
}

TransactionPostData TransactionPostData::fromJson(const Json &map)
{
    TransactionPostData order;
    order.copyTradingCount = postWhole(map, "copy_trading_count");
    order.orderCreatedAt = postDate(map, "order_created_at");
    // The key must be present, but a text that names no known side reads as Buy.
    order.orderSide =
        enumFromString<OrderBuySell>(json::requireString(map, "order_side"), OrderBuySell::Buy);
    // A missing price is stored as 0, unlike the symbol and percentage below, whose absence
    // throws.
    order.buyPrice = json::optionalInt(map, "buy_price").value_or(0);
    order.sellPrice = json::optionalInt(map, "sell_price").value_or(0);
    order.stockSymbol = json::requireString(map, "stock_symbol");
    order.portfolioPercentage = json::requireNum(map, "portfolio_percentage");
    return order;
}

ImagePostData ImagePostData::fromMap(const Json &map)
{
    return {postText(map, "image_url"), postNumber(map, "width"), postNumber(map, "height")};
}

UrlPostData UrlPostData::fromJson(const Json &map)
{
    UrlPostData link;
    link.url = postText(map, "url");
    link.title = postText(map, "title");
    link.image = postText(map, "image");
    link.description = postText(map, "description");
    const QStringList pieces = link.url.split(QLatin1Char('/'));
    if (pieces.size() < 3)
        throw json::JsonFormatError("link: the url has no host");
    link.domain = pieces.at(2);
    return link;
}

WatchListPostData WatchListPostData::fromJson(const Json &map)
{
    return {watch_list::WatchList::fromMap(map)};
}

AmaPostData AmaPostData::fromJson(const Json &map)
{
    // Positional again: the start must come before the end, as both have the same type.
    return {postText(map, "topic"), postDate(map, "start_time"), postDate(map, "end_time")};
}

AlertPostData AlertPostData::fromMap(const Json &map)
{
    // Only the first stock is used. A missing or empty list gives the "--" record, but a stock
    // present without a symbol gets an empty symbol, because the field's default is overwritten.
    const Json *stocks = json::optionalArray(map, "alert_stocks");
    if (!stocks || stocks->empty())
        return {};
    const Json &first = stocks->front();
    if (!first.is_object())
        throw json::JsonFormatError("alert: a stock is not a map");
    return {postText(first, "stock_symbol"), postNumber(first, "target_price"),
            postNumber(first, "cut_loss_price")};
}

CmRoomPostData CmRoomPostData::fromMap(const Json &map)
{
    return {postText(map, "room_id"), postText(map, "room_name"), postText(map, "room_banner_url"),
            postText(map, "room_avatar_url"), postNumber(map, "room_total_member")};
}

bool CmPostData::operator==(const CmPostData &other) const
{
    // Comparing shared_ptr values compares addresses, so two posts read separately would differ
    // even with equal orders. Hence the second test by content; two null pointers are equal, and
    // one null against a record is not.
    const bool sameOrder = transaction == other.transaction ||
                           (transaction && other.transaction && *transaction == *other.transaction);
    return type == other.type && sameOrder && image == other.image && url == other.url &&
           watchList == other.watchList && ama == other.ama && alert == other.alert &&
           room == other.room;
}

CmPostData CmPostData::fromJson(const Json &map)
{
    CmPostData data;
    // A missing or unknown type falls to image, so the map is then read for image fields. The
    // slots not chosen stay empty.
    data.type = postNamed(map, "type", CmPostDataType::image);
    switch (data.type) {
    case CmPostDataType::order:
        // Held by pointer so that copies of the post refer to the same order and see its copy
        // count change.
        data.transaction =
            std::make_shared<TransactionPostData>(TransactionPostData::fromJson(map));
        break;
    // Both kinds fill the same slot; only the type tells them apart.
    case CmPostDataType::image:
    case CmPostDataType::gif:
        data.image = ImagePostData::fromMap(map);
        break;
    case CmPostDataType::link:
        data.url = UrlPostData::fromJson(map);
        break;
    case CmPostDataType::watch_list:
        data.watchList = WatchListPostData::fromJson(map);
        break;
    case CmPostDataType::AMA:
        data.ama = AmaPostData::fromJson(map);
        break;
    case CmPostDataType::alert:
        data.alert = AlertPostData::fromMap(map);
        break;
    case CmPostDataType::room:
        data.room = CmRoomPostData::fromMap(map);
        break;
    }
    return data;
}

// Written out by hand, so a new field takes part only once it is added here. Parsed styles are
// left out in favour of stylesJson.
bool CmPost::operator==(const CmPost &other) const
{
    return id == other.id && author == other.author && createdAt == other.createdAt &&
           displayedAtUnix == other.displayedAtUnix && reactionCount == other.reactionCount &&
           commentCount == other.commentCount && currentReaction == other.currentReaction &&
           data == other.data && text == other.text && hashtags == other.hashtags &&
           rowId == other.rowId && stylesJson == other.stylesJson &&
           mxRankIndex == other.mxRankIndex && moxPackage == other.moxPackage;
}

// Only the changes that hold a value are applied, so a comment count of 0 sets 0 while an empty
// optional keeps the old count. The copy is shallow for the order record: raising its copy count
// also shows in the original.
CmPost CmPost::copyWith(Changes changes) const
{
    CmPost copy = *this;
    if (changes.commentCount)
        copy.commentCount = *changes.commentCount;
    if (changes.currentReaction)
        copy.currentReaction = *changes.currentReaction;
    if (changes.reactionCount)
        copy.reactionCount = *changes.reactionCount;
    // Neither reset affects equality, so a copy without changes still compares equal to its
    // source.
    copy.postFromPage = false;
    copy.edgeRankScore = 0;
    return copy;
}

CmPost CmPost::fromJson(const Json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("post: expected a map");
    CmPost post;
    post.id = postText(map, "id");
    // The author's keys lie on the post itself, so the same map is passed on.
    post.author = CmAuthor::fromJson(map);
    post.commentCount = postWhole(map, "comment_count");
    if (const Json *counts = json::optionalObject(map, "reaction_count"))
        post.reactionCount = CmReactionCount::fromJson(*counts);
    if (const Json *tags = json::optionalArray(map, "hashtags"))
        for (const Json &tag : *tags) {
            // One hashtag of another type rejects the whole post; it is not skipped.
            if (!tag.is_string())
                throw json::JsonFormatError("post: a hashtag is not a text");
            post.hashtags.append(json::toQString(tag.get<std::string>()));
        }
    post.text = postText(map, "text");
    // The nodes and the raw JSON are set together and must stay in step, since one is the body and
    // the other is what equality compares.
    if (const Json *styles = json::optionalArray(map, "styles")) {
        post.styles = DocumentParser::fromJson(*styles);
        post.stylesJson = *styles;
    }
    post.createdAt = postDate(map, "created_at");
    // The creation time stands in only when the display time is absent: with created_at_unix at
    // 500 and no displayed_at_unix the result is 500, but a displayed value of 0 stays 0. With
    // neither, it is 0.
    post.displayedAtUnix = json::optionalInt(map, "displayed_at_unix")
                               .value_or(json::optionalInt(map, "created_at_unix").value_or(0));
    post.currentReaction = postNamed(map, "current_user_reaction", CmReactionType::none);
    // Without "media" the attachment stays empty, which differs from an attachment of the default
    // image type.
    if (const Json *media = json::optionalObject(map, "media"))
        post.data = CmPostData::fromJson(*media);
    post.postFromPage = json::optionalBool(map, "post_from_page").value_or(false);
    post.edgeRankScore = postNumber(map, "edge_rank_score");
    // Kept optional, as is the rank below, so that an absent value is not mistaken for 0.
    post.rowId = json::optionalInt(map, "row_id");
    post.mxRankIndex = json::optionalInt(map, "mx_rank_index");
    post.moxPackage = moxPackageOf(map);
    return post;
}

CmUpdateReactionResponse CmUpdateReactionResponse::fromJson(const Json &map)
{
    CmUpdateReactionResponse response;
    response.currentUserReaction = postNamed(map, "current_user_reaction", CmReactionType::none);
    // The key here is "reaction_counter", while a post uses "reaction_count"; the object inside is
    // read the same way. Without it the counters stay 0.
    if (const Json *counts = json::optionalObject(map, "reaction_counter"))
        response.reactionCounter = CmReactionCount::fromJson(*counts);
    return response;
}

} // namespace tovra::community
