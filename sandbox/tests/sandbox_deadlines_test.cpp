#include "sandbox_deadlines.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace tovra::sandbox::test {
namespace {

// One timer serves every deadline: each armed one fires once, in time order; one moved later or
// cleared does not fire with the others; a call that removes another expired one stops its call.
TEST(SandboxDeadlines, EachArmedDeadlineFiresOnceUnlessMovedClearedOrRemoved)
{
    SandboxDeadlines deadlines;
    std::vector<char> fired;
    const auto early = deadlines.add([&] { fired.push_back('a'); });
    const auto moved = deadlines.add([&] { fired.push_back('b'); });
    const auto cleared = deadlines.add([&] { fired.push_back('c'); });
    const auto later = deadlines.add([&] { fired.push_back('d'); });
    SandboxDeadlines::Handle removed = 0;
    const auto remover = deadlines.add([&] {
        fired.push_back('e');
        deadlines.remove(removed);
    });
    removed = deadlines.add([&] { fired.push_back('f'); });

    deadlines.arm(early, 20);
    deadlines.arm(moved, 20);
    deadlines.arm(moved, 60'000);
    deadlines.arm(cleared, 20);
    deadlines.disarm(cleared);
    deadlines.arm(later, 150);
    deadlines.arm(remover, 20);
    deadlines.arm(removed, 20);

    ASSERT_TRUE(QTest::qWaitFor([&] { return fired.size() >= 3; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(std::string(fired.begin(), fired.end()), "aed");
    EXPECT_TRUE(deadlines.isArmed(moved));
    EXPECT_FALSE(deadlines.isArmed(early));

    // A freed slot serves a new deadline.
    const auto reused = deadlines.add([&] { fired.push_back('g'); });
    deadlines.arm(reused, 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired.size() == 4; }, 5000));
    EXPECT_EQ(fired.back(), 'g');
}

} // namespace
} // namespace tovra::sandbox::test
