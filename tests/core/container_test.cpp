#include "core/registry/container.h"

#include "support/run_task.h"

#include <gtest/gtest.h>

namespace tovra {
namespace {

struct TabState
{
    int selected = 0;
};
struct AppState
{};
struct Repository
{
    virtual ~Repository() = default;
};
struct RepositoryImpl final : Repository
{};

TEST(Container, LazySingletonIsBuiltOnceAndRebuiltAfterReset)
{
    Container container;
    int built = 0;
    int disposed = 0;
    container.registerLazySingleton<TabState>(
        [&] {
            ++built;
            return std::make_unique<TabState>();
        },
        [&](TabState &) { ++disposed; });
    container.registerLazySingleton<AppState>([] { return std::make_unique<AppState>(); });

    EXPECT_EQ(built, 0);
    TabState *first = &container.get<TabState>();
    AppState *app = &container.get<AppState>();
    EXPECT_EQ(first, &container.get<TabState>());
    EXPECT_EQ(built, 1);

    first->selected = 5;
    container.resetLazySingleton<TabState>();
    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(container.get<TabState>().selected, 0)
        << "a reset singleton is rebuilt on its next request";
    EXPECT_EQ(built, 2);
    EXPECT_EQ(app, &container.get<AppState>()) << "a singleton that was not reset stays the same";
}

TEST(Container, ResettingANeverBuiltLazySingletonDoesNothing)
{
    Container container;
    int disposed = 0;
    container.registerLazySingleton<TabState>([] { return std::make_unique<TabState>(); },
                                              [&](TabState &) { ++disposed; });
    container.resetLazySingleton<TabState>();
    EXPECT_EQ(disposed, 0);
    EXPECT_EQ(container.get<TabState>().selected, 0);
}

TEST(Container, FactoryBuildsANewInstanceAtEveryRequest)
{
    Container container;
    container.registerFactory<Repository>([] { return std::make_unique<RepositoryImpl>(); });
    auto a = container.create<Repository>();
    auto b = container.create<Repository>();
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(dynamic_cast<RepositoryImpl *>(a.get()), nullptr);
}

TEST(Container, UnregisteredTypeAndWrongKindAreErrors)
{
    Container container;
    EXPECT_THROW((void)container.get<TabState>(), RegistryError);
    container.registerFactory<Repository>([] { return std::make_unique<RepositoryImpl>(); });
    EXPECT_THROW((void)container.get<Repository>(), RegistryError);
    container.registerSingleton<TabState>(std::make_unique<TabState>(TabState{3}));
    EXPECT_THROW((void)container.create<TabState>(), RegistryError);
    EXPECT_EQ(container.get<TabState>().selected, 3);
}

TEST(Container, AllReadyWaitsForAsynchronousSingletons)
{
    Container container;
    container.registerSingletonAsync<TabState>([]() -> QCoro::Task<std::unique_ptr<TabState>> {
        co_return std::make_unique<TabState>(TabState{7});
    });
    EXPECT_THROW((void)container.get<TabState>(), RegistryError);
    test::runTask(container.allReady());
    EXPECT_EQ(container.get<TabState>().selected, 7);
}

} // namespace
} // namespace tovra
