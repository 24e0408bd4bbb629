#include "demo_user_journey.h"

namespace tovra::test {

void DemoUserJourneyTest::signInToTheHomeTab()
{
    tap(QStringLiteral("Đăng nhập"));
    type(QStringLiteral("Email"), kDemoEmail);
    type(QStringLiteral("Mật khẩu"), kDemoPassword);
    tap(QStringLiteral("Đăng nhập"));
    agreeAndReachTheHomeTab();
}

void DemoUserJourneyTest::agreeAndReachTheHomeTab()
{
    waitForText(QStringLiteral("CẬP NHẬT ĐIỀU KIỆN SỬ DỤNG"), 30'000);
    tap(QStringLiteral("Xác nhận"));
    waitForText(QStringLiteral("Bạn có thể xem lại Điều khoản điều kiện ở phần Tài khoản."));
    // The invitation to learn that greets a first start on this device.
    QWidget *close = nullptr;
    if (waitFor(
            [&] {
                close = window().findChild<QWidget *>(QStringLiteral("firstTimeClose"));
                return close && close->isVisible();
            },
            5'000))
        tapWidget(close);
    // The home's tour for a first start on this device, as a person goes through it.
    walkTourIfShown(3'000);
    EXPECT_TRUE(waitFor([&] {
        return topPageName() == QStringLiteral("main_tab_bar") && navigation().routeCount() == 1;
    })) << screenTexts().toStdString();
}

} // namespace tovra::test
