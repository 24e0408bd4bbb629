/*
 * Runs the repository against an API double that hands out queued answers, and checks when a
 * wallet is published and what a failure leaves behind. A wallet is joined from two separate
 * loads, balance and holdings, and goes out on the stream only when both have been read. Each test
 * fills the queues first, then runs the calls one by one with runTask, and compares the result,
 * the published list and the repository's current wallet.
 */
#include "features/portfolio/data/portfolio_api_service.h"
#include "features/portfolio/data/portfolio_repository_impl.h"
#include "platform/legacy/legacy_http_client.h"
#include "support/run_task.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <deque>

namespace tovra::portfolio {
namespace {

using Json = nlohmann::ordered_json;
using Answer = PortfolioApiService::Answer;

QCoro::Task<QString> noToken()
{
    co_return QString();
}

Answer ok(const char *body)
{
    return DataSuccess<Json>(Json::parse(body));
}

// Carries a status but no body, as when a request brings nothing that can be read. The tests also
// use -1, which is no HTTP status.
Answer failed(int status)
{
    return Answer(std::nullopt, status);
}

/// Answers each call with the next scripted answer.
class ScriptedPortfolioApi final : public PortfolioApiService
{
public:
    explicit ScriptedPortfolioApi(LegacyHttpClient &client) : PortfolioApiService(client) {}

    // One queue for each endpoint, so the order of answers counts only within an endpoint and not
    // between them.
    std::deque<Answer> balances;
    std::deque<Answer> holdings;
    std::deque<Answer> charts;

    QCoro::Task<Answer> getBalanceOverview() override { co_return next(balances); }
    QCoro::Task<Answer> getPortfolio() override { co_return next(holdings); }
    QCoro::Task<Answer> getPortfolioChart(QString) override { co_return next(charts); }

private:
    // Takes the front answer off the queue. The queue must not be empty, because front() on an
    // empty deque is undefined: queue an answer for every call a test makes.
    static Answer next(std::deque<Answer> &queue)
    {
        Answer answer = queue.front();
        queue.pop_front();
        return answer;
    }
};

// Blocks 1,500 of a cash amount of 1,000, so a plain subtraction would give -500 where the buying
// power is expected to be 0.
constexpr const char *kBalance =
    R"({"status":200,"data":{"account_no":"A1","amount":1000,"pending_amount":50,"block_amount":1500}})";
constexpr const char *kHoldings = R"({"data":[{"stock_symbol":"AAA","avg_cost":10,"total_cost":100,
    "quantity":10,"av_qty":10,"created_at":1,"settled_at":1,"market_price":12,
    "stock_info":{"company_name":"A","super_sector":"Bank","color":"FF0000","type":"stock"}}]})";

class PortfolioRepository : public ::testing::Test
{
protected:
    // The double's constructor needs a client, but its overrides answer from the queues, so the
    // empty address and token are not used for a request.
    LegacyHttpClient client{QString(), &noToken,
                            HeaderInterceptor([] { return QString(); }, [] { return QString(); })};
    ScriptedPortfolioApi api{client};
    PortfolioRepositoryImpl repository{api};
    QList<market::Wallet> published;

    void SetUp() override
    {
        // Listens before the test body makes its first call, so every wallet published during the
        // test lands in the list.
        m_subscription = repository.getWalletStream().listen(
            [this](const market::Wallet &wallet) { published.append(wallet); });
    }

private:
    // Declared last, so it is destroyed before the list and the repository that the listener
    // depends on.
    rx::Subscription m_subscription;
};

TEST_F(PortfolioRepository, BalanceWithoutHoldingsWaitsForTheHoldingsToPublish)
{
    api.balances.push_back(ok(kBalance));
    api.holdings.push_back(ok(kHoldings));
    const auto balance = test::runTask(repository.getBalanceOverview());
    EXPECT_EQ(balance.statusCode(), 200);
    EXPECT_TRUE(published.isEmpty());
    EXPECT_EQ(repository.wallet().buyingPower, 0); // amount below the blocked amount

    // The balance read earlier was kept, so this second half completes the wallet: one publication
    // with the cash of 1,000 and the one holding.
    test::runTask(repository.getPortfolio());
    ASSERT_EQ(published.size(), 1);
    EXPECT_EQ(published[0].amount, 1000);
    EXPECT_EQ(published[0].portfolio.holdings.size(), 1);
}

// Neither half of a wallet is published alone; an empty holdings list is a whole half.
TEST_F(PortfolioRepository, AWalletIsPublishedOnceBothHalvesAreRead)
{
    // The order played out is empty holdings, a failed balance, a good balance, then holdings
    // again. Only the third call completes the pair.
    api.holdings.push_back(ok(R"({"data":[]})"));
    api.balances.push_back(failed(500));
    api.balances.push_back(ok(kBalance));
    api.holdings.push_back(ok(R"({"data":[]})"));
    EXPECT_EQ(test::runTask(repository.getPortfolio()).statusCode(), 200);
    EXPECT_EQ(test::runTask(repository.getBalanceOverview()).statusCode(), 500);
    EXPECT_TRUE(published.isEmpty()) << "the empty wallet's zero cash is nobody's";
    test::runTask(repository.getBalanceOverview());
    ASSERT_EQ(published.size(), 1);
    EXPECT_EQ(published[0].amount, 1000);
    // With both halves known, one more successful load of either publishes again at once.
    test::runTask(repository.getPortfolio());
    EXPECT_EQ(published.size(), 2);
}

// A failed answer carries its error body; neither it nor an envelope without a list is read
// as holdings.
TEST_F(PortfolioRepository, AnErrorBodyIsNoHoldings)
{
    for (const Answer &answer : {Answer(Json::parse(R"({"status":500,"message":"down"})"), 500),
                                 ok(R"({"status":503,"data":null})"),
                                 ok(R"({"message":"maintenance"})"), Answer(std::nullopt, 200)}) {
        api.holdings.push_back(answer);
        const auto result = test::runTask(repository.getPortfolio());
        EXPECT_FALSE(result.data().has_value()) << result.statusCode();
    }
    EXPECT_TRUE(published.isEmpty());
}

TEST_F(PortfolioRepository, FailuresKeepTheLastGoodWallet)
{
    api.holdings.push_back(ok(kHoldings));
    api.balances.push_back(ok(kBalance));
    // This failure brings an amount of 0, so the check for 1,000 at the end shows that its body
    // was not taken over.
    api.balances.push_back(ok(R"({"status":500,"data":{"account_no":"A1","amount":0}})"));
    api.balances.push_back(failed(201));
    api.balances.push_back(failed(-1));
    test::runTask(repository.getPortfolio());
    test::runTask(repository.getBalanceOverview());
    ASSERT_EQ(published.size(), 1);

    // A 200 answer whose own status is not 200 is a failure, not a zeroed balance.
    for (const int expected : {200, 201, -1}) {
        const auto result = test::runTask(repository.getBalanceOverview());
        EXPECT_FALSE(result.data().has_value());
        EXPECT_EQ(result.statusCode(), expected);
    }
    EXPECT_EQ(published.size(), 1);
    EXPECT_EQ(repository.wallet().amount, 1000);
}

TEST_F(PortfolioRepository, BalanceRecordReadsAbsentAmountsAsZero)
{
    // fromJson takes the whole envelope and fills missing amounts with 0, while fromMap takes the
    // inner record and leaves a missing amount unset.
    const auto record = BalanceOverview::fromJson(Json::parse(R"({"status":200})"));
    EXPECT_FALSE(record.accountNo);
    EXPECT_EQ(record.amount, 0);
    EXPECT_EQ(record.blockAmount, 0);
    EXPECT_EQ(BalanceOverview::fromMap(Json::parse(R"({"account_no":"A"})")).amount, std::nullopt);
}

TEST_F(PortfolioRepository, ChartFailsQuietlyAndOneBadPointDropsThemAll)
{
    api.charts.push_back(ok(R"({"data":[{"total_asset":1,"change_percent":0.5,"value":7}]})"));
    // This point lacks total_asset. The chart call returns a plain list without a status, so a bad
    // point and a failed request look the same to the caller: an empty list.
    api.charts.push_back(ok(R"({"data":[{"value":7,"change_percent":0.5}]})"));
    api.charts.push_back(failed(500));
    const auto points = test::runTask(repository.getPortfolioChart(QStringLiteral("D")));
    ASSERT_EQ(points.size(), 1);
    EXPECT_EQ(points[0].value, 7);
    EXPECT_TRUE(test::runTask(repository.getPortfolioChart(QStringLiteral("D"))).isEmpty());
    EXPECT_TRUE(test::runTask(repository.getPortfolioChart(QStringLiteral("D"))).isEmpty());
}

TEST_F(PortfolioRepository, AStreamAskedAfterDisposeReplaysNothing)
{
    api.holdings.push_back(ok(kHoldings));
    test::runTask(repository.getPortfolio());
    // Must run before the stream is asked for again. The count is read right after listen, so a
    // wallet replayed on subscribing would show up as 1.
    repository.dispose();
    int replayed = 0;
    auto subscription =
        repository.getWalletStream().listen([&replayed](const market::Wallet &) { ++replayed; });
    EXPECT_EQ(replayed, 0);
}

} // namespace
} // namespace tovra::portfolio
