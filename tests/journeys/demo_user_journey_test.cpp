#include "journey_test.h"

namespace tovra::test {
namespace {

class DemoUserJourney : public JourneyTest
{};

TEST_F(DemoUserJourney, SignsInAndIsAskedToAcceptTheTermsUpdate)
{
    // The walkthrough of a first start, then the sign-in.
    tap(QStringLiteral("Đăng nhập"));
    type(QStringLiteral("Email"), QStringLiteral("demo@tovra.vn"));
    type(QStringLiteral("Mật khẩu"), QStringLiteral("Tovra@2026"));
    tap(QStringLiteral("Đăng nhập"));

    // The terms were updated since the demo user last agreed: the dialog asks at once, over the
    // home tab.
    waitForText(QStringLiteral("CẬP NHẬT ĐIỀU KIỆN SỬ DỤNG"), 30'000);
    EXPECT_TRUE(sees(QStringLiteral("Tôi đồng ý với Điều khoản điều kiện sử dụng Ứng dụng Tovra")));
    EXPECT_TRUE(sees(QStringLiteral("Trang chủ")));
    screenshot(QStringLiteral("terms-update-asked"));
}

} // namespace
} // namespace tovra::test
