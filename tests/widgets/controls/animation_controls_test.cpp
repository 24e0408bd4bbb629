/*
 * Drives the moving widgets in real time with the event loop running, then checks what they
 * expose: an index, a progress, an offset or the frames drawn. Waiting goes through
 * `test::waitUntil`, which runs events until a condition holds, or through QTest's waits; a
 * condition that is constantly false makes a plain pause. Frame counts are checked as bounds
 * against the time really elapsed, since a loaded machine may deliver ticks late.
 * `WindowSeen::shared()` outlives a test, so the test that changes it sets it back.
 */
#include "core/window_seen.h"
#include "widgets/animation/carousel_slider_widget.h"
#include "widgets/animation/expanded_section.h"
#include "widgets/animation/marquee_text.h"
#include "widgets/animation/measure_size.h"
#include "widgets/animation/motion_curves.h"
#include "widgets/animation/paced_animation.h"
#include "widgets/animation/painted_loop.h"
#include "widgets/lists/page_view.h"
#include "widgets/navigation/modal_barrier.h"

#include "widgets/controls/controls_test_env.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSequentialAnimationGroup>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace tovra {
namespace {

TEST(CarouselSliderWidget, TwoCampaignsSlideAndLoopOneStaysFixed)
{
    CarouselSliderWidget two({{QString(), false}, {QString(), true}}, false, {});
    two.resize(375, 300);
    two.show();
    ASSERT_TRUE(two.isSliding());
    // The indicator is rich text, so counting the bullet entity counts the dots: one for each
    // campaign.
    EXPECT_EQ(two.indicatorText().count(QStringLiteral("&bull;")), 2);
    // The index is read with no wait, so a duration of 0 has to move the page within the call.
    two.pageView()->animateToPosition(two.pageView()->position() - 1, 0, QEasingCurve::Linear);
    EXPECT_EQ(two.currentIndex(), 1); // wrapped round from the first

    // A lone campaign keeps its bullet though it has nothing to slide to; the empty carousel below
    // has neither bullet nor sliding.
    CarouselSliderWidget one({{QString(), false}}, false, {});
    EXPECT_FALSE(one.isSliding());
    EXPECT_EQ(one.indicatorText().count(QStringLiteral("&bull;")), 1);

    CarouselSliderWidget loading({}, true, {});
    EXPECT_FALSE(loading.isSliding());
    EXPECT_TRUE(loading.indicatorText().isEmpty());
}

// A minimised window wakes nothing: the carousel's turning waits for the window to show again.
TEST(CarouselSliderWidget, ItsTurningRestsWhileTheWindowIsMinimised)
{
    CarouselSliderWidget two({{QString(), false}, {QString(), true}}, false, {});
    two.resize(375, 300);
    two.show();
    // Direct children only, so that a timer deeper in the widget tree is not taken for the one
    // that turns the pages.
    auto *turning = two.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(turning, nullptr);
    EXPECT_TRUE(turning->isActive());
    // No window is really minimised: the shared flag is set by hand, and the timer has to stop
    // within the call, as no event runs before the check.
    WindowSeen::shared().setSeen(false);
    EXPECT_FALSE(turning->isActive());
    // Three campaigns could slide, so only the flag keeps the timer stopped here.
    two.setCampaigns({{QString(), false}, {QString(), true}, {QString(), false}});
    EXPECT_FALSE(turning->isActive()) << "nor does a carousel rebuilt meanwhile";
    // Also restores the shared flag for later tests in this process; the checks above are EXPECTs,
    // so this line is still reached when one of them fails.
    WindowSeen::shared().setSeen(true);
    EXPECT_TRUE(turning->isActive());
}

// A looping picture draws at its own pace, under the animation clock's, while it is shown.
TEST(PaintedLoop, RunsAtItsFramePaceWhileShownAndRestsHidden)
{
    // Notes the progress at each paint instead of drawing, so the list's length is the number of
    // frames and its values show where the loop wraps.
    class Counted final : public PaintedLoop
    {
    public:
        explicit Counted(int framesPerSecond) : PaintedLoop(400, 0.5, nullptr, framesPerSecond) {}
        QList<double> frames;

    protected:
        void paintEvent(QPaintEvent *) override { frames.append(progress()); }
    };
    // At 5 a second, 900 ms allow at most 5 * 0.9 + 2 = 6.5 frames, far fewer than at the
    // animation clock's rate.
    for (const int pace : {kPacedFramesPerSecond, 5}) {
        SCOPED_TRACE(pace);
        Counted loop(pace);
        loop.resize(20, 20);
        EXPECT_DOUBLE_EQ(loop.progress(), 0.5) << "at rest before it is shown";
        loop.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&loop));
        // Drops the paints that came with exposing the window, which are not steps of the loop.
        loop.frames.clear();
        QElapsedTimer clock;
        clock.start();
        QTest::qWait(900);
        // The measured time, not the nominal 900 ms: an overlong wait lets more frames through and
        // must raise the bound with them.
        const double seconds = double(clock.elapsed()) / 1000;
        // More frames than its pace would be the clock's sixty a second.
        EXPECT_LE(loop.frames.size(), pace * seconds + 2);
        // An ASSERT, since a list of no or one frame counts as sorted and would say nothing about
        // wrapping.
        ASSERT_GE(loop.frames.size(), 3);
        // A 400 ms loop wraps within 900 ms.
        EXPECT_FALSE(std::is_sorted(loop.frames.begin(), loop.frames.end()));

        loop.hide();
        // Where the loop stops is left open; what counts is that 100 ms more do not move it.
        const double resting = loop.progress();
        QTest::qWait(100);
        EXPECT_DOUBLE_EQ(loop.progress(), resting);
    }
}

// Paced animations step on one clock: those of one rate in the same tick, a slower one only on
// ticks of a faster one, so that what they repaint goes out together; a run ends on progress 1.
TEST(PacedAnimation, StepsWithTheOthersAtItsPaceAndEndsOnItsLastFrame)
{
    // One clock times all three logs, so that their entries can be compared with each other.
    QElapsedTimer clock;
    clock.start();
    // What one animation sent: `at` and `progress` grow together, one entry for each frame.
    struct Log
    {
        QList<qint64> at;
        QList<double> progress;
        int finished = 0;
    };
    // The slots keep references to the animation and its log, so neither may be moved or replaced
    // once followed.
    const auto follow = [&clock](PacedAnimation &animation, Log &log) {
        QObject::connect(&animation, &PacedAnimation::frame, [&clock, &animation, &log] {
            log.at.append(clock.nsecsElapsed() / 100000); // tenths of a millisecond
            log.progress.append(animation.progress());
        });
        QObject::connect(&animation, &PacedAnimation::finished, [&log] { ++log.finished; });
    };
    PacedAnimation first(kPacedFramesPerSecond);
    PacedAnimation second(kPacedFramesPerSecond);
    PacedAnimation motion(kMotionFramesPerSecond);
    Log firstLog, secondLog, motionLog;
    follow(first, firstLog);
    follow(second, secondLog);
    follow(motion, motionLog);
    // The second ends about 520 ms after the first began, before the first's 700, so the first
    // still ticks beside every frame of the second.
    first.setDuration(700);
    second.setDuration(500);
    motion.setDuration(900);
    motion.setLooping(true);
    first.start();
    // Starts the second between two ticks of the first. On a clock of its own its frames would
    // stay about 13 ms from the nearest tick (33 - 20) and fail the check below.
    QTest::qWait(20);
    second.start();
    motion.start();
    // Only the two that end are waited for; the looping one has to be stopped by hand.
    QTRY_VERIFY_WITH_TIMEOUT(!first.isRunning() && !second.isRunning(), 3000);
    motion.stop();
    const double seconds = double(clock.elapsed()) / 1000;

    EXPECT_EQ(firstLog.finished, 1);
    EXPECT_EQ(secondLog.finished, 1);
    EXPECT_EQ(motionLog.finished, 0) << "a loop never ends";
    EXPECT_DOUBLE_EQ(firstLog.progress.last(), 1.0);
    EXPECT_DOUBLE_EQ(secondLog.progress.last(), 1.0);
    EXPECT_LE(firstLog.at.size(), kPacedFramesPerSecond * seconds + 2);
    EXPECT_GE(firstLog.at.size(), 5);
    EXPECT_TRUE(std::is_sorted(firstLog.progress.begin(), firstLog.progress.end()));
    // Every frame of the second, but for its own end, falls in a tick of the first and of the
    // motion: within the 2 ms the slots between them may take on a loaded machine, far below the
    // 33 ms between two ticks.
    const auto inTickOf = [](qint64 at, const QList<qint64> &ticks) {
        // Times are in tenths of a millisecond, so 20 is the 2 ms: 1000 and 1018 share a tick,
        // 1000 and 1021 do not.
        return std::any_of(ticks.begin(), ticks.end(),
                           [at](qint64 tick) { return std::abs(tick - at) <= 20; });
    };
    for (qsizetype i = 0; i + 1 < secondLog.at.size(); ++i) {
        EXPECT_TRUE(inTickOf(secondLog.at[i], firstLog.at)) << "frame " << i;
        EXPECT_TRUE(inTickOf(secondLog.at[i], motionLog.at)) << "frame " << i;
    }

    // No event has run since `stop()`, so this is the count at the stop; a loop still running
    // would add several frames in 150 ms.
    const qsizetype resting = motionLog.at.size();
    QTest::qWait(150);
    EXPECT_EQ(motionLog.at.size(), resting) << "a stopped loop draws nothing";
}

// A dialog over a page covers what the page holds (its carousel stops sliding), not what the
// dialog holds; one on its way out, or in another window, covers nothing.
TEST(ModalBarrier, CoversThePageBelowNotItsOwnContent)
{
    QWidget window;
    auto *page = new QWidget(&window);
    window.resize(300, 400);
    window.show();
    EXPECT_FALSE(ModalBarrier::isCovered(*page));
    auto *content = new QWidget;
    auto *barrier = new ModalBarrier(content, ModalStyle{}, &window);
    barrier->show();
    // `isCovered` is given only the widget asked about and has to find the barrier itself, telling
    // the page under it from the content inside it.
    EXPECT_TRUE(ModalBarrier::isCovered(*page));
    EXPECT_FALSE(ModalBarrier::isCovered(*content));
    // No event runs before the next check, so the page must be free from the start of the way out,
    // not from its end.
    barrier->animateOutAndDelete(false);
    EXPECT_FALSE(ModalBarrier::isCovered(*page));

    QWidget other;
    other.show();
    (new ModalBarrier(new QWidget, ModalStyle{}, &other))->show();
    EXPECT_FALSE(ModalBarrier::isCovered(*page)) << "a dialog of another window";
}

TEST(CarouselSliderWidget, TapHandsOverTheCampaign)
{
    // -1 is no index, so a callback that never came differs from a tap on campaign 0.
    int tapped = -1;
    CarouselSliderWidget one({{QString(), false}}, false, [&](int index) { tapped = index; });
    one.resize(375, 300);
    one.show();
    test::waitUntil([] { return false; }, 50);
    QWidget *banner = nullptr;
    // The banner is known by its hand cursor. A child without a cursor of its own reports its
    // parent's, and the last match is kept.
    for (auto *child : one.findChildren<QWidget *>()) {
        if (child->cursor().shape() == Qt::PointingHandCursor)
            banner = child;
    }
    ASSERT_NE(banner, nullptr);
    QTest::mouseClick(banner, Qt::LeftButton, {}, banner->rect().center());
    EXPECT_EQ(tapped, 0);
}

TEST(ExpandedSection, OpensAndClosesOverTheDuration)
{
    auto *child = new QLabel(QStringLiteral("details"));
    // A fixed height gives the open section an exact goal that does not hang on the font.
    child->setFixedHeight(80);
    ExpandedSection collapsed(child, false, 60);
    EXPECT_EQ(collapsed.height(), 0);
    collapsed.setExpand(true);
    // The height is read as soon as the value reaches 1, so it has to be up to date by then.
    EXPECT_TRUE(test::waitUntil([&] { return collapsed.animationValue() >= 1.0; }));
    EXPECT_EQ(collapsed.height(), 80);
    collapsed.setExpand(false);
    EXPECT_TRUE(test::waitUntil([&] { return collapsed.animationValue() <= 0.0; }));
    EXPECT_EQ(collapsed.height(), 0);

    ExpandedSection open(new QLabel(QStringLiteral("x")), true, 60);
    EXPECT_TRUE(test::waitUntil([&] { return open.animationValue() >= 1.0; }));
}

TEST(MeasureSize, ReportsOnlyChangesAndAfterTheFrame)
{
    // Declared before the widget, so that it outlives the callback that writes to it.
    QList<QSize> reports;
    auto *child = new QLabel(QStringLiteral("card"));
    MeasureSize measure(child, [&](QSize size) { reports.append(size); });
    measure.resize(200, 50);
    measure.show();
    EXPECT_TRUE(reports.isEmpty()); // never during layout itself
    test::waitUntil([&] { return !reports.isEmpty(); });
    measure.resize(200, 50);
    // Gives a wrong second report for the unchanged size time to arrive before the list is
    // compared.
    test::waitUntil([] { return false; }, 50);
    EXPECT_EQ(reports, QList<QSize>{QSize(200, 50)});
    measure.resize(300, 60);
    test::waitUntil([&] { return reports.size() == 2; });
    EXPECT_EQ(reports.last(), QSize(300, 60));
}

TEST(MarqueeText, AnOverflowingTextWaitsScrollsWaitsAndComesBack)
{
    QFont font;
    font.setPixelSize(16);
    MarqueeText marquee(font, Qt::black);
    marquee.setText(QStringLiteral("Chiến dịch mời bạn bè nhận cổ phiếu miễn phí cuối năm"));
    marquee.resize(120, 24);
    EXPECT_FALSE(marquee.isRunning()) << "not before it is shown";
    marquee.show();
    ASSERT_GT(marquee.overflow(), 0);
    ASSERT_TRUE(marquee.isRunning());
    QSequentialAnimationGroup &loop = *marquee.loop();
    EXPECT_EQ(loop.loopCount(), -1);
    EXPECT_EQ(loop.duration(), 2 * MarqueeText::kPauseMs + 2 * MarqueeText::kScrollMs);
    const double end = marquee.overflow();
    const QEasingCurve in = easeIn();
    // Points either side of each change of phase, for pauses of 2000 ms and scrolls of 500. 2250
    // is halfway through the scroll out, 4750 halfway back, where the eased part is taken off the
    // full way; 5000 is also the start of the next round.
    const struct
    {
        int ms;
        double offset;
    } timeline[] = {
        {1999, 0},   {2250, end * in.valueForProgress(0.5)},       {2500, end},
        {4499, end}, {4750, end * (1 - in.valueForProgress(0.5))}, {5000, 0},
    };
    for (const auto &at : timeline) {
        // Jumps along the timeline instead of waiting; no event runs in between, so the clock
        // cannot move the offset before it is read.
        loop.setCurrentTime(at.ms);
        EXPECT_NEAR(marquee.offset(), at.offset, 0.5) << at.ms << " ms";
    }

    marquee.setPaused(true);
    EXPECT_FALSE(marquee.isRunning());
    EXPECT_EQ(marquee.offset(), 0) << "paused at its start";
    marquee.setPaused(false);
    EXPECT_TRUE(marquee.isRunning());
    marquee.hide();
    EXPECT_FALSE(marquee.isRunning()) << "hidden";
    marquee.show();
    marquee.setText(QStringLiteral("Ngắn"));
    EXPECT_EQ(marquee.overflow(), 0);
    EXPECT_FALSE(marquee.isRunning()) << "a text that fits stands still";
    // The text stays the same, so the overflow has to be worked out again on a resize as well as
    // on `setText`.
    marquee.resize(20, 24);
    EXPECT_TRUE(marquee.isRunning()) << "until the widget narrows";
}

} // namespace
} // namespace tovra
