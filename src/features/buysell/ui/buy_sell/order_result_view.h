#pragma once

#include <QString>

#include <optional>

namespace tovra::buysell {

struct StockOrder;

enum class OrderResultImage : quint8 { Success, Failure };
/// Success: the ways to the portfolio and the market. Failure: "Try again" and "Try later",
/// offered only for an order that was refused.
enum class OrderResultButtons : quint8 { None, Success, Failure };

/// What the processing screen shows for one outcome, and the after-effects it starts.
struct OrderResultView
{
    QString title;
    QString description;
    /// "Pending" for the waiting and time-out views; "Error" for a refusal.
    QString status;
    OrderResultImage image = OrderResultImage::Success;
    OrderResultButtons buttons = OrderResultButtons::None;
    /// The exchange accepted or matched the order: the portfolio reloads.
    bool changesPortfolio = false;
    bool marksFirstTrade = false;
    bool asksReview = false;

    bool operator==(const OrderResultView &) const = default;
};

/// The result document's status for `order`. An accepted or matched order shows success and is
/// never offered "Try again"; a status not known here shows the neutral "order received" view.
/// `description` is the document's own text; `exchange` builds the market-closed key.
[[nodiscard]] OrderResultView orderResultOfStatus(const StockOrder &order, const QString &status,
                                                  const std::optional<QString> &description,
                                                  const QString &exchange,
                                                  std::optional<double> holdingAvgCost);
/// The backend refused the submission; `message` is its message key, or empty.
[[nodiscard]] OrderResultView orderResultOfRejection(const QString &message);
/// Accepted but no result document within the wait.
[[nodiscard]] OrderResultView orderResultOfTimeout();
/// The view while the order is being sent; `accepted` once the backend took it.
[[nodiscard]] OrderResultView orderResultWaiting(bool accepted);

/// Whether the status analytics count `status` as a success for `order`; none for "FO".
[[nodiscard]] std::optional<bool> orderStatusAnalyticsSuccess(const StockOrder &order,
                                                              const QString &status);

} // namespace tovra::buysell
