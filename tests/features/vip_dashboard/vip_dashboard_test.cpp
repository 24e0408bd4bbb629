/*
 * Drives the VIP dashboard through its real screen and change notifier, with a fake clock in place
 * of real waiting and a navigator that only counts. A posted didUpdateProfile message starts a
 * loading indicator, and the tests follow it until its waits run out or until the screen is gone.
 * Further tests check how a long text is cut to a number of lines and that the screen shows its
 * texts in both languages.
 */
#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/vip_dashboard/navigation/vip_dashboard_navigator.h"
#include "features/vip_dashboard/ui/vip_dashboard_change_notifier.h"
#include "features/vip_dashboard/ui/vip_dashboard_screen.h"
#include "features/vip_dashboard/ui/vip_user_endow.h"
#include "shared/layout/size_config.h"
#include "support/fake_clock.h"
#include "support/run_task.h"
#include "support/shown_language.h"
#include "widgets/controls/clamped_label.h"
#include "widgets/controls/rounded_tovra_button.h"

#include <QTest>

#include <gtest/gtest.h>

namespace tovra::vip_dashboard {
namespace {

using namespace std::chrono_literals;

class CountingNavigator final : public VipDashboardNavigator
{
public:
    int subscriptions = 0;
    void toSubscription() override { ++subscriptions; }
};

class VipDashboardTest : public ::testing::Test
{
protected:
    // Runs before open() in each test, because the screen takes its texts and sizes from these
    // settings and the titles expected below are the Vietnamese ones.
    void SetUp() override
    {
        ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
        SizeConfig::init(QSizeF(375, 812));
    }

    std::unique_ptr<VipDashboardScreen> open()
    {
        auto screen = std::make_unique<VipDashboardScreen>(
            std::make_unique<VipDashboardChangeNotifier>(navigator), [] {});
        screen->resize(375, 812);
        screen->show();
        test::drainEvents();
        return screen;
    }

    static void updateProfile()
    {
        NotificationCenter::post(QStringLiteral("didUpdateProfile"));
        test::drainEvents();
    }

    // The clock and the navigator outlive the screens, which are locals of the test bodies. The
    // notifier reports to this navigator, so a test can read its count after a click.
    test::FakeClock fakeClock;
    CountingNavigator navigator;
};

TEST_F(VipDashboardTest, OpensOnTheSixBenefitsWithADividerBetweenEach)
{
    const auto screen = open();
    EXPECT_FALSE(screen->isShowingIndicator());
    const auto cells = screen->findChildren<QWidget *>(QStringLiteral("vipEndowCell"));
    EXPECT_EQ(cells.size(), 6);
    // Dividers stand between cells and not after the last one, so six cells give five.
    EXPECT_EQ(screen->findChildren<QWidget *>(QStringLiteral("vipEndowDivider")).size(), 5);
    QStringList titles;
    for (const ClampedLabel *title :
         screen->findChildren<ClampedLabel *>(QStringLiteral("vipEndowTitle")))
        titles << title->fullText();
    EXPECT_EQ(titles.front(), QStringLiteral("Nhận 01 cổ phiếu miễn phí hàng tháng"));
    EXPECT_EQ(titles.back(), QStringLiteral("Nhận ấn phẩm độc quyền"));
    EXPECT_EQ(VipUserEndow::endows().at(4).title,
              QStringLiteral("Nhận thông tin khuyến nghị cổ phiếu "))
        << "the fifth title keeps its final space";
    // mid(6) drops the first six characters of the image path before the rest is joined to
    // assetsDir(). A null QPixmap means that the file could not be loaded.
    for (const VipEndow &endow : VipUserEndow::endows())
        EXPECT_FALSE(QPixmap(assetsDir() + endow.image.mid(6)).isNull())
            << endow.image.toStdString();

    QTest::mouseClick(screen->subscribeButton(), Qt::LeftButton);
    EXPECT_EQ(navigator.subscriptions, 1);
}

TEST_F(VipDashboardTest, EachProfileUpdateShowsTheIndicatorForFourSeconds)
{
    const auto screen = open();
    updateProfile();
    EXPECT_TRUE(screen->isShowingIndicator());
    // The updates come at 0 and 2000 ms. Advancing by 1999 ms leads to 3999 ms, just before the
    // first wait ends; one more millisecond hides the indicator, although the second wait runs
    // until 6000 ms.
    fakeClock.advance(2s);
    updateProfile();
    fakeClock.advance(1999ms);
    EXPECT_TRUE(screen->isShowingIndicator());
    // The first wait ends the indicator; the second loads once more and changes nothing.
    fakeClock.advance(1ms);
    EXPECT_FALSE(screen->isShowingIndicator());
    fakeClock.advance(2s);
    EXPECT_FALSE(screen->isShowingIndicator());
    EXPECT_EQ(fakeClock.pendingTimers(), 0u);
}

TEST_F(VipDashboardTest, AClosedDashboardNoLongerListens)
{
    auto screen = open();
    // Destroying the screen destroys its notifier too. If the notifier still listened, the message
    // posted next would start a wait and leave a pending timer.
    screen.reset();
    updateProfile();
    EXPECT_EQ(fakeClock.pendingTimers(), 0u);
}

TEST(ClampedLabelText, ALongTextEndsInAnEllipsisOnItsLastLine)
{
    QFont font;
    font.setPixelSize(14);
    const QString shown = ClampedLabel::elidedLines(
        QStringLiteral("Nhận thông tin khuyến nghị cổ phiếu mỗi tuần từ các chuyên gia hàng đầu "
                       "của Tovra cùng những phân tích chuyên sâu về thị trường"),
        font, 150, 2);
    // One line break means two lines, the limit passed in. The ending is the single character
    // U+2026, not three dots.
    EXPECT_EQ(shown.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_EQ(ClampedLabel::elidedLines(QStringLiteral("Miễn phí giao dịch"), font, 300, 2),
              QStringLiteral("Miễn phí giao dịch"));
}

TEST_F(VipDashboardTest, TheBenefitsSpeakTheChosenLanguage)
{
    // The lambda names its return type so that the pointer to the screen from open() converts to
    // the pointer to QWidget.
    test::expectBothLanguages(
        {{"dashboard", [this]() -> std::unique_ptr<QWidget> { return open(); }}});
}

} // namespace
} // namespace tovra::vip_dashboard
