#pragma once

#include "features/trading/domain/trading_types.h"
#include "shared/config/config.h"

#include <QList>
#include <QString>

#include <optional>

namespace tovra::buysell {
struct StockOrder;
}

namespace tovra::trading {

/// What the order checks read of the form: the side and unit shown, the traded account's buying
/// power and sellable shares, the quote's best price and the day's limits, in đồng.
struct OrderCheckFacts
{
    OrderBuySell side = OrderBuySell::Buy;
    OrderUnit unit = OrderUnit::Shares;
    bool coveredWarrant = false;
    qint64 availableAmount = 0;
    double availableQty = 0;
    qint64 bestPrice = 0;
    double ceilPrice = 0;
    double floorPrice = 0;
    /// The price bands of the exchange, or of index funds.
    QList<StepPriceLO> stepPrices;
};

/// The form's messages, empty when valid, with the amount a buy lacks and a warrant's escrow.
/// A check sets only what it decides; the rest stays as the last check left it.
struct OrderMessages
{
    QString buy;
    QString sell;
    QString limitQuantity;
    QString limitPrice;
    QString limitPriceWarning;
    qint64 missingAmount = 0;
    qint64 coveredWarrantEscrow = 0;

    bool operator==(const OrderMessages &) const = default;
};

/// The order form's rules, apart from the screen that shows their messages.
namespace order_rules {

/// Limit orders carry at most this many shares.
inline constexpr double kLimitOrderMaxShares = 300;
/// Covered warrants trade in lots; the minimum and the lot are the same count.
inline constexpr double kCoveredWarrantLot = 100;

/// A number typed in a field, "," read as the decimal point; 0 when it reads as none.
[[nodiscard]] double parsedNumber(const QString &text);
/// A backend price text in whole đồng; 0 when it reads as none.
[[nodiscard]] double parsedPrice(const QString &text);

/// Eight characters starting with "C".
[[nodiscard]] bool isCoveredWarrantSymbol(const QString &symbol);
/// Any symbol but a share's three characters.
[[nodiscard]] bool isFundSymbol(const QString &symbol);

/// What the traded account may spend: its free cash; the own account's less what the contest
/// account holds of it, so it may be negative.
[[nodiscard]] qint64 buyingPower(const std::optional<TradingBalance> &own,
                                 const std::optional<TradingBalance> &contest,
                                 qint64 contestBuyingPower, bool contestWallet);
/// What the traded account may sell; the own account's holding counts the contest's shares.
[[nodiscard]] double sellableShares(const std::optional<TradingHolding> &own,
                                    const std::optional<TradingHolding> &contest,
                                    bool contestWallet);

/// "Bạn chỉ có thể đặt lệnh trong khoảng <floor> đến <ceil>", in thousands.
[[nodiscard]] QString priceRangeText(double floorPrice, double ceilPrice);
[[nodiscard]] QString limitOrderMaxSharesText();

/// A limit order of `shares` at `price` thousand đồng: the price against the limits, the step
/// and the best price, the quantity against the maximum, the minimum and the holding.
void checkLimitOrder(const OrderCheckFacts &facts, const buysell::StockOrder &order, double price,
                     double shares, OrderMessages &messages);
/// A market order of `value` shares or đồng as the unit says.
void checkMarketOrder(const OrderCheckFacts &facts, const buysell::StockOrder &order, double value,
                      OrderMessages &messages);
/// A covered warrant's market order of `value` shares or đồng: bought in whole lots, with the
/// escrow at the day's limit.
void checkCoveredWarrantOrder(const OrderCheckFacts &facts, const buysell::StockOrder &order,
                              double value, OrderMessages &messages);

} // namespace order_rules
} // namespace tovra::trading
