#pragma once

#include "features/buysell/data/model/stock_order.h"
#include "features/market/domain/model/copied_post.h"

#include <QHash>
#include <QPointer>
#include <QString>

#include <optional>

namespace tovra::buysell {

class BuySellBloc;

/// The argument of "/buy_sell_confirm": the confirmed order, with its token, and the
/// confirmation's state holder, which outlives the processing screen.
struct BuySellProcessArguments
{
    StockOrder order;
    /// Made when the order was signed: every resend of it goes under this id.
    QString requestId;
    QPointer<BuySellBloc> bloc;
    QString exchange;
    std::optional<double> holdingAvgCost;
    bool isSmartOtp = false;
    std::optional<QHash<QString, QString>> trackingParams;
    /// Told of the order once it was accepted.
    std::optional<market::CopiedPost> copiedPost;
};

/// The route result with which the processing screen sends the user back to confirm again.
inline constexpr char kPopResultTryAgain[] = "popResultTryAgain";
/// The route result with which it asks the confirmation for a new code at once: the backend
/// refused the order's token.
inline constexpr char kPopResultReconfirm[] = "popResultReconfirm";

} // namespace tovra::buysell
