/*
 * Builds a live quote from a JSON map, updates one from a partial map, and derives the texts,
 * colours and chart point shown for it. Both ways of building run through withFields: fieldOf
 * turns a key into a field number, a switch stores the value, and order-book numbers are resolved
 * by bookValue. Field, bookField and bookValue share one numbering and must change together. An
 * update returns a changed copy and leaves its source as it was.
 */
#include "features/market/domain/model/stock.h"

#include "core/json/json_reader.h"
#include "features/market/domain/model/close_price.h"
#include "features/market/domain/model/market_json.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/text/text_helper.h"
#include "widgets/theme/palette.h"

#include <nlohmann/json.hpp>

#include <QDateTime>

#include <string_view>

namespace tovra::market {

namespace {

// bookFirst must stay last: the twelve order-book keys have no enumerators of their own and take
// the numbers from it upwards, 11 to 22.
enum class Field : quint8 {
    exchange,
    matchedPrice,
    matchedVolume,
    nmTotalTradedQty,
    priceChange,
    priceChangePercent,
    session,
    stockNo,
    symbol,
    ceiling,
    floor,
    bookFirst, // then the twelve order-book keys, level by level: bid, bidVol, offer, offerVol
};

constexpr int kNoField = -1;

// Order-book keys: "best" + level 1..3 + "Bid", "BidVol", "Offer" or "OfferVol".
int bookField(std::string_view key)
{
    // The shortest order-book key, "best1Bid", has 8 characters. Testing the length first also
    // keeps the reads at index 4 and from 5 on within the key.
    if (key.size() < 8 || key.substr(0, 4) != "best" || key[4] < '1' || key[4] > '3')
        return kNoField;
    const int level = key[4] - '1';
    const std::string_view side = key.substr(5);
    int column = kNoField;
    if (side == "Bid")
        column = 0;
    else if (side == "BidVol")
        column = 1;
    else if (side == "Offer")
        column = 2;
    else if (side == "OfferVol")
        column = 3;
    // "best2Offer" has level 1 and column 2, so it gives 11 + 1 * 4 + 2 = 17.
    return column == kNoField ? kNoField : int(Field::bookFirst) + level * 4 + column;
}

// A switch on the key's length and a compare or two: the snapshot holds some 1,600 entries of
// 25 keys, and hashing every key cost more than reading its value.
int fieldOf(std::string_view key)
{
    // Order-book keys have 8, 10, 11 or 13 characters. Lengths 8, 11 and 13 are shared with a
    // plain key, so those cases go on to bookField when the plain compare fails; length 10 gets
    // there through the default.
    switch (key.size()) {
    case 5:
        return key == "floor" ? int(Field::floor) : kNoField;
    case 6:
        return key == "symbol" ? int(Field::symbol) : kNoField;
    case 7:
        if (key == "session")
            return int(Field::session);
        if (key == "stockNo")
            return int(Field::stockNo);
        return key == "ceiling" ? int(Field::ceiling) : kNoField;
    case 8:
        return key == "exchange" ? int(Field::exchange) : bookField(key);
    case 11:
        return key == "priceChange" ? int(Field::priceChange) : bookField(key);
    case 12:
        return key == "matchedPrice" ? int(Field::matchedPrice) : kNoField;
    case 13:
        return key == "matchedVolume" ? int(Field::matchedVolume) : bookField(key);
    case 16:
        return key == "nmTotalTradedQty" ? int(Field::nmTotalTradedQty) : kNoField;
    case 18:
        return key == "priceChangePercent" ? int(Field::priceChangePercent) : kNoField;
    default:
        return bookField(key);
    }
}

// Undoes the numbering of bookField: index 6 is level 6 / 4 = 1 and column 6 % 4 = 2, the second
// level's offer. The index must be 0 to 11, as the array access is unchecked.
qint64 &bookValue(Stock &stock, int index)
{
    StockOrderBook &level = stock.orderBook[std::size_t(index / 4)];
    switch (index % 4) {
    case 0:
        return level.bid;
    case 1:
        return level.bidVol;
    case 2:
        return level.offer;
    default:
        return level.offerVol;
    }
}

} // namespace

Stock Stock::fromMap(const nlohmann::ordered_json &map)
{
    // Reading over a default quote is what gives absent keys their defaults.
    return Stock().withFields(map);
}

Stock Stock::withFields(const nlohmann::ordered_json &map) const
{
    if (!map.is_object())
        throw json::JsonFormatError(std::string("a quote must be a map, got ") + map.type_name());
    // Works on a copy, so a throw halfway through the keys leaves this quote unchanged.
    Stock stock = *this;
    for (auto it = map.begin(); it != map.end(); ++it) {
        const std::string &key = it.key();
        const int field = fieldOf(key);
        // Unknown keys are passed over before their value is looked at, so they may hold any type.
        if (field == kNoField)
            continue;
        const auto &value = it.value();
        const char *name = key.c_str();
        switch (Field(field)) {
        case Field::exchange:
            stock.exchange = strictText(value, name);
            break;
        case Field::matchedPrice:
            stock.matchedPrice = strictInt(value, name);
            break;
        case Field::matchedVolume:
            stock.matchedVolume = strictInt(value, name);
            break;
        case Field::nmTotalTradedQty:
            stock.nmTotalTradedQty = strictInt(value, name);
            break;
        case Field::priceChange:
            // The change, its percent, ceiling and floor are read tolerantly: numeric texts count,
            // and a type that cannot be read gives 0 instead of rejecting the quote.
            stock.priceChange = tolerantInt(value);
            break;
        case Field::priceChangePercent:
            stock.priceChangePercent = tolerantDouble(value);
            break;
        case Field::session:
            stock.session = strictText(value, name);
            break;
        case Field::stockNo:
            stock.stockNo = strictText(value, name);
            break;
        case Field::symbol:
            stock.symbol = strictText(value, name);
            break;
        case Field::ceiling:
            stock.ceiling = tolerantInt(value);
            break;
        case Field::floor:
            stock.floor = tolerantInt(value);
            break;
        default:
            // Numbers from bookFirst upwards land here. A new plain field without its own case
            // would land here too and give a negative index.
            bookValue(stock, field - int(Field::bookFirst)) = strictInt(value, name);
            break;
        }
    }
    return stock;
}

QString Stock::priceStock() const
{
    // Converted before dividing, since integer division would lose the fraction: 25350 gives
    // 25.35, not 25.
    return text_helper::compatDoubleText(double(matchedPrice) / 1000, 2);
}

QString Stock::textPriceChangePercent() const
{
    const QString text = text_helper::compatDoubleText(priceChangePercent, 2);
    return priceChangePercent > 0 ? QStringLiteral("+") + text : text;
}

bool Stock::isLive() const
{
    const QString upper = session.toUpper();
    return upper == QLatin1String("LO") || upper == QLatin1String("BREAK") ||
           upper == QLatin1String("ATO");
}

ClosePrice Stock::toClosePrice() const
{
    ClosePrice point;
    // The quote carries no time of its own, so the point is stamped at the moment of this call.
    point.time = datetime_helper::getVNTimeNow();
    // Printing and reading back rounds to two decimals: 25347 becomes 25.347 and then 25.35.
    point.price = QString::number(double(matchedPrice) / 1000, 'f', 2).toDouble();
    return point;
}

namespace {

// Ceiling and floor are tested before the change: a quote at the ceiling is purple even when up.
QColor movementColor(const Stock &stock, QRgb down, QRgb up)
{
    if (stock.matchedPrice == stock.ceiling)
        return QColor::fromRgba(palette::kCeiling);
    if (stock.matchedPrice == stock.floor)
        return QColor::fromRgba(palette::kFloor);
    if (stock.priceChange == 0)
        return QColor::fromRgba(palette::kReference);
    return QColor::fromRgba(stock.priceChange < 0 ? down : up);
}

} // namespace

// Cards and news chips differ only in their down and up colours; the ceiling, floor and reference
// colours are shared.
QColor Stock::colorChangeCard() const
{
    return movementColor(*this, palette::kDown, palette::kUp);
}

QColor Stock::colorChangeNews() const
{
    return movementColor(*this, palette::kNewsDown, palette::kNewsUp);
}

} // namespace tovra::market
