/*
 * Translates each outcome of an order into the view the processing screen draws: texts, picture,
 * button set and the flags that start after-effects. The functions keep no state and start nothing
 * themselves; the caller acts on the flags. Results that come with a status go through
 * orderResultOfStatus, where the order of the checks matters, and the other builders cover a
 * refusal, a time-out, a lost answer and the waiting.
 */
#include "features/buysell/ui/buy_sell/order_result_view.h"

#include "core/i18n.h"
#include "features/buysell/data/model/stock_order.h"

namespace tovra::buysell {

namespace {

const QString kPending = QStringLiteral("Pending");
const QString kError = QStringLiteral("Error");

// A covered warrant counts as a limit order here whatever its order type is.
bool isLimitLike(const StockOrder &order)
{
    return order.orderType == OrderType::LO || order.stockType == StockOrderType::CoveredWarrant;
}

// Shared by the view and the analytics, so both agree on what counts as matched. The comparison is
// case-sensitive.
bool isMatchedStatus(const QString &status)
{
    return status == QLatin1String("Filled") || status == QLatin1String("Advanced") ||
           status == QLatin1String("PF");
}

QString genericFailure()
{
    return i18n(QStringLiteral("Your order failed. Please try again"));
}

// The common base of the accepted outcomes: the portfolio reloads, and callers raise the other two
// flags where they apply.
OrderResultView accepted(QString title, QString description, QString status)
{
    return {.title = std::move(title),
            .description = std::move(description),
            .status = std::move(status),
            .image = OrderResultImage::Success,
            .buttons = OrderResultButtons::Success,
            .changesPortfolio = true,
            .marksFirstTrade = false,
            .asksReview = false};
}

QString matchedDescription(const StockOrder &order)
{
    // Purchases are settled first, so the contest and the advance-money texts concern sales only.
    // An unset isAdvanced counts as false.
    if (order.orderBuySell == OrderBuySell::Buy)
        return i18n(order.isETF() ? QStringLiteral("order_buy_etf_successfully")
                                  : QStringLiteral("order_buy_successfully"));
    if (order.eventType == OrderEventType::MX)
        return i18n(QStringLiteral("buysell_mox_portfolio_hint"));
    return i18n(order.isAdvanced.value_or(false)
                    ? QStringLiteral("order_sell_successfully_advance_money")
                    : QStringLiteral("order_sell_successfully_no_advance_money"));
}

QString errorDescription(const std::optional<QString> &description, const QString &exchange)
{
    const QString text = description.value_or(QString());
    if (text.isEmpty())
        return genericFailure();
    // The market-closed text depends on the exchange: "market_closed" with exchange "ABC" looks up
    // "market_closed_abc". Any other text is looked up as it stands, and a missing or empty one
    // gives the generic failure.
    if (text.toLower() == QLatin1String("market_closed"))
        return i18n(text % QLatin1Char('_') % exchange.toLower());
    return i18n(text);
}

} // namespace

OrderResultView orderResultOfStatus(const StockOrder &order, const QString &status,
                                    const std::optional<QString> &description,
                                    const QString &exchange, std::optional<double> holdingAvgCost)
{
    // Checked first, for each order type. The flags keep their false defaults, so a failed order
    // reloads nothing and asks for no review.
    if (status == kError)
        return {.title = i18n(QStringLiteral("Transaction failed")),
                .description = errorDescription(description, exchange),
                .status = status,
                .image = OrderResultImage::Failure,
                .buttons = OrderResultButtons::Failure};
    // Must come before the plain Pending check further down: for a limit order, resting in the
    // book is already a success, while a market order that is still pending gets the pending text.
    if (isLimitLike(order) && (status == kPending || status == QLatin1String("Created"))) {
        OrderResultView view =
            accepted(i18n(QStringLiteral("Succeed")),
                     description.value_or(i18n(QStringLiteral("buysell_order_recorded"))), status);
        view.marksFirstTrade = true;
        return view;
    }
    // Any order type: a limit order the exchange filled at once is as matched as a market one.
    if (isMatchedStatus(status)) {
        OrderResultView view = accepted(i18n(QStringLiteral("Match order succeed")),
                                        matchedDescription(order), status);
        view.marksFirstTrade = true;
        // A purchase always asks. A sale asks only when the price is above the average cost: with
        // a cost of 20000 a price of 21000 asks and one of 19000 does not. A missing cost counts
        // as 0, so any positive price asks.
        view.asksReview = order.orderBuySell == OrderBuySell::Buy ||
                          holdingAvgCost.value_or(0) < static_cast<double>(order.quotedPrice);
        return view;
    }
    // Still shown as a success with its own text, but it neither marks a first trade nor asks for
    // a review.
    if (status == QLatin1String("AdvancedError"))
        return accepted(i18n(QStringLiteral("Succeed")),
                        i18n(QStringLiteral("order_advanced_error")), status);
    if (status == kPending)
        return accepted(i18n(QStringLiteral("order_pending")),
                        i18n(QStringLiteral("order_pending_description")), status);
    // Reached, for example, by "Created" on a market order that is not a covered warrant. The real
    // status replaces the "Pending" of the borrowed view, and the portfolio is not reloaded.
    OrderResultView received = orderResultOfTimeout();
    received.status = status;
    return received;
}

// Offers the same buttons as an "Error" result, and carries that status so the caller can track
// both alike.
OrderResultView orderResultOfRejection(const QString &message)
{
    return {.title = i18n(QStringLiteral("Order Failed")),
            .description = message.isEmpty() ? genericFailure() : i18n(message),
            .status = kError,
            .image = OrderResultImage::Failure,
            .buttons = OrderResultButtons::Failure};
}

// Unlike the accepted results it leaves changesPortfolio false, because nothing is known yet about
// a match.
OrderResultView orderResultOfTimeout()
{
    return {.title = i18n(QStringLiteral("notification")),
            .description = i18n(QStringLiteral("Order received")),
            .status = kPending,
            .image = OrderResultImage::Success,
            .buttons = OrderResultButtons::Success};
}

OrderResultView orderResultOfLostAnswer()
{
    // The status stays empty because there is none to report. The reload flag is set since the
    // order may exist after all.
    return {.title = i18n(QStringLiteral("order_unconfirmed_title")),
            .description = i18n(QStringLiteral("order_may_have_gone_through")),
            .status = {},
            .image = OrderResultImage::Unknown,
            .buttons = OrderResultButtons::Resend,
            .changesPortfolio = true};
}

bool isRefusedConfirmation(const QString &message)
{
    return message == QLatin1String("order_invalid_otp_token");
}

OrderResultView orderResultWaiting(bool accepted)
{
    // The image is only a filler: while waiting, the screen shows its indicator and does not look
    // at it.
    return {.title = i18n(accepted ? QStringLiteral("Order received")
                                   : QStringLiteral("Order submitting")),
            .description = {},
            .status = kPending,
            .image = OrderResultImage::Success,
            .buttons = OrderResultButtons::None};
}

// An empty result differs from false: the caller sends nothing for the first and counts the second
// as a failure.
std::optional<bool> orderStatusAnalyticsSuccess(const StockOrder &order, const QString &status)
{
    switch (order.orderType) {
    case OrderType::MO:
        return isMatchedStatus(status);
    case OrderType::LO:
        return status == kPending;
    case OrderType::FO:
        break;
    }
    return std::nullopt;
}

} // namespace tovra::buysell
