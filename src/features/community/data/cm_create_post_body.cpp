/*
 * Builds the JSON body for creating a post, along with the "media" object for each kind of
 * attachment. A caller makes the media first and puts it in the new post, because the body builder
 * reads its "type" to decide the field order. Order posts draw on the price and portfolio helpers
 * at the end, which return nothing when a figure cannot be derived; the media builder then sends
 * 0.
 */
#include "features/community/data/cm_create_post_body.h"

#include "features/community/data/cm_user_data.h"

#include <QTimeZone>

namespace tovra::community {

namespace {

using Json = nlohmann::ordered_json;

std::string utf8(const QString &text)
{
    return text.toStdString();
}

double number(const QVariant &value)
{
    return value.toDouble();
}

} // namespace

Json cmCreatePostBody(const CmPostAuthorFields &author, const CmNewPost &post)
{
    Json body = Json::object();
    // `value` throws on anything but a JSON object, and a default `CmNewPost` holds null media, so
    // the media must be set before this call.
    const bool watchList = post.media.value("type", std::string()) == "watch_list";
    // `ordered_json` keeps keys in insertion order, so the place of this assignment fixes the
    // key's position: first for a watch list, after "avatar_url" otherwise.
    if (watchList)
        body["owned_page_id"] = utf8(author.ownedPageId);
    body["full_name"] =
        utf8(author.fullName.isEmpty() ? QString::fromUtf16(kCmDefaultUserName) : author.fullName);
    body["nick_name"] = utf8(author.nickname);
    body["text"] = utf8(post.text);
    body["styles"] = post.styles;
    body["avatar_url"] = utf8(author.avatarUrl);
    if (!watchList)
        body["owned_page_id"] = utf8(author.ownedPageId);
    // Presence alone decides: an empty but set room id is still written.
    if (post.roomId)
        body["room_id"] = utf8(*post.roomId);
    if (!post.hashtags.isEmpty()) {
        Json tags = Json::array();
        for (const QString &tag : post.hashtags)
            tags.push_back(utf8(tag));
        body["hashtags"] = std::move(tags);
    }
    body["media"] = post.media;
    return body;
}

Json cmPostMediaText()
{
    return Json{{"type", "text"}};
}

Json cmPostMediaGif(const GifMedia &gif)
{
    // The cast drops the fraction, so a width of 249.7 is sent as 249.
    return Json{{"type", "gif"},
                {"image_url", utf8(gif.imageUrl)},
                {"width", qint64(gif.width)},
                {"height", qint64(gif.height)}};
}

Json cmPostMediaImage(const QString &imageUrl, const MediaFile &file)
{
    return Json{{"type", "image"},
                {"image_url", utf8(imageUrl)},
                {"width", file.width},
                {"height", file.height}};
}

Json cmPostMediaRoom(const CmRoomBasics &room)
{
    return Json{{"type", "room"},
                {"room_id", utf8(room.id)},
                {"room_name", utf8(room.name)},
                {"room_total_member", room.memberCount},
                {"room_banner_url", utf8(room.bannerUrl)},
                {"room_avatar_url", utf8(room.avatarUrl)}};
}

Json cmPostMediaAlert(const CmUiAlertData &alert)
{
    Json stock{{"stock_symbol", utf8(alert.stockSymbol)},
               {"target_price", alert.targetPrice.value_or(0)},
               {"cut_loss_price", alert.cutLossPrice.value_or(0)}};
    // The explicit array keeps "alert_stocks" a list even though it holds one stock.
    return Json{{"type", "alert"}, {"alert_stocks", Json::array({std::move(stock)})}};
}

Json cmPostMediaAma(const CmUiAmaData &ama)
{
    // An unset time becomes an empty string. A set one is converted before formatting, so 09:00 at
    // UTC+7 ends in "T02:00:00.000Z".
    const auto utc = [](const std::optional<QDateTime> &time) {
        return time ? utf8(time->toUTC().toString(Qt::ISODateWithMs)) : std::string();
    };
    return Json{{"type", "AMA"},
                {"topic", utf8(ama.topic.value_or(QString()))},
                {"start_time", utc(ama.startTime)},
                {"end_time", utc(ama.endTime)}};
}

Json cmPostMediaOrder(const buysell::Order &order)
{
    // For a buy order "sell_price" is 0, since `cmOrderSellPrice` has a value only for sells.
    return Json{{"type", "order"},
                {"order_id", utf8(order.id)},
                {"order_side", order.orderBuySell == buysell::OrderBuySell::Sell ? "Sell" : "Buy"},
                {"sell_price", cmOrderSellPrice(order).value_or(0)},
                {"buy_price", cmOrderBuyPrice(order).value_or(0)},
                {"stock_symbol", utf8(order.stockSymbol)},
                {"order_created_at", utf8(order.createdAt.toString(Qt::ISODateWithMs))},
                {"portfolio_percentage", cmOrderPortfolioPercent(order).value_or(0.0)}};
}

Json cmPostMediaWatchList(const watch_list::WatchList &list)
{
    Json stocks = Json::array();
    for (const QString &symbol : list.stocks)
        stocks.push_back(utf8(symbol));
    return Json{{"type", "watch_list"},
                {"icon", utf8(list.icon)},
                {"name", utf8(list.name)},
                {"stocks", std::move(stocks)}};
}

std::optional<qint64> cmOrderExecutionPrice(const buysell::Order &order)
{
    if (order.transactions.isEmpty())
        return std::nullopt;
    return order.transactions.first().executionPrice;
}

std::optional<qint64> cmOrderBuyPrice(const buysell::Order &order)
{
    // For a sell, the order's own price is what it sold at, so the buy price comes from the
    // summary, cut to a whole number. Without a summary there is none.
    if (order.orderBuySell == buysell::OrderBuySell::Sell) {
        if (!order.orderSummary)
            return std::nullopt;
        return qint64(number(order.orderSummary->buyPrice));
    }
    // The first fill wins over the quote: quoted at 20000 and first filled at 19900, the order
    // reports 19900. With no fills it reports 20000.
    return cmOrderExecutionPrice(order).value_or(order.quotedPrice);
}

std::optional<qint64> cmOrderSellPrice(const buysell::Order &order)
{
    if (order.orderBuySell != buysell::OrderBuySell::Sell)
        return std::nullopt;
    return cmOrderExecutionPrice(order).value_or(order.quotedPrice);
}

std::optional<double> cmOrderPortfolioPercent(const buysell::Order &order)
{
    if (!order.orderSummary)
        return std::nullopt;
    // With 70 in cash, 50 in stock and an order total of 30, the result is 30 / 120 = 0.25, a
    // fraction and not 25.
    const double before = number(order.orderSummary->cashBalanceBefore) +
                          number(order.orderSummary->stockBalanceBefore);
    // Guards the division: a zero or negative balance gives no share.
    if (before <= 0)
        return std::nullopt;
    return double(order.totalValue) / before;
}

} // namespace tovra::community
