/*
 * Shows one comment with its reply tree and turns the user's actions on it into bloc events,
 * callbacks or sheets. A reply state meant for this comment is copied into m_loadedReplies, then
 * render drops the rows and builds them again from childEntries and buildChild. paintEvent draws
 * the connectors from where the layout has put those rows. Replying, deleting a reply and opening
 * the options pass the community gate first. Callbacks that need the view hold it through a
 * QPointer, since they may run after it is gone.
 */
#include "features/community/feed/ui/comments/comment_item_view.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/feed/ui/comments/comment_views.h"
#include "features/community/feed/ui/comments/reply_bloc.h"
#include "features/community/feed/ui/post_options/cm_post_options.h"
#include "features/community/navigation/community_navigator.h"
#include "widgets/images/circle_network_image.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/community_comment_palette.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace tovra::community {

namespace {

namespace comment_colors = palette::community_comment;

// The indent is the avatar's width plus the row spacing, 32 + 8 = 40, so child rows start where
// the comment's bubble starts.
constexpr int kAvatar = 32;
constexpr int kIndent = 40;

// Gives an empty id while no user info is held, so the own-entry checks can compare without a
// separate signed-in test.
QString itemSignedInId()
{
    return cmUser().userInfo() ? cmUser().id() : QString();
}

/// Runs `action` once the community gate lets the user through.
void itemThroughGate(const std::function<void()> &action)
{
    // A true answer means the user is held back. The gate was handed the action, so it must not
    // run here as well.
    if (cmUser().needPaperwork(action))
        return;
    action();
}

} // namespace

CommentItemView::CommentItemView(Args args, ReplyBloc &replies, PostCommentBloc &comments,
                                 NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_replies(replies)
    , m_comments(comments)
    , m_navigation(navigation)
{
    setObjectName(QStringLiteral("CommentItemView_") + m_args.comment.id);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(8);
    // The bloc reports changes for whichever comment it is working on, so onReplyState has to
    // filter them. With this view as receiver, the connection ends when the view is destroyed.
    connect(&m_replies, &CoreBlocBase::stateChanged, this, &CommentItemView::onReplyState);
    render();
}

void CommentItemView::setComment(const CmComment &comment)
{
    // Rebuilding replaces every row, so an equal comment is ignored. A changed one can alter the
    // tree even with the same loaded replies, because childEntries compares them with replyCount.
    if (comment == m_args.comment)
        return;
    m_args.comment = comment;
    render();
}

void CommentItemView::onReplyState()
{
    const ReplyState &state = m_replies.state();
    // The state describes one comment at a time. Views of other comments keep their own copy of
    // the replies and stay as they are.
    if (state.commentId != m_args.comment.id)
        return;
    // An update to replies this view never loaded would replace the preview with a tree, so it is
    // dropped. Once replies are held, updates are taken like any other state.
    if (!m_loadedReplies && state.isUpdate)
        return;
    m_loadedReplies = state.replies;
    m_showLoading = state.showLoading;
    render();
}

QList<CmUiReply> CommentItemView::childEntries() const
{
    const CmComment &comment = m_args.comment;
    QList<CmUiReply> entries;
    // The count decides first: at zero no tree is shown, even if replies were loaded earlier.
    if (comment.replyCount <= 0)
        return entries;
    // Until replies are loaded there is exactly one entry, the preview. It carries no flag of its
    // own; buildChild knows it by m_loadedReplies being unset. Without a first reply its name and
    // picture stay blank.
    if (!m_loadedReplies) {
        CmUiReply preview;
        if (comment.firstReply) {
            preview.avatarUrl = comment.firstReply->avatarUrl;
            preview.userName = comment.firstReply->fullName;
        }
        entries.append(preview);
        return entries;
    }
    // Fewer loaded than counted means earlier replies exist. With replyCount 5 and 3 loaded, the
    // result is 1 entry for earlier ones, 3 replies and 1 input, 5 in all; with all 5 loaded it is
    // 5 replies and the input.
    if (m_loadedReplies->size() < comment.replyCount)
        entries.append(
            CmUiReply{.content = i18n(QStringLiteral("cm_comment_more_replies")), .isMore = true});
    for (const CmReply &reply : *m_loadedReplies)
        entries.append(CmUiReply{.avatarUrl = reply.avatarUrl,
                                 .userName = reply.fullName,
                                 .content = reply.text,
                                 .createdAt = reply.createdAt,
                                 .uid = reply.userId,
                                 .id = reply.id});
    // The prompt comes last and is added even when the loaded list is empty.
    CmUiReply input;
    input.inputView = true;
    input.avatarUrl = cmUser().userInfo() ? cmUser().avatarUrl() : QString();
    entries.append(input);
    return entries;
}

void CommentItemView::reply()
{
    QPointer<CommentItemView> self(this);
    itemThroughGate([self] {
        if (!self)
            return;
        // Loading starts along with the reply, so the preview gives way to the full tree. Replies
        // already held are not asked for again.
        if (!self->m_loadedReplies)
            self->m_replies.add(GetReplyEvent{self->m_args.postId, self->m_args.comment.id});
        if (self->m_args.onReply)
            self->m_args.onReply(self->m_args.comment);
    });
}

// The id is captured by value because the tap comes after the reference argument has ended.
// Entries without an author, such as the preview and the reply prompt, still show a picture, but
// tapping it does nothing.
QWidget *CommentItemView::avatar(const QString &url, const std::optional<QString> &uid)
{
    auto *slot = new TapArea(
        [uid] {
            if (!uid || uid->isEmpty())
                return;
            communityInjector().create<CommunityNavigator>()->toProfileScreen(*uid);
        },
        this);
    slot->setFixedSize(kAvatar, kAvatar);
    new CircleNetworkImage(url, kAvatar, slot);
    return slot;
}

void CommentItemView::openOptions(const CmUiReply &entry, bool isReply)
{
    // The action captures these references and a copy of the arguments instead of the view, so it
    // does not depend on this view still existing when the gate lets it run.
    NavigationServiceType &navigation = m_navigation;
    PostCommentBloc &comments = m_comments;
    ReplyBloc &replies = m_replies;
    // commentId names the root comment in both cases; a reply is told apart by its type and by
    // replyId, which stays unset for the comment itself.
    PostOptionSheet::Args args{.postId = m_args.postId,
                               .ownerId = entry.uid.value_or(QString()),
                               .type = isReply ? CmReportType::reply : CmReportType::comment,
                               .commentId = m_args.comment.id,
                               .replyId = isReply ? entry.id : std::nullopt,
                               .isMine = entry.uid && *entry.uid == itemSignedInId()};
    itemThroughGate([&navigation, &comments, &replies, args] {
        launch(nullptr, navigation.modalBottomPage(
                            new PostOptionSheet(args, navigation, comments, replies)));
    });
}

void CommentItemView::deleteReply(const QString &replyId)
{
    QPointer<CommentItemView> self(this);
    itemThroughGate([self, replyId] {
        if (!self)
            return;
        const QString postId = self->m_args.postId;
        const QString commentId = self->m_args.comment.id;
        // The list as it stands when the action runs travels with the delete event; it is empty if
        // nothing was loaded.
        const QList<CmReply> shown = self->m_loadedReplies.value_or(QList<CmReply>());
        ReplyBloc *replies = &self->m_replies;
        // Everything the coroutine needs comes in as parameters, which are kept in its own frame.
        // Captures would live in this local lambda object, which is gone by the time the user
        // answers the dialog.
        auto asking = [](NavigationServiceType &navigation, ReplyBloc *bloc, QString post,
                         QString comment, QList<CmReply> loaded, QString id) -> QCoro::Task<> {
            auto confirm =
                navigation.showConfirmDialog(i18n(QStringLiteral("cm_reply_delete_confirm")));
            const bool yes = co_await std::move(confirm);
            if (yes)
                bloc->add(DeleteReplyEvent{post, comment, loaded, id});
        };
        launch(nullptr, asking(self->m_navigation, replies, postId, commentId, shown, replyId));
    });
}

QWidget *CommentItemView::buildChild(const CmUiReply &entry)
{
    const CmComment &comment = m_args.comment;
    auto *row = new QWidget(this);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(kIndent, 0, 0, 0);
    line->setSpacing(8);
    if (entry.isMore) {
        // A zero-size widget stands in for the avatar. The layout spacing still applies, so the
        // content starts at 40 + 0 + 8 = 48.
        auto *none = new QWidget(row);
        none->setFixedSize(0, 0);
        line->addWidget(none);
    } else {
        line->addWidget(avatar(entry.avatarUrl, entry.uid), 0, Qt::AlignTop);
    }
    QWidget *content = nullptr;
    QPointer<CommentItemView> self(this);
    // This test has to come first: the preview entry has neither isMore nor inputView set and
    // would otherwise end up as an ordinary reply.
    if (!m_loadedReplies) {
        content = new PreviewReplyList(
            [self] {
                if (self)
                    self->m_replies.add(
                        GetReplyEvent{self->m_args.postId, self->m_args.comment.id});
            },
            entry.userName, comment.replyCount, row);
    } else if (entry.inputView) {
        content = new MyReplyView(
            [self] {
                itemThroughGate([self] {
                    if (self && self->m_args.onReply)
                        self->m_args.onReply(self->m_args.comment);
                });
            },
            row);
    } else if (entry.isMore && !m_showLoading) {
        // While a page is loading, the next branch puts an indicator in this place, so the same
        // page cannot be requested by a second tap.
        content = new ReplyLoadMore(
            [self] {
                if (!self)
                    return;
                // The creation time of the first loaded reply is the cursor for the earlier ones.
                // It is read at the tap, not when the row is built, and stays unset if the list is
                // empty.
                std::optional<qint64> before;
                if (self->m_loadedReplies && !self->m_loadedReplies->isEmpty())
                    before = self->m_loadedReplies->first().createdAtUnix;
                self->m_replies.add(
                    LoadMoreReply{self->m_args.postId, self->m_args.comment.id, before});
            },
            row);
    } else if (entry.isMore) {
        content = new PlatformLoadingIndicator(12, std::nullopt, row);
        content->setObjectName(QStringLiteral("ReplyLoading"));
    } else {
        const QString replyId = entry.id.value_or(QString());
        // The long press needs its own copy, because the entry belongs to a temporary list in
        // render.
        const CmUiReply shown = entry;
        content = new ReplyChildItem({.entry = entry,
                                      .isMine = entry.uid && *entry.uid == itemSignedInId(),
                                      .onDelete =
                                          [self, replyId] {
                                              if (self)
                                                  self->deleteReply(replyId);
                                          },
                                      .onLongPress =
                                          [self, shown] {
                                              if (self)
                                                  self->openOptions(shown, true);
                                          }},
                                     row);
    }
    line->addWidget(content, 1);
    return row;
}

void CommentItemView::render()
{
    // takeAt passes the layout item to the caller, so it is deleted here. The widget goes through
    // deleteLater, since render may have been reached from an event that this widget is still
    // handling.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    // Cleared along with the rows, so paintEvent does not read widgets that wait for deletion.
    m_childRows.clear();
    const CmComment &comment = m_args.comment;
    m_rootRow = new QWidget(this);
    auto *rootLine = new QHBoxLayout(m_rootRow);
    rootLine->setContentsMargins(0, 0, 0, 0);
    rootLine->setSpacing(8);
    rootLine->addWidget(avatar(comment.avatarUrl, comment.userId), 0, Qt::AlignTop);
    QPointer<CommentItemView> self(this);
    // The root entry has no id or time: openOptions reads the id for replies only, and the time is
    // passed to RootComment separately.
    const CmUiReply root{.avatarUrl = comment.avatarUrl,
                         .userName = comment.fullName,
                         .content = comment.text,
                         .uid = comment.userId};
    auto *rootComment = new RootComment({.entry = root,
                                         .isMine = comment.userId == itemSignedInId(),
                                         .time = comment.createdAt,
                                         .onReply =
                                             [self] {
                                                 if (self)
                                                     self->reply();
                                             },
                                         .onDelete = m_args.onDelete,
                                         .onLongPress =
                                             [self, root] {
                                                 if (self)
                                                     self->openOptions(root, false);
                                             }},
                                        m_rootRow);
    rootLine->addWidget(rootComment, 1);
    m_column->addWidget(m_rootRow);
    for (const CmUiReply &entry : childEntries()) {
        QWidget *row = buildChild(entry);
        m_childRows.append(row);
        m_column->addWidget(row);
    }
    // The connectors belong to this widget and not to the rows, so it asks for its own repaint.
    update();
}

void CommentItemView::paintEvent(QPaintEvent *)
{
    if (m_childRows.isEmpty())
        return;
    // The tree's connectors: down from the comment's avatar, then across to each entry.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(
        QColor(m_args.comment.replyCount > 0 ? comment_colors::kTreeLine : comment_colors::kBubble),
        1));
    // The trunk runs at x = 16, the middle of the avatar, and starts at y = 34, 2 below its edge.
    const double x = kAvatar / 2.0;
    const double top = kAvatar + 2;
    double bottom = top;
    for (QWidget *row : m_childRows) {
        // Each branch meets the middle of the row's avatar and stops 4 short of it. A row at y =
        // 68 gets a line at 84 from x = 16 to 36.
        const double y = row->y() + kAvatar / 2.0;
        painter.drawLine(QPointF(x, y), QPointF(kIndent - 4, y));
        // The last row's branch ends the trunk, so no line hangs below it.
        bottom = y;
    }
    painter.drawLine(QPointF(x, top), QPointF(x, bottom));
}

} // namespace tovra::community
