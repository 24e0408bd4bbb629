/*
 * Shows one post with its comments and an input below them. The constructor sets up a stack
 * holding a message view, starts the load and listens for the post's deletion. State changes
 * arrive in onState(), which refills the message view for loading and errors and calls showPost()
 * once the post is there. The reply target is kept both here and in the input, so pickReply() and
 * cancelReply() change the two together.
 */
#include "features/community/feed/ui/post_detail/cm_post_detail_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "core/registry/container.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_backend_service.h"
#include "features/community/domain/cm_bus_messages.h"
#include "features/community/domain/community_tracking.h"
#include "features/community/feed/ui/cm_feed_providers.h"
#include "features/community/feed/ui/comments/input_comment_view.h"
#include "features/community/feed/ui/comments/list_comment_view.h"
#include "features/community/feed/ui/comments/post_comment_bloc.h"
#include "features/community/feed/ui/newsfeed/cm_post_card.h"
#include "features/community/feed/ui/post_detail/cm_post_detail_bloc.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/community_comment_palette.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tovra::community {

namespace {

namespace comment_colors = palette::community_comment;

// Distance in pixels from the top of the list at which it settles after a comment is sent.
constexpr int kSentScrollBelowTop = 100;

} // namespace

CmPostDetailScreen::CmPostDetailScreen(QString postId, bool fromProfileTab,
                                       CmFeedProviders &providers,
                                       NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent)
    , m_postId(std::move(postId))
    , m_fromProfileTab(fromProfileTab)
    , m_providers(providers)
    , m_navigation(navigation)
{
    setObjectName(QStringLiteral("CmPostDetailScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CmPostDetailScreen { background: white; }"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The back callback holds the service itself and so does not reach through the screen.
    NavigationServiceType &nav = m_navigation;
    column->addWidget(new TovraAppBar({.onBack = [&nav] { nav.pop(); }}, this));
    auto *body = new QWidget(this);
    m_stack = new QStackedLayout(body);
    column->addWidget(body, 1);

    m_messageView = new QWidget(body);
    auto *messageColumn = new QVBoxLayout(m_messageView);
    messageColumn->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(m_messageView);

    m_bloc = new CmPostDetailBloc(communityInjector().create<CmBackendService>(),
                                  &m_providers.postReactionBloc(), this);
    connect(m_bloc, &CoreBlocBase::stateChanged, this, &CmPostDetailScreen::onState);
    // The bloc already starts in its loading state and has signalled nothing yet, so the first
    // spinner is drawn by a direct call.
    onState();
    m_bloc->add(CmGetPostDetailEvent{m_postId});
    CommunityTracking::trackScreenViewPostDetail(m_postId);

    // Deletions of other posts arrive here as well, so the id in the payload decides whether this
    // page closes.
    NotificationCenter::subscribe(kCmDidDeletePost, this, [this](const QVariant &payload) {
        if (payload.toMap().value(kCmDidDeletePostOptionPostId).toString() == m_postId)
            m_navigation.pop();
    });
}

CmPostDetailScreen::~CmPostDetailScreen()
{
    // The subscription names this object and has to end with it. The bloc can still be closed
    // here, because Qt deletes child objects in the base destructor, after this body.
    NotificationCenter::unsubscribe(kCmDidDeletePost, this);
    m_bloc->close();
}

void CmPostDetailScreen::push(NavigationServiceType &navigation, CmFeedProviders &providers,
                              bool fromProfileTab, const QString &postId)
{
    launch(nullptr, navigation.pushNamedPage(
                        new CmPostDetailScreen(postId, fromProfileTab, providers, navigation),
                        QStringLiteral("cm-post-detail")));
}

// Only the error state carries a text, so loading gives an empty string just as a shown post does.
QString CmPostDetailScreen::message() const
{
    if (const auto *error = std::get_if<CmPostDetailError>(&m_bloc->state()))
        return error->message;
    return {};
}

// Loading and error share one view that is emptied and refilled on each change; a loaded post goes
// to showPost() instead.
void CmPostDetailScreen::onState()
{
    const CmPostDetailState &state = m_bloc->state();
    if (std::holds_alternative<CmPostDetailDone>(state)) {
        showPost();
        return;
    }
    QLayout *layout = m_messageView->layout();
    // takeAt() gives up the layout item but leaves its widget alive, so both are deleted;
    // otherwise the old spinner or label would stay visible beside the new one. It returns null
    // when the layout is empty, which ends the loop.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (const auto *error = std::get_if<CmPostDetailError>(&state)) {
        auto *text = new QLabel(error->message, m_messageView);
        text->setObjectName(QStringLiteral("CmPostDetailMessage"));
        text->setAlignment(Qt::AlignCenter);
        text->setStyleSheet(TextStyle{13, 400, 18, QColor(comment_colors::kMuted)}.styleSheet());
        layout->addWidget(text);
    } else {
        layout->addWidget(new PlatformLoadingIndicator(24, std::nullopt, m_messageView));
    }
    m_stack->setCurrentWidget(m_messageView);
}

// Call this only in the done state, as std::get throws for the others. The view is built once: a
// further done state leaves it as it is, along with the scroll position and the text being typed.
void CmPostDetailScreen::showPost()
{
    if (m_postView)
        return;
    // Copied, because a later event replaces the bloc's state while the callbacks below still need
    // the post.
    const CmPost post = std::get<CmPostDetailDone>(m_bloc->state()).post;
    m_postView = new QWidget(this);
    auto *column = new QVBoxLayout(m_postView);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_scroll = new QScrollArea(m_postView);
    m_scroll->setObjectName(QStringLiteral("CmPostDetailList"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(m_scroll);
    content->setObjectName(QStringLiteral("CmPostDetailContent"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("#CmPostDetailContent { background: white; }"));
    auto *list = new QVBoxLayout(content);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    m_card = new CmPostCard(post, CmPostCardParent::postDetail, m_fromProfileTab, content);
    list->addWidget(m_card);
    list->addWidget(new CmFullWidthDivider(1, QColor(comment_colors::kRowBorder), content));
    m_comments = new ListCommentView(
        {.post = post,
         .scrollArea = m_scroll,
         .onReply = [this](const CmComment &comment) { pickReply(comment); },
         .onDeleteComment =
             [this](const QString &commentId) {
                 // If the comment being answered is deleted, the reply ends with it, so the input
                 // does not keep a target that no longer exists.
                 if (m_replyTarget && m_replyTarget->id == commentId)
                     cancelReply();
             },
         .toastHost = m_scroll},
        m_providers.postCommentBloc(), m_providers.replyBloc(), m_navigation, content);
    list->addWidget(m_comments);
    // Takes up the spare height, so the footer sits at the bottom even with few comments.
    list->addStretch(1);
    // The pull-up's footer: empty while nothing pulls, the words while a pull or a load runs.
    auto *footer = new QLabel(content);
    footer->setObjectName(QStringLiteral("CmPostDetailLoadMore"));
    footer->setFixedHeight(30);
    footer->setAlignment(Qt::AlignCenter);
    footer->setStyleSheet(TextStyle{13, 400, 18, QColor(comment_colors::kMuted)}.styleSheet());
    list->addWidget(footer);
    // The scroll area takes ownership of the content. Qt wants the content's layout in place
    // before this call, or the content would not show.
    m_scroll->setWidget(content);
    column->addWidget(m_scroll, 1);

    m_refresh = new RefreshController(this);
    m_refresher =
        new SmartRefresher(m_scroll, *m_refresh, {.enablePullDown = false, .enablePullUp = true});
    const CmPost shown = post;
    // Reaching the end of the list asks the shared comment bloc for more; the controller goes
    // along, and its footer status drives the label below.
    connect(m_refresh, &RefreshController::loadRequested, this,
            [this, shown] { m_providers.postCommentBloc().loadingComment(shown, *m_refresh); });
    // The words vanish only when both conditions hold. If the pull is released while the
    // controller is still loading, m_pullingUp is false but the status is not idle, so the text
    // stays.
    const auto showFooter = [this, footer] {
        const bool idle = !m_pullingUp && m_refresh->footerStatus() == tovra::LoadStatus::idle;
        footer->setText(idle ? QString() : i18n(QStringLiteral("cm_comment_load_more")));
    };
    // The footer is the context of both connections, so they end with the label they write to.
    connect(m_refresher, &SmartRefresher::pullingUpChanged, footer, [this, showFooter](bool on) {
        m_pullingUp = on;
        showFooter();
    });
    connect(m_refresh, &RefreshController::footerStatusChanged, footer, showFooter);

    m_input =
        new CmCommentInput({.postId = post.id,
                            .onCancelReply = [this] { cancelReply(); },
                            .onSent =
                                [this] {
                                    QScrollBar *bar = m_scroll->verticalScrollBar();
                                    auto *scroll = new QPropertyAnimation(bar, "value", bar);
                                    scroll->setDuration(1000);
                                    scroll->setEasingCurve(QEasingCurve::InOutCubic);
                                    // Clamped for short lists: with a range of 0 to 900 the target
                                    // is 100, with 0 to 60 it is 60.
                                    scroll->setEndValue(std::min(
                                        bar->maximum(), bar->minimum() + kSentScrollBelowTop));
                                    // Each sent comment starts a new animation, which deletes
                                    // itself when it stops.
                                    scroll->start(QAbstractAnimation::DeleteWhenStopped);
                                }},
                           m_providers.postCommentBloc(), m_providers.replyBloc(), m_postView);
    // The input is placed outside the scroll area, so it stays in view while the list moves.
    column->addWidget(m_input);
    m_stack->addWidget(m_postView);
    m_stack->setCurrentWidget(m_postView);
}

// Works only after showPost() has created the input. The target is stored here too, so that a
// deleted comment can be matched against it, and the focus lets the user type at once.
void CmPostDetailScreen::pickReply(const CmComment &comment)
{
    m_replyTarget = comment;
    m_input->setReplyTarget(comment);
    m_input->input()->field()->setFocus();
}

void CmPostDetailScreen::cancelReply()
{
    // The input is null until the post has loaded, and this method is public, so it may be called
    // before that.
    if (m_input) {
        m_input->input()->field()->clearFocus();
        m_input->setReplyTarget(std::nullopt);
    }
    m_replyTarget.reset();
}

// Qt passes a press up to this widget when no child accepts it. Only the focus is dropped; a
// chosen reply target stays until cancelReply().
void CmPostDetailScreen::mousePressEvent(QMouseEvent *event)
{
    // A tap outside the field closes the keyboard.
    if (m_input)
        m_input->input()->field()->clearFocus();
    QWidget::mousePressEvent(event);
}

} // namespace tovra::community
