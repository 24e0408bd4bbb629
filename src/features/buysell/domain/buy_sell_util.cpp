/*
 * Computes an order's quantity, notional value, fee and total from either a share count or a money
 * amount. Shares lead to the notional value, that to the fee, and both to the total; an amount
 * runs the other way, to shares first. The update methods write into the order they are given and
 * return it, and they read its side and quoted price, which must be set beforehand.
 */
#include "features/buysell/domain/buy_sell_util.h"

#include "features/buysell/data/model/stock_order.h"
#include "shared/text/text_helper.h"

#include <QRegularExpression>

#include <cmath>

namespace tovra::buysell {

namespace {

// The divisors of an order by money: 1 + 0.25 % and 1 − 0.35 %.
constexpr double kBuyGrossFactor = 1.0025;
constexpr double kSellNetFactor = 0.9965;

qint64 roundMoney(double value)
{
    return qint64(std::round(value));
}

// The fee is taken from the already rounded notional value. The total is left alone, so callers
// settle it themselves.
void applyShares(StockOrder &order, double shares)
{
    order.quantity = shares;
    order.notionalValue = roundMoney(shares * double(order.quotedPrice));
    order.fee = roundMoney(double(order.notionalValue) * BuySellUtil::feeRate(order));
}

void applyTotal(StockOrder &order)
{
    order.totalValue = order.orderBuySell == OrderBuySell::Buy ? order.notionalValue + order.fee
                                                               : order.notionalValue - order.fee;
}

} // namespace

const QRegularExpression &BuySellUtil::keepNumberRegex()
{
    static const QRegularExpression regex(QStringLiteral("[^0-9]"));
    return regex;
}

QString BuySellUtil::keepNumberValue(const QString &text)
{
    // Drops everything but digits, signs included: "1.250.000" gives "1250000".
    return QString(text).remove(keepNumberRegex());
}

QString BuySellUtil::keepNumberDoubleValue(const QString &text)
{
    return QString(text).replace(QLatin1Char(','), QLatin1Char('.'));
}

double BuySellUtil::roundShares(double shares)
{
    return std::floor(shares * 1000) / 1000;
}

QString BuySellUtil::roundShareFormat(double shares)
{
    return text_helper::shortestDoubleText(roundShares(shares))
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

double BuySellUtil::minimumShares(const StockOrder &order)
{
    if (order.quotedPrice <= 0)
        return 0;
    // At a price of 30,000 this is 0.3333…, cut to 0.333.
    return roundShares(double(kMinimumOrderValue) / double(order.quotedPrice));
}

double BuySellUtil::feeRate(const StockOrder &order)
{
    return order.orderBuySell == OrderBuySell::Buy ? Config::transactionFee
                                                   : Config::transactionFee + Config::taxFee;
}

bool BuySellUtil::costFits(double shares, qint64 price)
{
    // The check stays in doubles because converting a value of 2^63 or more to qint64 is
    // undefined. NaN fails the comparisons and gives false.
    constexpr double kWholeNumberLimit = 0x1p63;
    const double notional = std::round(shares * double(price));
    return notional >= 0 &&
           notional + std::round(notional * Config::transactionFee) < kWholeNumberLimit;
}

StockOrder &BuySellUtil::updateOrderByShare(StockOrder &order, double shares)
{
    // Must come before applyTotal, which reads the new notional value and fee.
    applyShares(order, shares);
    applyTotal(order);
    return order;
}

StockOrder &BuySellUtil::updateOrderByValue(StockOrder &order, qint64 amount)
{
    order.totalValue = amount;
    if (order.quotedPrice <= 0) {
        applyShares(order, 0);
        return order;
    }
    const double factor =
        order.orderBuySell == OrderBuySell::Buy ? kBuyGrossFactor : kSellNetFactor;
    // Dividing by the factor leaves room for the fee. Buying for 1,000,000 at 20,000 gives 50 /
    // 1.0025, cut to 49.875 shares worth 997,500; the total stays 1,000,000.
    applyShares(order, roundShares(double(amount) / double(order.quotedPrice) / factor));
    return order;
}

StockOrder &BuySellUtil::updateOrderLO(StockOrder &order, qint64 price, double shares)
{
    order.quotedPrice = price;
    return updateOrderByShare(order, shares);
}

qint64 BuySellUtil::calculateEstTotalValue(const StockOrder &order, double shares, qint64 price)
{
    // The copy lacks the token, balances and stamp, none of which this arithmetic reads.
    StockOrder estimate = order.copy();
    return updateOrderLO(estimate, price, shares).totalValue;
}

} // namespace tovra::buysell
