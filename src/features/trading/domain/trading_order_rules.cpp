/*
 * Checks an order against price limits, price steps, funds, holdings and lot sizes, and writes the
 * outcome as texts into `OrderMessages`. Limit, market and covered warrant orders each have their
 * own entry point, and the caller picks the one that fits. The smaller functions read numbers from
 * text, classify symbols and work out the spendable cash and sellable shares that the checks
 * expect in `OrderCheckFacts`.
 */
#include "features/trading/domain/trading_order_rules.h"

#include "core/i18n.h"
#include "features/buysell/data/model/stock_order.h"
#include "features/buysell/domain/buy_sell_util.h"
#include "shared/text/text_helper.h"

#include <algorithm>
#include <cmath>

namespace tovra::trading::order_rules {

using buysell::BuySellUtil;
using buysell::StockOrder;

namespace {

// The text form of `kCoveredWarrantLot`. The two have to change together, since the messages quote
// this one while the checks use the number.
const QString kCoveredWarrantLotText = QStringLiteral("100");

bool isWholeMultiple(double value, double of)
{
    // Fractions fail as well as odd counts: 250 over 100 leaves 50, and 100.5 leaves 0.5.
    return std::fmod(value, of) == 0;
}

QString minimumSharesText(const StockOrder &order, int decimals, bool coveredWarrantWording)
{
    return i18n(QStringLiteral("The minimum of buy shares"),
                {{QStringLiteral("minimum"),
                  text_helper::compatDoubleText(BuySellUtil::minimumShares(order), decimals)},
                 {QStringLiteral("stock_type"),
                  coveredWarrantWording ? i18n(QStringLiteral("trading_stock_type_cw"))
                                        : i18n(QStringLiteral("trading_stock_type_shares"))}});
}

// Tests the range, then the step, then a buyer's funds, and reports the first that fails. A range
// or step error also drops the warning, so only a price that passes both can carry one.
void checkLimitPrice(const OrderCheckFacts &facts, const StockOrder &order, double price,
                     OrderMessages &messages)
{
    // A price of 0 clears both texts instead of being reported as below the floor.
    if (price == 0) {
        messages.limitPrice.clear();
        messages.limitPriceWarning.clear();
        return;
    }
    const double dong = price * 1000;
    // Rounding removes the binary error of the product. A result just under 25350 would otherwise
    // be cut to 25349 and fail the step test; with a step of 50, 25350 passes and 25330 leaves 30.
    const qint64 rounded = qint64(std::round(dong));
    const int step = Config::stepPriceIn(facts.stepPrices, double(rounded));
    if (dong > facts.ceilPrice || dong < facts.floorPrice) {
        messages.limitPrice = priceRangeText(facts.floorPrice, facts.ceilPrice);
        messages.limitPriceWarning.clear();
    } else if (rounded % step != 0) {
        messages.limitPrice = i18n(QStringLiteral("trading_price_step_must_be"),
                                   {{QStringLiteral("step"), QString::number(step)}});
        messages.limitPriceWarning.clear();
    } else if (facts.side == OrderBuySell::Buy) {
        messages.limitPrice = facts.availableAmount < order.totalValue
                                  ? i18n(QStringLiteral("Amount out of range"))
                                  : QString();
        // A price worse than the best one only warns, apart from the funds error, so a buy can
        // show both. A sale warns in the mirrored case.
        messages.limitPriceWarning = facts.bestPrice < rounded
                                         ? i18n(QStringLiteral("trading_buy_above_market"))
                                         : QString();
    } else {
        messages.limitPrice.clear();
        messages.limitPriceWarning = rounded < facts.bestPrice
                                         ? i18n(QStringLiteral("trading_sell_below_market"))
                                         : QString();
    }
}

// The first rule that fails wins: 300 shares pass the maximum, 301 do not. The minimum applies to
// buys only and waits until a price is entered; a sale is held against the holding alone.
void checkLimitQuantity(const OrderCheckFacts &facts, const StockOrder &order, double price,
                        double shares, OrderMessages &messages)
{
    if (shares == 0)
        messages.limitQuantity.clear();
    else if (shares > kLimitOrderMaxShares)
        messages.limitQuantity = limitOrderMaxSharesText();
    else if (price != 0 && facts.side == OrderBuySell::Buy &&
             shares < BuySellUtil::minimumShares(order))
        messages.limitQuantity = minimumSharesText(order, 3, false);
    else
        messages.limitQuantity = facts.side == OrderBuySell::Sell && shares > facts.availableQty
                                     ? i18n(QStringLiteral("Shares out of range"))
                                     : QString();
}

} // namespace

double parsedNumber(const QString &text)
{
    bool ok = false;
    const double value = BuySellUtil::keepNumberDoubleValue(text).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

double parsedPrice(const QString &text)
{
    bool ok = false;
    // Unlike typed input, a comma is not accepted here: "25,350" reads as 0.
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

bool isCoveredWarrantSymbol(const QString &symbol)
{
    return symbol.size() == 8 && symbol.startsWith(QLatin1Char('C'));
}

bool isFundSymbol(const QString &symbol)
{
    // Length alone decides, so an eight-character covered warrant and an empty symbol count as
    // funds too. `isCoveredWarrantSymbol` has to tell the warrants apart.
    return symbol.size() != 3;
}

qint64 buyingPower(const std::optional<TradingBalance> &own,
                   const std::optional<TradingBalance> &contest, qint64 contestBuyingPower,
                   bool contestWallet)
{
    const auto free = [](const std::optional<TradingBalance> &balance) -> qint64 {
        // A missing balance counts as 0, and so does one with more blocked than it holds: 100 less
        // 130 gives 0, not -30.
        return balance ? std::max<qint64>(0, balance->amount - balance->blockAmount) : 0;
    };
    if (contestWallet)
        return free(contest);
    // The difference itself is not clamped: 1000 free less 1200 for the contest gives -200.
    return free(own) - contestBuyingPower;
}

double sellableShares(const std::optional<TradingHolding> &own,
                      const std::optional<TradingHolding> &contest, bool contestWallet)
{
    const double contestShares = contest ? contest->availableQuantity : 0;
    if (contestWallet)
        return contestShares;
    // Own 100 less contest 30 leaves 70. Without an own holding the same contest shares give -30,
    // which a market sale refuses as nothing available.
    return (own ? own->availableQuantity : 0) - contestShares;
}

QString priceRangeText(double floorPrice, double ceilPrice)
{
    return i18n(QStringLiteral("trading_price_range"),
                {{QStringLiteral("floor"), text_helper::compatDoubleText(floorPrice / 1000, 2)},
                 {QStringLiteral("ceil"), text_helper::compatDoubleText(ceilPrice / 1000, 2)}});
}

QString limitOrderMaxSharesText()
{
    return i18n(QStringLiteral("trading_limit_max_shares"));
}

void checkLimitOrder(const OrderCheckFacts &facts, const StockOrder &order, double price,
                     double shares, OrderMessages &messages)
{
    // The two parts write separate fields, so a bad price and a bad quantity are reported
    // together.
    checkLimitPrice(facts, order, price, messages);
    checkLimitQuantity(facts, order, price, shares, messages);
}

void checkMarketOrder(const OrderCheckFacts &facts, const StockOrder &order, double value,
                      OrderMessages &messages)
{
    const bool sell = facts.side == OrderBuySell::Sell;
    const QString sharesOutOfRange = i18n(QStringLiteral("Shares out of range"));
    // With nothing to sell the entered value no longer matters, and `buy` keeps its earlier text.
    if (sell && facts.availableQty <= 0) {
        messages.sell = facts.unit == OrderUnit::Shares
                            ? sharesOutOfRange
                            : i18n(QStringLiteral("Your #share invalid to sell"));
        return;
    }
    if (facts.unit == OrderUnit::Shares) {
        // Too small a count is reported in `buy` for sales as well. With a minimum of 10 and a
        // holding of 5, selling 7 sets both texts.
        if (value < BuySellUtil::minimumShares(order)) {
            messages.buy = minimumSharesText(order, 2, facts.coveredWarrant);
            // Every sale is held against the holding, small ones too.
            messages.sell = sell && value > facts.availableQty ? sharesOutOfRange : QString();
        } else if (value > facts.availableQty && sell) {
            messages.sell = sharesOutOfRange;
        } else if (facts.availableAmount < order.totalValue && !sell) {
            messages.buy = i18n(QStringLiteral("Amount out of range"));
            // The shortfall: a total of 5000 against 3000 available lacks 2000. A later valid
            // order does not reset it, so it has meaning only beside the out-of-range text.
            messages.missingAmount = order.totalValue - facts.availableAmount;
        } else {
            messages.buy.clear();
            messages.sell.clear();
        }
        return;
    }
    // For amounts the order's own total and quantity are tested instead of `value`. The minimum
    // comes before the funds, so a tiny buy gets the minimum text even on an empty account.
    if (order.totalValue < BuySellUtil::kMinimumOrderValue) {
        messages.buy = i18n(QStringLiteral("The minimum of amount is: {minimum}"),
                            {{QStringLiteral("minimum"),
                              text_helper::compactLongText(BuySellUtil::kMinimumOrderValue)}});
        messages.sell = sell && order.quantity > facts.availableQty ? sharesOutOfRange : QString();
    } else if (order.quantity > facts.availableQty && sell) {
        messages.sell = sharesOutOfRange;
    } else if (facts.availableAmount < order.totalValue && !sell) {
        messages.missingAmount = order.totalValue - facts.availableAmount;
        messages.buy = i18n(QStringLiteral("Amount out of range"));
    } else {
        messages.buy.clear();
        messages.sell.clear();
    }
}

void checkCoveredWarrantOrder(const OrderCheckFacts &facts, const StockOrder &order, double value,
                              OrderMessages &messages)
{
    const qint64 available = facts.availableAmount;
    const double qty = facts.availableQty;
    if (facts.side == OrderBuySell::Sell) {
        // Sales need no whole lots. In shares an empty holding is refused whatever was typed; in
        // đồng a quantity of 0 passes even then.
        const bool over = facts.unit == OrderUnit::Shares
                              ? qty == 0 || value > qty || order.quantity > qty
                              : order.quantity > qty;
        messages.sell = over ? i18n(QStringLiteral("Shares out of range")) : QString();
        messages.buy.clear();
        return;
    }
    const double limitPrice =
        order.orderBuySell == OrderBuySell::Sell ? facts.floorPrice : facts.ceilPrice;
    // Stored before any branch can return, because the share branch below compares it with the
    // funds. A buy is reckoned at the ceiling, the highest price the day allows.
    messages.coveredWarrantEscrow =
        BuySellUtil::calculateEstTotalValue(order, value, qint64(std::trunc(limitPrice)));
    const QString lotText = i18n(QStringLiteral("trading_lot_multiple")) + kCoveredWarrantLotText;
    messages.sell.clear();
    // Less than one lot falls through to the minimum text at the end. By quantity, 99 ends there,
    // 150 gets the lot text and 200 passes.
    if (facts.unit == OrderUnit::Dollars) {
        if (available < order.totalValue) {
            messages.missingAmount = order.totalValue - available;
            messages.buy = i18n(QStringLiteral("Amount out of range"));
            return;
        }
        if (order.quantity >= kCoveredWarrantLot) {
            messages.buy =
                isWholeMultiple(order.quantity, kCoveredWarrantLot) ? QString() : lotText;
            return;
        }
    } else if (value >= kCoveredWarrantLot) {
        // Here the lot comes before the funds. The separate test for no funds matters when the
        // escrow is 0, since 0 available is not less than that.
        if (!isWholeMultiple(value, kCoveredWarrantLot))
            messages.buy = lotText;
        else if (available <= 0 || available < messages.coveredWarrantEscrow)
            messages.buy = i18n(QStringLiteral("out_of_buying_power"));
        else
            messages.buy.clear();
        return;
    }
    messages.buy =
        i18n(QStringLiteral("The minimum of buy shares"),
             {{QStringLiteral("minimum"), kCoveredWarrantLotText + QStringLiteral(" CW")},
              {QStringLiteral("stock_type"),
               facts.coveredWarrant ? i18n(QStringLiteral("trading_stock_type_cw"))
                                    : i18n(QStringLiteral("trading_stock_type_shares"))}});
}

} // namespace tovra::trading::order_rules
