/*
 * Sends the three portfolio requests to a local HTTP server and checks both directions: the
 * records read from the answers and the exact request lines that went out. Each answer is set
 * before the call that consumes it, and the captured requests are compared by position, so the
 * order of the calls matters.
 */
#include "features/community_portfolio/data/cm_portfolio_service_impl.h"

#include "platform/api/api_manager_v2.h"
#include "support/http_capture_server.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace tovra::community_portfolio {
namespace {

TEST(CmPortfolioService, AsksTheBackendForOneUsersHistoryHoldingsAndStatistics)
{
    tovra::test::HttpCaptureServer server;
    // The environment belongs to the shared manager and is not restored afterwards. Its token "t"
    // is what the authorization header must carry at the end.
    ApiManagerV2::shared().setEnvironment(
        ApiEnvironment{[](bool) -> QCoro::Task<QString> { co_return QStringLiteral("t"); },
                       [] { return QString(); }, QStringLiteral("1.0.0"), 1});
    CmPortfolioServiceImpl service(ApiManagerV2::shared(), server.baseUrl());

    server.answerData(R"([{"time":1,"value":10},{"time":2,"value":12}])");
    const auto period = tovra::test::runTask(
        service.getBalancePeriod(QStringLiteral("u1"), CmBalancePeriodType::threeMonths));
    EXPECT_EQ(period.points.size(), 2);
    server.answerData(R"([{"stock_symbol":"FPT","percentage":1}])");
    EXPECT_EQ(tovra::test::runTask(service.getHoldingStocks(QStringLiteral("u1"))).size(), 1);
    server.answerData(R"({"total_transaction":4})");
    // The slash in this id is deliberate: unescaped, it would split the path in two, so it has to
    // arrive as %2F.
    EXPECT_EQ(tovra::test::runTask(service.getStatisticsData(QStringLiteral("u/1")))
                  .totalTransaction.toLongLong(),
              4);

    // Stops on a wrong count before the requests are indexed.
    ASSERT_EQ(server.requests.size(), 3);
    EXPECT_EQ(server.requests[0].requestLine,
              "GET /api/community/users/portfolio-histories?user_id=u1&chart_type=3M& HTTP/1.1");
    EXPECT_EQ(server.requests[1].requestLine,
              "GET /api/community/users/portfolios?user_id=u1& HTTP/1.1");
    EXPECT_EQ(server.requests[2].requestLine, "GET /api/community/users/u%2F1/analysis HTTP/1.1")
        << "the id stays one path segment";
    EXPECT_EQ(server.requests[0].headers.value("authorization"), "Bearer t");
}

} // namespace
} // namespace tovra::community_portfolio
