#include "journey_test.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>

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
    // The invitation to learn comes once; later.
    tapNamed(QStringLiteral("firstTimeClose"));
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

} // namespace
} // namespace tovra::test
