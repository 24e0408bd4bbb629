/*
 * Checks how the industries row steps by itself: after five seconds without movement it goes on by
 * one screen width, stops at the end and then returns to the start. FakeClock drives the waits and
 * finishStep() ends a running animation by hand, so the tests need no real time. They also cover
 * what holds a step back: a drag, a minimised window, an open dialog and a row too short to
 * scroll.
 */
#include "features/market/ui/market_industry/market_place_industries.h"
#include "shared/layout/size_config.h"
#include "support/fake_clock.h"
#include "widgets/navigation/modal_barrier.h"

#include <QScrollBar>
#include <QTimeLine>

#include <gtest/gtest.h>

namespace tovra::market {
namespace {

using namespace std::chrono_literals;

QList<Industry> industries(int count)
{
    QList<Industry> list;
    for (int i = 0; i < count; ++i) {
        Industry industry;
        industry.icbCode = QString::number(1000 + i);
        industry.icbName = QStringLiteral("Ngành %1").arg(i);
        industry.changeRate = QStringLiteral("+1.5%");
        list.append(industry);
    }
    return list;
}

class MarketPlaceIndustriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected targets are multiples of the screen width, so the row has to be exactly
        // that wide.
        section.resize(int(SizeConfig::screenWidth()), section.height());
        section.show();
    }

    QScrollBar &bar() { return *section.horizontalScrollBar(); }
    /// New tiles show and the row lays out over a few posted events.
    void show(int count)
    {
        section.setIndustries(industries(count));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    bool stepRunning() const { return section.step()->state() == QTimeLine::Running; }
    /// Ends the running step at its target, as its last frame would.
    int finishStep()
    {
        // Setting the time to the full duration applies the last frame at once, so the bar's value
        // afterwards is where the step ends.
        QTimeLine *step = section.step();
        step->setCurrentTime(step->duration());
        return bar().value();
    }

    // Declared before the section, so the clock is in place when the section is built and is
    // destroyed after it.
    tovra::test::FakeClock clock;
    MarketPlaceIndustries section{[](const Industry &) {}};
};

TEST_F(MarketPlaceIndustriesTest, StepsOneScreenWidthEvery5sThenReturnsToTheStart)
{
    show(7);
    const int width = int(SizeConfig::screenWidth());
    // Seven tiles of a third of a width take about 7/3 of it, which leaves about 4/3 to scroll:
    // one whole step and a shorter one.
    ASSERT_GT(bar().maximum(), width) << "7 tiles of a third of the screen need two steps";

    clock.advance(4999ms);
    EXPECT_FALSE(stepRunning());
    clock.advance(1ms);
    ASSERT_TRUE(stepRunning());
    EXPECT_EQ(section.stepTarget(), width);
    EXPECT_EQ(finishStep(), width);

    // The step's own movement restarted the timer: the next one comes 5 s later.
    clock.advance(5s);
    ASSERT_TRUE(stepRunning());
    EXPECT_EQ(section.stepTarget(), bar().maximum()) << "a target past the end stops at the end";
    section.step()->setCurrentTime(MarketPlaceIndustries::kStepDurationMs / 2);
    // Half the duration gives the middle between the two ends; the tolerance of 1 allows for
    // rounding to whole pixels.
    EXPECT_NEAR(bar().value(), (width + bar().maximum()) / 2, 1) << "half way along the ease";
    finishStep();
    clock.advance(5s);
    EXPECT_EQ(section.stepTarget(), bar().minimum());
}

TEST_F(MarketPlaceIndustriesTest, AnyMovementRestartsTheWait)
{
    show(7);
    clock.advance(3s);
    // The drag comes at 3 s, so the step moves from 5 s to 8 s. The check after 4 s more is made
    // at 7 s, and the target then counts from 30.
    bar().setValue(30); // the user drags
    clock.advance(4s);
    EXPECT_FALSE(stepRunning()) << "still for 5 s after the drag";
    clock.advance(1s);
    ASSERT_TRUE(stepRunning());
    EXPECT_EQ(section.stepTarget(), std::min(30 + int(SizeConfig::screenWidth()), bar().maximum()));
}

TEST_F(MarketPlaceIndustriesTest, ARowInAMinimisedWindowKeepsItsPlaceUntilItIsSeenAgain)
{
    show(7);
    section.setWindowState(Qt::WindowMinimized);
    // Three waits pass without a step, but a timer stays pending, so the row can go on once the
    // window is back.
    clock.advance(15s);
    EXPECT_FALSE(stepRunning());
    EXPECT_EQ(bar().value(), 0);
    EXPECT_EQ(clock.pendingTimers(), 1u) << "the rhythm goes on";

    section.setWindowState(Qt::WindowNoState);
    clock.advance(5s);
    EXPECT_TRUE(stepRunning());
}

TEST_F(MarketPlaceIndustriesTest, ARowUnderADialogKeepsItsPlaceUntilTheDialogCloses)
{
    show(7);
    auto *dialog = new ModalBarrier(new QWidget, ModalStyle{}, &section);
    dialog->show();
    clock.advance(5s);
    EXPECT_FALSE(stepRunning());

    // Deleting the barrier removes it at once, so the next wait already finds the row uncovered.
    delete dialog;
    clock.advance(5s);
    EXPECT_TRUE(stepRunning());
}

TEST_F(MarketPlaceIndustriesTest, ARowThatFitsNeverMovesAndANewListKeepsThePosition)
{
    // Two tiles fill about two thirds of the width, so there is nothing to scroll and the bar's
    // maximum is 0.
    show(2);
    EXPECT_EQ(bar().maximum(), 0);
    clock.advance(20s);
    EXPECT_FALSE(stepRunning());
    EXPECT_EQ(clock.pendingTimers(), 1u) << "the timer keeps running";

    show(7);
    bar().setValue(50);
    show(7);
    EXPECT_EQ(bar().value(), 50);
    EXPECT_EQ(section.tiles().size(), 7);
}

} // namespace
} // namespace tovra::market
