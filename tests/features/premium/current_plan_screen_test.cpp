/*
 * Opens the plan page over the fake repository and reads what it shows: two plan cards, the
 * comparison table and the upgrade button. A test sets the backend's plans or error first, because
 * open() creates the notifier, shows the page and drains the events in which the load finishes.
 * Table cells are then read by row and column through their object names. Navigation is recorded,
 * so a click that opens a dialog can be checked as a call.
 */
#include "premium_fakes.h"

#include "features/premium/ui/current_plan_confirm_dialog.h"
#include "features/premium/ui/current_plan_notifier.h"
#include "features/premium/ui/current_plan_screen.h"
#include "features/premium/ui/plan_card.h"
#include "features/premium/ui/premium_picture.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/shown_language.h"
#include "widgets/controls/rounded_tovra_button.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra::premium {
namespace {

class CurrentPlanScreenTest : public ::testing::Test
{
protected:
    std::unique_ptr<CurrentPlanScreen> open()
    {
        // The token refresh is left empty, as no test here carries a subscription through.
        auto notifier = std::make_unique<CurrentPlanNotifier>(CurrentPlanNotifier::Dependencies{
            .navigator = navigator,
            .repository = std::make_unique<FakePremiumRepository>(backend),
            .navigation = navigation,
            .refreshIdToken = {},
        });
        auto screen = std::make_unique<CurrentPlanScreen>(std::move(notifier), [] {});
        screen->resize(375, 812);
        screen->show();
        test::drainEvents();
        return screen;
    }

    /// The texts and pictures of one cell of the comparison table.
    static QStringList cell(const QWidget *screen, int row, int column)
    {
        // Label texts come first and picture names after them, whatever their order on screen. A
        // missing cell gives "<no cell>", so it cannot be mistaken for one that exists but is
        // empty.
        QStringList shown;
        const auto *box = screen->findChild<QWidget *>(
            QStringLiteral("planTableCell_%1_%2").arg(row).arg(column));
        if (!box)
            return {QStringLiteral("<no cell>")};
        for (const QLabel *label : box->findChildren<QLabel *>())
            shown << label->text();
        for (const PremiumPicture *picture : box->findChildren<PremiumPicture *>())
            shown << picture->objectName();
        return shown;
    }

    test::RecordingNavigation navigation;
    RecordingCurrentPlanNavigator navigator;
    std::shared_ptr<FakePremiumBackend> backend = std::make_shared<FakePremiumBackend>();
};

TEST_F(CurrentPlanScreenTest, UntilThePlansArriveOnlyTheIndicatorShows)
{
    // A failed load leaves the page without plans, the same as one that has not been answered.
    backend->listError = "Mất kết nối";
    const auto screen = open();
    EXPECT_FALSE(screen->isShowingPlans());
}

TEST_F(CurrentPlanScreenTest, TheCardsShowTheBasicPricePlainAndTheVipPriceGrouped)
{
    // Both plans cost the same, so the difference between the two texts comes from the cards'
    // formatting alone. The inner braces are one answer with two plans.
    backend->plans = {{testPlan(1500000, 0), testPlan(1500000, 0)}};
    const auto screen = open();
    ASSERT_TRUE(screen->isShowingPlans());
    EXPECT_EQ(screen->basicCard()->priceText(), QStringLiteral("1500000đ"));
    EXPECT_EQ(screen->vipCard()->priceText(), QStringLiteral("1.500.000đ"));
    EXPECT_TRUE(screen->vipCard()->isSelected());
    EXPECT_FALSE(screen->basicCard()->isSelected());
    const auto labels = screen->vipCard()->findChildren<QLabel *>();
    // Compares whole label texts: the monthly price has to stand in a label of its own, brackets
    // included.
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel *label) {
        return label->text() == QStringLiteral("(1.500.000đ/tháng)");
    }));
}

TEST_F(CurrentPlanScreenTest, TheTableComparesTheTwoPlans)
{
    backend->plans = {{testPlan(0, 0, 100), testPlan(99000, 0, 1000)}};
    const auto screen = open();
    // The basic cell is computed from the plan: 0.0012 × 100 = 0.12%.
    EXPECT_EQ(cell(screen.get(), 1, 1), QStringList{QStringLiteral("0.12%/GD")});
    // testPlan() gives the VIP plan the same 0.0012, yet the cell speaks of a full refund, so this
    // text does not follow the ratio.
    EXPECT_EQ(cell(screen.get(), 1, 2), QStringList{QStringLiteral("Hoàn 100%(*)")});
    EXPECT_EQ(cell(screen.get(), 2, 0), QStringList{QStringLiteral("Phí ứng tiền trước")});
    EXPECT_EQ(cell(screen.get(), 2, 1), QStringList{QStringLiteral("0.05%/GD")});
    // No free share: the basic column shows the "none" icon, the VIP column the digit.
    EXPECT_EQ(cell(screen.get(), 3, 1), QStringList{QStringLiteral("noneIcon")});
    EXPECT_EQ(cell(screen.get(), 3, 2), QStringList{QStringLiteral("0 CP / tháng")});
    // Lot sizes are shown ungrouped, "1000" and not "1.000" as in the VIP price.
    EXPECT_EQ(cell(screen.get(), 4, 1), QStringList{QStringLiteral("100")});
    EXPECT_EQ(cell(screen.get(), 4, 2), QStringList{QStringLiteral("1000")});
    EXPECT_EQ(cell(screen.get(), 8, 1), QStringList{QStringLiteral("noneIcon")});
    EXPECT_EQ(cell(screen.get(), 8, 2), QStringList{QStringLiteral("doneIcon")});
    // The cell checks compare pictures by object name, which says nothing about the image behind
    // it. This loop catches an asset that did not load and prints its path.
    for (const PremiumPicture *picture : screen->findChildren<PremiumPicture *>())
        EXPECT_TRUE(picture->isLoaded()) << picture->assetPath().toStdString();
}

TEST_F(CurrentPlanScreenTest, ABasicPlanWithFreeSharesShowsThemInItsColumn)
{
    backend->plans = {{testPlan(0, 2), testPlan(99000, 1)}};
    const auto screen = open();
    // The icon stands for a reward of 0; with 2 the basic column uses the same wording as the VIP
    // one.
    EXPECT_EQ(cell(screen.get(), 3, 1), QStringList{QStringLiteral("2 CP / tháng")});
    EXPECT_EQ(cell(screen.get(), 3, 2), QStringList{QStringLiteral("1 CP / tháng")});
}

TEST_F(CurrentPlanScreenTest, ThePageTrustsTheBackendsOrder)
{
    // Position decides, not price: the first plan fills the basic card even at 99,000, and keeps
    // that card's ungrouped format.
    backend->plans = {{testPlan(99000, 1), testPlan(0, 0)}};
    const auto screen = open();
    EXPECT_EQ(screen->basicCard()->priceText(), QStringLiteral("99000đ"));
    EXPECT_EQ(screen->vipCard()->priceText(), QStringLiteral("0đ"));
}

TEST_F(CurrentPlanScreenTest, AnyOtherNumberOfPlansLeavesCardsAndTableEmptyButTheButtonStays)
{
    // With three plans there is no pair to compare. The list has still arrived, so
    // isShowingPlans() is true while the cards and the table stay empty.
    backend->plans = {{testPlan(0, 0), testPlan(99000, 1), testPlan(199000, 2)}};
    const auto screen = open();
    ASSERT_TRUE(screen->isShowingPlans());
    EXPECT_TRUE(screen->basicCard()->priceText().isEmpty());
    EXPECT_TRUE(screen->vipCard()->priceText().isEmpty());
    EXPECT_EQ(cell(screen.get(), 1, 1), QStringList{QStringLiteral("<no cell>")});
    ASSERT_NE(screen->upgradeButton(), nullptr);
    QTest::mouseClick(screen->upgradeButton(), Qt::LeftButton);
    // One click has to open exactly one dialog; on failure the recorded calls are printed.
    EXPECT_TRUE(navigation.calls.filter(QStringLiteral("widgetDialog")).size() == 1)
        << navigation.calls.join(u',').toStdString();
}

TEST_F(CurrentPlanScreenTest, ThePlanPageAndItsQuestionSpeakTheChosenLanguage)
{
    // Passes functions instead of finished widgets, so that each one can be built anew under the
    // language being checked. The names label the widget in question.
    test::expectBothLanguages({
        {"plans", [this]() -> std::unique_ptr<QWidget> { return open(); }},
        {"upgrade question",
         [] { return std::unique_ptr<QWidget>(makeConfirmUpgradeDialog([] {})); }},
    });
}

} // namespace
} // namespace tovra::premium
