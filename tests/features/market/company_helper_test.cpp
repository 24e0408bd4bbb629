/*
 * Runs the company helper on the shared cache service, with preferences in a temporary folder and
 * a fake repository behind it. Opening a symbol goes through the helper, while the stored entry is
 * read straight from the cache, so a test sees both the price served and the use count kept.
 * Changing `reference` alters what the backend would answer and moving `clock` ages the entries,
 * which tells a cached detail from a fetched one.
 */
#include "core/json/json_reader.h"
#include "features/market/domain/helpers/company_helper.h"
#include "platform/cache/cache_service.h"
#include "platform/storage/preference_store.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include "fake_market_company_repository.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QTemporaryDir>

namespace tovra::market {
namespace {

using Json = nlohmann::ordered_json;
using test::runTask;

// A reference of 0 gives a detail that parses but is not valid, which the tests use for the case
// that must not be served from the cache.
CompanyDetail companyDetail(const QString &symbol, qint64 reference)
{
    return CompanyDetail::fromJson(
        Json{{"profile", {{"symbol", symbol.toStdString()}, {"company_name", "Company"}}},
             {"statistic",
              {{"ref_price", reference},
               {"ceil_price", reference + 100},
               {"floor_price", reference - 100},
               {"establish_date", "2006-12-13T00:00:00+07:00"}}}});
}

class CompanyDetailCache : public ::testing::Test
{
protected:
    void SetUp() override
    {
        preferences = std::make_shared<PreferenceStore>(folder.path());
        CacheService::shared().install(preferences, nullptr);
        auto repository = std::make_unique<fakes::FakeMarketCompanyRepository>();
        // The repository is moved into the helper, so the count stays in the fixture, where the
        // test can still read it.
        repository->detailRequests = &requests;
        // Reads `reference` at the time of each request, so a change made during a test shows in
        // the next fetch only.
        repository->detail = [this](const QString &symbol) {
            return companyDetail(symbol, reference);
        };
        helper = std::make_unique<CompanyHelper>(CacheService::shared(), std::move(repository));
    }

    double open(const char *symbol)
    {
        return runTask(helper->getCompanyDetail(QString::fromLatin1(symbol))).statistic.refValue();
    }

    Json storedEntry(const char *symbol)
    {
        const auto entry =
            runTask(CacheService::shared().getCacheCompany(QString::fromLatin1(symbol)));
        // A symbol without an entry gives null JSON, on which a comparison of the counter fails
        // without throwing.
        return entry.value_or(Json());
    }

    QTemporaryDir folder;
    std::shared_ptr<PreferenceStore> preferences;
    test::FakeClock clock{1'710'000'000'000};
    std::unique_ptr<CompanyHelper> helper;
    int requests = 0;
    qint64 reference = 25'000;
};

TEST_F(CompanyDetailCache, FetchesThenServesTwiceThenFetchesAgain)
{
    // The first opening fetches and stores a counter of 1, and the next two serve that entry and
    // raise it to 2 and 3. At 3 it is expired, so the fourth fetches the new price and starts
    // again at 1.
    const struct
    {
        int requests;
        int counter;
        double reference;
    } openings[] = {{1, 1, 25'000}, {1, 2, 25'000}, {1, 3, 25'000}, {2, 1, 26'000}};
    for (const auto &expected : openings) {
        const double served = open("FPT");
        EXPECT_EQ(requests, expected.requests);
        EXPECT_EQ(storedEntry("FPT")["counter"], expected.counter);
        EXPECT_EQ(served, expected.reference);
        reference = 26'000; // what the backend answers from now on
    }
}

TEST_F(CompanyDetailCache, AnEntryOlderThanFourHoursIsFetchedAgain)
{
    (void)open("FPT");
    // Exactly four hours is still served, and the counter is then only 2, so the fetch one second
    // later is due to age. It also shows that serving an entry does not renew its date.
    clock.advance(std::chrono::seconds(4 * 3600));
    (void)open("FPT");
    EXPECT_EQ(requests, 1);
    clock.advance(std::chrono::seconds(1));
    (void)open("FPT");
    EXPECT_EQ(requests, 2);
}

TEST_F(CompanyDetailCache, SymbolsAreKeptApartAndInvalidDetailsAreAlwaysFetched)
{
    (void)open("FPT");
    (void)open("VNM");
    (void)open("FPT");
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(storedEntry("VNM")["counter"], 1);

    reference = 0;
    (void)open("HPG");
    (void)open("HPG");
    // Two requests came from FPT and VNM and two from HPG, whose zero reference price keeps its
    // detail from being served again.
    EXPECT_EQ(requests, 4);
}

TEST_F(CompanyDetailCache, AStoredEntryWithoutCounterCountsAsOneUse)
{
    // Written straight into the cache, so the helper meets an entry it did not store itself.
    Json entry = CacheCompany{companyDetail(QStringLiteral("FPT"), 25'000), clock.now(), 1}.toMap();
    entry.erase("counter");
    CacheService::shared().cacheCompanyDetail(QStringLiteral("FPT"), entry);
    (void)open("FPT");
    EXPECT_EQ(requests, 0);
    // The missing counter reads as 1 and this opening raises it to 2.
    EXPECT_EQ(storedEntry("FPT")["counter"], 2);
}

} // namespace
} // namespace tovra::market
