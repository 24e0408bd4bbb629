#include "demo_user_journey.h"
#include "journey_test.h"
#include "screens/tutorial/hint_popup.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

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

    // Joined, the same tap counts.
    tapNamed(QStringLiteral("CmReactionButton2"));
    waitForText(QStringLiteral("33"));
    screenshot(QStringLiteral("community-3-reacted"));

    // Write: the pencil opens the editor, the post heads the timeline.
    tapNamed(QStringLiteral("CmCreatePostButton"));
    waitForText(QStringLiteral("Tạo bài viết"));
    tapNamed(QStringLiteral("CmPostDescriptionEditor"));
    typeVietnamese(kPostText);
    idle(500);
    screenshot(QStringLiteral("community-4-editor"));
    tap(QStringLiteral("Đăng"));
    // The post heads the timeline (its text is drawn by the document layout).
    waitForText(QStringLiteral("@minhtran • vài giây trước"), 20'000);
    screenshot(QStringLiteral("community-5-posted"));

    // The post's detail from its comment count, with its comments.
    tapNamed(QStringLiteral("CmPostCommentCount"));
    waitForText(QStringLiteral("Khuyến cáo: Nội dung này không thuộc trách nhiệm của Tovra."));
    waitForText(QStringLiteral("Vùng 27.5 là hỗ trợ mạnh, mình cũng đang canh mua thêm."));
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
    /// Turns the mouse wheel over the middle of the window until `part` shows.
    void scrollUntilTextContaining(const QString &part)
    {
        for (int turn = 0; turn < 120 && !findTextContaining(part); ++turn) {
            const QPoint middle(window().width() / 2, window().height() / 2);
            QWidget *under = window().childAt(middle);
            // The nearest area that scrolls up and down: a strip of cards on the way scrolls
            // sideways only.
            const auto scrollsDown = [](QWidget *widget) {
                const auto *area = qobject_cast<QAbstractScrollArea *>(widget);
                return area && area->verticalScrollBar()->maximum() > 0;
            };
            while (under && !scrollsDown(under))
                under = under->parentWidget();
            ASSERT_NE(under, nullptr) << "nothing scrolls under the pointer";
            QWidget *viewport = static_cast<QAbstractScrollArea *>(under)->viewport();
            QWheelEvent wheel(viewport->mapFrom(&window(), QPointF(middle)),
                              window().mapToGlobal(QPointF(middle)), QPoint(), QPoint(0, -240),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(viewport, &wheel);
            idle(200);
        }
        ASSERT_NE(findTextContaining(part), nullptr) << screenTexts().toStdString();
    }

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

} // namespace
} // namespace tovra::test
