#include "features/market/domain/model/stock.h"

#include "core/json/json_reader.h"
#include "features/market/domain/model/close_price.h"
#include "features/market/domain/model/market_json.h"
#include "shared/text/text_helper.h"

#include <nlohmann/json.hpp>

#include <QDateTime>

#include <string_view>
#include <unordered_map>

namespace tovra::market {

namespace {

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

constexpr int kBookKeys = 12;

using FieldTable = std::unordered_map<std::string_view, int>;

// One hash lookup per key of the entry: the snapshot holds some 1,600 entries of 25 keys.
const FieldTable &fieldTable()
{
    static const FieldTable table = [] {
        FieldTable t{
            {"exchange", int(Field::exchange)},
            {"matchedPrice", int(Field::matchedPrice)},
            {"matchedVolume", int(Field::matchedVolume)},
            {"nmTotalTradedQty", int(Field::nmTotalTradedQty)},
            {"priceChange", int(Field::priceChange)},
            {"priceChangePercent", int(Field::priceChangePercent)},
            {"session", int(Field::session)},
            {"stockNo", int(Field::stockNo)},
            {"symbol", int(Field::symbol)},
            {"ceiling", int(Field::ceiling)},
            {"floor", int(Field::floor)},
        };
        static const char *const bookKeys[kBookKeys] = {
            "best1Bid", "best1BidVol", "best1Offer", "best1OfferVol",
            "best2Bid", "best2BidVol", "best2Offer", "best2OfferVol",
            "best3Bid", "best3BidVol", "best3Offer", "best3OfferVol",
        };
        for (int i = 0; i < kBookKeys; ++i)
            t.emplace(bookKeys[i], int(Field::bookFirst) + i);
        return t;
    }();
    return table;
}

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
    if (!map.is_object())
        throw json::JsonFormatError(std::string("a quote must be a map, got ") + map.type_name());
    Stock stock;
    const FieldTable &table = fieldTable();
    for (auto it = map.begin(); it != map.end(); ++it) {
        const std::string &key = it.key();
        const auto found = table.find(std::string_view(key));
        if (found == table.end())
            continue;
        const auto &value = it.value();
        const char *name = key.c_str();
        switch (Field(found->second)) {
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
            bookValue(stock, found->second - int(Field::bookFirst)) = strictInt(value, name);
            break;
        }
    }
    return stock;
}

QString Stock::priceStock() const
{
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
    point.time = QDateTime::currentDateTime();
    point.price = QString::number(double(matchedPrice) / 1000, 'f', 2).toDouble();
    return point;
}

namespace {

// Ceiling and floor are tested before the change: a quote at the ceiling is purple even when up.
QColor movementColor(const Stock &stock, QRgb down, QRgb up)
{
    if (stock.matchedPrice == stock.ceiling)
        return QColor::fromRgba(0xFF9747FF);
    if (stock.matchedPrice == stock.floor)
        return QColor::fromRgba(0xFF67BAE8);
    if (stock.priceChange == 0)
        return QColor::fromRgba(0xFFECB533);
    return QColor::fromRgba(stock.priceChange < 0 ? down : up);
}

} // namespace

QColor Stock::colorChangeCard() const
{
    return movementColor(*this, 0xFFFF5959, 0xFF27AE60);
}

QColor Stock::colorChangeNews() const
{
    return movementColor(*this, 0xFFE1525E, 0xFF0B846E);
}

} // namespace tovra::market
