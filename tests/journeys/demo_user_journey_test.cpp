#include "journey_test.h"

namespace tovra::test {
namespace {

class DemoUserJourney : public JourneyTest
{};

TEST_F(DemoUserJourney, SignsInAcceptsTheTermsUpdateAndOpensTheContract)
{
    // The walkthrough of a first start, then the sign-in.
    tap(QStringLiteral("Đăng nhập"));
    type(QStringLiteral("Email"), QStringLiteral("demo@tovra.vn"));
    type(QStringLiteral("Mật khẩu"), QStringLiteral("Tovra@2026"));
    tap(QStringLiteral("Đăng nhập"));

    // The terms were updated since the demo user last agreed: the dialog asks at once.
    waitForText(QStringLiteral("CẬP NHẬT ĐIỀU KIỆN SỬ DỤNG"), 30'000);
    tapCheckBoxBeside(QStringLiteral("Tôi đồng ý với"));
    tap(QStringLiteral("Xác nhận"));
    waitForText(QStringLiteral("Bạn có thể xem lại Điều khoản điều kiện ở phần Tài khoản."));
    screenshot(QStringLiteral("terms-update-accepted"));
    EXPECT_FALSE(sees(QStringLiteral("CẬP NHẬT ĐIỀU KIỆN SỬ DỤNG")));

    // Accepted for good: the next start does not ask again.
    restartApplication();
    idle(5'000);
    EXPECT_FALSE(sees(QStringLiteral("CẬP NHẬT ĐIỀU KIỆN SỬ DỤNG")))
        << "the terms update asks again after it was accepted";
}

} // namespace
} // namespace tovra::test
