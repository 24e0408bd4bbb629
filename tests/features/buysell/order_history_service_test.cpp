/*
 * Runs the real order service against a local HTTP server and checks the exact requests it sends
 * and how it reads the answers. SetUp points the configuration at the server before the service is
 * created, because the service is given its base URL then. A test sets the server's answer, runs
 * the call to its end with runTask and then reads the requests in the order they arrived.
 */
#include "features/buysell/data/buy_sell_transaction_api_service_impl.h"
#include "features/buysell/data/model/order_record.h"
#include "platform/api/api_exception.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"
#include "shared/config/flavor.h"
#include "support/http_capture_server.h"
#include "support/run_task.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace tovra::buysell {
namespace {

using Pairs = QList<QPair<QString, QString>>;

class OrderHistoryServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The flavor belongs to the whole process, so one that is already set is kept.
        if (!appFlavor())
            setAppFlavor(FlavorType::prod);
        // The settings have to be reloaded after the variable changes, or Config::baseUrl() below
        // would not give the server's address.
        qputenv("TOVRA_BACKEND_URL", server.baseUrl().toUtf8());
        Config::reloadSettings();
        ApiManagerV2::shared().setEnvironment(
            ApiEnvironment{[](bool) -> QCoro::Task<QString> { co_return QStringLiteral("t"); },
                           [] { return QString(); }, QStringLiteral("1.0.0"), 1});
        service = std::make_unique<BuySellTransactionApiServiceImpl>(ApiManagerV2::shared(),
                                                                     Config::baseUrl());
    }
    void TearDown() override
    {
        // Without this, later tests in the same process would still be pointed at a server that is
        // gone.
        qunsetenv("TOVRA_BACKEND_URL");
        Config::reloadSettings();
    }

    [[nodiscard]] QByteArray rawQuery(qsizetype index) const
    {
        // Returns the text after the question mark still encoded, so the trailing ampersand can be
        // seen. Without a question mark indexOf gives -1 and the whole path comes back.
        const QByteArray &path = server.requests[index].path;
        return path.mid(path.indexOf('?') + 1);
    }

    tovra::test::HttpCaptureServer server;
    std::unique_ptr<BuySellTransactionApiServiceImpl> service;
};

TEST_F(OrderHistoryServiceTest, ListQueriesKeepTheirOrderAndEndWithAnAmpersand)
{
    struct Case
    {
        const char *caller;
        std::optional<OrderStatus> status;
        std::optional<OrderType> orderType;
        std::optional<QString> orderTypes;
        int page;
        std::optional<StockOrderType> stockType;
        Pairs expected;
    };
    // The pairs have a fixed order: page, limit, order-type, status, stock-type, stock-types. A
    // filter that is not set leaves out its pair instead of sending an empty value, and the
    // orderTypes text travels unchanged under the name stock-types.
    const QList<Case> cases{
        {"no filters", {}, {}, {}, 1, {}, {{"page", "1"}, {"limit", "10"}}},
        {"portfolio's pending limit orders",
         OrderStatus::Pending,
         OrderType::LO,
         {},
         1,
         {},
         {{"page", "1"}, {"limit", "10"}, {"order-type", "LO"}, {"status", "Pending"}}},
        {"community's order picker",
         OrderStatus::Filled,
         {},
         QStringLiteral("OrderType.LO,OrderType.MO"),
         3,
         StockOrderType::StockNormal,
         {{"page", "3"},
          {"limit", "10"},
          {"status", "Filled"},
          {"stock-type", "StockNormal"},
          {"stock-types", "OrderType.LO,OrderType.MO"}}},
        {"every filter",
         OrderStatus::PF,
         OrderType::MO,
         QStringLiteral("a, b"),
         2,
         StockOrderType::CoveredWarrant,
         {{"page", "2"},
          {"limit", "10"},
          {"order-type", "MO"},
          {"status", "PF"},
          {"stock-type", "CoveredWarrant"},
          {"stock-types", "a, b"}}},
    };
    server.answerData(R"({"total":0,"items":[]})");
    for (const Case &c : cases) {
        (void)tovra::test::runTask(service->getUserOrders(
            c.status, c.page,
            {.orderType = c.orderType, .orderTypes = c.orderTypes, .stockType = c.stockType}));
    }
    // Ends the test on a wrong count, since the requests are indexed by case below.
    ASSERT_EQ(server.requests.size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].caller);
        EXPECT_EQ(server.requests[i].method, "GET");
        EXPECT_TRUE(server.requests[i].path.startsWith("/api/stock-orders?"));
        const QByteArray query = rawQuery(i);
        EXPECT_TRUE(query.endsWith('&')) << query.toStdString();
        // The final ampersand is taken off so that only real pairs are parsed. The comparison is
        // on decoded values, so "a, b" matches however its space and comma were encoded.
        const QUrlQuery decoded(QString::fromLatin1(query.chopped(1)));
        EXPECT_EQ(decoded.queryItems(QUrl::FullyDecoded), cases[i].expected);
    }
}

TEST_F(OrderHistoryServiceTest, ListAnswerIsReadAsOnePage)
{
    server.answerData(R"({"total":25,"items":[{"id":"o1","order_type":"LO",
        "order_buy_sell":"Buy","status":"Pending","created_at":"2026-03-02T02:15:00.000Z",
        "updated_at":"2026-03-02T02:15:00.000Z","quoted_price":25500,"quantity":100}]})");
    const UserOrdersResponse page = tovra::test::runTask(service->getUserOrders({}, 1, {}));
    // The total comes from the answer and not from the number of items: it says 25 although one
    // row was sent.
    EXPECT_EQ(page.total, 25);
    ASSERT_EQ(page.items.size(), 1);
    EXPECT_EQ(page.items[0].id, QStringLiteral("o1"));
    EXPECT_EQ(page.items[0].status, OrderStatus::Pending);
}

TEST_F(OrderHistoryServiceTest, DetailAndCancellationRequests)
{
    server.answerData(R"({"id":"o7","order_type":"MO","order_buy_sell":"Sell",
        "status":"Filled","created_at":"2026-03-02T02:15:00.000Z",
        "updated_at":"2026-03-02T02:15:00.000Z"})");
    const Order order = tovra::test::runTask(service->getOrderDetail(QStringLiteral("o7")));
    EXPECT_EQ(order.orderBuySell, OrderBuySell::Sell);

    // A second cancellation of the same order is sent again; the backend decides.
    server.answerData("null");
    // The second argument is sent as the idempotency-key header and never in the body, which holds
    // just the order id.
    tovra::test::runTask(service->cancelUserOrders(QStringLiteral("o7"), QStringLiteral("c-1")));
    tovra::test::runTask(service->cancelUserOrders(QStringLiteral("o7"), QStringLiteral("c-2")));

    ASSERT_EQ(server.requests.size(), 3);
    EXPECT_EQ(server.requests[0].requestLine, "GET /api/stock-orders/o7 HTTP/1.1");
    // Request 0 is the detail call, so the two cancellations are 1 and 2. Each has to carry its
    // own key, c-1 and then c-2.
    for (qsizetype i : {1, 2}) {
        EXPECT_EQ(server.requests[i].requestLine, "PUT /api/stock-orders/cancellation HTTP/1.1");
        EXPECT_EQ(server.requests[i].body, R"({"id":"o7"})");
        EXPECT_EQ(server.requests[i].headers.value("idempotency-key"), i == 1 ? "c-1" : "c-2");
    }
}

TEST_F(OrderHistoryServiceTest, BackendRefusalReachesTheCaller)
{
    // The whole answer is written out here because the refusal is a status of 400 inside the JSON
    // body. It has to come out of the awaited call as an ApiException and not pass for a finished
    // cancellation.
    server.answer = R"({"status":400,"message":"order_not_cancellable","data":null})";
    EXPECT_THROW(tovra::test::runTask(
                     service->cancelUserOrders(QStringLiteral("o7"), QStringLiteral("c-1"))),
                 ApiException);
}

} // namespace
} // namespace tovra::buysell
