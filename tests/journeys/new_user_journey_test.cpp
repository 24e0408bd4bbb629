#include "journey_test.h"

namespace tovra::test {
namespace {

const QString kEmail = QStringLiteral("an.nguyen.journey@tovra.vn");
const QString kPassword = QStringLiteral("Tovra@2026");

class NewUserJourney : public JourneyTest
{};

TEST_F(NewUserJourney, RegistersFromTheWalkthroughAndReachesTheBenefitPage)
{
    tap(QStringLiteral("Đăng ký"));
    type(QStringLiteral("Email"), kEmail);
    type(QStringLiteral("Mật khẩu"), kPassword);
    tap(QStringLiteral("Đăng ký"));
    // No one invited this user.
    waitForText(QStringLiteral("Mã giới thiệu"));
    tap(QStringLiteral("Bỏ qua"));
    waitForText(QStringLiteral("Tài sản dự kiến khi bạn đầu tư"));
    EXPECT_TRUE(sees(QStringLiteral("Bắt đầu giao dịch")));
    EXPECT_TRUE(sees(QStringLiteral("Về trang chủ")));
}

} // namespace
} // namespace tovra::test
