/*
 * Walks the symbols a signed-in sandbox session offers, from the full list and from the fund and
 * warrant groups, and runs the stock page's loads for each through MarketApiServiceImpl. The price
 * periods are checked and then put into the statistic before its charts are asked for. Two flags
 * gather over the whole walk what a single symbol need not have.
 */
#include "features/market/data/market_api_service.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"

#include <gtest/gtest.h>

namespace tovra::market {
namespace {

using test::runTask;

// Everything the stock detail loads for the seeded symbols reads with the client's strict
// records, and the series look like a market: every period, points in time order.
TEST(StockDetailSandbox, SeededSymbolsServeReadableDetailsSeriesAndIndicators)
{
    test::SandboxSession session;
    session.signIn(QStringLiteral("demo@tovra.vn"));
    MarketApiServiceImpl api;

    QList<CompanySimple> companies = runTask(api.getCompanies());
    companies += runTask(api.getCompaniesByGroup(QStringLiteral("etf"), QString()));
    companies += runTask(api.getCompaniesByGroup(QStringLiteral("covered_warrants"), QString()));
    ASSERT_GE(companies.size(), 3);
    bool sawFund = false;
    bool sawSummary = false;
    for (const auto &company : companies) {
        SCOPED_TRACE(company.symbol.toStdString());
        CompanyDetail detail = runTask(api.getCompanyDetail(company.symbol));
        EXPECT_TRUE(detail.isValid());
        EXPECT_EQ(detail.profile.symbol, company.symbol);
        sawFund = sawFund || detail.statistic.stockType == StockType::index_fund;
        if (detail.statistic.stockType == StockType::stock) {
            EXPECT_FALSE(detail.statistic.getTopShareHolder().isEmpty());
        }

        const QList<StockPrice> periods = runTask(api.getStockPrices(company.symbol));
        QStringList codes;
        for (const auto &period : periods) {
            codes.append(period.period);
            // Times must rise strictly, so two points at the same time fail; a period with one
            // point or none passes here.
            for (qsizetype i = 1; i < period.prices.size(); ++i)
                EXPECT_LT(period.prices[i - 1].time, period.prices[i].time)
                    << period.period.toStdString();
            // The chart lookups below need the periods added first, which is also why detail isn't
            // const.
            detail.statistic.addStockPrices(period);
        }
        // Further codes are allowed, but these six must be there.
        for (const char *code : {"1D", "1W", "1M", "3M", "1Y", "3Y"})
            EXPECT_TRUE(codes.contains(QLatin1String(code))) << code;
        EXPECT_FALSE(detail.statistic.getStockChartByCode(QStringLiteral("1M")).isEmpty());
        EXPECT_FALSE(detail.statistic.getStockChartByCode(QStringLiteral("3Y")).isEmpty());

        const auto indicator = runTask(api.getStockIndicators(company.symbol));
        // A symbol may lack an indicator or an industry. A summary counts just where both are
        // there, and one such symbol in the walk is enough.
        if (indicator && !indicator->industry.isEmpty()) {
            (void)runTask(api.getIndustryIndicator(indicator->industry));
            sawSummary = sawSummary || !indicator->isEmptyTechIndicators();
        }
        (void)runTask(api.getEvents(company.symbol));
    }
    EXPECT_TRUE(sawFund);
    EXPECT_TRUE(sawSummary);
}

} // namespace
} // namespace tovra::market
