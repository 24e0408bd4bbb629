/*
 * Drives the tap recognizer with hand-made pointer events on a fake clock and compares the order
 * of its callbacks. TapFixture turns each callback into a name in one list, so a test presses,
 * moves and releases through taps, advances the clock and then checks the whole list, including
 * what must be absent. Time passes when a test or click() advances the clock, which makes limits
 * such as 300 ms exact.
 */
#include "document_editor/input/tap_sequence_gesture_recognizer.h"

#include "support/fake_clock.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace tovra::document_editor::test {
namespace {

using namespace std::chrono_literals;

struct TapFixture
{
    TapFixture()
    {
        taps.onTapUp = [this](const TapDetails &) { events.append("tapUp"); };
        taps.onDoubleTapDown = [this](const TapDetails &) { events.append("doubleTapDown"); };
        taps.onDoubleTapUp = [this](const TapDetails &) { events.append("doubleTapUp"); };
        taps.onDoubleTap = [this] { events.append("doubleTap"); };
        taps.onTripleTapDown = [this](const TapDetails &) { events.append("tripleTapDown"); };
        taps.onTripleTapUp = [this](const TapDetails &) { events.append("tripleTapUp"); };
        taps.onTripleTap = [this] { events.append("tripleTap"); };
        taps.onTimeout = [this] { events.append("timeout"); };
    }

    // A press held 20 ms and released where it went down.
    void click(QPointF at = {10, 10}, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        // The hold counts towards the time between presses: clicks with a 100 ms pause are 120 ms
        // apart from press to press.
        taps.addPointer({0, at, at, buttons});
        clock.advance(20ms);
        taps.handleUp({0, at, at, Qt::NoButton});
    }

    tovra::test::FakeClock clock;
    TapSequenceGestureRecognizer taps;
    QStringList events;
};

TEST(TapSequenceGestureRecognizer, SingleDoubleAndTripleClicksReportEachStep)
{
    TapFixture single;
    single.click();
    EXPECT_EQ(single.events, QStringList{"tapUp"}) << "the release is reported at once";
    // Counted from the release, after click() has spent its 20 ms: nothing at 299 ms, the timeout
    // at 300 ms.
    single.clock.advance(299ms);
    EXPECT_EQ(single.events, QStringList{"tapUp"});
    single.clock.advance(1ms);
    EXPECT_EQ(single.events, (QStringList{"tapUp", "timeout"}));

    TapFixture twice;
    twice.click();
    twice.clock.advance(100ms);
    twice.click();
    twice.clock.advance(300ms);
    EXPECT_EQ(twice.events,
              (QStringList{"tapUp", "doubleTapDown", "doubleTapUp", "doubleTap", "timeout"}));

    TapFixture thrice;
    for (int i = 0; i < 4; ++i) {
        thrice.click();
        thrice.clock.advance(100ms);
    }
    // The pauses add up past 300 ms, yet one timeout is expected: each further press comes 100 ms
    // after a release, and the last release alone is left waiting.
    thrice.clock.advance(300ms);
    EXPECT_EQ(thrice.events,
              (QStringList{"tapUp", "doubleTapDown", "doubleTapUp", "doubleTap", "tripleTapDown",
                           "tripleTapUp", "tripleTap", "tapUp", "timeout"}))
        << "a fourth click starts a new sequence";
}

TEST(TapSequenceGestureRecognizer, TheSequenceTimeoutRunsFromTheRelease)
{
    TapFixture f;
    f.click();
    // The second press comes 10 ms before the limit. With its 200 ms hold, 490 ms have passed
    // since the first release, and the double tap still completes.
    f.clock.advance(290ms);
    f.taps.addPointer({0, {10, 10}, {10, 10}});
    f.clock.advance(200ms); // a long second press stops the timer
    f.taps.handleUp({0, {10, 10}, {10, 10}, Qt::NoButton});
    EXPECT_EQ(f.events, (QStringList{"tapUp", "doubleTapDown", "doubleTapUp", "doubleTap"}));
}

TEST(TapSequenceGestureRecognizer, PressesThatBreakTheSequence)
{
    // 30 ms from press to press is too soon: a new sequence.
    TapFixture early;
    // Written out because click() holds for 20 ms: here a 10 ms hold and a 20 ms pause make the 30
    // ms.
    early.taps.addPointer({0, {10, 10}, {10, 10}});
    early.clock.advance(10ms);
    early.taps.handleUp({0, {10, 10}, {10, 10}, Qt::NoButton});
    early.clock.advance(20ms);
    early.click();
    EXPECT_EQ(early.events, (QStringList{"tapUp", "tapUp"}));

    // 150 px away is not tracked; the first tap still times out.
    TapFixture far;
    far.click();
    far.clock.advance(50ms);
    far.click({160, 10});
    // 50 + 20 + 300 = 370 ms since the first release. The far click neither stops that timer nor
    // adds a tapUp.
    far.clock.advance(300ms);
    EXPECT_EQ(far.events, (QStringList{"tapUp", "timeout"}));

    // Moving beyond the tap slop: no release report; on the second press, a reset.
    TapFixture moved;
    moved.taps.addPointer({0, {10, 10}, {10, 10}});
    moved.taps.handleMove({0, {30, 10}, {30, 10}});
    moved.taps.handleUp({0, {30, 10}, {30, 10}, Qt::NoButton});
    EXPECT_TRUE(moved.events.isEmpty());
    moved.click();
    moved.clock.advance(100ms);
    moved.taps.addPointer({0, {10, 10}, {10, 10}});
    // 19 px down is beyond the slop, as 20 px sideways was above. The move itself ends the
    // sequence, so the following 400 ms bring no timeout.
    moved.taps.handleMove({0, {10, 29}, {10, 29}});
    moved.clock.advance(400ms);
    EXPECT_EQ(moved.events, (QStringList{"tapUp", "doubleTapDown"})) << "no timeout after a reset";
}

TEST(TapSequenceGestureRecognizer, OnlyThePrimaryButtonAlone)
{
    TapFixture f;
    f.click({10, 10}, Qt::RightButton);
    f.click({10, 10}, Qt::LeftButton | Qt::RightButton);
    EXPECT_TRUE(f.events.isEmpty());
}

} // namespace
} // namespace tovra::document_editor::test
