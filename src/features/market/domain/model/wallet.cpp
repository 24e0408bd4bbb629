/*
 * Reads holdings from JSON, combines them with cash balances into a wallet, and computes values,
 * profits and display texts from them. A wallet is created from a balance and a parsed portfolio,
 * which also builds the lookup map by symbol. Live quotes are then written into the holdings list,
 * and the totals are computed from that list on each call rather than stored. The map holds
 * copies, so it shows changes to the list only after being rebuilt.
 */
#include "features/market/domain/model/wallet.h"

#include "core/json/json_reader.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/market/domain/model/market_json.h"
#include "shared/text/text_helper.h"
#include "widgets/theme/palette.h"

#include <nlohmann/json.hpp>

#include <QVariant>

#include <cmath>

namespace tovra::market {

namespace {

constexpr QRgb kWalletGreen = palette::kUp;
constexpr QRgb kWalletRed = palette::kDown;
constexpr QRgb kWalletYellow = palette::kReference;

QColor signColor(double value)
{
    return QColor::fromRgba(value == 0 ? kWalletYellow : value > 0 ? kWalletGreen : kWalletRed);
}

// Drops the fraction toward zero, so 1234.7 becomes 1234 and -1234.7 becomes -1234.
qint64 truncated(double value)
{
    return qint64(std::trunc(value));
}

double holdingValue(const HoldingStock &holding)
{
    return double(holding.marketPrice) * holding.quantity;
}

// The zero check avoids a division by zero for positions without cost. A gain of 150 on a cost of
// 1000 gives 15.
double percentOf(double gain, double cost)
{
    return cost == 0 ? 0 : gain / cost * 100;
}

/// The value's own text form read as a decimal, as the holdings' "avg_cost" is sent.
double decimalFromAnyValue(const nlohmann::ordered_json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end())
        throw json::JsonFormatError(std::string("\"") + key + "\": required");
    // Numbers and strings take the same path: 25300.5 and "25300.5" give the same value. A JSON
    // null becomes the text "null" and fails the conversion below.
    const QString text = it->is_string() ? QString::fromStdString(it->get<std::string>())
                                         : QString::fromStdString(it->dump());
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        throw json::JsonFormatError(std::string("\"") + key + "\": not a number");
    return value;
}

// Only an absent key means 0; a present value still has to pass the strict integer check, which
// gets the key as well.
qint64 strictIntOrZero(const nlohmann::ordered_json &map, const char *key)
{
    const auto it = map.find(key);
    return it == map.end() ? 0 : strictInt(*it, key);
}

} // namespace

StockInfo StockInfo::fromJson(const nlohmann::ordered_json &map)
{
    StockInfo info;
    // The colour is required, so a holding without a readable one is rejected, and through
    // Portfolio::fromJson the whole portfolio with it.
    const auto color = hexColor(json::requireString(map, "color"));
    if (!color)
        throw json::JsonFormatError("\"color\": not a hexadecimal colour");
    info.color = *color;
    info.companyName = json::optionalString(map, "company_name").value_or(QString());
    info.superSector = json::optionalString(map, "super_sector").value_or(QString());
    info.underlyingAsset = json::optionalString(map, "underlying_asset").value_or(QString());
    const auto strike = map.find("strike_price");
    info.strikePrice = strike == map.end() ? 0 : tolerantInt(*strike);
    // A missing type is read as an ordinary share, which decides the wallet subtotal the holding
    // counts toward.
    info.type = enumFromString<StockType>(
        json::optionalString(map, "type").value_or(QStringLiteral("stock")), StockType::stock);
    return info;
}

// Some keys are read and their results dropped: stock_no, created_at and settled_at are not
// stored, but the last two must still be present as integers or the parse fails.
HoldingStock HoldingStock::fromJson(const nlohmann::ordered_json &map)
{
    HoldingStock holding;
    holding.stockSymbol = json::optionalString(map, "stock_symbol").value_or(QString());
    (void)json::optionalString(map, "stock_no");
    holding.avgCost = decimalFromAnyValue(map, "avg_cost");
    holding.totalCost = strictIntOrZero(map, "total_cost");
    holding.quantity = json::requireNum(map, "quantity");
    holding.availableQuantity = json::requireNum(map, "av_qty");
    (void)json::requireInt(map, "created_at");
    (void)json::requireInt(map, "settled_at");
    holding.stockInfo = StockInfo::fromJson(json::requireObject(map, "stock_info"));
    holding.marketPrice = strictIntOrZero(map, "market_price");
    return holding;
}

// A loss is negative. At a market price of 25,000 with 100 shares and a total cost of 2,400,000
// the result is 100,000.
double HoldingStock::totalProfitLoss() const
{
    return holdingValue(*this) - double(totalCost);
}

double HoldingStock::percentProfitLossValue() const
{
    return percentOf(totalProfitLoss(), double(totalCost));
}

// The sign is dropped here, so a display has to show the direction separately, for instance
// through colorProfitLossChange. A zero cost gives dashes, as a percentage has no base then.
QString HoldingStock::percentProfitLossWithoutUnit() const
{
    if (totalCost == 0)
        return QStringLiteral("--");
    return text_helper::compatDoubleText(std::abs(percentProfitLossValue()), 2);
}

QString HoldingStock::percentProfitLossV2() const
{
    // The check is repeated so that a zero cost shows plain dashes without a percent sign.
    if (totalCost == 0)
        return QStringLiteral("--");
    return percentProfitLossWithoutUnit() + QLatin1Char('%');
}

QString HoldingStock::priceStock() const
{
    return text_helper::compatDoubleText(double(marketPrice) / 1000, 2);
}

// Reads the number back from the display text, so it has that text's two-decimal precision:
// "+1,50" becomes "+1.50" and then 1.5. The comma is replaced in a local copy, and a text that was
// not set is passed on as a null variant.
double HoldingStock::priceChangePercentValue() const
{
    QString text = changePercentText;
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0)
        text[comma] = QLatin1Char('.');
    return text_helper::parseToDouble(text.isNull() ? QVariant() : QVariant(text));
}

QString HoldingStock::percentChange() const
{
    return QString::number(std::abs(priceChangePercentValue()), 'f', 2);
}

QColor HoldingStock::colorMarketChange() const
{
    return signColor(priceChange);
}

QColor HoldingStock::colorProfitLossChange() const
{
    return signColor(totalProfitLoss());
}

// The sign of underlying price minus strike decides: 52,000 against 50,000 is positive and green.
// The underlying price comes from mappingToMarketPrice, so apply live quotes first.
QColor HoldingStock::cwStatusColor() const
{
    return signColor(double(underlyingPrice - stockInfo.strikePrice));
}

// The symbol map is left empty here; lookups work once initStockMapping has run, which
// Wallet::create takes care of.
Portfolio Portfolio::fromJson(const nlohmann::ordered_json &map)
{
    Portfolio portfolio;
    const auto *data = json::optionalArray(map, "data");
    if (!data)
        return portfolio;
    for (const auto &item : *data) {
        if (!item.is_object())
            throw json::JsonFormatError("\"data\": expected holding maps");
        portfolio.holdings.append(HoldingStock::fromJson(item));
    }
    return portfolio;
}

void Portfolio::initStockMapping()
{
    QHash<QString, HoldingStock> mapping;
    // Each holding is copied into the map, so later changes to the list do not reach it until this
    // runs again.
    for (const auto &holding : holdings)
        mapping.insert(holding.stockSymbol, holding);
    stockMapping = std::move(mapping);
}

Wallet Wallet::create(const WalletBalance &balance, Portfolio portfolio)
{
    Wallet wallet;
    // An amount the backend left out counts as 0.
    wallet.amount = balance.amount.value_or(0);
    wallet.pendingAmount = balance.pendingAmount.value_or(0);
    wallet.blockAmount = balance.blockAmount.value_or(0);
    // Pending money does not add to buying power, though getTotalValue includes it. With 1,000,000
    // in cash and 1,200,000 blocked the result is 0, not negative.
    wallet.buyingPower = std::max<qint64>(0, wallet.amount - wallet.blockAmount);
    wallet.portfolio = std::move(portfolio);
    // Must follow the assignment of the portfolio, since the map is built from its holdings.
    wallet.initialize();
    return wallet;
}

Wallet Wallet::empty()
{
    Wallet wallet;
    wallet.initialize();
    return wallet;
}

void Wallet::initialize()
{
    portfolio.initStockMapping();
}

bool Wallet::hasStock(const QString &symbol) const
{
    return portfolio.stockMapping.contains(symbol);
}

// Returns a copy taken when the map was last built; changing it does not affect the wallet.
std::optional<HoldingStock> Wallet::getStock(const QString &symbol) const
{
    const auto it = portfolio.stockMapping.constFind(symbol);
    if (it == portfolio.stockMapping.constEnd())
        return std::nullopt;
    return *it;
}

void Wallet::mappingToMarketPrice(const LivePriceMap *liveStocks)
{
    if (!liveStocks)
        return;
    // Works on the holdings list in place and leaves the symbol map untouched, so callers of
    // getStock need initialize afterwards to see the new prices.
    for (auto &holding : portfolio.holdings) {
        const Stock *quote = liveStocks->find(holding.stockSymbol);
        if (!quote)
            continue;
        holding.marketPrice = quote->matchedPrice;
        const QString percent = text_helper::compatDoubleText(quote->priceChangePercent, 2);
        // A plus sign is added for gains alone; zero and negative changes keep the formatter's
        // text.
        holding.changePercentText =
            quote->priceChangePercent > 0 ? QString(QLatin1Char('+') + percent) : percent;
        holding.priceChange = double(quote->priceChange);
        // A warrant also needs its underlying's quote from the same map. If that is missing the
        // previous price stays, and a warrant without a quote of its own was already skipped
        // above.
        if (holding.stockInfo.type == StockType::covered_warrant) {
            if (const Stock *underlying = liveStocks->find(holding.stockInfo.underlyingAsset))
                holding.underlyingPrice = underlying->matchedPrice;
        }
    }
}

double Wallet::getTotalStockValue() const
{
    double total = 0;
    for (const auto &holding : portfolio.holdings)
        total += holdingValue(holding);
    return total;
}

qint64 Wallet::getStockValue() const
{
    return truncated(getTotalStockValue());
}

// Truncates once, after adding everything: 1000 cash, 200 pending and 300.7 in stock give 1500.
// Blocked cash is not subtracted.
qint64 Wallet::getTotalValue() const
{
    return truncated(double(amount) + double(pendingAmount) + getTotalStockValue());
}

qint64 Wallet::costOf(StockType type) const
{
    qint64 cost = 0;
    for (const auto &holding : portfolio.holdings)
        if (holding.stockInfo.type == type)
            cost += holding.totalCost;
    return cost;
}

// Adds costs of all types as a double, whereas costOf keeps one type's sum in integers.
double Wallet::totalCost() const
{
    double cost = 0;
    for (const auto &holding : portfolio.holdings)
        cost += double(holding.totalCost);
    return cost;
}

double Wallet::valueProfitLoss() const
{
    return getTotalStockValue() - totalCost();
}

double Wallet::totalPercentProfitLoss() const
{
    if (portfolio.holdings.isEmpty())
        return 0;
    const double cost = totalCost();
    return percentOf(getTotalStockValue() - cost, cost);
}

// Fractions add up before the cut, so two holdings worth 10.6 each give 21; the fund and warrant
// totals would give 20.
qint64 Wallet::stockNormalValue() const
{
    double total = 0;
    for (const auto &holding : portfolio.holdings)
        if (holding.stockInfo.type == StockType::stock)
            total += holdingValue(holding);
    return truncated(total);
}

qint64 Wallet::stockEtfValue() const
{
    qint64 total = 0;
    for (const auto &holding : portfolio.holdings)
        if (holding.stockInfo.type == StockType::index_fund)
            total += truncated(holdingValue(holding));
    return total;
}

qint64 Wallet::stockCWValue() const
{
    qint64 total = 0;
    for (const auto &holding : portfolio.holdings)
        if (holding.stockInfo.type == StockType::covered_warrant)
            total += truncated(holdingValue(holding));
    return total;
}

// Cost and value must cover the same type, so both sides filter on ordinary shares.
qint64 Wallet::stockNormalProfitLoss() const
{
    return stockNormalValue() - costOf(StockType::stock);
}

qint64 Wallet::stockETFProfitLoss() const
{
    return stockEtfValue() - costOf(StockType::index_fund);
}

qint64 Wallet::stockCWProfitLoss() const
{
    const qint64 cost = costOf(StockType::covered_warrant);
    return cost == 0 ? 0 : stockCWValue() - cost;
}

// Starts from the truncated value, so the percentage leaves out any fraction of a đồng; a zero
// cost gives 0 through percentOf.
double Wallet::stockNormalPercentChange() const
{
    const qint64 cost = costOf(StockType::stock);
    return percentOf(double(stockNormalValue() - cost), double(cost));
}

double Wallet::stockETFPercentChange() const
{
    const qint64 cost = costOf(StockType::index_fund);
    return percentOf(double(stockEtfValue() - cost), double(cost));
}

double Wallet::stockCWPercentChange() const
{
    const qint64 cost = costOf(StockType::covered_warrant);
    return percentOf(double(stockCWValue() - cost), double(cost));
}

} // namespace tovra::market
