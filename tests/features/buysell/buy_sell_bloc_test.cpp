/*
 * Runs the order bloc against a fixture that plays the order backend, the notifications and the
 * live prices, and that keeps the emitted states in `seen`. A submitted order is answered after a
 * short pause, and its id is then matched with the notification carrying the result. Notifications
 * and prices reach the bloc within add(), so tests check them right away, whereas an answer needs
 * the event loop to turn, through submitAndWait() or spinUntil().
 */
#include "features/buysell/ui/buy_sell/buy_sell_bloc.h"

#include "core/rx/subject.h"
#include "order_road_fakes.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace tovra::buysell {
namespace {

using namespace std::chrono_literals;

// The default type is the one the bloc takes for an order result; tests pass "Banking" to get a
// message it must ignore even when the id matches.
NotificationMsg resultOf(const QString &orderId, const QString &status,
                         const QString &type = QStringLiteral("StockExchange"))
{
    return {type, orderId, QStringLiteral("Buy"), {{QStringLiteral("status"), status}}};
}

// A snapshot with a single symbol, built anew on each call. Matched price and best bid are set
// apart so that a test can move the bid alone.
market::LivePrices pricesWith(const QString &symbol, qint64 matched, qint64 bid)
{
    market::Stock stock;
    stock.symbol = symbol;
    stock.matchedPrice = matched;
    stock.orderBook[0].bid = bid;
    return std::make_shared<const market::LivePriceMap>(market::LivePriceMap::fromSnapshot(
        {symbol}, {std::make_shared<const market::Stock>(stock)}));
}

// Turns the event loop until `done` holds or five seconds have passed. Running out of time is not
// reported, so the checks that follow have to notice it.
void spinUntil(const std::function<bool()> &done)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class BuySellBlocTest : public ::testing::Test
{
protected:
    BuySellBlocTest()
    {
        bloc = std::make_unique<BuySellBloc>(BuySellBloc::Deps{
            .submitOrder = submitterOf(
                [this](StockOrder order, QString requestId) -> QCoro::Task<OrderSubmission> {
                    // Raised before the wallet is worked out: the first sending gets 1000, the
                    // second 2000. An order that already has a balance keeps it, which is how a
                    // test tells a resent body from a new one.
                    ++submissions;
                    // As the use case, the first sending takes the wallet of its moment.
                    if (!order.cashBalance)
                        order.cashBalance = 1000 * submissions;
                    // Recorded before the pause and with the wallet filled in, so `sent` holds the
                    // body as it went out.
                    sent.push_back({order, requestId});
                    // Answers after a turn of the event loop, like the network.
                    co_await QCoro::sleepFor(5ms);
                    // `answer` and `lost` are read after the pause, so a test must leave them
                    // alone until the result is in. The filled order travels back to the bloc with
                    // the answer.
                    const OrderSubmission result{answer, order, lost};
                    co_return result;
                }),
            .notifications = [this] { return results.stream(); },
            .livePrices = [this] { return prices.stream(); },
            .markFirstTrade = {},
            .cacheAdvancedPayment = {},
            .contestOrderSubmitted = [this](QString id) { contestIds.append(id); },
        });
        states = bloc->stateChanges().listen(
            [this](const BuySellState &state) { seen.push_back(state); });
    }

    // Copies the states of one kind, in the order they were emitted.
    template<class S> std::vector<S> seenOf() const
    {
        std::vector<S> out;
        for (const BuySellState &state : seen)
            if (const auto *typed = std::get_if<S>(&state.value))
                out.push_back(*typed);
        return out;
    }

    void submitAndWait(StockOrder order = {}, QString requestId = {})
    {
        // Counted before the order is added, so the wait ends on this order's result and not on an
        // earlier one.
        const auto before = seenOf<SubmitOrderResult>().size();
        bloc->add(SubmitOrder{std::move(order), std::move(requestId)});
        spinUntil([&] { return seenOf<SubmitOrderResult>().size() > before; });
    }

    // Body and status of the next answers; by default an accepted order whose "data" is its id.
    BaseResponse<QString> answer{QStringLiteral(R"({"status":200,"data":"ord-1"})"), 200};
    /// The answers come cut short.
    bool lost = false;
    int submissions = 0;
    std::vector<std::pair<StockOrder, QString>> sent;
    QStringList contestIds;
    // The streams are declared before the bloc and the subscription after `seen`. Destruction runs
    // backwards, so listening stops before the list goes, and the bloc goes before its sources.
    rx::Subject<NotificationMsg> results;
    rx::Subject<market::LivePrices> prices;
    std::unique_ptr<BuySellBloc> bloc;
    std::vector<BuySellState> seen;
    rx::Subscription states;
};

TEST_F(BuySellBlocTest, PairsTheResultThatArrivedBeforeTheAnswer)
{
    bloc->add(SubscribeNotification{});
    // Returns before the answer is in, so the result added next overtakes it.
    bloc->add(SubmitOrder{});
    results.add(resultOf(QStringLiteral("ord-1"), QStringLiteral("Filled")));
    EXPECT_TRUE(seenOf<NewNotification>().empty()); // no id pending yet: only filed
    spinUntil([&] { return !seenOf<NewNotification>().empty(); });

    // The early result is held back until the answer names its order: first the submission, then
    // the notification.
    ASSERT_EQ(seen.size(), 2u);
    const auto *submitted = std::get_if<SubmitOrderResult>(&seen[0].value);
    ASSERT_NE(submitted, nullptr);
    EXPECT_EQ(submitted->result, (OrderResult{true, QString(), QStringLiteral("ord-1")}));
    EXPECT_EQ(seenOf<NewNotification>().front().message.status(), QStringLiteral("Filled"));
    // Delivering the result ends the wait for that order.
    EXPECT_TRUE(bloc->pendingOrderId().isEmpty());
}

TEST_F(BuySellBlocTest, DeliversOnlyTheFirstResultOfItsOwnOrder)
{
    bloc->add(SubscribeNotification{});
    submitAndWait();
    // Another order's result, then the right id under the wrong type: neither may use up the one
    // delivery.
    results.add(resultOf(QStringLiteral("ord-2"), QStringLiteral("Filled")));
    results.add(
        resultOf(QStringLiteral("ord-1"), QStringLiteral("Pending"), QStringLiteral("Banking")));
    EXPECT_TRUE(seenOf<NewNotification>().empty());
    results.add(resultOf(QStringLiteral("ord-1"), QStringLiteral("Pending")));
    // The first result is final for the bloc, whatever its status, so neither the later "Filled"
    // nor the repeat gets through.
    results.add(resultOf(QStringLiteral("ord-1"), QStringLiteral("Filled")));
    results.add(resultOf(QStringLiteral("ord-1"), QStringLiteral("Pending")));

    const auto delivered = seenOf<NewNotification>();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered.front().message.status(), QStringLiteral("Pending"));
}

TEST_F(BuySellBlocTest, RefusedAndUnreadableAnswers)
{
    struct Case
    {
        BaseResponse<QString> answer;
        OrderResult expected;
    };
    // The last flag of the expected result marks an order that may have been placed although no id
    // is known. The status decides: without a body, 200 sets the flag and -1 does not.
    const Case cases[] = {
        {{QStringLiteral(R"({"status":400,"data":"market_closed"})"), 400},
         {false, QStringLiteral("market_closed"), {}}},
        {{QStringLiteral("<html>bad gateway</html>"), 502}, {false, {}, {}}},
        // Accepted, so placed, though its id cannot be read.
        {{QStringLiteral(R"({"data":{"id":"x"}})"), 200}, {false, {}, {}, true}},
        {{std::nullopt, 200}, {false, {}, {}, true}},
        {{std::nullopt, -1}, {false, {}, {}}},
    };
    for (const Case &c : cases) {
        answer = c.answer;
        submitAndWait();
        EXPECT_EQ(seenOf<SubmitOrderResult>().back().result, c.expected);
        EXPECT_TRUE(bloc->pendingOrderId().isEmpty());
    }
}

TEST_F(BuySellBlocTest, AResendAfterALostAnswerIsTheFirstBodyUnderTheSameId)
{
    StockOrder order;
    order.stockSymbol = QStringLiteral("FPT");
    order.timestamp = 1765843200;
    // The fixture's answer is still a 200 with a readable id, yet being cut short it must count as
    // neither success nor refusal.
    lost = true;
    submitAndWait(order, QStringLiteral("req-1"));
    EXPECT_EQ(seenOf<SubmitOrderResult>().back().result, (OrderResult{false, {}, {}, true}));

    // Whatever the screen hands in again, the body first sent under the id goes out.
    lost = false;
    StockOrder restamped = order;
    restamped.timestamp = 1765843299;
    submitAndWait(restamped, QStringLiteral("req-1"));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].second, QStringLiteral("req-1"));
    // Compared as text, so the new timestamp or a second wallet of 2000 would show up as a
    // difference.
    EXPECT_EQ(sent[1].first.toJsonText(), sent[0].first.toJsonText());
    EXPECT_EQ(sent[1].first.cashBalance, 1000); // the wallet of the first sending
    EXPECT_TRUE(seenOf<SubmitOrderResult>().back().result.isSuccess);

    // Another id is another order.
    submitAndWait(restamped, QStringLiteral("req-2"));
    // Under a new id nothing is carried over, and the later timestamp goes out as given.
    EXPECT_EQ(sent[2].first.timestamp, 1765843299);
}

TEST_F(BuySellBlocTest, AfterALostAnswerTheFirstResultOfANewOrderIsItsResult)
{
    bloc->add(SubscribeNotification{});
    // Arrives before the order is sent, so its id is known and cannot belong to the new order.
    results.add(resultOf(QStringLiteral("ord-0"), QStringLiteral("Filled")));
    lost = true;
    submitAndWait();
    results.add(resultOf(QStringLiteral("ord-0"), QStringLiteral("Filled"))); // known before
    results.add(
        resultOf(QStringLiteral("ord-5"), QStringLiteral("Pending"), QStringLiteral("Banking")));
    EXPECT_TRUE(seenOf<NewNotification>().empty());
    // With no id to match, the first order result with an unknown id is taken. The "Banking"
    // message before it did not make ord-5 a known id.
    results.add(resultOf(QStringLiteral("ord-5"), QStringLiteral("Filled")));
    spinUntil([&] { return !seenOf<NewNotification>().empty(); });
    ASSERT_EQ(seenOf<NewNotification>().size(), 1u);
    EXPECT_EQ(seenOf<NewNotification>().front().message.referId, QStringLiteral("ord-5"));
}

TEST_F(BuySellBlocTest, FollowsOnlyTheMatchedPriceOfItsSymbol)
{
    prices.add(pricesWith(QStringLiteral("FPT"), 25000, 24900));
    bloc->add(SubscribeStockChange{QStringLiteral("FPT")});
    prices.add(pricesWith(QStringLiteral("FPT"), 25000, 24950)); // the book alone moved
    prices.add(pricesWith(QStringLiteral("VNM"), 70000, 69900));
    prices.add(pricesWith(QStringLiteral("FPT"), 25100, 25000));

    const auto changes = seenOf<StockChange>();
    // Four snapshots give two changes: 25000 is reported once although two of them carry it, VNM
    // is another symbol, and 25100 is the only real move.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].stock.matchedPrice, 25000);
    EXPECT_EQ(changes[1].stock.matchedPrice, 25100);
}

TEST_F(BuySellBlocTest, ReportsContestSubmissionsAndEmitsEveryState)
{
    StockOrder contest;
    contest.eventType = OrderEventType::MX;
    submitAndWait(contest);
    submitAndWait(contest);
    EXPECT_EQ(contestIds, (QStringList{QStringLiteral("ord-1"), QStringLiteral("ord-1")}));
    // The same answer twice is two states: each processing screen needs its own.
    EXPECT_EQ(seenOf<SubmitOrderResult>().size(), 2u);
    // An order without the contest type is answered as well but adds no contest id.
    submitAndWait();
    EXPECT_EQ(contestIds.size(), 2);
}

} // namespace
} // namespace tovra::buysell
