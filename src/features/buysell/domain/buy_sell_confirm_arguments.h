#pragma once

#include "features/buysell/data/model/stock_order.h"
#include "features/market/domain/model/copied_post.h"

#include <QHash>
#include <QString>

#include <optional>

namespace tovra::buysell {

/// The argument of "/trading_confirm": the order just entered and what the confirmation shows
/// beside it.
struct BuySellConfirmArguments
{
    StockOrder order;
    OrderUnit orderUnit = OrderUnit::Dollars;
    /// Shares the user may sell.
    double availableQty = 0;
    QString exchange;
    /// The trading screen's early-settlement setting.
    bool isAdvancedDefault = false;
    /// Cash the user may spend, whole đồng.
    qint64 availableAmount = 0;
    /// Average cost of the chosen account's holding of the symbol.
    std::optional<double> holdingAvgCost;
    std::optional<QHash<QString, QString>> trackingParams;
    /// The community post whose order this one copies.
    std::optional<market::CopiedPost> copiedPost;
};

} // namespace tovra::buysell
