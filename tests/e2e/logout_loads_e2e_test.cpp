// Loads still on their way when the user logs out: the logout resets the registries, and each
// load must resume into the instances it started in, which go once it has ended.

#include "core/clock.h"
#include "core/registry/load_in_flight.h"
#include "e2e_pages.h"
#include "features/market/data/market_api_service.h"
#include "features/market/domain/helpers/company_helper.h"
#include "features/market/domain/market_company_repository.h"
#include "features/market/domain/model/wallet.h"
#include "features/market/market_injector.h"
#include "features/portfolio/domain/portfolio_repository.h"
#include "features/portfolio/portfolio_injector.h"
#include "platform/cache/cache_service.h"
#include "platform/models/user_firestore.h"
#include "platform/services/authentication_service.h"
#include "platform/services/firestore_service.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tovra::test {
namespace {

const QString kLogoutDemo = QStringLiteral("demo@tovra.vn");
const QString kDocuments = QStringLiteral("/v1/projects/tovra/databases/(default)/documents");

// Each load ends quietly whatever the answer: what counts is where it resumes.

QCoro::Task<> loadPortfolio()
{
    portfolio::PortfolioRepository &repository =
        portfolio::portfolioInjector().get<portfolio::PortfolioRepository>();
    [[maybe_unused]] const auto holdings = co_await repository.getPortfolio();
}

QCoro::Task<> updateUsersDocument(UserFirestore user)
{
    FirestoreService &service = locator().get<FirestoreService>();
    try {
        [[maybe_unused]] const UserFirestore read = co_await service.updateUser(std::move(user));
    } catch (const std::exception &) {
        // Read back after the logout: refused, as it should be.
    }
}

QCoro::Task<> loadCompanyGroups(std::unique_ptr<market::MarketCompanyRepository> repository)
{
    const std::optional<QString> every = QStringLiteral("all");
    try {
        [[maybe_unused]] const auto groups = co_await repository->getListCompanyGroups(every);
    } catch (const std::exception &) {
    }
}

QCoro::Task<> loadCompanyDetail(std::unique_ptr<market::MarketCompanyRepository> repository)
{
    try {
        [[maybe_unused]] const auto detail =
            co_await repository->getCompanyDetail(QStringLiteral("FPT"));
    } catch (const std::exception &) {
    }
}

struct LoadAtLogout
{
    std::string name;
    /// The route whose answer the sandbox holds back.
    QString method;
    QString path;
    /// Starts the load through the registries, as a page would.
    std::function<QCoro::Task<>()> start;
};

void PrintTo(const LoadAtLogout &load, std::ostream *out)
{
    *out << load.name;
}

class LogoutLoadsE2E : public PagesE2E, public ::testing::WithParamInterface<LoadAtLogout>
{};

TEST_P(LogoutLoadsE2E, ALoadInFlightAtLogoutEndsInTheInstancesItStartedIn)
{
    launch(kLogoutDemo);
    // Only the load under test is on its way.
    finishRequestsInFlight();
    const LoadAtLogout &load = GetParam();
    postSandboxControl(m_server, QStringLiteral("/__sandbox/script"),
                       nlohmann::ordered_json{{"method", load.method.toStdString()},
                                              {"path", load.path.toStdString()},
                                              {"delayMs", 4000}});

    QCoro::Task<> running = load.start();
    ASSERT_TRUE(pagesWaitFor([] { return LoadInFlight::count() > 0; }));
    ASSERT_TRUE(runTask(locator().get<AppChangeNotifier>().logout()));
    ASSERT_FALSE(running.isReady()) << "the answer came before the logout ended";
    EXPECT_GT(instancesWaitingForLoads(), 0) << "the reset dropped what the load runs in";

    runTask(std::move(running));
    EXPECT_TRUE(pagesWaitFor([] { return instancesWaitingForLoads() == 0; }))
        << "the dropped instances outlived the loads";

    // The next sign-in gets instances of its own, and they load.
    signIn(kLogoutDemo);
    runTask(load.start());
}

class LogoutPagesE2E : public PagesE2E
{};

TEST_F(LogoutPagesE2E, WhatTheResetDropsOutlivesThePagesStillOpenUntilTheLoginShows)
{
    launch(kLogoutDemo);
    finishRequestsInFlight();
    ASSERT_EQ(LoadInFlight::count(), 0);
    QCoro::Task<bool> logout = locator().get<AppChangeNotifier>().logout();
    EXPECT_TRUE(pagesWaitFor([] { return instancesWaitingForLoads() > 0; }))
        << "the home page still shows, and refers to what the reset dropped";
    EXPECT_TRUE(runTask(std::move(logout)));
    EXPECT_TRUE(pagesWaitFor([] { return instancesWaitingForLoads() == 0; }))
        << "gone once the login replaced the pages";
}

// The company cache outlives the logout; the registry it fetched through does not. Run also
// under glibc's malloc checks, where a call into what the reset freed fails at once.
TEST_F(LogoutPagesE2E, TheCompanyCacheFetchesThroughTheRegistryOfTheNextSignIn)
{
    launch(kLogoutDemo);
    market::CompanyHelper &helper = market::CompanyHelper::instance();
    const market::CompanyDetail detail = runTask(helper.getCompanyDetail(QStringLiteral("FPT")));
    EXPECT_EQ(detail.profile.symbol, QStringLiteral("FPT"));
    ASSERT_TRUE(runTask(locator().get<AppChangeNotifier>().logout()));
    ASSERT_TRUE(pagesWaitFor([] { return instancesWaitingForLoads() == 0; }));
    // The freed memory is held zeroed, so that the next sign-in's services land elsewhere: a
    // call into what the reset freed then fails rather than reaching its successor.
    std::vector<std::unique_ptr<char[]>> freedHeld;
    for (int i = 0; i < 256; ++i)
        freedHeld.push_back(std::make_unique<char[]>(sizeof(market::MarketApiServiceImpl)));

    signIn(kLogoutDemo);
    // The stored detail has expired (used up): the helper asks the backend again.
    CacheService::shared().cacheCompanyDetail(
        QStringLiteral("FPT"), market::CacheCompany{detail, clock().now(), 1000}.toMap());
    EXPECT_EQ(runTask(helper.getCompanyDetail(QStringLiteral("FPT"))).profile.symbol,
              QStringLiteral("FPT"));
}

INSTANTIATE_TEST_SUITE_P(
    Registries, LogoutLoadsE2E,
    ::testing::Values(
        // The older client joins its base address and path with a doubled slash.
        LoadAtLogout{"PortfolioOverTheOlderClient", QStringLiteral("GET"),
                     QStringLiteral("/api/portfolios"), &loadPortfolio},
        LoadAtLogout{"TheUsersDocumentWrittenThenRead", QStringLiteral("POST"),
                     kDocuments + QStringLiteral(":commit"),
                     [] {
                         const QString uid =
                             locator().get<AuthenticationService>().currentUser()->uid;
                         UserFirestore user =
                             runTask(locator().get<FirestoreService>().getUser(uid));
                         return updateUsersDocument(std::move(user));
                     }},
        LoadAtLogout{"MarketGroupsFromTheDocuments", QStringLiteral("POST"),
                     kDocuments + QStringLiteral(":runQuery"),
                     [] {
                         return loadCompanyGroups(
                             market::marketInjector().create<market::MarketCompanyRepository>());
                     }},
        LoadAtLogout{"MarketCompanyFromTheBackend", QStringLiteral("GET"),
                     QStringLiteral("/api/stock-pricing/companies/FPT/detail"),
                     [] {
                         return loadCompanyDetail(
                             market::marketInjector().create<market::MarketCompanyRepository>());
                     }}),
    [](const auto &info) { return info.param.name; });

} // namespace
} // namespace tovra::test
