/*
 * Shows a post's comments as a column of items that follows the state of the comment bloc. The
 * constructor asks the bloc to listen to the post, each state change goes through onState, and the
 * destructor tells the bloc to stop. A state marked new leaves the column untouched and raises a
 * toast, whose tap asks the bloc for the held comments and scrolls near the top. Deleting passes
 * the community gate, an ownership check and a confirmation before the bloc hears of it.
 */
#include "features/community/feed/ui/comments/list_comment_view.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/feed/ui/comments/comment_item_view.h"
#include "features/community/feed/ui/comments/comment_views.h"
#include "features/community/feed/ui/comments/post_comment_bloc.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/states/platform_loading_indicator.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tovra::community {

namespace {

constexpr int kScrollBelowTop = 100;

// The comment is taken by value and the list by guarded pointer, because the dialog may stay open
// longer than the list. If the list is gone the deletion still goes ahead and only the callback is
// dropped. onDeleted runs once the event is added, not when the deletion has succeeded.
QCoro::Task<> listConfirmDelete(NavigationServiceType &navigation, QPointer<ListCommentView> list,
                                PostCommentBloc *comments, CmComment comment,
                                std::function<void(const QString &)> onDeleted)
{
    auto confirm = navigation.showConfirmDialog(i18n(QStringLiteral("cm_comment_delete_confirm")));
    const bool yes = co_await std::move(confirm);
    if (!yes)
        co_return;
    comments->add(DeleteCommentEvent{comment.id, comment.postId});
    if (list && onDeleted)
        onDeleted(comment.id);
}

} // namespace

ListCommentView::ListCommentView(Args args, PostCommentBloc &comments, ReplyBloc &replies,
                                 NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_comments(comments)
    , m_holder(&comments)
    , m_replies(replies)
    , m_navigation(navigation)
{
    setObjectName(QStringLiteral("ListCommentView"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(16);
    connect(&m_comments, &CoreBlocBase::stateChanged, this, &ListCommentView::onState);
    // The toast floats over the host outside any layout, so the host's resizes are watched to keep
    // it in place.
    if (m_args.toastHost)
        m_args.toastHost->installEventFilter(this);
    m_comments.add(PostCommentListenEvent{m_args.post});
    // Draws the state the bloc has right now, so the column shows comments or the loading
    // indicator from the start.
    onState();
}

ListCommentView::~ListCommentView()
{
    // The toast is a child of the host, not of this widget, so it would outlive the list with a
    // tap handler pointing at it.
    delete m_toast;
    // The holder may be gone already when the application closes with the detail open.
    if (!m_holder)
        return;
    // Stopped first: the holder's reset must not rebuild a list that is going away.
    disconnect(m_holder, nullptr, this, nullptr);
    m_holder->add(CancelListenCommentChange{});
}

NewMessageToast *ListCommentView::toast() const
{
    return m_toast.data();
}

QList<CommentItemView *> ListCommentView::items() const
{
    QList<CommentItemView *> shown;
    for (const QString &id : m_order)
        shown.append(m_items.value(id));
    return shown;
}

void ListCommentView::onState()
{
    const CommentState &state = m_comments.state();
    // This test comes first because a state marked new carries no comments. Falling through would
    // throw away the items on screen and show the loading indicator instead.
    if (state.isNew) {
        showToast();
        return;
    }
    if (!state.comments) {
        for (CommentItemView *item : std::as_const(m_items))
            item->deleteLater();
        m_items.clear();
        m_order.clear();
        if (!m_loading) {
            m_loading = new PlatformLoadingIndicator(20, std::nullopt, this);
            m_column->addWidget(m_loading, 0, Qt::AlignHCenter);
        }
        return;
    }
    render(*state.comments);
}

void ListCommentView::render(const QList<CmComment> &comments)
{
    if (m_loading) {
        m_loading->deleteLater();
        m_loading = nullptr;
    }
    // Items are kept by comment, so a comment's opened replies survive a new delivery.
    QHash<QString, CommentItemView *> kept;
    m_order.clear();
    QPointer<ListCommentView> self(this);
    for (const CmComment &comment : comments) {
        // Taking items out leaves in m_items just those no longer delivered. With A and B shown
        // and B and C delivered, B is updated, C is created, and A is left over for removal below.
        CommentItemView *item = m_items.take(comment.id);
        if (item) {
            item->setComment(comment);
        } else {
            item =
                new CommentItemView({.comment = comment,
                                     .onReply = m_args.onReply,
                                     .postId = m_args.post.id,
                                     .onDelete =
                                         [self, id = comment.id] {
                                             if (!self)
                                                 return;
                                             // The comment is looked up at the moment of deleting,
                                             // as setComment may have replaced the one this item
                                             // was created with.
                                             if (CommentItemView *shown = self->m_items.value(id))
                                                 self->deleteComment(shown->comment());
                                         }},
                                    m_replies, m_comments, m_navigation, this);
        }
        kept.insert(comment.id, item);
        m_order.append(comment.id);
    }
    for (CommentItemView *gone : std::as_const(m_items))
        gone->deleteLater();
    m_items = kept;
    // All items leave the layout and are added again in delivered order; adding only the new ones
    // would put them last wherever they belong.
    for (const QString &id : std::as_const(m_order))
        m_column->removeWidget(m_items.value(id));
    for (const QString &id : std::as_const(m_order))
        m_column->addWidget(m_items.value(id));
}

void ListCommentView::deleteComment(const CmComment &comment)
{
    QPointer<ListCommentView> self(this);
    const auto flow = [self, comment] {
        if (!self)
            return;
        // The user is read inside the flow, as the gate may run it later, when the user info can
        // have changed.
        const QString me = cmUser().userInfo() ? cmUser().id() : QString();
        if (comment.userId != me)
            return;
        launch(nullptr, listConfirmDelete(self->m_navigation, self, &self->m_comments, comment,
                                          self->m_args.onDeleteComment));
    };
    // A true result means the gate has taken over and holds the flow; otherwise it runs here.
    if (cmUser().needPaperwork(flow))
        return;
    flow();
}

void ListCommentView::showToast()
{
    // One toast is enough: further states marked new keep the one already up.
    if (m_toast || !m_args.toastHost)
        return;
    m_toast = new NewMessageToast([this] { fetchNewComments(); }, m_args.toastHost);
    m_toast->adjustSize();
    placeToast();
    m_toast->show();
    m_toast->raise();
}

void ListCommentView::placeToast()
{
    if (!m_toast || !m_args.toastHost)
        return;
    const QWidget *host = m_args.toastHost;
    // Centred, 16 above the lower edge: a 160 x 32 toast over a 400 x 600 host goes to (120, 552).
    m_toast->move((host->width() - m_toast->width()) / 2, host->height() - m_toast->height() - 16);
}

bool ListCommentView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_args.toastHost && event->type() == QEvent::Resize)
        placeToast();
    return QWidget::eventFilter(watched, event);
}

void ListCommentView::fetchNewComments()
{
    m_comments.add(FetchNewCommentEvent{});
    // This usually runs from the toast's own tap, so the toast must not be deleted on the spot.
    // The pointer is cleared at once so that a new toast can appear before the old one is
    // destroyed.
    if (m_toast)
        m_toast->deleteLater();
    m_toast = nullptr;
    QAbstractScrollArea *area = m_args.scrollArea;
    if (!area)
        return;
    QScrollBar *bar = area->verticalScrollBar();
    auto *scroll = new QPropertyAnimation(bar, "value", bar);
    scroll->setDuration(300);
    scroll->setEasingCurve(QEasingCurve::InOutCubic);
    // Stops 100 below the top, or at the end of a shorter range: 0 to 900 gives 100, 0 to 60 gives
    // 60. The animation belongs to the bar, so it cannot outlive what it moves.
    scroll->setEndValue(std::min(bar->maximum(), bar->minimum() + kScrollBelowTop));
    scroll->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace tovra::community
