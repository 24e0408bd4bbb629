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
// Defined: a mark in an unnamed namespace must be, and nothing calls it.
[[maybe_unused]] PerRequest registryKind(const Repository *)
{
    return {};
}

// The kind is part of the type: a request of the wrong kind does not compile.
template<class T>
concept Gettable = requires(Container &container)
{
    container.get<T>();
};
template<class T>
concept Creatable = requires(Container &container)
{
    container.create<T>();
};
static_assert(Creatable<Repository> && !Gettable<Repository>);
static_assert(Creatable<RepositoryImpl> && !Gettable<RepositoryImpl>, "an implementation too");
static_assert(Gettable<TabState> && !Creatable<TabState>);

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

TEST(Container, AnUnregisteredTypeIsAnError)
{
    Container container;
    EXPECT_THROW((void)container.get<TabState>(), RegistryError);
    EXPECT_THROW((void)container.create<Repository>(), RegistryError);
    container.registerSingleton<TabState>(std::make_unique<TabState>(TabState{3}));
    EXPECT_EQ(container.get<TabState>().selected, 3);
}

TEST(Container, TheGlobalResetTakesEveryOtherRegistryAndItsOutsideStateWithIt)
{
    Container feature;
    int disposed = 0;
    int sessionsDropped = 0;
    feature.registerLazySingleton<TabState>([] { return std::make_unique<TabState>(); },
                                            [&](TabState &) { ++disposed; });
    feature.onReset([&] { ++sessionsDropped; });
    (void)feature.get<TabState>();
    locator().registerLazySingleton<AppState>([] { return std::make_unique<AppState>(); });

    locator().reset();
    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(sessionsDropped, 1);
    EXPECT_FALSE(feature.isRegistered<TabState>()) << "the next run registers anew";
    EXPECT_FALSE(locator().isRegistered<AppState>());

    feature.onReset([&] { ++sessionsDropped; });
    feature.reset();
    feature.reset();
    EXPECT_EQ(sessionsDropped, 2) << "given once, run once";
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
