#pragma once

#include "shared/config/config.h"

#include <QList>
#include <QString>

class QRegularExpression;

namespace tovra::buysell {

struct StockOrder;

/// The order arithmetic. Money is whole đồng rounded half away from zero; share quantities
/// are cut, never rounded. A buy pays 0.25 %, a sell 0.35 % (fee plus tax).
class BuySellUtil
{
public:
    BuySellUtil() = delete;

    static constexpr qint64 kMinimumOrderValue = 10000;

    /// "[^0-9]": what a grouped money text loses to become its digits.
    [[nodiscard]] static const QRegularExpression &keepNumberRegex();
    [[nodiscard]] static QString keepNumberValue(const QString &text);
    /// The decimal comma read as a point.
    [[nodiscard]] static QString keepNumberDoubleValue(const QString &text);

    /// Cut to three decimals on the binary value: 1.005 gives 1.004.
    [[nodiscard]] static double roundShares(double shares);
    /// The cut value in its shortest decimal form with ",": 2 gives "2,0".
    [[nodiscard]] static QString roundShareFormat(double shares);
    /// The shares worth the minimum order at the quoted price; 0 without a price (the callers
    /// refuse such an order before they compare against this).
    [[nodiscard]] static double minimumShares(const StockOrder &order);
    /// The fee rate of the order's side.
    [[nodiscard]] static double feeRate(const StockOrder &order);

    /// Whether a purchase of `shares` at `price` costs a whole number of đồng that the backend
    /// can hold (below 2^63 with its fee); the backend refuses one that does not.
    [[nodiscard]] static bool costFits(double shares, qint64 price);

    static StockOrder &updateOrderByShare(StockOrder &order, double shares);
    /// The typed amount stays the total; without a quoted price nothing can be bought, so the
    /// quantity and the other amounts are 0.
    static StockOrder &updateOrderByValue(StockOrder &order, qint64 amount);
    static StockOrder &updateOrderLO(StockOrder &order, qint64 price, double shares);
    /// The total the order would have at `price`, computed on a copy.
    [[nodiscard]] static qint64 calculateEstTotalValue(const StockOrder &order, double shares,
                                                       qint64 price);
};

} // namespace tovra::buysell
