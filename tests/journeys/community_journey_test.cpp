#include "journey_test.h"

#include <QApplication>
#include <QInputMethodEvent>

namespace tovra::test {
namespace {

// A verified investor who never took part in the community.
const QString kMember = QStringLiteral("minh.tran@tovra.vn");
const QString kPassword = QStringLiteral("Tovra@2026");
const QString kCommentText = QStringLiteral("Cảm ơn mọi người đã góp ý, mình sẽ giữ FPT dài hạn");
const QString kPostText = QStringLiteral("Hôm nay FPT tăng mạnh, mình mua thêm 100 cổ");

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

TEST_F(CommunityJourney, JoinsAtTheReactionReactsWritesAndReadsAPostsComments)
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
    screenshot(QStringLiteral("community-9-blocked"));

    // A room, from the community's drawer.
    tap(QStringLiteral("Quay lại"));
    tapNamed(QStringLiteral("CmDrawerButton"));
    tap(QStringLiteral("Đầu tư giá trị cùng Lan"));
    // A private room: joining asks its host, and the sandbox holds the request.
    tap(QStringLiteral("+ Tham gia nhóm"), 20'000);
    waitForText(QStringLiteral("Đã gửi yêu cầu tham gia"));
    const auto room =
        sandbox().backendData(kMember, kPassword, QStringLiteral("community/rooms/cm-room-001"));
    EXPECT_EQ(room["member_status"], "requested") << room.dump();
    screenshot(QStringLiteral("community-10-room"));
}

} // namespace
} // namespace tovra::test
