/*
 * Checks what the award and promotion navigators ask of the navigation service when a sheet is
 * shown and its button is pressed. Both run over a recording service that logs requests by name,
 * so the tests can compare whole sequences of calls. The subclass here also takes ownership of the
 * sheet widget, which lets a test find the button and click it after the navigator has returned.
 * The promotion navigator is built on the award navigator, so a test creates that one first and
 * gives both the same service.
 */
#include "award_test_support.h"

#include "features/promotion/award/data/award.h"
#include "features/promotion/award/ui/award_detail_bottom_sheet.h"
#include "features/promotion/navigation/award_navigator.h"
#include "features/promotion/navigation/promotion_navigator.h"
#include "features/promotion/promotion_code/data/promotion.h"
#include "features/promotion/ui/widgets/home_promotion_congrats.h"
#include "support/recording_navigation.h"
#include "widgets/controls/rounded_tovra_button.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tovra::promotion {
namespace {

/// Keeps the last sheet shown so the test can press its button.
class SheetKeepingNavigation final : public test::RecordingNavigation
{
public:
    std::unique_ptr<QWidget> sheet;

    // The task starts and finishes within the call, with an empty result, so the sheet is in place
    // as soon as the navigator returns. A second sheet would delete the first.
    QCoro::Task<std::any> modalBottomPage(QWidget *content) override
    {
        sheet.reset(content);
        calls << QStringLiteral("sheet");
        co_return std::any();
    }
};

TEST(PromotionNavigator, CheckNowReturnsToTheFirstRouteAndOpensTheAwards)
{
    SheetKeepingNavigation navigation;
    AwardNavigatorImpl awards(navigation, {});
    PromotionNavigatorImpl promotions(navigation, awards);
    Promotion promotion;
    promotion.campaignName = QStringLiteral("Khai xuân 2026");
    promotions.showCongrats(promotion);
    auto *congrats = qobject_cast<HomePromotionCongrats *>(navigation.sheet.get());
    ASSERT_NE(congrats, nullptr);
    congrats->checkNowButton()->click();
    EXPECT_EQ(navigation.calls, (QStringList{"sheet", "popToRoot", "push /award"}));
    ASSERT_EQ(navigation.pushes.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(navigation.pushes.back().argument), 0);
}

TEST(AwardNavigator, TheDetailSheetClosesThenOpensTheAwardsCampaign)
{
    SheetKeepingNavigation navigation;
    QString opened;
    AwardNavigatorImpl awards(
        navigation,
        {.openCampaign = [&opened](const QString &id) { opened = id; }, .openCardGame = {}});
    Award award;
    award.campaignId = QStringLiteral("cmp_welcome");
    awards.showDetailAward(award);
    auto *detail = qobject_cast<AwardDetailBottomSheet *>(navigation.sheet.get());
    ASSERT_NE(detail, nullptr);
    detail->campaignButton()->click();
    EXPECT_EQ(navigation.calls, (QStringList{"sheet", "pop"}));
    // The campaign may open some event loop turns after the pop, so the id is awaited rather than
    // read at once.
    ASSERT_TRUE(awardSpinUntil([&] { return !opened.isEmpty(); }, 2000));
    EXPECT_EQ(opened, QStringLiteral("cmp_welcome"));
}

TEST(AwardNavigator, AnAwardGivenOutsideACampaignOffersNoCampaignPage)
{
    SheetKeepingNavigation navigation;
    bool opened = false;
    AwardNavigatorImpl awards(
        navigation,
        {.openCampaign = [&opened](const QString &) { opened = true; }, .openCardGame = {}});
    Award award;
    award.name = QStringLiteral("Thưởng tri ân");
    awards.showDetailAward(award);
    auto *detail = qobject_cast<AwardDetailBottomSheet *>(navigation.sheet.get());
    ASSERT_NE(detail, nullptr);
    detail->resize(540, 420);
    // isVisible() is false for a child of a window that is not shown, so without this step the
    // check on the button would pass for any award.
    detail->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(detail));
    EXPECT_FALSE(detail->campaignButton()->isVisible());
    // Where the button would be drawn, a press opens nothing.
    QTest::mouseClick(detail->windowHandle(), Qt::LeftButton, {},
                      QPoint(detail->width() / 2, detail->height() - 40));
    // When nothing opens, the full 500 ms run out, which gives a delayed call its chance to
    // arrive. Running out is the wanted outcome, so the returned value is ignored.
    awardSpinUntil([&] { return opened; }, 500);
    EXPECT_FALSE(opened);
    EXPECT_EQ(navigation.calls, QStringList{"sheet"});
}

TEST(PromotionNavigator, ARefusalIsARedSnackBar)
{
    test::RecordingNavigation navigation;
    AwardNavigatorImpl awards(navigation, {});
    PromotionNavigatorImpl(navigation, awards).showError(QStringLiteral("không hợp lệ"));
    EXPECT_EQ(navigation.snackBars, QStringList{QStringLiteral("không hợp lệ")});
}

} // namespace
} // namespace tovra::promotion
