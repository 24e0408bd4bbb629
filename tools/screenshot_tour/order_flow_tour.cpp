/*
 * Runs the order processing page through a table of outcomes and has each one pictured. Every row
 * gets its own bloc, whose submitter returns the row's canned response and whose notifications
 * come from a subject made for that row. The result document is published by hand once the page is
 * up; the time-out row publishes none and waits out the page's own limit instead. After each
 * picture the routes are popped back to the count noted at the start of the row, so rows don't
 * build on each other.
 */
#include "order_flow_tour.h"

#include "core/rx/subject.h"
#include "features/buysell/ui/buy_sell/buy_sell_bloc.h"
#include "features/buysell/ui/buy_sell/buy_sell_process.h"
#include "widgets/navigation/navigation_service.h"

#include <memory>

namespace tovra::tour {

using namespace buysell;

namespace {

// The price is filled in for market orders too, so the samples differ only in type and side.
StockOrder sampleOrder(OrderType type, OrderBuySell side)
{
    StockOrder order;
    order.stockSymbol = QStringLiteral("FPT");
    order.orderType = type;
    order.orderBuySell = side;
    order.quotedPrice = 25100;
    order.quantity = 100;
    return order;
}

/// Answers every order with the same backend answer.
class FixedAnswer final : public OrderSubmitter
{
public:
    explicit FixedAnswer(BaseResponse<QString> answer) : m_answer(std::move(answer)) {}

    // QCoro tasks start at once and this body awaits nothing, so the answer is ready when the call
    // returns. The order goes back unchanged beside the response.
    QCoro::Task<OrderSubmission> submit(StockOrder order, QString) override
    {
        const OrderSubmission copy{m_answer, order};
        co_return copy;
    }

private:
    BaseResponse<QString> m_answer;
};

} // namespace

void tourOrderResults(NavigationService &navigation,
                      const std::function<void(QWidget &, const QString &, const QString &)> &save,
                      const std::function<void(int ms)> &settle)
{
    struct Result
    {
        const char *name;
        const char *note;
        OrderType type;
        OrderBuySell side;
        int answerCode;
        // Used twice: as the response's data and, when a document is published, as a field of it,
        // so both carry the same value, such as "ord-1".
        const char *answerData;
        const char *status; // empty: no result document comes
        const char *description;
    };
    const Result results[] = {
        {"order_result_filled", "market buy matched", OrderType::MO, OrderBuySell::Buy, 200,
         "ord-1", "Filled", ""},
        {"order_result_limit_pending", "limit sell accepted, waiting to match", OrderType::LO,
         OrderBuySell::Sell, 200, "ord-2", "Pending", ""},
        {"order_result_market_pending", "market buy pending", OrderType::MO, OrderBuySell::Buy, 200,
         "ord-3", "Pending", ""},
        {"order_result_advanced_error", "sale matched, early settlement refused", OrderType::MO,
         OrderBuySell::Sell, 200, "ord-4", "AdvancedError", ""},
        {"order_result_market_closed", "exchange error: market closed (translated key)",
         OrderType::MO, OrderBuySell::Buy, 200, "ord-5", "Error", "market_closed"},
        {"order_result_unknown_status", "unknown status: the neutral received view", OrderType::MO,
         OrderBuySell::Buy, 200, "ord-6", "Processing", ""},
        {"order_result_refused", "submission refused by the backend", OrderType::MO,
         OrderBuySell::Buy, 400, "Your order failed. Please try again", "", ""},
        {"order_result_timeout", "no result within 12 seconds", OrderType::MO, OrderBuySell::Buy,
         200, "ord-7", "", ""},
    };
    for (const Result &result : results) {
        const int before = navigation.routeCount();
        // Shared with the lambda below, so the subject lives as long as the bloc can still ask for
        // its stream, even after this pass of the loop ends.
        auto documents = std::make_shared<rx::Subject<NotificationMsg>>();
        // The value is pasted into the JSON unescaped: "ord-1" gives {"data":"ord-1"}, while a
        // quote or backslash in the table would break the body.
        const BaseResponse<QString> answer(
            QStringLiteral(R"({"data":"%1"})").arg(QLatin1String(result.answerData)),
            result.answerCode);
        auto *bloc = new BuySellBloc({
            .submitOrder = std::make_shared<FixedAnswer>(answer),
            .notifications = [documents] { return documents->stream(); },
            .livePrices = {},
        });
        // Requested before the page goes up, ahead of the document published further down.
        bloc->add(SubscribeNotification{});
        auto *page = new BuySellProcess({.order = sampleOrder(result.type, result.side),
                                         .bloc = bloc,
                                         .exchange = QStringLiteral("HOSE"),
                                         .holdingAvgCost = std::nullopt,
                                         .isSmartOtp = false,
                                         .trackingParams = std::nullopt},
                                        {});
        // The page needs the bloc in its constructor, so the bloc is created without a parent and
        // handed over here; Qt then deletes it together with the page.
        bloc->setParent(page);
        auto route = navigation.pushPage(page);
        // Lets the submission's answer be handled before the result document arrives.
        settle(400);
        if (*result.status) {
            const QString description = QString::fromLatin1(result.description);
            QVariantMap data{{QStringLiteral("status"), QString::fromLatin1(result.status)}};
            if (!description.isEmpty())
                data.insert(QStringLiteral("description"), description);
            documents->add({QStringLiteral("StockExchange"), QString::fromLatin1(result.answerData),
                            QStringLiteral("Buy"), data});
        } else if (result.answerCode == 200) {
            // Only the row with code 200 and no status gets here; the extra 300 ms carry it past
            // the page's limit. The refused row (400, no status) takes neither branch, as its
            // answer alone decides the view.
            settle(int(std::chrono::milliseconds(BuySellProcess::kResultWait).count()) + 300);
        }
        settle(1200);
        save(*page->window(), QLatin1String(result.name), QString::fromUtf8(result.note));
        // A loop, since the page may have put further routes above itself.
        while (navigation.routeCount() > before)
            navigation.pop();
        settle(100);
    }
}

} // namespace tovra::tour
