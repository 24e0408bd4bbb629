/*
 * Pins the exact HTTP requests that MarketApiServiceImpl sends and how it reads the answers. The
 * fixture points the configuration at a local capture server; a test sets the answer to give, runs
 * the service's coroutines to completion one after another, and then compares the recorded request
 * lines with an expected list. That list is compared as a whole, so adding, dropping or moving a
 * call in a test means changing it in step. One answer serves the calls that follow it until the
 * next answerData.
 */
#include "features/market/data/market_api_service.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"
#include "shared/config/flavor.h"
#include "support/http_capture_server.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace tovra::market {
namespace {

using test::runTask;

class MarketApiRequests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The flavor is set only when there is none, so one chosen earlier in the same process
        // stays.
        if (!appFlavor())
            setAppFlavor(FlavorType::prod);
        // The variable must be set before the reload, which is what brings the new address into
        // the settings.
        qputenv("TOVRA_BACKEND_URL", server.baseUrl().toUtf8());
        Config::reloadSettings();
        ApiManagerV2::shared().setEnvironment(
            ApiEnvironment{[](bool) -> QCoro::Task<QString> { co_return QStringLiteral("t"); },
                           [] { return QString(); }, QStringLiteral("1.0.0"), 1});
    }
    void TearDown() override
    {
        // Reloading after the variable is gone keeps later tests in this process from using the
        // address of a server that is about to be destroyed with the fixture.
        qunsetenv("TOVRA_BACKEND_URL");
        Config::reloadSettings();
    }

    // Keeps the order of arrival but drops headers and bodies, so a body has to be checked apart
    // from this list.
    QList<QByteArray> requestLines() const
    {
        QList<QByteArray> lines;
        for (const auto &request : server.requests)
            lines.append(request.requestLine);
        return lines;
    }

    test::HttpCaptureServer server;
};

TEST_F(MarketApiRequests, CompanyListsWriteTheirQueriesInOrder)
{
    MarketApiServiceImpl api;
    server.answerData(R"({"companies":[{"symbol":"FPT","name":"FPT Corp"}]})");
    const auto first = runTask(api.getCompanies());
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first.front().symbol, QStringLiteral("FPT"));
    (void)runTask(api.getMoreCompanies(QStringLiteral("FPT")));
    (void)runTask(api.getCompaniesByGroup(QStringLiteral("vn30"), QString()));
    (void)runTask(api.getCompaniesByGroup(QStringLiteral("vn30"), QStringLiteral("ACB"), 20));
    (void)runTask(api.getListCompanyByIndustry(QStringLiteral("8300"), QString()));
    (void)runTask(api.getCompaniesBySymbols({QStringLiteral("AAA"), QStringLiteral("BBB")}));
    (void)runTask(api.getCompaniesBySymbols({}));
    // The search and suggestion calls read a bare array, not an object with a companies key.
    server.answerData("[]");
    (void)runTask(api.searchCompanies(QStringLiteral("a b&c+")));
    (void)runTask(api.searchMoreCompanies(2, QStringLiteral("a b&c+")));
    (void)runTask(api.getSuggestions(QStringLiteral("vin")));

    // A written parameter is followed by &, so a trailing one remains; with no parameters, as for
    // the empty symbol list, the question mark goes too. An empty last symbol is left out, and the
    // limit is 15 unless given. The two searches order their parameters differently. The keyword
    // "a b&c+" becomes a%20b%26c%2B, since a bare & or + would change the meaning of the query.
    const QList<QByteArray> expected = {
        "GET /api/stock-pricing/companies?limit=15& HTTP/1.1",
        "GET /api/stock-pricing/companies?limit=15&last=FPT& HTTP/1.1",
        "GET /api/stock-pricing/companies?group=vn30&limit=15& HTTP/1.1",
        "GET /api/stock-pricing/companies?group=vn30&limit=20&last=ACB& HTTP/1.1",
        "GET /api/stock-pricing/companies?industryCode=8300&limit=15& HTTP/1.1",
        "GET /api/stock-pricing/companies?symbol=AAA&symbol=BBB& HTTP/1.1",
        "GET /api/stock-pricing/companies HTTP/1.1",
        "GET /api/stock-pricing/companies/search?keyword=a%20b%26c%2B&limit=15&page=1& HTTP/1.1",
        "GET /api/stock-pricing/companies/search?limit=15&keyword=a%20b%26c%2B&page=2& HTTP/1.1",
        "GET /api/stock-pricing/companies/text-suggestion?keyword=vin& HTTP/1.1",
    };
    EXPECT_EQ(requestLines(), expected);
}

TEST_F(MarketApiRequests, DetailPathsAndTheHistoryBody)
{
    MarketApiServiceImpl api;
    server.answerData(
        R"({"profile":{"symbol":"FPT"},"statistic":{"establish_date":"2006-12-13T00:00:00Z"}})");
    (void)runTask(api.getCompanyDetail(QStringLiteral("FPT")));
    // A null answer is no error: the list calls give empty lists and the indicator call a result
    // that tests false.
    server.answerData("null");
    EXPECT_TRUE(runTask(api.getStockPrices(QStringLiteral("FPT"))).isEmpty());
    EXPECT_FALSE(runTask(api.getStockIndicators(QStringLiteral("FPT"))));
    EXPECT_TRUE(runTask(api.getEvents(QStringLiteral("FPT"))).isEmpty());
    EXPECT_TRUE(runTask(api.getIndustries()).isEmpty());
    server.answerData(R"({"icb_code":"8300","change_rate":"+1.25%"})");
    // The rate is text with a sign and a percent mark; "+1.25%" reads as 1.25, not as 0.0125.
    EXPECT_EQ(runTask(api.getIndustryByCode(QStringLiteral("8300"))).changeRateDoubleValue(), 1.25);
    server.answerData(R"({"pb_ttm":1.5})");
    EXPECT_EQ(runTask(api.getIndustryIndicator(QStringLiteral("8300"))).pb, 1.5);
    server.answerData(R"({"prices":{"FPT":{"timeline":1700000000,"price":101.5}}})");
    const auto prices = runTask(api.getLastMonthPrices({QStringLiteral("FPT")}));
    EXPECT_EQ(prices.value(QStringLiteral("FPT")).price, 101.5);

    const QList<QByteArray> expected = {
        "GET /api/stock-pricing/companies/FPT/detail HTTP/1.1",
        "GET /api/stock-pricing/companies/FPT/close-prices HTTP/1.1",
        "GET /api/financial-indicator/stocks/FPT HTTP/1.1",
        "GET /api/stock-order/dividends/calendar/FPT HTTP/1.1",
        "GET /api/stock-pricing/industries HTTP/1.1",
        "GET /api/stock-pricing/industries/8300 HTTP/1.1",
        "GET /api/financial-indicator/industries/8300 HTTP/1.1",
        "POST /api/stock-pricing/companies/history-prices HTTP/1.1",
    };
    EXPECT_EQ(requestLines(), expected);
    // The symbols travel in the body, not in the path, so this POST must stay the last call for
    // back() to find it.
    EXPECT_EQ(server.requests.back().body, QByteArray(R"({"period":"month","symbols":["FPT"]})"));
}

TEST_F(MarketApiRequests, CompanyRowsReadTheirColours)
{
    MarketApiServiceImpl api;
    server.answerData(R"({"companies":[{"symbol":"A"},{"symbol":"B","background_color":"1A2B3C"},
        {"symbol":"C","background_color":"FFFFFF"}]})");
    const auto rows = runTask(api.getCompanies());
    ASSERT_EQ(rows.size(), 3);
    // A row without a colour gets the default yellow. A given colour has six hex digits and
    // becomes opaque: 1A2B3C reads as 0xFF1A2B3C.
    EXPECT_EQ(rows[0].backgroundColor.rgba(), 0xFFFFEB3Bu);
    EXPECT_EQ(rows[0].textColor.rgba(), 0xFF000000u);
    EXPECT_EQ(rows[1].backgroundColor.rgba(), 0xFF1A2B3Cu);
    // The text colour follows the background: white on the dark 1A2B3C, black on the yellow and on
    // white.
    EXPECT_EQ(rows[1].textColor.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(rows[2].textColor.rgba(), 0xFF000000u);

    // One unreadable colour fails the whole call; the good first row is not returned either.
    server.answerData(R"({"companies":[{"symbol":"A"},{"symbol":"B","background_color":"zz"}]})");
    EXPECT_ANY_THROW((void)runTask(api.getCompanies()));
}

} // namespace
} // namespace tovra::market
