#include "demo_user_journey.h"
#include "features/community/feed/ui/comments/comment_item_view.h"
#include "journey_test.h"
#include "screens/tutorial/hint_popup.h"
#include "support/picture_checks.h"
#include "widgets/states/refresh_header_indicator.h"
#include "widgets/theme/palette.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

namespace tovra::test {
namespace {

// A verified investor who never took part in the community.
const QString kMember = QStringLiteral("minh.tran@tovra.vn");
const QString kPassword = QStringLiteral("Tovra@2026");
const QString kCommentText = QStringLiteral("Cảm ơn mọi người đã góp ý, mình sẽ giữ FPT dài hạn");
const QString kPostText = QStringLiteral("Hôm nay FPT tăng mạnh, mình mua thêm 100 cổ");
const QString kRoomName = QStringLiteral("Góc cổ tức của Minh");
const QString kRoomPostText =
    QStringLiteral("Chào cả nhà, tuần này mình cùng xem lịch chốt quyền REE");
// The sandbox's own room pictures, which the member picks for the new room.
const QString kRoomPictures = QStringLiteral(TOVRA_ROOM_PICTURES "/");

class CommunityJourney : public JourneyTest
{
protected:
    /// Types `text` as a Vietnamese input method gives it: committed whole.
    void typeVietnamese(const QString &text)
    {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "nothing has the keyboard focus";
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(focused, &commit);
        idle(50);
        checkScreen("after typing");
    }

    /// Whether `widget` is drawn with ink in the window's picture, not blank where it stands.
    [[nodiscard]] bool drawnWithInk(const QWidget *widget) const
    {
        const QImage picture = window().grab().toImage();
        const QRect where(widget->mapTo(&window(), QPoint(0, 0)), widget->size());
        return showsSomething(picture.copy(where));
    }

    /// The top of `widget` in the window's coordinates.
    [[nodiscard]] int topInWindow(const QWidget *widget) const
    {
        return widget->mapTo(&window(), QPoint(0, 0)).y();
    }

    /// The visible widget of kind `W` that holds `part`'s label.
    template<class W> [[nodiscard]] W *holding(const QString &part) const
    {
        for (QWidget *at = findTextContaining(part); at; at = at->parentWidget()) {
            if (auto *found = qobject_cast<W *>(at))
                return found;
        }
        return nullptr;
    }
};

TEST_F(CommunityJourney, JoinsReactsWritesCommentsFollowsBlocksAndPostsInARoomOfItsOwn)
{
    tap(QStringLiteral("Đăng nhập"));
    type(QStringLiteral("Email"), kMember);
    type(QStringLiteral("Mật khẩu"), kPassword);
    tap(QStringLiteral("Đăng nhập"));
    // The terms changed since this investor last agreed.
    waitForText(QStringLiteral("CẬP NHẬT ĐIỀU KIỆN SỬ DỤNG"), 30'000);
    tap(QStringLiteral("Xác nhận"));
    // The invitation to learn comes once; later. The home's tour goes first.
    tapNamed(QStringLiteral("firstTimeClose"));
    walkTourIfShown(3'000);
    tap(QStringLiteral("Cộng đồng"));
    waitForTextContaining(QStringLiteral("HPG vừa vượt đỉnh"), 20'000);
    screenshot(QStringLiteral("community-1-feed"));

    // A reaction waits at the community's door as posting does: the join sheet first. The
    // button under the "Thích" label takes the tap (the label lets it through).
    tapNamed(QStringLiteral("CmReactionButton2"));
    waitForText(QStringLiteral("Khám phá Cộng đồng Tovra"));
    screenshot(QStringLiteral("community-2-join"));
    tapNamed(QStringLiteral("cmJoinCheck"));
    tap(QStringLiteral("Khám phá Cộng đồng Tovra"));
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("cmCreateProfileDialog")) == nullptr; }));

    // Joined, the tap that asked gives its like.
    waitForText(QStringLiteral("33"));
    EXPECT_TRUE(sees(QStringLiteral("Thích")));
    screenshot(QStringLiteral("community-3-reacted"));

    // A long press opens the stripe of reactions; the finger slides to "Haha" and lets go there.
    // The feed's tabs stay where they are, and the stripe goes with the choice.
    const auto reactions = [&] {
        return sandbox().backendData(
            kMember, kPassword, QStringLiteral("community/posts/cm-post-001"))["reaction_count"];
    };
    const int foxesBefore = reactions()["fox"].get<int>();
    QWidget *reaction = named(QStringLiteral("CmReactionButton2"));
    ASSERT_NE(reaction, nullptr);
    pressAndHold(reaction);
    // The stripe lies on the window, over the page.
    const auto shownStripe = [&]() -> QWidget * {
        auto *shown = window().findChild<QWidget *>(QStringLiteral("CmReactionStripe2"));
        return shown && shown->isVisible() ? shown : nullptr;
    };
    QWidget *stripe = nullptr;
    ASSERT_TRUE(waitFor([&] { return (stripe = shownStripe()); }));
    screenshot(QStringLiteral("community-3a-stripe"));
    // The third of six icons, 50 wide each at rest, on the stripe's 300-wide row.
    const QWidget *row = stripe->findChildren<QWidget *>().value(0);
    ASSERT_NE(row, nullptr);
    slideTo(row->mapTo(&window(), QPoint(125, 25)), 12);
    idle(300);
    screenshot(QStringLiteral("community-3b-sliding"));
    letGo();
    waitForText(QStringLiteral("Haha"));
    EXPECT_TRUE(waitFor([&] { return reactions()["fox"].get<int>() == foxesBefore + 1; }))
        << reactions().dump();
    EXPECT_EQ(shownStripe(), nullptr);
    EXPECT_TRUE(sees(QStringLiteral("HPG vừa vượt đỉnh ngắn hạn 28.5 với khối lượng gấp đôi "
                                    "trung bình 20 phiên.")) ||
                findTextContaining(QStringLiteral("HPG vừa vượt đỉnh")))
        << "the feed slid away: " << screenTexts().toStdString();
    screenshot(QStringLiteral("community-3c-chosen"));

    // Write: the pencil opens the editor, which has the keyboard at once.
    tapNamed(QStringLiteral("CmCreatePostButton"));
    waitForText(QStringLiteral("Tạo bài viết"));
    QWidget *editor = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (editor = named(QStringLiteral("CmPostDescriptionEditor"))); }));
    ASSERT_TRUE(waitFor([&] {
        return editor->isAncestorOf(QApplication::focusWidget()) ||
               QApplication::focusWidget() == editor;
    })) << "the editor opened without the keyboard";
    typeVietnamese(kPostText);
    // The "#" button after a word leaves a space first, so that what follows is a tag.
    tapNamed(QStringLiteral("CmToolbarOption_5"));
    idle(300);
    typeVietnamese(QStringLiteral("FPT"));
    idle(500);
    screenshot(QStringLiteral("community-4-editor"));
    // A double tap on the first word selects it; its toolbar floats whole over the page, above
    // a one-line post.
    doubleTapAt(editor, QPoint(30, 16));
    waitForText(QStringLiteral("Sao chép"));
    screenshot(QStringLiteral("community-4a-editor-toolbar"));
    QGuiApplication::clipboard()->clear();
    tap(QStringLiteral("Sao chép"));
    EXPECT_TRUE(waitFor([] { return !QGuiApplication::clipboard()->text().isEmpty(); }));
    EXPECT_TRUE(kPostText.startsWith(QGuiApplication::clipboard()->text()))
        << QGuiApplication::clipboard()->text().toStdString();
    tap(QStringLiteral("Đăng"));
    // The post heads the timeline once (its text is drawn by the document layout).
    waitForText(QStringLiteral("@minhtran • vài giây trước"), 20'000);
    idle(1'500);
    EXPECT_EQ(visibleTexts().count(QStringLiteral("@minhtran • vài giây trước")), 1)
        << screenTexts().toStdString();
    {
        const auto timeline =
            sandbox().backendData(kMember, kPassword, QStringLiteral("community/posts"));
        ASSERT_FALSE(timeline.empty());
        EXPECT_EQ(timeline[0]["text"], QString(kPostText + QStringLiteral(" #FPT")).toStdString());
        EXPECT_EQ(timeline[0]["hashtags"], nlohmann::ordered_json::array({"#FPT"}))
            << timeline[0].dump();
    }
    screenshot(QStringLiteral("community-5-posted"));

    // The post's detail from its text, with its comments; there the counts come under the
    // buttons.
    tapContaining(QStringLiteral("HPG vừa vượt đỉnh"));
    waitForText(QStringLiteral("Khuyến cáo: Nội dung này không thuộc trách nhiệm của Tovra."));
    waitForText(QStringLiteral("Vùng 27.5 là hỗ trợ mạnh, mình cũng đang canh mua thêm."));
    {
        QWidget *counts = named(QStringLiteral("CmPostCountRow"));
        QWidget *commentButton = findText(QStringLiteral("Bình luận"));
        ASSERT_NE(counts, nullptr);
        ASSERT_NE(commentButton, nullptr);
        EXPECT_GT(topInWindow(counts), topInWindow(commentButton));
    }
    screenshot(QStringLiteral("community-6-post-detail"));

    // A comment of the member's own under it.
    tapNamed(QStringLiteral("CmCommentField"));
    typeVietnamese(kCommentText);
    const auto commentCount = [&] {
        return sandbox()
            .backendData(kMember, kPassword,
                         QStringLiteral("community/posts/cm-post-001"))["comment_count"]
            .get<int>();
    };
    const int commentsBefore = commentCount();
    tapNamed(QStringLiteral("CmSendComment"));
    waitForText(QStringLiteral("8 bình luận"));
    EXPECT_EQ(commentCount(), commentsBefore + 1);
    screenshot(QStringLiteral("community-7-commented"));

    // A reply to the first comment: its earlier replies keep their names and texts.
    const QString earlierReply = QStringLiteral("Đúng rồi, khối lượng phiên nay xác nhận lực cầu.");
    auto *firstComment =
        holding<community::CommentItemView>(QStringLiteral("Vùng 27.5 là hỗ trợ mạnh"));
    ASSERT_NE(firstComment, nullptr);
    tapWidget(firstComment->findChild<QWidget *>(QStringLiteral("PreviewReplyList")));
    waitForText(earlierReply);
    tapWidget(firstComment->findChild<QWidget *>(QStringLiteral("CmCommentLink_Phản hồi")));
    waitForTextContaining(QStringLiteral("Đang trả lời"));
    typeVietnamese(QStringLiteral("Mình cũng nghĩ vậy"));
    tapNamed(QStringLiteral("CmSendComment"));
    // The reply comes under the comment, below the fold.
    EXPECT_TRUE(waitFor([&] {
        for (const QLabel *label : firstComment->findChildren<QLabel *>())
            if (label->text() == QStringLiteral("Mình cũng nghĩ vậy"))
                return true;
        return false;
    }));
    idle(1'000);
    screenshot(QStringLiteral("community-7a-replied"));
    QWidget *earlier = findText(earlierReply);
    ASSERT_NE(earlier, nullptr) << screenTexts().toStdString();
    EXPECT_TRUE(drawnWithInk(earlier)) << "the earlier reply is blank";

    // Pulling up past the last comment says more are coming.
    QWidget *footer = topRoute()->findChild<QWidget *>(QStringLiteral("CmPostDetailLoadMore"));
    ASSERT_NE(footer, nullptr);
    pressAndHold(footer, 30);
    slideTo(footer->mapTo(&window(), QPoint(footer->width() / 2, -150)), 8);
    EXPECT_TRUE(sees(QStringLiteral("Tải thêm bình luận"))) << screenTexts().toStdString();
    screenshot(QStringLiteral("community-7b-pulling-up"));
    letGo();

    // The post's author: her profile from her name on the feed, followed, then blocked.
    tap(QStringLiteral("Quay lại"));
    waitForTextContaining(QStringLiteral("HPG vừa vượt đỉnh"));
    tap(QStringLiteral("Nguyễn Minh Anh"));
    waitForText(QStringLiteral("@minhanh"), 20'000);
    const auto followers = [&] {
        return sandbox()
            .backendData(kMember, kPassword,
                         QStringLiteral("community/users/cm-user-anh"))["summary_count"]["follower"]
            .get<int>();
    };
    const int followersBefore = followers();
    waitForText(QString::number(followersBefore));
    tap(QStringLiteral("Theo dõi"));
    waitForText(QString::number(followersBefore + 1));
    EXPECT_TRUE(waitFor([&] { return followers() == followersBefore + 1; }));
    // The statistics that loaded meanwhile leave the follow as it was made.
    waitForText(QStringLiteral("Biến động tài sản"));
    EXPECT_TRUE(sees(QStringLiteral("Đang theo dõi"))) << screenTexts().toStdString();
    EXPECT_TRUE(sees(QString::number(followersBefore + 1))) << screenTexts().toStdString();
    screenshot(QStringLiteral("community-8-followed"));
    tapNamed(QStringLiteral("cmProfileOptions"));
    tap(QStringLiteral("Chặn Nguyễn Minh Anh"));
    waitForText(QStringLiteral("Chặn Nguyễn Minh Anh?"));
    tap(QStringLiteral("Chặn"));
    EXPECT_TRUE(waitFor([&] {
        return sandbox()
            .backendData(kMember, kPassword,
                         QStringLiteral("community/users/cm-user-anh"))["is_blocked"]
            .get<bool>();
    }));
    // Blocked: the posts tab says so and the sheet offers to unblock; the statistics stay.
    tapTab(QStringLiteral("Bài đăng"));
    waitForText(QStringLiteral("Bạn đã chặn người dùng này"));
    screenshot(QStringLiteral("community-9-blocked"));
    tapTab(QStringLiteral("Thống kê"));
    waitForText(QStringLiteral("Biến động tài sản"));
    EXPECT_FALSE(sees(QStringLiteral("Bạn đã chặn người dùng này"))) << screenTexts().toStdString();
    tapNamed(QStringLiteral("cmProfileOptions"));
    waitForText(QStringLiteral("Bỏ chặn Nguyễn Minh Anh"));
    EXPECT_FALSE(sees(QStringLiteral("Báo cáo Nguyễn Minh Anh")));
    tap(QStringLiteral("Bỏ chặn Nguyễn Minh Anh"));
    waitForText(QStringLiteral("Bỏ chặn Nguyễn Minh Anh?"));
    tap(QStringLiteral("Hủy"));

    // Her posts are gone from the feed; the member's own still heads it.
    tap(QStringLiteral("Quay lại"));
    waitForText(QStringLiteral("@minhtran • vài giây trước"));
    EXPECT_TRUE(waitFor([&] {
        return !findTextContaining(QStringLiteral("HPG vừa vượt đỉnh")) &&
               !sees(QStringLiteral("Nguyễn Minh Anh"));
    })) << screenTexts().toStdString();

    // A room, from the community's drawer.
    tapNamed(QStringLiteral("CmDrawerButton"));
    tap(QStringLiteral("Đầu tư giá trị cùng Lan"));
    // A private room: joining asks its host, and the sandbox holds the request.
    tap(QStringLiteral("+ Tham gia nhóm"), 20'000);
    waitForText(QStringLiteral("Đã gửi yêu cầu tham gia"));
    const auto room =
        sandbox().backendData(kMember, kPassword, QStringLiteral("community/rooms/cm-room-001"));
    EXPECT_EQ(room["member_status"], "requested") << room.dump();
    screenshot(QStringLiteral("community-10-room"));

    // A room of the member's own, from the drawer: four steps, then its first post.
    tapNamed(QStringLiteral("CmRoomBack"));
    tapNamed(QStringLiteral("CmDrawerButton"));
    tap(QStringLiteral("Tạo nhóm của bạn"));
    waitForText(QStringLiteral("Thông tin nhóm"));
    tapNamed(QStringLiteral("CmCreateRoomName"));
    typeVietnamese(kRoomName);
    // The box's text field, inside its frame, takes the tap.
    QWidget *about = nullptr;
    ASSERT_TRUE(waitFor([&] { return (about = named(QStringLiteral("CmCreateRoomAbout"))); }));
    tapWidget(about->findChild<QPlainTextEdit *>());
    typeVietnamese(QStringLiteral("Cùng nhau chọn cổ phiếu trả cổ tức tiền mặt đều đặn."));
    tap(QStringLiteral("Tiếp"));
    tap(QStringLiteral("Cổ tức"));
    tap(QStringLiteral("Tiếp"));
    waitForText(QStringLiteral("Thông tin trưởng nhóm"));
    type(QStringLiteral("Số năm kinh nghiệm"), QStringLiteral("5"));
    tap(QStringLiteral("Tiếp"));
    waitForText(QStringLiteral("Thêm ảnh"));
    // A default banner, once chosen, is framed in the primary colour.
    tapNamed(QStringLiteral("CmDefaultRoomBanner2"));
    QWidget *chosenBanner = nullptr;
    EXPECT_TRUE(waitFor([&] {
        chosenBanner = named(QStringLiteral("CmDefaultRoomBanner2"));
        if (!chosenBanner)
            return false;
        const QImage drawn = chosenBanner->grab().toImage();
        return drawn.pixel(0, drawn.height() / 2) == QColor(palette::kPrimary).rgb();
    })) << "the chosen default banner has no frame";
    screenshot(QStringLiteral("community-11a-default-banner"));
    chooseFileWhenAsked(kRoomPictures + QStringLiteral("avatar-dividend.png"));
    tapNamed(QStringLiteral("CmCreateRoomUploadAvatar"));
    chooseFileWhenAsked(kRoomPictures + QStringLiteral("banner-dividend.jpg"));
    tapNamed(QStringLiteral("CmCreateRoomUploadBanner"));
    idle(1'000);
    screenshot(QStringLiteral("community-11-room-photos"));
    tap(QStringLiteral("Tiếp"));
    waitForText(QStringLiteral("Tạo phòng thành công!"), 30'000);
    screenshot(QStringLiteral("community-12-room-created"));
    tap(QStringLiteral("Tạo bài viết đầu tiên"));
    waitForText(QStringLiteral("Tạo bài viết"));
    // An owner's editor names the post's target; its arrow is a grey drop-down.
    {
        QWidget *target = nullptr;
        ASSERT_TRUE(
            waitFor([&] { return (target = named(QStringLiteral("CmNewsfeedTargetButton"))); }));
        const QImage drawn = target->grab().toImage();
        int red = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor at = drawn.pixelColor(x, y);
                red += at.red() > 200 && at.green() < 140 ? 1 : 0;
            }
        EXPECT_EQ(red, 0) << "the target's arrow is drawn red";
    }
    tapNamed(QStringLiteral("CmPostDescriptionEditor"));
    typeVietnamese(kRoomPostText);
    tap(QStringLiteral("Đăng"));
    // The room's posts tab shows it; the sandbox holds it in the room.
    waitForText(QStringLiteral("@minhtran • vài giây trước"), 20'000);
    waitForText(kRoomName);
    screenshot(QStringLiteral("community-13-room-post"));

    const auto me = sandbox().backendData(kMember, kPassword, QStringLiteral("ekyc/v2/user/info"));
    const auto profile = sandbox().backendData(
        kMember, kPassword,
        QStringLiteral("community/users/") + QString::fromStdString(me["id"].get<std::string>()));
    const std::string roomId = profile["owned_room_id"].get<std::string>();
    ASSERT_FALSE(roomId.empty()) << profile.dump();
    const auto posts = sandbox().backendData(kMember, kPassword,
                                             QStringLiteral("community/posts?room_id=") +
                                                 QString::fromStdString(roomId));
    ASSERT_EQ(posts.size(), 1u) << posts.dump();
    EXPECT_NE(posts[0].dump().find(kRoomPostText.toStdString()), std::string::npos) << posts.dump();
}

class CopyWatchListJourney : public DemoUserJourneyTest
{
protected:
    [[nodiscard]] int listsNamed(const std::string &name) const
    {
        const auto lists =
            sandbox().userDocuments(kDemoEmail, kDemoPassword,
                                    QStringLiteral("users/demo0000000000000000000001/watch_list"));
        int count = 0;
        for (const auto &list : lists)
            if (list["fields"]
                    .value("name", nlohmann::ordered_json::object())
                    .value("stringValue", std::string()) == name)
                ++count;
        return count;
    }
};

TEST_F(CopyWatchListJourney, CopiesAnotherMembersWatchListFromTheirPost)
{
    signInToTheHomeTab();
    ASSERT_EQ(listsNamed("Cổ tức đều đặn"), 0);
    tap(QStringLiteral("Cộng đồng"));
    waitForTextContaining(QStringLiteral("HPG vừa vượt đỉnh"), 20'000);
    // The tour of the tabs, once per device, comes over the page: its button is drawn on its
    // card, so the person presses where it stands until the tour has gone.
    const auto tourCard = [&]() -> screens::HintPopup * {
        screens::HintPopup *card = window().findChild<screens::HintPopup *>();
        return card && card->isVisible() ? card : nullptr;
    };
    if (waitFor([&] { return tourCard() != nullptr; }, 10'000)) {
        for (int step = 0; step < 6 && tourCard(); ++step) {
            screens::HintPopup *card = tourCard();
            tapAt(card, card->buttonRect().center());
            idle(450);
        }
    }
    EXPECT_EQ(tourCard(), nullptr);
    scrollUntilTextContaining(QStringLiteral("Danh mục cổ tức đều đặn của mình"));
    scrollUntilTextContaining(QStringLiteral("Cổ tức đều đặn 💰"));
    // As a person does, on until the list's card stands clear of the pencil floating low.
    turnTheWheel();
    screenshot(QStringLiteral("copy-watch-list-1-post"));

    // The arrow of the list's card on the post opens it with its prices and the copy button.
    const auto openTheList = [&] {
        QWidget *card = findTextContaining(QStringLiteral("Cổ tức đều đặn 💰"));
        while (card && card->objectName() != QStringLiteral("CmWatchListOverview"))
            card = card->parentWidget();
        ASSERT_NE(card, nullptr) << "the list's name is not on a watch-list card";
        auto *arrow = card->findChild<QWidget *>(QStringLiteral("CmWatchListArrow"));
        ASSERT_NE(arrow, nullptr);
        tapWidget(arrow);
        waitForText(QStringLiteral("Sao chép danh sách"));
    };
    openTheList();
    idle(1'000);
    screenshot(QStringLiteral("copy-watch-list-2-list"));
    tap(QStringLiteral("Sao chép danh sách"));
    waitForText(QStringLiteral("Sao chép thành công"));
    EXPECT_TRUE(waitFor([&] { return !sees(QStringLiteral("Sao chép danh sách")); }))
        << "the copy screen closes";
    screenshot(QStringLiteral("copy-watch-list-3-copied"));
    EXPECT_TRUE(waitFor([&] { return listsNamed("Cổ tức đều đặn") == 1; }));

    // Nothing stops a second copy of the same list: the reader then has two of that name.
    openTheList();
    tap(QStringLiteral("Sao chép danh sách"));
    EXPECT_TRUE(waitFor([&] { return !sees(QStringLiteral("Sao chép danh sách")); }));
    EXPECT_TRUE(waitFor([&] { return listsNamed("Cổ tức đều đặn") == 2; }));
}

class RoomJourney : public DemoUserJourneyTest
{
protected:
    /// From the home tab to the community's feed, past the tour of its tabs.
    void openTheCommunity()
    {
        tap(QStringLiteral("Cộng đồng"));
        waitForTextContaining(QStringLiteral("HPG vừa vượt đỉnh"), 20'000);
        const auto tourCard = [&]() -> screens::HintPopup * {
            screens::HintPopup *card = window().findChild<screens::HintPopup *>();
            return card && card->isVisible() ? card : nullptr;
        };
        if (waitFor([&] { return tourCard() != nullptr; }, 10'000)) {
            for (int step = 0; step < 6 && tourCard(); ++step) {
                screens::HintPopup *card = tourCard();
                tapAt(card, card->buttonRect().center());
                idle(450);
            }
        }
    }
};

TEST_F(RoomJourney, AMemberSeesItsRoomLiveAndItsHostsFigures)
{
    signInToTheHomeTab();
    openTheCommunity();

    // The drawer dims the feed behind it; the feed still shows through.
    tapNamed(QStringLiteral("CmDrawerButton"));
    waitForText(QStringLiteral("Đầu tư giá trị cùng Lan"));
    idle(500);
    screenshot(QStringLiteral("room-1-drawer"));
    {
        const QImage picture = window().grab().toImage();
        const QRgb behind = picture.pixel(picture.width() - 20, picture.height() / 2);
        EXPECT_GT(qRed(behind) + qGreen(behind) + qBlue(behind), 3 * 60)
            << "the page behind the drawer is black";
        EXPECT_LT(qRed(behind) + qGreen(behind) + qBlue(behind), 3 * 220)
            << "the page behind the drawer is not dimmed";
    }

    // A room whose AMA runs now: its posts tab reads LIVE; the member's pill opens a menu.
    tap(QStringLiteral("Đầu tư giá trị cùng Lan"));
    waitForText(QStringLiteral("Đã tham gia"), 20'000);
    waitForText(QStringLiteral("LIVE"));
    QWidget *joined = named(QStringLiteral("CmRoomUserTypeChip"));
    ASSERT_NE(joined, nullptr);
    EXPECT_NE(joined->findChild<QWidget *>(QStringLiteral("CmRoomUserTypeArrow")), nullptr)
        << "no drop-down mark on the member's pill";
    screenshot(QStringLiteral("room-2-live"));

    // Pull to refresh: the spinner ends after its second.
    QWidget *title = findText(QStringLiteral("Đầu tư giá trị cùng Lan"));
    ASSERT_NE(title, nullptr);
    const QPoint from = title->mapTo(&window(), title->rect().center());
    drag(from, from + QPoint(0, 300), 20);
    const auto spinnerShows = [&] {
        for (QWidget *header : topRoute()->findChildren<RefreshHeaderIndicator *>())
            if (header->isVisible())
                return true;
        return false;
    };
    EXPECT_TRUE(spinnerShows());
    screenshot(QStringLiteral("room-3-refreshing"));
    EXPECT_TRUE(waitFor([&] { return !spinnerShows(); }, 4'000)) << "the spinner never stops";

    // The host's figures read whole.
    tap(QStringLiteral("Giới thiệu"));
    // On a short window the figures sit below the fold.
    scrollUntilTextContaining(QStringLiteral("TB Giao dịch lỗ"));
    idle(500);
    screenshot(QStringLiteral("room-4-about"));
    for (const char *label :
         {"Giao dịch/tuần", "Tỉ lệ GD Lãi/Lỗ", "TB Giao dịch lãi", "TB Giao dịch lỗ"})
        EXPECT_TRUE(sees(QString::fromUtf8(label))) << label << "\n" << screenTexts().toStdString();
}

} // namespace
} // namespace tovra::test
