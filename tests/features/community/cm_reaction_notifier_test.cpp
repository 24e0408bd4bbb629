/*
 * Checks how pointer positions over a strip of icons turn into a highlighted index and then into a
 * reported reaction. Tests feed drag points to updateGestureData, read indices, and end the
 * gesture through handleGestureEnd or handleOverlayGestureEnd. The fixture's callback collects
 * reported reactions in chosen, so a test can tell a choice from a plain close. Points are given
 * relative to the stripe and mapped to global ones before they reach the notifier.
 */
#include "features/community/feed/ui/newsfeed/reaction/cm_reaction_notifier2.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace tovra::community {
namespace {

/// A stripe 300 × 50 at the window's origin, so global and local positions agree once shown.
class CmReactionNotifierTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(400, 400);
        window.move(0, 0);
        stripe = new QWidget(&window);
        stripe->setGeometry(0, 100, 300, 50);
        window.show();
        notifier.setStripeElement(stripe);
    }
    void moveTo(double x, double y = 20)
    {
        notifier.updateGestureData({stripe->mapToGlobal(QPointF(x, y)), GestureType::drag});
    }

    // Members are destroyed in reverse order, so the notifier goes before chosen, which its
    // callback writes to, and before the window, which deletes the stripe as its child.
    QWidget window;
    QWidget *stripe = nullptr;
    QList<CmReactionType> chosen;
    CmReactionNotifier2 notifier{CmReactionType::none,
                                 [this](CmReactionType type) { chosen.append(type); }};
};

TEST_F(CmReactionNotifierTest, TheHighlightMovesOneIconPerUpdateAndTheReleasePicksIt)
{
    notifier.toggleStripeVisible(true);
    QList<int> highlighted;
    // The jump from 10 to 120 aims at index 2, yet the first update at 120 only reaches 1 and the
    // second reaches 2; the third changes nothing.
    for (double x : {10.0, 120.0, 120.0, 120.0}) {
        moveTo(x);
        highlighted.append(notifier.indices().current);
    }
    EXPECT_EQ(highlighted, (QList<int>{0, 1, 2, 2}));
    notifier.handleGestureEnd();
    EXPECT_EQ(chosen, (QList<CmReactionType>{CmReactionType::fox}));
    EXPECT_FALSE(notifier.stripeVisible());
    EXPECT_EQ(notifier.indices(), CmReactionIndices{});
}

TEST_F(CmReactionNotifierTest, TheHighlightedIconKeepsItsWiderRange)
{
    moveTo(120);
    EXPECT_EQ(notifier.indices(), (CmReactionIndices{-1, 2}));
    struct Case
    {
        double x;
        CmReactionIndices indices;
    };
    // With 2 highlighted its range runs from 90 up to but not including 165, so 164.5 stays, while
    // 89 and 165 move to a neighbour and keep 2 as the earlier index.
    const Case cases[] = {{90, {-1, 2}}, {164.5, {-1, 2}}, {89, {2, 1}}, {165, {2, 3}}};
    for (const Case &c : cases) {
        CmReactionNotifier2 fresh{CmReactionType::none, {}};
        fresh.setStripeElement(stripe);
        fresh.updateGestureData({stripe->mapToGlobal(QPointF(120, 20)), GestureType::drag});
        fresh.updateGestureData({stripe->mapToGlobal(QPointF(c.x, 20)), GestureType::drag});
        EXPECT_EQ(fresh.indices(), c.indices) << c.x;
    }
}

TEST_F(CmReactionNotifierTest, OutsideTheBandNothingIsHighlighted)
{
    for (const QPointF &point :
         {QPointF(10, -81), QPointF(299.5, 10), QPointF(-1, 10), QPointF(10, 131)}) {
        // Highlighting an icon first shows that leaving the band clears it, not that it was never
        // set.
        moveTo(10);
        notifier.updateGestureData({stripe->mapToGlobal(point), GestureType::drag});
        EXPECT_EQ(notifier.indices(), CmReactionIndices{}) << point.x() << "," << point.y();
    }
}

TEST_F(CmReactionNotifierTest, AReleaseElsewhereOpensOneLayerAndATapOutsideClosesWithoutAChoice)
{
    notifier.toggleStripeVisible(true);
    notifier.handleGestureEnd();
    ASSERT_NE(notifier.route(), nullptr);
    CmStripeRoute *first = notifier.route();
    notifier.toggleOverlay(true);
    EXPECT_EQ(notifier.route(), first);
    EXPECT_TRUE(notifier.stripeVisible());

    notifier.handleOverlayGestureEnd(
        GestureData{stripe->mapToGlobal(QPointF(150, 200)), GestureType::press});
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(notifier.route(), nullptr);
    EXPECT_FALSE(notifier.stripeVisible());
}

TEST_F(CmReactionNotifierTest, ADragEndingOffTheStripeKeepsTheLayerOpen)
{
    notifier.toggleStripeVisible(true);
    notifier.handleGestureEnd();
    notifier.handleOverlayGestureEnd(
        GestureData{stripe->mapToGlobal(QPointF(150, 300)), GestureType::drag});
    EXPECT_NE(notifier.route(), nullptr);
    // No update comes before this end, so the reaction is picked from the end point itself.
    notifier.handleOverlayGestureEnd(
        GestureData{stripe->mapToGlobal(QPointF(260, 20)), GestureType::drag});
    EXPECT_EQ(chosen, (QList<CmReactionType>{CmReactionType::bear}));
    EXPECT_EQ(notifier.route(), nullptr);
}

TEST_F(CmReactionNotifierTest, ATapTakesAnyReactionBackOrGivesTheFirst)
{
    notifier.tap();
    EXPECT_EQ(chosen.last(), CmReactionType::bull);
    notifier.submit(2);
    notifier.tap();
    EXPECT_EQ(chosen.last(), CmReactionType::none);
    // An index of 7 must not bring a reaction back.
    notifier.submit(7);
    EXPECT_EQ(chosen.last(), CmReactionType::none);
}

} // namespace
} // namespace tovra::community
