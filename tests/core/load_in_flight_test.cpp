/*
 * Tests that an instance dropped from a Container lives on while a LoadInFlight exists, so that
 * its suspended coroutines can still read its members. answerAfter stands for a request and holds
 * such a mark during its wait; Loader is the instance that reads a member after each answer.
 * Disposing happens at the drop and destruction once the loads have ended, but a Container that is
 * itself destroyed does not wait. The counts belong to no single container, so the tests finish
 * their loads before they end.
 */
#include "core/registry/load_in_flight.h"

#include "core/registry/container.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace tovra {
namespace {

/// A request whose answer comes after `ms`, marked as the network layer marks its requests.
QCoro::Task<int> answerAfter(int ms, int value)
{
    // A local of the coroutine, so the mark lasts through the wait below and ends with the
    // coroutine.
    const LoadInFlight load;
    co_await test::sleepFor(ms);
    co_return value;
}

/// A data source whose loads read its members after each answer.
class Loader
{
public:
    explicit Loader(int &destroyed) : m_destroyed(destroyed) {}
    ~Loader() { ++m_destroyed; }

    [[nodiscard]] QCoro::Task<int> load()
    {
        const int answer = co_await answerAfter(20, 1);
        // m_offset is read through this after the wait; a Loader destroyed meanwhile would make it
        // a read of freed memory.
        co_return answer + m_offset;
    }
    /// Sends its second request from the first one's continuation.
    [[nodiscard]] QCoro::Task<int> loadTwice()
    {
        const int first = co_await answerAfter(20, 1);
        // The first mark has ended here and the second does not exist yet. An instance deleted the
        // moment the count fell to zero would be gone for this read.
        const int next = first + m_offset;
        const int second = co_await answerAfter(20, next);
        co_return second + m_offset;
    }

private:
    int &m_destroyed;
    int m_offset = 10;
};

struct DropCase
{
    std::string name;
    std::function<void(Container &)> drop;
};

// GoogleTest finds this through the namespace of DropCase; without it a failing case would be
// printed as raw bytes.
void PrintTo(const DropCase &dropCase, std::ostream *out)
{
    *out << dropCase.name;
}

class LoadInFlightDrop : public ::testing::TestWithParam<DropCase>
{
protected:
    void SetUp() override
    {
        m_container.registerLazySingleton<Loader>(
            [this] { return std::make_unique<Loader>(m_destroyed); },
            [this](Loader &) { ++m_disposed; });
    }

    void TearDown() override { test::drainEvents(); }

    // Declared before the container, which is therefore destroyed first, while the counter its
    // Loaders refer to still exists.
    int m_destroyed = 0;
    int m_disposed = 0;
    Container m_container;
};

TEST_P(LoadInFlightDrop, KeepsTheInstanceUntilTheLoadsItStartedHaveEnded)
{
    // A QCoro task starts at once, so the first request is already waiting when the instance is
    // dropped.
    QCoro::Task<int> load = m_container.get<Loader>().loadTwice();
    GetParam().drop(m_container);
    EXPECT_EQ(m_disposed, 1) << "disposing does not wait";
    EXPECT_EQ(m_destroyed, 0) << "a load of the instance is still on its way";
    EXPECT_EQ(instancesWaitingForLoads(), 1);

    // The first answer gives 1 + 10 = 11, which goes out as the second request and comes back as
    // 11 + 10 = 21.
    EXPECT_EQ(test::runTask(std::move(load)), 21) << "both answers resumed into a live instance";
    test::drainEvents();
    EXPECT_EQ(m_destroyed, 1);
    EXPECT_EQ(instancesWaitingForLoads(), 0);
    EXPECT_EQ(LoadInFlight::count(), 0);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Registry, LoadInFlightDrop,
    ::testing::Values(DropCase{"ResetLazySingleton",
                               [](Container &c) { c.resetLazySingleton<Loader>(); }},
                      DropCase{"Unregister", [](Container &c) { c.unregister<Loader>(); }},
                      DropCase{"Reset", [](Container &c) { c.reset(); }},
                      DropCase{"RegisteredAnew",
                               [](Container &c) {
                                   // Registering over an existing instance drops it too. The empty
                                   // factory will do, as the test asks for no Loader after this.
                                   c.registerLazySingleton<Loader>(
                                       []() -> std::unique_ptr<Loader> { return nullptr; });
                               }}),
    [](const auto &info) { return info.param.name; });

TEST(LoadInFlight, WithNoLoadInFlightADroppedInstanceGoesAtOnce)
{
    int destroyed = 0;
    Container container;
    container.registerLazySingleton<Loader>([&] { return std::make_unique<Loader>(destroyed); });
    EXPECT_EQ(test::runTask(container.get<Loader>().load()), 11);
    test::drainEvents();

    // The load has ended and the events are drained, so the instance must be destroyed within this
    // call.
    container.resetLazySingleton<Loader>();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(instancesWaitingForLoads(), 0);
}

TEST(LoadInFlight, AnyLoadInFlightHoldsEveryDroppedInstanceInTheOrderDropped)
{
    struct Second
    {
        std::vector<std::string> &log;
        ~Second() { log.push_back("second"); }
    };
    struct First
    {
        std::vector<std::string> &log;
        ~First() { log.push_back("first"); }
    };
    std::vector<std::string> log;
    Container container;
    container.registerLazySingleton<First>([&] { return std::make_unique<First>(log); });
    container.registerLazySingleton<Second>([&] { return std::make_unique<Second>(log); });
    (void)container.get<First>();
    (void)container.get<Second>();

    // This request belongs to neither instance. It still holds back both, because a mark does not
    // say whose load it is.
    QCoro::Task<int> unrelated = answerAfter(20, 3);
    container.resetLazySingleton<First>();
    container.resetLazySingleton<Second>();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(test::runTask(std::move(unrelated)), 3);
    test::drainEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST(LoadInFlight, AContainerBeingDestroyedDeletesItsInstancesAtOnce)
{
    int destroyed = 0;
    QCoro::Task<int> load = answerAfter(20, 5);
    {
        Container container;
        container.registerLazySingleton<Loader>(
            [&] { return std::make_unique<Loader>(destroyed); });
        (void)container.get<Loader>();
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(instancesWaitingForLoads(), 0);
    // Run to its end so that no mark is left to hold back instances in a later test.
    EXPECT_EQ(test::runTask(std::move(load)), 5);
}

} // namespace
} // namespace tovra
