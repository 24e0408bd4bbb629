#include "core/bases/core_bloc.h"

#include "support/fake_clock.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace tovra {
namespace {

struct Set
{
    int value;
};
struct Load
{
    int value;
    int delayMs;
};
struct Search
{
    int value;
};
using CounterEvent = std::variant<Set, Load, Search>;

struct CounterState
{
    int value = 0;
    bool operator==(const CounterState &) const = default;
};

class CounterBloc final : public CoreBloc<CounterEvent, CounterState>
{
public:
    explicit CounterBloc(EventMode loadMode) : CoreBloc({})
    {
        onSync<Set>([](const Set &e, const Emitter &emit) { emit(CounterState{e.value}); });
        on<Load>(
            [this](Load e, Emitter emit) -> QCoro::Task<> {
                started.push_back(e.value);
                co_await test::clockDelay(e.delayMs);
                emit(CounterState{e.value});
            },
            loadMode);
        onSync<Search>([](const Search &e, const Emitter &emit) { emit(CounterState{e.value}); },
                       EventMode::Debounce, std::chrono::milliseconds(300));
    }
    std::vector<int> started;
};

TEST(CoreBloc, AnEqualStateIsNotEmitted)
{
    CounterBloc bloc(EventMode::Concurrent);
    int emitted = 0;
    QObject::connect(&bloc, &CoreBlocBase::stateChanged, &bloc, [&] { ++emitted; });
    bloc.add(Set{1});
    bloc.add(Set{1});
    bloc.add(Set{2});
    test::drainEvents();
    EXPECT_EQ(emitted, 2);
    EXPECT_EQ(bloc.state().value, 2);
}

struct ModeCase
{
    EventMode mode;
    std::vector<int> started;
    std::vector<int> states;
};

class CoreBlocModes : public ::testing::TestWithParam<ModeCase>
{};

TEST_P(CoreBlocModes, TwoOverlappingLoads)
{
    test::FakeClock clock;
    CounterBloc bloc(GetParam().mode);
    std::vector<int> states;
    auto subscription =
        bloc.stateChanges().listen([&](const CounterState &s) { states.push_back(s.value); });
    bloc.add(Load{1, 60});
    bloc.add(Load{2, 10});
    clock.advanceInSteps(std::chrono::milliseconds(200));
    EXPECT_EQ(bloc.started, GetParam().started);
    EXPECT_EQ(states, GetParam().states);
}

INSTANTIATE_TEST_SUITE_P(Modes, CoreBlocModes,
                         ::testing::Values(ModeCase{EventMode::Concurrent, {1, 2}, {2, 1}},
                                           ModeCase{EventMode::Sequential, {1, 2}, {1, 2}},
                                           ModeCase{EventMode::Restartable, {1, 2}, {2}},
                                           ModeCase{EventMode::Droppable, {1}, {1}}));

TEST(CoreBloc, DebouncedEventsRunOnlyTheLastAfterTheQuietPeriod)
{
    test::FakeClock clock;
    CounterBloc bloc(EventMode::Concurrent);
    bloc.add(Search{1});
    clock.advance(std::chrono::milliseconds(200));
    bloc.add(Search{2});
    clock.advance(std::chrono::milliseconds(299));
    EXPECT_EQ(bloc.state().value, 0);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(bloc.state().value, 2);
}

TEST(CoreBloc, NothingIsEmittedAfterClose)
{
    test::FakeClock clock;
    CounterBloc bloc(EventMode::Concurrent);
    bloc.add(Load{5, 20});
    bloc.close();
    bloc.add(Set{9});
    clock.advanceInSteps(std::chrono::milliseconds(60));
    EXPECT_EQ(bloc.state().value, 0);
}

} // namespace
} // namespace tovra
