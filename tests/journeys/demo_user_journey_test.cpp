#include "demo_user_journey.h"

#include "features/authentication/ui/sign_contact/sign_contact_check_button_title.h"
#include "widgets/controls/info_button.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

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

// The sign-in page opens with the keys going to its e-mail field; the market's index strip drags
// sideways as a finger does, and the drag stays with it instead of turning the main tab.
TEST_F(DemoUserJourney, TypesWhereTheFocusIsAndDragsTheIndexStrip)
{
    tap(QStringLiteral("Đăng nhập"));
    ASSERT_TRUE(waitFor([&] { return field(QStringLiteral("Email")) != nullptr; }));
    QLineEdit *email = field(QStringLiteral("Email"));
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == email; }))
        << "the e-mail field has no focus as the page opens";
    typeIntoFocus(kDemoEmail);
    EXPECT_EQ(email->text(), kDemoEmail);
    screenshot(QStringLiteral("sign-in-typed-at-once"));
    type(QStringLiteral("Mật khẩu"), kDemoPassword);
    tap(QStringLiteral("Đăng nhập"));
    waitForText(kTermsTitle, 30'000);
    tap(QStringLiteral("Xác nhận"));
    waitForText(QStringLiteral("Bạn có thể xem lại Điều khoản điều kiện ở phần Tài khoản."));
    QWidget *close = nullptr;
    if (waitFor(
            [&] {
                close = window().findChild<QWidget *>(QStringLiteral("firstTimeClose"));
                return close && close->isVisible();
            },
            5'000))
        tapWidget(close);
    walkTourIfShown(3'000);
    ASSERT_TRUE(waitFor([&] { return topPageName() == QStringLiteral("main_tab_bar"); }));

    tap(QStringLiteral("Thị trường"));
    QWidget *found = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            found = named(QStringLiteral("LiveMarketIndexView"));
            auto *strip = qobject_cast<QScrollArea *>(found);
            return strip && strip->horizontalScrollBar()->maximum() > 0;
        },
        30'000))
        << screenTexts().toStdString();
    auto *strip = qobject_cast<QScrollArea *>(found);
    screenshot(QStringLiteral("market-strips"));
    const QPoint middle = strip->mapTo(&window(), strip->rect().center());
    drag(middle + QPoint(150, 0), middle - QPoint(150, 0), 12);
    idle(500);
    EXPECT_EQ(strip->horizontalScrollBar()->value(), strip->horizontalScrollBar()->maximum())
        << "the strip did not follow the drag to its end";
    EXPECT_TRUE(strip->isVisible() && !strip->visibleRegion().isEmpty())
        << "the drag turned the main tab";
    screenshot(QStringLiteral("market-index-dragged"));

    // The explanation sheet's chips are wider than the window: the last one is dragged into view.
    tap(QStringLiteral("Tài sản"));
    InfoButton *info = nullptr;
    ASSERT_TRUE(waitFor([&] { return (info = findControl<InfoButton>()) != nullptr; }, 30'000));
    tapWidget(info);
    QScrollArea *chips = nullptr;
    ASSERT_TRUE(waitFor([&] {
        QWidget *sheet = topRoute();
        if (!sheet)
            return false;
        for (auto *area : sheet->findChildren<QScrollArea *>())
            if (area->isVisible() && area->horizontalScrollBar()->maximum() > 0)
                chips = area;
        return chips != nullptr;
    })) << screenTexts().toStdString();
    idle(500);
    // A hand that pushes the row along until its end shows, within the row's own width.
    const QPoint across = chips->mapTo(&window(), chips->rect().center());
    const QPoint reach(chips->width() / 3, 0);
    for (int push = 0; push < 4 && chips->horizontalScrollBar()->value() <
                                       chips->horizontalScrollBar()->maximum();
         ++push)
        drag(across + reach, across - reach, 12);
    EXPECT_EQ(chips->horizontalScrollBar()->value(), chips->horizontalScrollBar()->maximum());
    screenshot(QStringLiteral("indicator-chips-dragged"));
}

} // namespace
} // namespace tovra::test
