/*
 * Checks the premium data on its way from the wire to the screen: how a plan is read from JSON,
 * how prices, fees and shares are worded, and what the API service sends and accepts. The reader
 * tests rest on one rule: an absent or null part reads as zero, while a value of the wrong type
 * throws JsonFormatError. The request tests run the service against a capture server, which gets
 * its answer before a list call and keeps the request for checking afterwards.
 */
#include "premium_fakes.h"

#include "core/json/json_reader.h"
#include "features/premium/data/plan.h"
#include "features/premium/data/premium_api_service.h"
#include "features/premium/ui/current_plan_texts.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"
#include "shared/config/flavor.h"
#include "support/http_capture_server.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tovra::premium {
namespace {

using Json = nlohmann::ordered_json;

TEST(PlanReader, ReadsTheTradingTermsAndTheFreeShares)
{
    // The commission ratio is written as the integer 1. Ratios accept that, whereas the integer
    // fields refuse a decimal such as 1.0, as the wrong-type cases below show.
    const Plan plan = Plan::fromJson(Json::parse(R"({
        "id": 2, "name": "Tovra VIP", "description": "", "tier": 2, "duration": 1,
        "duration_unit": "month", "fixed_price": 99000,
        "config": {"stock_order_ms": {"advance_money": {"after_cost_ratio": 0.0005,
                                                        "maximum_free": 50000000},
                                      "commission": {"after_cost_ratio": 1, "maximum_free": 3},
                                      "lot_sizes": 1000},
                   "ekyc": {"number_free_stock_code_reward": 1}}})"));
    EXPECT_EQ(plan.fixedPrice, 99000);
    EXPECT_EQ(plan.config.stockOrderMs.advanceMoney.afterCostRatio, 0.0005);
    EXPECT_EQ(plan.config.stockOrderMs.advanceMoney.maximumFree, 50000000);
    EXPECT_EQ(plan.config.stockOrderMs.commission.afterCostRatio, 1.0) << "any number is a ratio";
    EXPECT_EQ(plan.config.stockOrderMs.lotSizes, 1000);
    EXPECT_EQ(plan.config.ekyc.numberFreeStockCodeReward, 1);
}

TEST(PlanReader, MissingOrNullPartsReadAsZero)
{
    for (const char *text :
         {R"({})", R"({"fixed_price": null, "config": null})", R"({"config": {"ekyc": null}})",
          R"({"config": {"stock_order_ms": {"commission": null}}})"}) {
        // Comparing with a default plan checks the record as a whole, including what lies beneath
        // a null part.
        EXPECT_EQ(Plan::fromJson(Json::parse(text)), Plan{}) << text;
    }
}

TEST(PlanReader, AValueOfTheWrongTypeFailsTheReading)
{
    // Nothing is converted: 99000.5 is not cut to 99000, 1.0 is refused for an integer although it
    // is whole, true does not count as 1, and an array does not pass for an object.
    for (const char *text :
         {R"({"fixed_price": 99000.5})", R"({"fixed_price": "99000"})", R"({"id": "2"})",
          R"({"name": 5})", R"({"tier": 1.0})", R"({"duration_unit": 1})", R"({"config": []})",
          R"({"config": {"stock_order_ms": {"lot_sizes": "100"}}})",
          R"({"config": {"stock_order_ms": {"commission": {"after_cost_ratio": "0.1"}}}})",
          R"({"config": {"ekyc": {"number_free_stock_code_reward": true}}})", R"([])"}) {
        EXPECT_THROW((void)Plan::fromJson(Json::parse(text)), json::JsonFormatError) << text;
    }
}

TEST(CurrentPlanTexts, PricesPercentagesAndShares)
{
    EXPECT_EQ(basicPriceText(testPlan(1500000, 0)), QStringLiteral("1500000đ"));
    EXPECT_EQ(vipPriceText(testPlan(1500000, 0)), QStringLiteral("1.500.000đ"));
    EXPECT_EQ(basicPriceText(testPlan(0, 0)), QStringLiteral("0đ"));
    EXPECT_EQ(perMonthText(QStringLiteral("99.000đ")), QStringLiteral("(99.000đ/tháng)"));
    // The ratio times 100, with at least one decimal: 0.0012 gives 0.12, while 0.01 gives 1.0 and
    // 0 gives 0.0.
    const struct
    {
        double ratio;
        const char *text;
    } fees[] = {{0.0012, "0.12%/GD"}, {0.0005, "0.05%/GD"}, {0, "0.0%/GD"}, {0.01, "1.0%/GD"}};
    for (const auto &fee : fees)
        EXPECT_EQ(feePercentText(fee.ratio), QString::fromUtf8(fee.text)) << fee.ratio;
    EXPECT_EQ(freeSharesText(0), QStringLiteral("0 CP / tháng"));
    EXPECT_EQ(freeSharesText(2), QStringLiteral("2 CP / tháng"));
}

class PremiumApiRequests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The flavor belongs to the process and not to the fixture, so it is set only if no
        // earlier test has done so.
        if (!appFlavor())
            setAppFlavor(FlavorType::prod);
        // The manager is shared too, so its environment is set anew for each test. The token
        // callback returns a fixed text, and no sign-in is needed.
        ApiManagerV2::shared().setEnvironment(
            ApiEnvironment{[](bool) -> QCoro::Task<QString> { co_return QStringLiteral("t"); },
                           [] { return QString(); }, QStringLiteral("1.0.0"), 1});
    }

    // Has to stay above api, whose initializer asks the server for its address.
    test::HttpCaptureServer server;
    PremiumApiServiceImpl api{ApiManagerV2::shared(), server.baseUrl()};
};

TEST_F(PremiumApiRequests, ThePlanListKeepsTheBackendsOrderAndNoneIsEmpty)
{
    server.answerData(R"([{"fixed_price": 99000}, {"fixed_price": 0}])");
    const QList<Plan> plans = test::runTask(api.getListPlan());
    ASSERT_EQ(plans.size(), 2);
    EXPECT_EQ(plans.at(0).fixedPrice, 99000);
    EXPECT_EQ(server.requests.back().requestLine, "GET /api/subscription/plan HTTP/1.1");
    // Null data counts as an empty list, not as a failure.
    server.answerData("null");
    EXPECT_TRUE(test::runTask(api.getListPlan()).isEmpty());
}

TEST_F(PremiumApiRequests, OnePlanThatDoesNotReadFailsTheWholeList)
{
    // The readable first plan is not returned on its own: a partial list would shift the positions
    // by which the page tells the plans apart.
    server.answerData(R"([{"fixed_price": 0}, 5])");
    EXPECT_THROW((void)test::runTask(api.getListPlan()), json::JsonFormatError);
    server.answerData(R"([{"fixed_price": 0}, {"config": {"ekyc": "x"}}])");
    EXPECT_THROW((void)test::runTask(api.getListPlan()), json::JsonFormatError);
}

TEST_F(PremiumApiRequests, SubscribingPostsThePlanIdUnderTheUsersRequestId)
{
    test::runTask(api.subscribeTier(2, QStringLiteral("vip-1")));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests.back().requestLine, "POST /api/subscription HTTP/1.1");
    // Compares parsed JSON, so spacing does not matter, but an additional field would fail the
    // test.
    EXPECT_EQ(Json::parse(server.requests.back().body.toStdString()), Json({{"plan_id", 2}}));
    // The caller's id travels unchanged in a header, so a retry with the same id can be recognized
    // as the same request.
    EXPECT_EQ(server.requests.back().headers.value("idempotency-key"), "vip-1");
}

} // namespace
} // namespace tovra::premium
