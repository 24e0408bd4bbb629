/*
 * Tests the subjects and the operators on their streams. A value given to add passes through the
 * operators to the listener before add returns, so most checks follow directly. debounce and
 * throttle depend on time, which FakeClock moves by hand, so those tests never really wait.
 */
#include "core/rx/subject.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace tovra::rx {
namespace {

using std::chrono::milliseconds;

TEST(Rx, BehaviorSubjectReplaysTheLatestAndChangesSkipIt)
{
    BehaviorSubject<int> subject(1);
    std::vector<int> all;
    std::vector<int> changes;
    auto a = subject.stream().listen([&](int v) { all.push_back(v); });
    // Listens after the subject has its 1, which stream() replays and changes() leaves out.
    auto b = subject.changes().listen([&](int v) { changes.push_back(v); });
    subject.add(2);
    EXPECT_EQ(all, (std::vector<int>{1, 2}));
    EXPECT_EQ(changes, (std::vector<int>{2}));
}

TEST(Rx, ReplaySubjectReplaysItsBufferThenForwards)
{
    // The buffer holds two values, so 3 pushes out 1. The listener starts with 2 and 3, and 4 then
    // reaches it directly.
    ReplaySubject<int> subject(2);
    subject.add(1);
    subject.add(2);
    subject.add(3);
    std::vector<int> seen;
    auto s = subject.stream().listen([&](int v) { seen.push_back(v); });
    subject.add(4);
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4}));
}

TEST(Rx, CancelledSubscriptionReceivesNothingAndCanCancelItselfWhileCalled)
{
    Subject<int> subject;
    int calls = 0;
    // Declared before listen so that the callback can refer to it and cancel the subscription it
    // is being called from.
    Subscription self;
    self = subject.stream().listen([&](int) {
        ++calls;
        self.cancel();
    });
    subject.add(1);
    subject.add(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(subject.hasListener());
}

TEST(Rx, MapWhereDistinct)
{
    Subject<int> subject;
    std::vector<QString> seen;
    auto s = subject.stream()
                 .where([](int v) { return v >= 0; })
                 .map([](int v) { return v / 10; })
                 .distinct()
                 .map([](int v) { return QString::number(v); })
                 .listen([&](const QString &v) { seen.push_back(v); });
    for (int v : {1, 5, -3, 12, 19, 3})
        subject.add(v);
    // -3 is filtered out and the rest become 0, 0, 1, 1, 0. distinct compares with the value just
    // before it, so the last 0 passes again.
    EXPECT_EQ(seen, (std::vector<QString>{"0", "1", "0"}));
}

TEST(Rx, DebounceEmitsTheLastValueAfterTheQuietPeriod)
{
    test::FakeClock clock;
    Subject<int> subject;
    std::vector<int> seen;
    auto s = subject.stream().debounce(milliseconds(300)).listen([&](int v) { seen.push_back(v); });
    subject.add(1);
    clock.advance(milliseconds(299));
    // Comes 299 ms after the first value and starts the quiet period anew. At 598 ms nothing has
    // fired yet; at 599 ms, 300 after this add, 2 comes out and 1 is lost.
    subject.add(2);
    clock.advance(milliseconds(299));
    EXPECT_TRUE(seen.empty());
    clock.advance(milliseconds(1));
    EXPECT_EQ(seen, (std::vector<int>{2}));
    subject.add(3);
    s.cancel();
    clock.advance(milliseconds(1000));
    EXPECT_EQ(seen, (std::vector<int>{2})) << "a cancelled debounce fires nothing";
}

TEST(Rx, ThrottleLetsTheFirstValueOfEachWindowThrough)
{
    test::FakeClock clock;
    Subject<int> subject;
    std::vector<int> seen;
    auto s = subject.stream().throttle(milliseconds(100)).listen([&](int v) { seen.push_back(v); });
    subject.add(1);
    subject.add(2);
    clock.advance(milliseconds(100));
    subject.add(3);
    clock.advance(milliseconds(50));
    subject.add(4);
    // 1 opens a window at 0 ms that swallows 2. At 100 ms it is over, so 3 passes and opens the
    // next, in which 4 falls at 150 ms.
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
}

TEST(Rx, CombineLatestWaitsForBothSources)
{
    BehaviorSubject<int> left;
    Subject<QString> right;
    std::vector<QString> seen;
    auto s = combineLatest(left.stream(), right.stream(), [](int a, const QString &b) -> QString {
                 return b + QString::number(a);
             }).listen([&](const QString &v) { seen.push_back(v); });
    // Gives nothing yet, as right has no value. "a" then completes the pair as "a1", and the next
    // left value is joined to the same "a".
    left.add(1);
    right.add("a");
    left.add(2);
    EXPECT_EQ(seen, (std::vector<QString>{"a1", "a2"}));
}

TEST(Rx, SwitchMapCancelsThePreviousInnerStream)
{
    Subject<int> outer;
    Subject<int> innerA;
    Subject<int> innerB;
    std::vector<int> seen;
    auto s =
        outer.stream()
            .switchMap([&](int which) { return which == 0 ? innerA.stream() : innerB.stream(); })
            .listen([&](int v) { seen.push_back(v); });
    outer.add(0);
    innerA.add(1);
    outer.add(1);
    // The switch to innerB has cancelled this stream, so 2 reaches nobody.
    innerA.add(2);
    innerB.add(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    EXPECT_FALSE(innerA.hasListener());
}

TEST(Rx, ErrorsReachTheListenerAndMapErrorsBecomeErrors)
{
    Subject<int> subject;
    int errors = 0;
    auto s = subject.stream()
                 .map([](int v) {
                     // The throw does not come out of add but goes to the error callback. The
                     // subscription survives it, as the error added afterwards is counted too.
                     if (v < 0)
                         throw std::runtime_error("negative");
                     return v;
                 })
                 .listen([](int) {}, [&](std::exception_ptr) { ++errors; });
    subject.add(-1);
    subject.addError(std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_EQ(errors, 2);
}

} // namespace
} // namespace tovra::rx
