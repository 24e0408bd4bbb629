#include "demo_user_journey.h"

#include "screens/tutorial/hint_popup.h"
#include "screens/tutorial/spotlight_overlay.h"

#include <QImage>
#include <QScreen>

namespace tovra::test {

void DemoUserJourneyTest::signInToTheHomeTab()
{
    tap(QStringLiteral("Đăng nhập"));
    type(QStringLiteral("Email"), kDemoEmail);
    type(QStringLiteral("Mật khẩu"), kDemoPassword);
    tap(QStringLiteral("Đăng nhập"));
    agreeAndReachTheHomeTab();
}

namespace {

/// How many sampled points inside `area` (window coordinates) the screen shows darker than the
/// window draws them now: the screen keeps a dim the window no longer has there.
int darkerOnScreenThanDrawn(QWidget &window, QRect area)
{
    const QImage seen = window.screen()->grabWindow(window.winId()).toImage();
    const QImage drawn = window.grab().toImage();
    const qreal scale = qreal(seen.width()) / window.width();
    int darker = 0;
    for (int y = area.top(); y <= area.bottom(); y += 3) {
        for (int x = area.left(); x <= area.right(); x += 3) {
            const QPoint at(int(x * scale), int(y * scale));
            if (seen.pixelColor(at).lightness() + 24 < drawn.pixelColor(at).lightness())
                ++darker;
        }
    }
    return darker;
}

} // namespace

void DemoUserJourneyTest::agreeAndReachTheHomeTab(bool lookThroughTheNextHole)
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
    if (lookThroughTheNextHole) {
        screens::SpotlightOverlay *tour = nullptr;
        ASSERT_TRUE(waitFor(
            [&] {
                for (auto *overlay : window().findChildren<screens::SpotlightOverlay *>()) {
                    if (overlay->isVisible() && overlay->hintPopup()->isVisible())
                        tour = overlay;
                }
                return tour != nullptr;
            },
            3'000))
            << "the home's tour did not show";
        const int first = tour->index();
        tapAt(tour->hintPopup(), tour->hintPopup()->buttonRect().center());
        ASSERT_TRUE(waitFor([&] { return tour->index() > first && tour->holeRect(); }));
        idle(600);
        const QRect hole = tour->holeRect()->toRect().adjusted(10, 10, -10, -10);
        const QRect inWindow(tour->mapTo(&window(), hole.topLeft()), hole.size());
        screenshot(QStringLiteral("tour-second-hole"));
        EXPECT_EQ(darkerOnScreenThanDrawn(window(), inWindow), 0)
            << "the tour's next hole stays dark on the screen";
    }
    walkTourIfShown(3'000);
    EXPECT_TRUE(waitFor([&] {
        return topPageName() == QStringLiteral("main_tab_bar") && navigation().routeCount() == 1;
    })) << screenTexts().toStdString();
}

} // namespace tovra::test
