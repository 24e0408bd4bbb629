#pragma once

#include <QString>

#include <optional>

namespace tovra::buysell {

struct StockOrder;

/// Unknown: the waiting picture at rest, for an outcome nobody knows yet.
enum class OrderResultImage : quint8 { Success, Failure, Unknown };
/// Success: the ways to the portfolio and the market. Failure: "Try again" and "Try later",
/// offered only for an order that was refused. Resend: the same, where "Try again" sends the
/// very same order again.
enum class OrderResultButtons : quint8 { None, Success, Failure, Resend };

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
/// The answer to the submission was lost: the order may have been placed. The book and the
/// wallet load again, and only a resend of the same order is offered.
[[nodiscard]] OrderResultView orderResultOfLostAnswer();

/// The backend refused the order's confirmation token (expired, spent on another order): a new
/// code is asked at once, and the refused token is never offered again.
[[nodiscard]] bool isRefusedConfirmation(const QString &message);
/// The view while the order is being sent; `accepted` once the backend took it.
[[nodiscard]] OrderResultView orderResultWaiting(bool accepted);

/// Whether the status analytics count `status` as a success for `order`; none for "FO".
[[nodiscard]] std::optional<bool> orderStatusAnalyticsSuccess(const StockOrder &order,
                                                              const QString &status);

} // namespace tovra::buysell
