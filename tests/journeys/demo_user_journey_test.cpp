#include "demo_user_journey.h"

#include "features/authentication/ui/sign_contact/sign_contact_check_button_title.h"

namespace tovra::test {
namespace {

using authentication::SignContactCheckButtonTitle;

const QString kTermsTitle = QStringLiteral("CẬP NHẬT ĐIỀU KIỆN SỬ DỤNG");
const QString kAgreement =
    QStringLiteral("Tôi đồng ý với Điều khoản điều kiện sử dụng Ứng dụng Tovra");

class DemoUserJourney : public DemoUserJourneyTest
{
protected:
    [[nodiscard]] bool ticked() const
    {
        const auto *row = findControl<SignContactCheckButtonTitle>();
        return row && row->value();
    }
};

TEST_F(DemoUserJourney, SignsInAndAcceptsTheTermsUpdateForGood)
{
    // The walkthrough of a first start, then the sign-in.
    tap(QStringLiteral("Đăng nhập"));
    type(QStringLiteral("Email"), kDemoEmail);
    type(QStringLiteral("Mật khẩu"), kDemoPassword);
    tap(QStringLiteral("Đăng nhập"));

    // The terms were updated since the demo user last agreed: the dialog asks at once, over the
    // home tab, with the box ticked.
    waitForText(kTermsTitle, 30'000);
    EXPECT_TRUE(sees(kAgreement));
    EXPECT_TRUE(sees(QStringLiteral("Trang chủ")));
    EXPECT_TRUE(ticked());

    // The person unticks the box to read it again, then ticks it.
    tapCheckBoxBeside(kAgreement);
    EXPECT_FALSE(ticked());
    tapCheckBoxBeside(kAgreement);
    ASSERT_TRUE(ticked());
    screenshot(QStringLiteral("terms-update-ticked"));

    // The demo user has flexible savings: the saving contract is signed.
    tap(QStringLiteral("Xác nhận"));
    waitForText(QStringLiteral("Bạn có thể xem lại Điều khoản điều kiện ở phần Tài khoản."));
    EXPECT_TRUE(waitFor([&] { return !sees(kTermsTitle); }));
    EXPECT_TRUE(sees(QStringLiteral("Trang chủ")));
    screenshot(QStringLiteral("terms-update-accepted"));

    // Signed for good: a new start goes straight to the home tab.
    restartApplication();
    waitForText(QStringLiteral("Trang chủ"), 30'000);
    idle(3'000);
    EXPECT_FALSE(sees(kTermsTitle)) << screenTexts().toStdString();
}

TEST_F(DemoUserJourney, AVerifiedCardIsNotCapturedAgainFromTheProfile)
{
    signInToTheHomeTab();
    ASSERT_FALSE(HasFailure());
    tap(QStringLiteral("Tài khoản"));
    tap(QStringLiteral("Nguyễn Văn Demo"), 30'000);
    tap(QStringLiteral("Chỉnh sửa"), 30'000);
    tap(QStringLiteral("Cập nhật CMND/CCCD"));
    // The guide opens by itself on the card page.
    tap(QStringLiteral("Đã hiểu"));
    ASSERT_TRUE(waitFor([&] {
        const int top = navigation().routeCount() - 1;
        return navigation().routeKind(top) == RouteKind::Page &&
               topPageName() == QStringLiteral("/ekyc/take_document");
    })) << screenTexts().toStdString();
    const int pages = navigation().routeCount();
    tapContaining(QStringLiteral("Chụp lại mặt trước"));
    waitForText(QStringLiteral("Tạm thời chưa hỗ trợ."));
    screenshot(QStringLiteral("verified-card-not-captured"));
    // Only the message lies over the page: no capture opened under it.
    EXPECT_EQ(navigation().routeCount(), pages + 1);
    EXPECT_EQ(topPageName(), QStringLiteral("/ekyc/take_document"));
}

} // namespace
} // namespace tovra::test
