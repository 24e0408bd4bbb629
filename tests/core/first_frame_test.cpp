/*
 * Tests the gate that holds work back until the first frame is out. Both tests use the one shared
 * FirstFrame, so its state passes from one to the next: the first needs a gate on which expect has
 * not yet been called and leaves it open, and the second closes it again with expect.
 */
#include "core/first_frame.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <memory>

namespace tovra {
namespace {

bool waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Asked once more, so a condition met by the last round of events counts even when the two
    // seconds are over.
    return done();
}

TEST(FirstFrameTest, WorkWaitsForTheExpectedFrameOnceAndNotForAGoneContext)
{
    FirstFrame &frame = FirstFrame::shared();
    int ran = 0;
    frame.whenOut(nullptr, [&] { ++ran; });
    EXPECT_EQ(ran, 1) << "without a start-up expecting a frame, work runs at once";

    frame.expect();
    auto gone = std::make_unique<QObject>();
    QObject kept;
    int goneRan = 0;
    frame.whenOut(gone.get(), [&] { ++goneRan; });
    frame.whenOut(&kept, [&] { ++ran; });
    // Gone while its work is still queued; the work of kept, queued after it, must run all the
    // same.
    gone.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 1) << "it waits for the frame";

    frame.setOut();
    frame.setOut();
    EXPECT_EQ(ran, 2) << "the frame runs it, once";
    EXPECT_EQ(goneRan, 0);
    frame.whenOut(&kept, [&] { ++ran; });
    EXPECT_EQ(ran, 3) << "after the frame, at once";
}

TEST(FirstFrameTest, AFrameThatNeverComesOpensTheGateAfterTheLatestTime)
{
    FirstFrame &frame = FirstFrame::shared();
    frame.expect(20);
    bool ran = false;
    QObject context;
    frame.whenOut(&context, [&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(waitUntil([&] { return ran; }));
    EXPECT_TRUE(frame.isOut());
}

} // namespace
} // namespace tovra
