#include "demo_user_journey.h"

#include "features/authentication/ui/onboarding/onboarding_step_row.h"
#include "features/authentication/ui/sign_contact/sign_contact_check_button_title.h"
#include "features/ekyc/document_capture/ui/ekyc_choose_location_bottom_sheet.h"
#include "widgets/controls/info_button.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/images/image_cloud_storage.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeZone>

namespace tovra::test {
namespace {

using authentication::SignContactCheckButtonTitle;

const QString kTermsTitle = QStringLiteral("CẬP NHẬT ĐIỀU KIỆN SỬ DỤNG");
const QString kAgreement =
    QStringLiteral("Tôi đồng ý với Điều khoản điều kiện sử dụng Ứng dụng Tovra");

class DemoUserJourney : public DemoUserJourneyTest
{
protected:
    /// Scrolls the topmost page down a little at a time, as a person does, until `text` shows.
    void scrollDownUntilSeen(const QString &text, bool part = false)
    {
        const auto seen = [&] { return part ? findTextContaining(text) != nullptr : sees(text); };
        for (int step = 0; step < 30 && !seen(); ++step) {
            QScrollArea *shown = nullptr;
            for (QScrollArea *scroll : topRoute()->findChildren<QScrollArea *>())
                shown = !shown && scroll->isVisible() ? scroll : shown;
            if (!shown)
                break;
            QScrollBar *bar = shown->verticalScrollBar();
            bar->setValue(bar->value() + 150);
            idle(150);
        }
        EXPECT_TRUE(seen()) << text.toStdString() << "\n" << screenTexts().toStdString();
    }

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

// The profile form's reminder is small print, and its place pickers take nearly the whole window
// while a pick still reaches the form and opens the next level.
TEST_F(DemoUserJourney, TheProfileFormsNoteIsSmallAndItsPlacePickersNearlyFillTheWindow)
{
    signInToTheHomeTab();
    ASSERT_FALSE(HasFailure());
    tap(QStringLiteral("Tài khoản"));
    tap(QStringLiteral("Nguyễn Văn Demo"), 30'000);
    tap(QStringLiteral("Chỉnh sửa"), 30'000);
    waitForTextContaining(QStringLiteral("Bạn cần nhập họ tên có dấu"));
    const auto *note =
        qobject_cast<QLabel *>(findTextContaining(QStringLiteral("Bạn cần nhập họ tên có dấu")));
    ASSERT_NE(note, nullptr);
    EXPECT_LE(note->font().pixelSize(), 12);
    EXPECT_LE(note->font().weight(), QFont::Normal);

    // The picker titled `title`, once its list has loaded.
    const auto shownPicker = [&](const QString &title) {
        ekyc::EkycChooseLocationBottomSheet *shown = nullptr;
        const auto titled = [&](const QWidget *sheet) {
            const QList<QLabel *> labels = sheet->findChildren<QLabel *>();
            return std::any_of(labels.cbegin(), labels.cend(),
                               [&](const QLabel *label) { return label->text() == title; });
        };
        [[maybe_unused]] const bool loaded = waitFor(
            [&] {
                for (auto *sheet : window().findChildren<ekyc::EkycChooseLocationBottomSheet *>())
                    if (sheet->isVisible() && sheet->list()->count() > 0 && titled(sheet))
                        shown = sheet;
                return shown != nullptr;
            },
            30'000);
        return shown;
    };
    tapNamed(QStringLiteral("updateProvince"));
    ekyc::EkycChooseLocationBottomSheet *provinces =
        shownPicker(QStringLiteral("Chọn Tỉnh/Thành phố"));
    ASSERT_NE(provinces, nullptr) << screenTexts().toStdString();
    idle(400);
    screenshot(QStringLiteral("profile-province-picker"));
    EXPECT_GE(provinces->height(), int(window().height() * 0.9))
        << provinces->height() << " of " << window().height();

    QListWidget *list = provinces->list();
    const QString name = list->item(0)->text().remove(QStringLiteral("  ✓"));
    tapAt(list->viewport(), list->visualItemRect(list->item(0)).center());
    ekyc::EkycChooseLocationBottomSheet *districts = shownPicker(QStringLiteral("Chọn Quận/Huyện"));
    ASSERT_NE(districts, nullptr) << screenTexts().toStdString();
    EXPECT_GE(districts->height(), int(window().height() * 0.9));
    const auto *province = named(QStringLiteral("updateProvince"));
    ASSERT_NE(province, nullptr);
    EXPECT_EQ(province->findChild<QLabel *>(QStringLiteral("selectorText"))->text(), name);
}

// The deletion warning is red body text with only its lead "Lưu ý: " in bold.
TEST_F(DemoUserJourney, OnlyTheLeadOfTheDeletionWarningIsBold)
{
    signInToTheHomeTab();
    ASSERT_FALSE(HasFailure());
    tap(QStringLiteral("Tài khoản"));
    tap(QStringLiteral("Cài đặt và bảo mật"));
    tap(QStringLiteral("Quản lý tài khoản"));
    tap(QStringLiteral("Xóa tài khoản"));
    tap(QStringLiteral("Tôi gặp phải quá nhiều lỗi khi dùng App"));
    tap(QStringLiteral("Xác nhận"));
    waitForTextContaining(QStringLiteral("Bạn sẽ không được nhận các phần quà"));
    screenshot(QStringLiteral("delete-account-dialog"));
    const auto *note = qobject_cast<QLabel *>(
        findTextContaining(QStringLiteral("Bạn sẽ không được nhận các phần quà")));
    ASSERT_NE(note, nullptr);
    EXPECT_LE(note->font().weight(), QFont::Normal);
    EXPECT_TRUE(note->text().contains(QStringLiteral("<b>Lưu ý: </b>")))
        << note->text().toStdString();
    tap(QStringLiteral("Hủy"));
}

// The sign-in page opens with the keys going to its e-mail field; the tour's next hole shows the
// page at once on the screen; the market's index strip drags sideways as a finger does, and the
// drag stays with it instead of turning the main tab.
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
    agreeAndReachTheHomeTab(true);
    ASSERT_FALSE(HasFailure());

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

TEST_F(DemoUserJourney, FeedbackFromTheSupportGroupClosesTheGroupUnderIt)
{
    signInToTheHomeTab();
    ASSERT_FALSE(HasFailure());
    tapNamed(QStringLiteral("HomeMenuButtonFace"));
    tap(QStringLiteral("Hỗ trợ"));
    tap(QStringLiteral("Góp ý"));
    ASSERT_TRUE(waitFor([&] { return topPageName() == QStringLiteral("/feedbackCenter"); }))
        << screenTexts().toStdString();
    waitForText(QStringLiteral("Gửi góp ý"));
    screenshot(QStringLiteral("support-feedback-page"));
    // The support group closed under the page: back on the home the quick actions are up again.
    AppBarBackButton *back = nullptr;
    for (AppBarBackButton *arrow : topRoute()->findChildren<AppBarBackButton *>())
        back = arrow->isVisible() ? arrow : back;
    ASSERT_NE(back, nullptr);
    tapWidget(back);
    ASSERT_TRUE(waitFor([&] { return topPageName() == QStringLiteral("main_tab_bar"); }))
        << screenTexts().toStdString();
    idle(600);
    screenshot(QStringLiteral("support-closed-after-feedback"));
    EXPECT_FALSE(sees(QStringLiteral("Chat với Tovra"))) << screenTexts().toStdString();
    EXPECT_FALSE(sees(QStringLiteral("Messenger")));
    EXPECT_TRUE(sees(QStringLiteral("Đăng bài viết"))) << screenTexts().toStdString();
}

TEST_F(DemoUserJourney, ASuccessfulInvitationReadsAsSucceededNotAsAPlacedOrder)
{
    signInToTheHomeTab();
    ASSERT_FALSE(HasFailure());
    tap(QStringLiteral("Mời bạn bè"));
    EXPECT_TRUE(waitFor([&] { return topPageName() == QStringLiteral("/invite_me_v2"); }, 30'000));
    idle(1'500);
    scrollDownUntilSeen(QStringLiteral("Xem danh sách"));
    tap(QStringLiteral("Xem danh sách"), 30'000);
    waitForText(QStringLiteral("Danh sách giới thiệu"), 30'000);
    tapTab(QStringLiteral("Thành công"));
    waitForText(QStringLiteral("Trạng thái"), 30'000);
    screenshot(QStringLiteral("invitations-succeeded"));
    EXPECT_FALSE(sees(QStringLiteral("Đặt lệnh thành công"))) << screenTexts().toStdString();
}

TEST_F(DemoUserJourney, ACampaignsButtonGoesWhereTheCampaignPoints)
{
    signInToTheHomeTab();
    ASSERT_FALSE(HasFailure());
    tap(QStringLiteral("Mời bạn bè"));
    // The invitation campaign's slide, at the top of the invite page.
    QWidget *counter = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (counter = named(QStringLiteral("inviteMeSlideCounter"))); }, 30'000))
        << screenTexts().toStdString();
    TapArea *slide = nullptr;
    for (TapArea *each : counter->parentWidget()->findChildren<TapArea *>())
        slide = !slide && each->isVisible() ? each : slide;
    ASSERT_NE(slide, nullptr);
    tapWidget(slide);
    waitForText(QStringLiteral("Mời ngay"), 30'000);
    const int pages = navigation().routeCount();
    tap(QStringLiteral("Mời ngay"));
    // Its "redirect_to" names the invite page: it opens over the campaign.
    EXPECT_TRUE(waitFor([&] {
        return navigation().routeCount() == pages + 1 &&
               topPageName() == QStringLiteral("/invite_me_v2");
    })) << screenTexts().toStdString();
}

/// The demo user on a machine in New York, shortly after midnight in Vietnam: the two days differ.
class WestOfVietnamJourney : public DemoUserJourney
{
protected:
    [[nodiscard]] std::optional<qint64> sandboxClockStartMs() const override
    {
        const QTimeZone vietnam(7 * 3600);
        const QDate tomorrow = QDateTime::currentDateTime().toTimeZone(vietnam).date().addDays(1);
        return QDateTime(tomorrow, QTime(1, 30), vietnam).toMSecsSinceEpoch();
    }

    /// A friend signs up with Google and the demo user's code, as the sign-up screen sends it.
    void friendSignsUp(const QString &subject)
    {
        QNetworkRequest request(
            QUrl(sandbox().baseUrl() + QStringLiteral("/api/ekyc/user/register-providers")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        request.setRawHeader("authorization", "Bearer sandbox-google-" + subject.toUtf8());
        request.setRawHeader("provider", "google");
        QNetworkAccessManager network;
        QNetworkReply *reply = network.post(request, QByteArray(R"({"referral_code":"demo2026"})"));
        ASSERT_TRUE(waitFor([&] { return reply->isFinished(); }));
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200)
            << reply->readAll().toStdString();
        reply->deleteLater();
    }
};

TEST_F(WestOfVietnamJourney, TodaysInviteeIsListedThoughTheDeviceIsStillOnYesterday)
{
    friendSignsUp(QStringLiteral("thu.ha"));
    signInToTheHomeTab();
    ASSERT_FALSE(HasFailure());
    tap(QStringLiteral("Mời bạn bè"));
    EXPECT_TRUE(waitFor([&] { return topPageName() == QStringLiteral("/invite_me_v2"); }, 30'000));
    idle(1'500);
    scrollDownUntilSeen(QStringLiteral("Xem danh sách"));
    tap(QStringLiteral("Xem danh sách"), 30'000);
    waitForText(QStringLiteral("Danh sách giới thiệu"), 30'000);
    idle(1'500);
    scrollDownUntilSeen(QStringLiteral("thu.ha"), true);
    screenshot(QStringLiteral("invitations-todays-friend"));
}

TEST_F(WestOfVietnamJourney, TheFeedbackHistoryDatesAFeedbackByItsDayInVietnam)
{
    signInToTheHomeTab();
    ASSERT_FALSE(HasFailure());
    tapNamed(QStringLiteral("HomeMenuButtonFace"));
    tap(QStringLiteral("Hỗ trợ"));
    tap(QStringLiteral("Góp ý"));
    // Four stars, a topic and a few words, sent shortly after midnight in Vietnam: the evening
    // before in New York.
    tapNamed(QStringLiteral("feedbackStar_3"));
    tap(QStringLiteral("Tốc độ ứng dụng"));
    tapAndType(named(QStringLiteral("feedbackNote")), QStringLiteral("Can them bieu do ky thuat"));
    tap(QStringLiteral("Gửi góp ý"));
    tap(QStringLiteral("Xem lại góp ý"), 30'000);
    const QTimeZone vietnam(7 * 3600);
    const QDate today = QDateTime::fromMSecsSinceEpoch(*sandboxClockStartMs(), vietnam).date();
    waitForText(today.toString(QStringLiteral("dd/MM/yyyy")), 30'000);
    screenshot(QStringLiteral("feedback-history"));
    // Its four stars are drawn, not written.
    EXPECT_EQ(findTextContaining(QStringLiteral("★")), nullptr);
    QWidget *note = findTextContaining(QStringLiteral("Can them bieu do"));
    ASSERT_NE(note, nullptr) << screenTexts().toStdString();
    QList<QWidget *> stars;
    for (QWidget *star :
         note->parentWidget()->findChildren<QWidget *>(QStringLiteral("feedbackHistoryStar")))
        if (star->isVisible())
            stars.append(star);
    EXPECT_EQ(stars.size(), 4);
}

TEST_F(WestOfVietnamJourney, TheAccountHistoryDatesAnOrderByItsDayInVietnam)
{
    signInToTheHomeTab();
    ASSERT_FALSE(HasFailure());
    tap(QStringLiteral("Tài khoản"));
    tap(QStringLiteral("Lịch sử tài khoản"));
    tapTab(QStringLiteral("Lịch sử đặt lệnh"));
    // The MWG buy was placed three days before the start, at half past one in the night in
    // Vietnam: the afternoon before in New York.
    const QTimeZone vietnam(7 * 3600);
    const QDateTime placed =
        QDateTime::fromMSecsSinceEpoch(*sandboxClockStartMs(), vietnam).addDays(-3);
    waitForTextContaining(QStringLiteral("MWG"), 30'000);
    idle(500);
    screenshot(QStringLiteral("order-history-vietnam-day"));
    EXPECT_NE(findTextContaining(placed.toString(QStringLiteral("dd-MM-yyyy 01:3"))), nullptr)
        << screenTexts().toStdString();
}

TEST_F(WestOfVietnamJourney, AnAmaToComeReadsItsHoursInVietnam)
{
    signInToTheHomeTab();
    ASSERT_FALSE(HasFailure());
    tap(QStringLiteral("Cộng đồng"));
    waitForText(QStringLiteral("Mới nhất"), 30'000);
    idle(1'000);
    // It starts an hour and a half after the start, at three in the night in Vietnam.
    const QTimeZone vietnam(7 * 3600);
    const QDate day = QDateTime::fromMSecsSinceEpoch(*sandboxClockStartMs(), vietnam).date();
    const QString when = day.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" (03:0");
    scrollUntilTextContaining(when);
    screenshot(QStringLiteral("ama-vietnam-hours"));
    const QWidget *shown = findTextContaining(when);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(qobject_cast<const QLabel *>(shown)->text().endsWith(QStringLiteral(" - 04:30)")))
        << qobject_cast<const QLabel *>(shown)->text().toStdString();
}

/// The seeded user whose card and face are on the record while the questionnaire is left.
class ReviewUserJourney : public JourneyTest
{};

TEST_F(ReviewUserJourney, TheFaceStepShowsTheFacePhotoOnTheRecord)
{
    tap(QStringLiteral("Đăng nhập"));
    type(QStringLiteral("Email"), QStringLiteral("review@tovra.vn"));
    type(QStringLiteral("Mật khẩu"), kDemoPassword);
    tap(QStringLiteral("Đăng nhập"));
    // The invitation to invest, then the checklist, where the face step is the one to open.
    tap(QStringLiteral("Bắt đầu giao dịch"), 30'000);
    tap(QStringLiteral("Xác thực ngay"));
    waitForText(QStringLiteral("Hoàn tất xác thực tài khoản để nhận quà:"));
    // Each row draws its own step's name; the face step is the third.
    QList<authentication::OnboardingStepRow *> rows;
    ASSERT_TRUE(waitFor([&] {
        rows = topRoute()->findChildren<authentication::OnboardingStepRow *>();
        return rows.size() == 4 && rows[2]->isVisible();
    })) << screenTexts().toStdString();
    tapWidget(rows[2]);
    ASSERT_TRUE(waitFor([&] { return topPageName() == QStringLiteral("/ekyc/detect_face"); }))
        << screenTexts().toStdString();
    // The photo on the record shows in the card, not the face placeholder.
    ImageCloudStorage *photo = nullptr;
    EXPECT_TRUE(waitFor(
        [&] {
            photo = topRoute()->findChild<ImageCloudStorage *>();
            return photo && photo->isVisible() && photo->stage() == ImageCloudStorage::Stage::shown;
        },
        30'000))
        << (photo ? int(photo->stage()) : -1) << "\n"
        << screenTexts().toStdString();
    // It fills the card: the face placeholder takes no share of it.
    const QWidget *card = named(QStringLiteral("facePhoto"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(photo->height(), card->height());
    screenshot(QStringLiteral("review-user-face-step"));
}

} // namespace
} // namespace tovra::test
