/*
 * Builds the option sheets of posts and comments and carries out what is picked in them. Deleting
 * a post and blocking its author run as coroutines that ask for confirmation, do the backend call
 * behind a loading indicator and announce a success on the notification bus. Deleting a comment or
 * reply is handed to its bloc as an event, and reports open the report screen. The entries'
 * callbacks hold copied ids and a pointer to the navigation service, so they do not depend on the
 * sheet, which they close themselves.
 */
#include "features/community/feed/ui/post_options/cm_post_options.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "core/registry/container.h"
#include "features/community/community_injector.h"
#include "features/community/community_routes.h"
#include "features/community/data/cm_backend_service.h"
#include "features/community/domain/cm_bus_messages.h"
#include "features/community/feed/ui/comments/post_comment_bloc.h"
#include "features/community/feed/ui/comments/reply_bloc.h"
#include "features/community/feed/ui/post_options/cm_post_report.h"
#include "features/community/feed/ui/widget/cm_option_button.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/run_with_loading.h"
#include "widgets/theme/community_comment_palette.h"

#include <nlohmann/json.hpp>

#include <QVariantMap>

namespace tovra::community {

namespace {

namespace comment_colors = palette::community_comment;

// The backend handle is a local of the coroutine and so lives in its frame until the deletion has
// ended.
QCoro::Task<> optionsDeletePost(QString postId)
{
    auto backend = communityInjector().create<CmBackendService>();
    auto deleting = backend->deletePost(std::move(postId));
    co_await std::move(deleting);
}

// The id travels as a JSON string: user 42 is sent as {"user_id":"42"}.
QCoro::Task<> optionsBlockUser(QString userId)
{
    APIInput input(Config::baseUrl() + QStringLiteral("community/users/block"), HTTPMethodAPI::post,
                   {.body = nlohmann::ordered_json{{"user_id", userId.toStdString()}}});
    auto sending = ApiManagerV2::shared().request(std::move(input));
    co_await std::move(sending);
}

} // namespace

// The id is taken by value because the coroutine goes on after the sheet that started it has
// closed. The navigation service is a plain reference and must outlive the whole run.
QCoro::Task<> CmPostOptionViewModel::deletePost(NavigationServiceType &navigation, QString postId)
{
    auto asking = navigation.showConfirmDialog(i18n(QStringLiteral("cm_post_delete")),
                                               i18n(QStringLiteral("cm_post_delete_confirm")),
                                               i18n(QStringLiteral("cm_delete")));
    const bool confirmed = co_await std::move(asking);
    if (!confirmed)
        co_return;
    // The lambda gets its own copy of the id, as the original is needed again for the message
    // below.
    auto deleting = runWithLoading(navigation, [postId] { return optionsDeletePost(postId); });
    const bool deleted = co_await std::move(deleting);
    // Without a successful deletion no message goes out, so an open detail of the post stays open.
    if (!deleted)
        co_return;
    // The post detail showing this post closes on this message.
    NotificationCenter::post(kCmDidDeletePost, QVariantMap{{kCmDidDeletePostOptionPostId, postId}});
}

// Follows the same steps as deletePost(): a refusal in the dialog ends it before any request is
// made. The name serves only for the dialog's title, while the request goes by the id.
QCoro::Task<> CmPostOptionViewModel::blocUser(NavigationServiceType &navigation, QString fullName,
                                              QString userId)
{
    auto asking = navigation.showConfirmDialog(
        i18n(QStringLiteral("cm_profile_block_title"), {{QStringLiteral("name"), fullName}}),
        i18n(QStringLiteral("cm_block_description")), i18n(QStringLiteral("cm_block")),
        i18n(QStringLiteral("cm_cancel")));
    const bool confirmed = co_await std::move(asking);
    if (!confirmed)
        co_return;
    auto blocking = runWithLoading(navigation, [userId] { return optionsBlockUser(userId); });
    const bool blocked = co_await std::move(blocking);
    // The message carries no user id, just the flag that asks the feed to refresh its list.
    if (blocked)
        NotificationCenter::post(kCmUpdateGlobalFeed,
                                 QVariantMap{{kCmUpdateGlobalFeedOptionRefreshList, true}});
}

// The page is created without a parent and handed to the navigation service.
void pushReportScreen(NavigationServiceType &navigation, CmReportTarget target)
{
    auto *page = new CmPostReport(std::move(target), navigation);
    launch(nullptr, navigation.push(community::kNewsfeedCommunityPostReportRoute, page));
}

CmPostOptionDialog::CmPostOptionDialog(const CmPost &post, bool isAuthor,
                                       NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent)
{
    // The callbacks copy this pointer and the three strings. They must not refer to the post or to
    // the sheet, since the sheet is popped before the work starts.
    NavigationServiceType *nav = &navigation;
    const QString postId = post.id;
    const QString authorId = post.author.userId;
    const QString name = post.author.fullName;
    QList<QWidget *> entries;
    if (isAuthor) {
        entries.append(new CmOptionButton(
            QStringLiteral("ic_delete_post.svg"), i18n(QStringLiteral("cm_post_delete")),
            [nav, postId] {
                // The sheet closes first, so that the confirmation dialog does not open on top of
                // it.
                nav->pop();
                launch(nullptr, CmPostOptionViewModel::deletePost(*nav, postId));
            },
            QColor(comment_colors::kInk)));
    } else {
        entries.append(new CmOptionButton(
            QStringLiteral("ic_block_user.svg"),
            i18n(QStringLiteral("cm_profile_block_user"), {{QStringLiteral("name"), name}}),
            [nav, name, authorId] {
                nav->pop();
                launch(nullptr, CmPostOptionViewModel::blocUser(*nav, name, authorId));
            },
            QColor(comment_colors::kInk)));
        // Serves both report entries, which differ only in the type. A report about the author
        // therefore carries the post's id too.
        const auto report = [nav, postId, authorId](CmReportType type) {
            nav->pop();
            pushReportScreen(*nav, {.ownerId = authorId, .postId = postId, .type = type});
        };
        entries.append(new CmOptionButton(
            QStringLiteral("ic_report_user.svg"),
            i18n(QStringLiteral("cm_profile_report_user"), {{QStringLiteral("name"), name}}),
            [report] { report(CmReportType::user); }, QColor(comment_colors::kInk)));
        entries.append(new CmOptionButton(
            QStringLiteral("ic_report_warning.svg"), i18n(QStringLiteral("cm_report_post")),
            [report] { report(CmReportType::post); }, QColor(comment_colors::kWarning)));
    }
    cmFillOptionSheet(this, entries, 16, 20);
}

void CmPostOptionDialog::show(const CmPost &post, bool isAuthor, NavigationServiceType &navigation)
{
    launch(nullptr, navigation.modalBottomPage(new CmPostOptionDialog(post, isAuthor, navigation)));
}

// The sheet holds one entry, chosen by isMine. The two blocs are captured by reference and must
// live as long as the sheet can be tapped.
PostOptionSheet::PostOptionSheet(Args args, NavigationServiceType &navigation,
                                 PostCommentBloc &comments, ReplyBloc &replies, QWidget *parent)
    : QWidget(parent)
{
    NavigationServiceType *nav = &navigation;
    QList<QWidget *> entries;
    if (args.isMine) {
        entries.append(new CmOptionButton(
            QStringLiteral("ic_delete_post.svg"), i18n(QStringLiteral("cm_comment_delete_option")),
            [nav, args, &comments, &replies] {
                // A set replyId means the reply is to be deleted, and the comment's id goes along
                // with it; without one the comment itself is deleted. No confirmation is asked
                // here, unlike for a post.
                if (!args.replyId)
                    comments.add(DeleteCommentEvent{args.commentId, args.postId});
                else
                    replies.add(DeleteReplyEvent{args.postId, args.commentId, {}, *args.replyId});
                nav->pop();
            },
            QColor(comment_colors::kInk)));
    } else {
        entries.append(new CmOptionButton(
            QStringLiteral("ic_report_warning.svg"), i18n(QStringLiteral("cm_report_comment")),
            [nav, args] {
                nav->pop();
                // For a comment replyId stays unset, so the report keeps the difference between a
                // comment and a reply.
                pushReportScreen(*nav, {.ownerId = args.ownerId,
                                        .postId = args.postId,
                                        .type = args.type,
                                        .commentId = args.commentId,
                                        .replyId = args.replyId});
            },
            QColor(comment_colors::kWarning)));
    }
    cmFillOptionSheet(this, entries, 16, 20);
}

} // namespace tovra::community
