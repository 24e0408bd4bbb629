/*
 * Checks the sums, profit figures and display texts of a Wallet, and how its holdings are read
 * from JSON and updated from live prices. The helpers build small wallets: holding() makes one
 * position, walletOf() passes positions and a balance to Wallet::create, and liveMap() makes the
 * price map that mappingToMarketPrice() copies into the holdings. Shares, funds and covered
 * warrants are summed apart and follow different rules for rounding and for a cost of zero. The
 * Portfolio tests at the end show which fields may be unreadable and which make the whole answer
 * fail.
 */
#include "core/json/json_reader.h"
#include "features/market/domain/model/live_price_map.h"
#include "features/market/domain/model/wallet.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>

namespace tovra::market {
namespace {

using Json = nlohmann::ordered_json;

HoldingStock holding(const QString &symbol, qint64 price, double quantity, qint64 cost,
                     StockType type = StockType::stock)
{
    HoldingStock h;
    h.stockSymbol = symbol;
    h.marketPrice = price;
    h.quantity = quantity;
    h.totalCost = cost;
    h.stockInfo.type = type;
    return h;
}

Wallet walletOf(QList<HoldingStock> holdings, WalletBalance balance = {})
{
    return Wallet::create(balance, Portfolio{std::move(holdings), {}});
}

// The two vectors run in parallel: the symbol at an index names the quote at the same index, so
// both have to be filled in the same order.
LivePriceMap liveMap(const QList<Stock> &quotes)
{
    std::vector<QString> symbols;
    std::vector<LivePriceMap::Quote> values;
    for (const auto &quote : quotes) {
        symbols.push_back(quote.symbol);
        values.push_back(std::make_shared<const Stock>(quote));
    }
    return LivePriceMap::fromSnapshot(std::move(symbols), values);
}

Stock liveQuote(const QString &symbol, qint64 matched, double percent = 0, qint64 change = 0)
{
    Stock stock;
    stock.symbol = symbol;
    stock.matchedPrice = matched;
    stock.priceChangePercent = percent;
    stock.priceChange = change;
    return stock;
}

TEST(Wallet, BuyingPowerIsCashLessBlockedNeverNegative)
{
    struct Case
    {
        WalletBalance balance;
        qint64 buyingPower;
    };
    // The third amount is the blocked one and a missing amount counts as 0. 1,000,000 less
    // 1,200,000 would be -200,000 and is raised to 0; the 50 in the middle adds nothing to the
    // 600,000.
    const Case cases[] = {
        {{1'000'000, 0, 1'200'000}, 0},
        {{1'000'000, 0, std::nullopt}, 1'000'000},
        {{1'000'000, 50, 400'000}, 600'000},
        {{std::nullopt, std::nullopt, std::nullopt}, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(walletOf({}, c.balance).buyingPower, c.buyingPower);
}

TEST(Wallet, EmptyPortfolioValuesOnlyItsCash)
{
    const Wallet wallet = walletOf({}, {700, 300, 0});
    // The second amount does count here, unlike in the buying power: 700 + 300 = 1000.
    EXPECT_EQ(wallet.getTotalValue(), 1000);
    EXPECT_EQ(wallet.getTotalStockValue(), 0);
    EXPECT_EQ(wallet.valueProfitLoss(), 0);
    EXPECT_EQ(wallet.totalPercentProfitLoss(), 0);
    // With no cost to divide by, the percentages are 0 instead of a division by zero.
    EXPECT_EQ(wallet.stockNormalPercentChange(), 0);
    EXPECT_EQ(wallet.stockETFPercentChange(), 0);
    EXPECT_EQ(wallet.stockCWPercentChange(), 0);
    EXPECT_EQ(wallet.stockCWProfitLoss(), 0);
    EXPECT_TRUE(Wallet::empty().portfolio.holdings.isEmpty());
}

TEST(Wallet, SharesAreTruncatedOnceFundsHoldingByHolding)
{
    const Wallet shares =
        walletOf({holding("A", 1, 10'000.6, 0), holding("B", 1, 20'000.7, 0)}, {5, 0, 0});
    // The fractions are added before the cut: 10,000.6 + 20,000.7 = 30,001.3, which gives 30,001.
    // Cutting each holding first would lose one.
    EXPECT_EQ(shares.stockNormalValue(), 30'001);
    EXPECT_EQ(shares.getStockValue(), 30'001);
    EXPECT_EQ(shares.getTotalValue(), 30'006);

    const Wallet funds = walletOf({holding("E1", 1, 10'000.6, 0, StockType::index_fund),
                                   holding("E2", 1, 20'000.7, 0, StockType::index_fund)});
    // Funds are cut holding by holding, 10,000 + 20,000, so the same quantities give 30,000.
    EXPECT_EQ(funds.stockEtfValue(), 30'000);
    EXPECT_EQ(funds.stockNormalValue(), 0);
}

TEST(Wallet, ZeroCostWarrantsHaveNoProfitWhileFundsDo)
{
    const Wallet wallet = walletOf({holding("CW", 50, 100, 0, StockType::covered_warrant),
                                    holding("ETF", 50, 100, 0, StockType::index_fund)});
    EXPECT_EQ(wallet.stockCWValue(), 5000);
    // Both holdings are worth 50 * 100 = 5000 at no cost. The warrant's profit is held at 0, while
    // the fund's whole value counts as profit; its percentage is still 0 for want of a cost.
    EXPECT_EQ(wallet.stockCWProfitLoss(), 0);
    EXPECT_EQ(wallet.stockETFProfitLoss(), 5000);
    EXPECT_EQ(wallet.stockETFPercentChange(), 0);
}

TEST(Wallet, KindsAreSummedApartAgainstTheirOwnCost)
{
    // The share is worth 120,000 against 100,000, a gain of 20 %; the warrant 100,000 against
    // 80,000, a gain of 25 %. The total divides both gains by both costs, 40,000 / 180,000, about
    // 22.2 %, and is not an average of the two.
    const Wallet wallet = walletOf({holding("A", 1200, 100, 100'000),
                                    holding("CW", 100, 1000, 80'000, StockType::covered_warrant)});
    EXPECT_EQ(wallet.stockNormalProfitLoss(), 20'000);
    EXPECT_DOUBLE_EQ(wallet.stockNormalPercentChange(), 20);
    EXPECT_EQ(wallet.stockCWProfitLoss(), 20'000);
    EXPECT_DOUBLE_EQ(wallet.stockCWPercentChange(), 25);
    EXPECT_DOUBLE_EQ(wallet.valueProfitLoss(), 40'000);
    EXPECT_DOUBLE_EQ(wallet.totalPercentProfitLoss(), 40'000.0 / 180'000 * 100);
}

TEST(HoldingStock, ProfitTextsAreUnsignedAndDashedWithoutCost)
{
    // Worth 87,500 against a cost of 100,000, so -12.5 %. The texts drop the sign, which leaves
    // the colour to show the direction: red for a loss, green for a gain, yellow for no change.
    const HoldingStock loss = holding("A", 875, 100, 100'000);
    EXPECT_DOUBLE_EQ(loss.percentProfitLossValue(), -12.5);
    EXPECT_EQ(loss.percentProfitLossV2(), QStringLiteral("12,50%"));
    EXPECT_EQ(loss.percentProfitLossWithoutUnit(), QStringLiteral("12,50"));
    EXPECT_EQ(loss.colorProfitLossChange().rgba(), 0xFFFF5959);
    EXPECT_EQ(holding("A", 1100, 100, 100'000).colorProfitLossChange().rgba(), 0xFF27AE60);
    EXPECT_EQ(holding("A", 1000, 100, 100'000).colorProfitLossChange().rgba(), 0xFFECB533);

    const HoldingStock free = holding("A", 875, 100, 0);
    EXPECT_EQ(free.percentProfitLossV2(), QStringLiteral("--"));
    EXPECT_EQ(free.percentProfitLossWithoutUnit(), QStringLiteral("--"));
    EXPECT_EQ(free.percentProfitLossValue(), 0);
    // Prices are shown in thousands with two decimals and a decimal comma.
    EXPECT_EQ(holding("A", 25'300, 1, 0).priceStock(), QStringLiteral("25,30"));
}

TEST(Wallet, LivePricesReplacePricesAndDayChanges)
{
    Wallet wallet = walletOf({holding("FPT", 90'000, 10, 800'000), holding("VNM", 70'000, 1, 0),
                              holding("CWFPT", 1'000, 10, 0, StockType::covered_warrant)});
    wallet.portfolio.holdings[2].stockInfo.underlyingAsset = QStringLiteral("FPT");
    wallet.portfolio.holdings[2].stockInfo.strikePrice = 95'000;
    // VNM gets no quote. FPT's quote serves twice, for the share itself and as the underlying
    // price of the warrant CWFPT.
    const LivePriceMap live =
        liveMap({liveQuote("FPT", 101'500, 1.5, 1'500), liveQuote("CWFPT", 1'200, -2.25, -30)});
    wallet.mappingToMarketPrice(&live);
    // A null map leaves the prices mapped just before in place.
    wallet.mappingToMarketPrice(nullptr);

    const HoldingStock &fpt = wallet.portfolio.holdings[0];
    EXPECT_EQ(fpt.marketPrice, 101'500);
    EXPECT_EQ(fpt.changePercentText, QStringLiteral("+1,50"));
    EXPECT_DOUBLE_EQ(fpt.priceChangePercentValue(), 1.5);
    // The two texts differ: changePercentText has a sign and a comma, percentChange() has a dot
    // and no sign.
    EXPECT_EQ(fpt.percentChange(), QStringLiteral("1.50"));
    EXPECT_EQ(fpt.colorMarketChange().rgba(), 0xFF27AE60);

    const HoldingStock &untouched = wallet.portfolio.holdings[1];
    EXPECT_EQ(untouched.marketPrice, 70'000);
    // Without a quote the text stays null rather than "0,00", and the colour is that of no change.
    EXPECT_TRUE(untouched.changePercentText.isNull());
    EXPECT_EQ(untouched.colorMarketChange().rgba(), 0xFFECB533);

    const HoldingStock &warrant = wallet.portfolio.holdings[2];
    EXPECT_EQ(warrant.changePercentText, QStringLiteral("-2,25"));
    EXPECT_EQ(warrant.percentChange(), QStringLiteral("2.25"));
    EXPECT_EQ(warrant.underlyingPrice, 101'500);
    // Green because the underlying at 101,500 is above the strike price of 95,000.
    EXPECT_EQ(warrant.cwStatusColor().rgba(), 0xFF27AE60);
}

TEST(Wallet, WarrantWithoutItsUnderlyingQuoteStaysRed)
{
    Wallet wallet = walletOf({holding("CWX", 1'000, 10, 0, StockType::covered_warrant)});
    wallet.portfolio.holdings[0].stockInfo.underlyingAsset = QStringLiteral("XYZ");
    wallet.portfolio.holdings[0].stockInfo.strikePrice = 20'000;
    const LivePriceMap live = liveMap({liveQuote("CWX", 1'100)});
    wallet.mappingToMarketPrice(&live);
    // The warrant's own quote is found but XYZ's is not, so the underlying stays at 0, below the
    // strike price of 20,000, and the colour is red.
    EXPECT_EQ(wallet.portfolio.holdings[0].underlyingPrice, 0);
    EXPECT_EQ(wallet.portfolio.holdings[0].cwStatusColor().rgba(), 0xFFFF5959);
}

TEST(Wallet, LaterHoldingOfASymbolWinsTheLookupButBothCount)
{
    const Wallet wallet = walletOf({holding("FPT", 100, 1, 0), holding("FPT", 200, 1, 0)});
    ASSERT_TRUE(wallet.hasStock(QStringLiteral("FPT")));
    // A lookup by symbol gives the later holding, at 200, while the sum takes in both: 100 + 200.
    EXPECT_EQ(wallet.getStock(QStringLiteral("FPT"))->marketPrice, 200);
    EXPECT_FALSE(wallet.getStock(QStringLiteral("VNM")));
    EXPECT_EQ(wallet.getStockValue(), 300);
}

// A readable holding from which the failing cases are made. Its strike price is no number, which
// is allowed and reads as 0.
Json holdingJson()
{
    return Json::parse(R"({"stock_symbol":"FPT","stock_no":"1","avg_cost":"95000.5",
        "total_cost":950005,"quantity":10,"av_qty":5.5,"created_at":1700000000,
        "settled_at":1700000000,"market_price":101500,
        "stock_info":{"color":"27AE60","company_name":"FPT Corp","super_sector":"Tech",
                      "strike_price":"abc","type":"covered_warrant","underlying_asset":"X"}})");
}

TEST(Portfolio, ReadsHoldingsAndTheirStockInfo)
{
    // Json::array is spelled out because nlohmann may read a braced list with one element as that
    // element itself.
    const Portfolio portfolio = Portfolio::fromJson(Json{{"data", Json::array({holdingJson()})}});
    ASSERT_EQ(portfolio.holdings.size(), 1);
    const HoldingStock &h = portfolio.holdings[0];
    EXPECT_EQ(h.stockSymbol, QStringLiteral("FPT"));
    EXPECT_DOUBLE_EQ(h.avgCost, 95'000.5);
    EXPECT_EQ(h.totalCost, 950'005);
    EXPECT_DOUBLE_EQ(h.availableQuantity, 5.5);
    EXPECT_EQ(h.marketPrice, 101'500);
    EXPECT_EQ(h.stockInfo.color.rgba(), 0xFF27AE60);
    EXPECT_EQ(h.stockInfo.strikePrice, 0);
    EXPECT_EQ(h.stockInfo.type, StockType::covered_warrant);
    EXPECT_TRUE(portfolio.stockMapping.isEmpty());
    EXPECT_TRUE(Portfolio::fromJson(Json::object()).holdings.isEmpty());

    Json unknownType = holdingJson();
    unknownType["stock_info"]["type"] = "bond";
    unknownType["avg_cost"] = 12;
    const HoldingStock read = HoldingStock::fromJson(unknownType);
    // An unknown type falls back to a plain share here, whereas StockStatistic refuses it. The
    // average cost may be a text or a number.
    EXPECT_EQ(read.stockInfo.type, StockType::stock);
    EXPECT_EQ(read.avgCost, 12);
}

TEST(Portfolio, OneBadHoldingFailsTheWholeAnswer)
{
    const auto broken = [](const char *path, const Json &value) {
        Json h = holdingJson();
        h[Json::json_pointer(path)] = value;
        return h;
    };
    const auto without = [](const char *key) {
        Json h = holdingJson();
        h.erase(key);
        return h;
    };
    // Quantity must be a number and not a text, and the total cost a whole number. The colour must
    // be readable and the company name a text; the last entry is not an object at all.
    const Json bad[] = {
        without("avg_cost"),
        without("quantity"),
        without("created_at"),
        without("stock_info"),
        broken("/avg_cost", "abc"),
        broken("/avg_cost", nullptr),
        broken("/quantity", "10"),
        broken("/total_cost", 1.5),
        broken("/stock_info/color", "zz12"),
        broken("/stock_info/company_name", 3),
        Json(1),
    };
    for (const auto &item : bad)
        EXPECT_THROW((void)Portfolio::fromJson(Json{{"data", Json::array({holdingJson(), item})}}),
                     json::JsonFormatError)
            << item.dump();
}

} // namespace
} // namespace tovra::market
