// A member opens a post's detail: its seeded comments and replies show, comments of another
// member arrive live (held behind the toast once ten are shown, never the member's own), a
// report the sandbox refuses shows its error instead of the thanks, and a comment the sandbox
// refuses to take or delete shows why and leaves the list as it was.

#include "e2e_pages.h"
#include "features/community/community_hooks.h"
#include "features/community/feed/ui/cm_feed_providers.h"
#include "features/community/feed/ui/comments/comment_item_view.h"
#include "features/community/feed/ui/comments/comment_views.h"
#include "features/community/feed/ui/comments/input_comment_view.h"
#include "features/community/feed/ui/comments/list_comment_view.h"
#include "features/community/feed/ui/comments/post_comment_bloc.h"
#include "features/community/feed/ui/newsfeed/cm_post_card.h"
#include "features/community/feed/ui/post_detail/cm_post_detail_screen.h"
#include "features/community/feed/ui/post_options/cm_post_options.h"
#include "features/community/feed/ui/post_options/cm_post_report.h"
#include "features/community/feed/ui/post_share/cm_post_share_dialog.h"
#include "features/community/feed/ui/widget/cm_option_button.h"
#include "platform/net/http_transport.h"
#include "support/screenshot_folder.h"
#include "widgets/dialogs/confirm_dialog.h"
#include "widgets/dialogs/exception_dailog.h"
#include "widgets/navigation/route_names.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace tovra::test {
namespace {

using namespace tovra::community;

// The post that all three tests open. Its three seeded comments are the base of their counts.
const QString kPost = QStringLiteral("cm-post-001");

// Fixture for the detail tests: openDetail gives a screen with the three seeded comments shown,
// and commentAsOther writes to the sandbox over plain HTTP under another member's token. The app
// under test is not involved in that request, so such a comment can reach the list only by way of
// the backend.
class CommunityPostDetailE2E : public PagesE2E
{
protected:
    /// Speaks to the backend as another seeded member, as their own app would.
    void commentAsOther(const QString &text)
    {
        // Fetched on first use and kept for the rest of the test. gtest builds a new fixture for
        // each test, so the token is not carried over.
        if (m_otherToken.isEmpty())
            m_otherToken = seededMemberToken(QStringLiteral("minh.tran@tovra.vn"));
        // A failed ASSERT leaves only this helper. The test goes on to its own wait for the
        // comment, which then fails too.
        ASSERT_FALSE(m_otherToken.isEmpty());
        net::HttpRequest post;
        post.method = "POST";
        post.url = QUrl(m_server.baseUrl() + QStringLiteral("/api/community/posts/") + kPost +
                        QStringLiteral("/comments"));
        post.headers.append({QStringLiteral("content-type"), QStringLiteral("application/json")});
        post.headers.append(
            {QStringLiteral("authorization"), QStringLiteral("Bearer ") + m_otherToken});
        post.body = QByteArray::fromStdString(nlohmann::ordered_json{
            {"full_name", "Trần Quốc Minh"},
            {"text", text.toStdString()}}.dump());
        // The answer is awaited, so after a normal return the sandbox has accepted the comment and
        // only its arrival in the app is left to wait for.
        const net::HttpAnswer answer = runTask(net::send(std::move(post)));
        ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    }
    // Null means that the wrong page is on top. When the comments fail to show, a failure is
    // recorded but the screen is still returned.
    CmPostDetailScreen *openDetail()
    {
        launch(QStringLiteral("demo@tovra.vn"));
        open(QLatin1String(routes::kNewsfeedCommunityPostDetail), kPost);
        auto *detail = qobject_cast<CmPostDetailScreen *>(topPage());
        EXPECT_NE(detail, nullptr);
        if (!detail)
            return nullptr;
        EXPECT_TRUE(pagesWaitFor([&] { return detail->comments() && shown(detail) == 3; }))
            << "the seeded comments did not show";
        return detail;
    }
    // Gives -1 while there is no list, which keeps that state apart from a list with 0 comments.
    static int shown(CmPostDetailScreen *detail)
    {
        return detail->comments() ? int(detail->comments()->items().size()) : -1;
    }
    // Pauses before the grab so that what was just opened can finish drawing; callers need no
    // pause of their own.
    void save(QWidget *widget, const QString &name) const
    {
        (void)pagesWaitFor([] { return false; }, 600);
        widget->grab().save(QDir(screenshotFolder()).filePath(name + QStringLiteral(".png")));
    }
    /// The dialog of type T on top, or null.
    template<class T> [[nodiscard]] T *dialogShown() const
    {
        // The overlay can be the dialog itself or a wrapper around it, so the cast is tried first
        // and the children after it. Both rely on T having its own meta-object.
        QWidget *top = topOverlay();
        if (!top)
            return nullptr;
        if (auto *dialog = qobject_cast<T *>(top))
            return dialog;
        return top->findChild<T *>();
    }
    QString m_otherToken;
};

// The counts run through the whole test: 3 seeded, 6 live ones make 9, the tenth is held until the
// toast is tapped, and the member's own comment makes 11. A step added in between shifts the later
// numbers.
TEST_F(CommunityPostDetailE2E, CommentsArriveLiveAndABurstWaitsBehindTheToastFromTenComments)
{
    CmPostDetailScreen *detail = openDetail();
    ASSERT_NE(detail, nullptr);
    save(m_app.get(), QStringLiteral("community_post_detail"));

    // The replies of the first comment open from its summary.
    CommentItemView *first = detail->comments()->items().first();
    // Pins down which comment comes first, because the reply and the long press further down use
    // the same item.
    ASSERT_EQ(first->comment().id, u"cmt-001-a"_qs);
    pagesTap(first->findChild<PreviewReplyList *>());
    // The replies are absent until loaded, so the pointer is tested before the size.
    ASSERT_TRUE(pagesWaitFor(
        [&] { return first->loadedReplies() && first->loadedReplies()->size() == 3; }));
    save(m_app.get(), QStringLiteral("community_post_detail_replies"));

    // Another member's comments show at once while fewer than ten are delivered.
    for (int i = 1; i <= 6; ++i) {
        // Each comment is awaited before the next is sent, so they arrive one by one: the first
        // gives 4 shown, the sixth 9.
        commentAsOther(QStringLiteral("Bình luận số %1").arg(i));
        ASSERT_TRUE(pagesWaitFor([&] { return shown(detail) == 3 + i; })) << i;
    }
    EXPECT_EQ(detail->comments()->toast(), nullptr);

    // The tenth waits behind the toast; the list keeps what it showed.
    commentAsOther(QStringLiteral("Bình luận thứ mười"));
    ASSERT_TRUE(pagesWaitFor([&] { return detail->comments()->toast() != nullptr; }));
    // The toast is already up at this point, so a count of 9 shows that the new comment was held
    // back and not just late.
    EXPECT_EQ(shown(detail), 9);
    save(m_app.get(), QStringLiteral("community_post_detail_new_comments_toast"));
    pagesTap(detail->comments()->toast());
    ASSERT_TRUE(pagesWaitFor([&] { return shown(detail) == 10; }));

    // The member's own comment always shows at once, and its text is cleared.
    InputCommentView *input = detail->commentInput()->input();
    ASSERT_TRUE(detail->commentInput()->isLive());
    input->field()->setFocus();
    QTest::keyClicks(input->field(), QStringLiteral("Dong y voi ban"));
    pagesTap(input->sendButton());
    // Checked without a wait: the field has to be empty as soon as the tap returns, not only once
    // the comment shows in the list.
    EXPECT_TRUE(input->field()->toPlainText().isEmpty());
    // The list is already at ten, where another member's comment would be held. The count going to
    // 11 with no toast shows that the hold does not apply to the member's own.
    ASSERT_TRUE(pagesWaitFor([&] { return shown(detail) == 11; }));
    EXPECT_EQ(detail->comments()->toast(), nullptr);
    EXPECT_EQ(detail->comments()->items().last()->comment().text, u"Dong y voi ban"_qs);

    // Replying to a comment shows the reply at once under it.
    detail->pickReply(first->comment());
    EXPECT_TRUE(detail->commentInput()->banner()->text().startsWith(u"Đang trả lời"));
    QTest::keyClicks(input->field(), QStringLiteral("Cam on moi nguoi"));
    pagesTap(input->sendButton());
    ASSERT_TRUE(pagesWaitFor([&] {
        // Besides the fourth entry the wait asks for a non-empty id, so it does not end on a reply
        // that has none yet.
        return first->loadedReplies() && first->loadedReplies()->size() == 4 &&
               !first->loadedReplies()->last().id.isEmpty();
    }));
    // The target must be dropped after sending, or the next text typed would again go out as a
    // reply.
    EXPECT_FALSE(detail->replyTarget().has_value());
    save(m_app.get(), QStringLiteral("community_post_detail_reply_sent"));

    // A long press on another member's comment offers its report only.
    first->findChild<RootComment *>()->bubble()->longPress();
    ASSERT_TRUE(pagesWaitFor([&] { return topOverlay() != nullptr; }));
    QStringList labels;
    for (auto *button : topOverlay()->findChildren<CmOptionButton *>())
        labels.append(button->label());
    // Compares the whole list of labels, so an extra entry, such as one to delete the comment,
    // fails the test as well.
    EXPECT_EQ(labels, QStringList{QStringLiteral("Báo cáo bình luận này")});
    save(m_app.get(), QStringLiteral("community_comment_options"));
    // The sheet is a route, so popping the navigation closes it. The wait makes sure it is gone
    // before the share dialog is looked for as the top overlay.
    navigation().pop();
    ASSERT_TRUE(pagesWaitFor([&] { return topOverlay() == nullptr; }));

    // Sharing the link copies it and leaves no overlay behind.
    communityFeedHooks().sharePost(detail->card()->post());
    ASSERT_TRUE(pagesWaitFor([&] {
        return topOverlay() && topOverlay()->inherits("tovra::community::CmPostShareDialog");
    }));
    auto *share = qobject_cast<CmPostShareDialog *>(topOverlay());
    save(m_app.get(), QStringLiteral("community_post_share"));
    share->picture()->grab().save(
        QDir(screenshotFolder()).filePath(QStringLiteral("community_post_share_picture.png")));
    // The dialog closes as a result of this call, so the pointer to it is not used afterwards.
    share->shareLink();
    ASSERT_TRUE(pagesWaitFor([&] { return topOverlay() == nullptr; }));
    EXPECT_EQ(QApplication::clipboard()->text(), CmPostShareDialog::postLink(kPost));
}

// Sends the same report twice: the first is accepted and sets up the refusal of the second, so the
// two halves cannot be swapped or run alone.
TEST_F(CommunityPostDetailE2E, AReportTheSandboxRefusesShowsTheErrorNotTheThanks)
{
    CmPostDetailScreen *detail = openDetail();
    ASSERT_NE(detail, nullptr);
    // Goes from the card's options to the tap on send and stops there, since the outcome differs
    // between the two calls. Its ASSERTs leave only the lambda, and the caller's next wait then
    // shows the failure.
    const auto reportThePost = [&] {
        pagesTap(detail->card()->findChild<QWidget *>(QStringLiteral("CmPostOptions")));
        ASSERT_TRUE(pagesWaitFor([&] { return topOverlay() != nullptr; }));
        CmOptionButton *entry = nullptr;
        for (auto *button : topOverlay()->findChildren<CmOptionButton *>())
            if (button->label() == u"Báo cáo bài viết này"_qs)
                entry = button;
        ASSERT_NE(entry, nullptr);
        save(m_app.get(), QStringLiteral("community_post_options"));
        pagesTap(entry);
        ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::community::CmPostReport"); }));
        auto *report = qobject_cast<CmPostReport *>(topPage());
        report->choose(ReportReason::reportReasonSpam);
        save(m_app.get(), QStringLiteral("community_post_report"));
        pagesTap(report->sendButton());
    };

    reportThePost();
    ASSERT_TRUE(pagesWaitFor([&] {
        return topOverlay() && topOverlay()->inherits("tovra::community::BottomReportSuccess");
    }));
    // After an accepted report the report page has closed itself, leaving the detail under the
    // thanks.
    EXPECT_TRUE(topPageIs("tovra::community::CmPostDetailScreen"));
    save(m_app.get(), QStringLiteral("community_report_thanks"));
    navigation().pop();
    ASSERT_TRUE(pagesWaitFor([&] { return topOverlay() == nullptr; }));

    // The same report again is refused: the error shows and the screen stays.
    reportThePost();
    ASSERT_TRUE(pagesWaitFor([&] {
        // Looks at the kind of the top route because the report page stays open after a refusal;
        // only a dialog route above it shows that an answer came.
        const int top = navigation().routeCount() - 1;
        return top >= 0 && navigation().routeKind(top) == RouteKind::Dialog;
    })) << "the refusal did not show";
    EXPECT_FALSE(topOverlay()->inherits("tovra::community::BottomReportSuccess"));
    EXPECT_TRUE(topPageIs("tovra::community::CmPostReport"));
    save(m_app.get(), QStringLiteral("community_report_refused"));
}

TEST_F(CommunityPostDetailE2E, ACommentTheSandboxRefusesToTakeOrDeleteShowsWhyAndTheListStays)
{
    CmPostDetailScreen *detail = openDetail();
    ASSERT_NE(detail, nullptr);
    const QString comments = QStringLiteral("/api/community/posts/") + kPost + u"/comments"_qs;
    // The script answers one POST to this path with a 500. The second comment of this test goes to
    // the same path and is taken without the script being withdrawn.
    postSandboxControl(m_server, QStringLiteral("/__sandbox/script"),
                       {{"method", "POST"}, {"path", comments.toStdString()}, {"httpStatus", 500}});
    InputCommentView *input = detail->commentInput()->input();
    input->field()->setFocus();
    QTest::keyClicks(input->field(), QStringLiteral("Khong gui duoc"));
    pagesTap(input->sendButton());
    ASSERT_TRUE(pagesWaitFor([&] { return dialogShown<ExceptionDailog>() != nullptr; }))
        << "the refused comment did not show why";
    save(m_app.get(), QStringLiteral("community_comment_send_refused"));
    pagesTap(dialogShown<ExceptionDailog>()->closeButton());
    ASSERT_TRUE(pagesWaitFor([&] { return topOverlay() == nullptr; }));
    (void)pagesWaitFor([] { return false; }, 500);
    // Read after a pause, so that a comment added late would still be noticed.
    EXPECT_EQ(shown(detail), 3);

    // The member's own comment, once taken, may be deleted; a refused deletion keeps it.
    QTest::keyClicks(input->field(), QStringLiteral("Se xoa sau"));
    pagesTap(input->sendButton());
    ASSERT_TRUE(pagesWaitFor([&] { return shown(detail) == 4; }));
    CommentItemView *mine = detail->comments()->items().last();
    // Copied out of the widget, so the check at the end compares with the id itself even if the
    // list rebuilds its items. The path to script needs it too, so the script can only be set once
    // the comment exists.
    const QString id = mine->comment().id;
    const QString deletion = u"/api/community/comments/"_qs + id;
    postSandboxControl(
        m_server, QStringLiteral("/__sandbox/script"),
        {{"method", "DELETE"}, {"path", deletion.toStdString()}, {"httpStatus", 500}});
    // The object name contains the link's visible label, so changing that label breaks this
    // lookup.
    pagesTap(mine->findChild<QWidget *>(QStringLiteral("CmCommentLink_Xoá")));
    ASSERT_TRUE(pagesWaitFor([&] { return dialogShown<ConfirmDialog>() != nullptr; }));
    pagesTap(dialogShown<ConfirmDialog>()->confirmButton());
    ASSERT_TRUE(pagesWaitFor([&] { return dialogShown<ExceptionDailog>() != nullptr; }))
        << "the refused deletion did not show why";
    EXPECT_EQ(shown(detail), 4);
    // The count alone would not notice the comment being replaced by another, so the id of the
    // last item is compared too.
    EXPECT_EQ(detail->comments()->items().last()->comment().id, id);
    save(m_app.get(), QStringLiteral("community_comment_delete_refused"));
}

} // namespace
} // namespace tovra::test
