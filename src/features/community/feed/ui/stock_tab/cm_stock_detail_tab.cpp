/*
 * Shows the community posts about one stock symbol as a column of read-only cards. The constructor
 * puts up a loading indicator and starts the search; when it ends, show() clears the column and
 * fills it with cards or with the empty view. A failed search takes the same path with an empty
 * list. The cards let mouse events through, so a click on a card reaches the tab itself, which
 * opens the community search for the symbol. The empty view instead offers a button for writing
 * the first post, if the user may write one.
 */
#include "features/community/feed/ui/stock_tab/cm_stock_detail_tab.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "core/tracking_service.h"
#include "features/community/community_hooks.h"
#include "features/community/data/cm_stock_posts.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/feed/ui/ama/cm_ama_views.h"
#include "features/community/feed/ui/cm_feed_providers.h"
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "features/community/feed/ui/newsfeed/media/cm_media_views.h"
#include "features/community/feed/ui/newsfeed/media/cm_order_cards.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "shared/datetime/datetime_helper.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/images/circle_network_image.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/community_comment_palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantMap>

namespace tovra::community {

namespace {

namespace comment_colors = palette::community_comment;

QLabel *tabLabel(const QString &text, TextStyle style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(style.styleSheet());
    return label;
}

// Picks the view by the attachment's type, but builds it only if the matching payload is there. No
// attachment, a missing payload or a type outside the cases gives null, and the card then leaves
// the media frame out.
QWidget *tabMedia(const CmPost &post, QWidget *parent)
{
    if (!post.data)
        return nullptr;
    const CmPostData &data = *post.data;
    switch (data.type) {
    case CmPostDataType::order:
        return data.transaction ? CmTransactionOverview::feed(
                                      post, [] {}, parent)
                                : nullptr;
    case CmPostDataType::image:
        return data.image ? new ImagePostView(*data.image, post.id, parent) : nullptr;
    // A GIF is stored in the same image field as a still picture; only the type tells them apart.
    case CmPostDataType::gif:
        return data.image ? new GifPostView(*data.image, post.id, parent) : nullptr;
    case CmPostDataType::link:
        return data.url ? new UrlPostView(*data.url, parent) : nullptr;
    case CmPostDataType::watch_list:
        return data.watchList ? new WatchListPostView(post.id, *data.watchList, true, parent)
                              : nullptr;
    case CmPostDataType::AMA:
        return data.ama ? new CmAmaViewFeed(post.id, *data.ama, false, cmFeedProviders().amaTimer(),
                                            parent)
                        : nullptr;
    case CmPostDataType::alert:
        return data.alert ? new CmAlertOverviewFeed(*data.alert, post.id, parent) : nullptr;
    case CmPostDataType::room:
        return data.room ? new CmRoomOverviewFeed(post.id, *data.room, parent) : nullptr;
    }
    return nullptr;
}

} // namespace

// Stacks author, text and media with 10 px between them. Text and media are added only when they
// exist, so a missing part leaves no double gap.
CmStockDetailPostCard::CmStockDetailPostCard(const CmPost &post, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CmStockDetailPostCard"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CmStockDetailPostCard { background: white; }"));
    // The tab takes every touch; the card's parts take none.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 16);
    column->setSpacing(10);
    auto *author = new QHBoxLayout();
    author->setContentsMargins(16, 0, 16, 0);
    author->setSpacing(6);
    auto *avatarBox = new QWidget(this);
    avatarBox->setFixedSize(44, 46);
    // Needs no layout or variable: the parent box owns the avatar, which stays at the box's top
    // left corner.
    new CircleNetworkImage(post.author.avatarUrl, 40, avatarBox);
    // The 15 x 18 badge at (27, 28) ends at (42, 46), so it reaches 2 px past the 40 px avatar on
    // the right and 6 px below it, still inside the 44 x 46 box.
    if (post.author.isRoomOwner)
        cmSvg(QStringLiteral("badge_room_owner.svg"), QSize(15, 18), avatarBox)->move(27, 28);
    author->addWidget(avatarBox);
    auto *names = new QVBoxLayout();
    names->setSpacing(3);
    names->addWidget(
        tabLabel(post.author.fullName, TextStyle{14, 600, 20, QColor(comment_colors::kInk)}, this));
    // The day in Vietnam, wherever the computer is.
    auto *date = tabLabel(post.createdAt.toTimeZone(datetime_helper::locationVN())
                              .toString(QStringLiteral("dd-MM-yyyy")),
                          TextStyle{12, 400, 16, QColor(comment_colors::kHint)}, this);
    date->setObjectName(QStringLiteral("CmStockPostDate"));
    names->addWidget(date);
    names->addStretch(1);
    author->addLayout(names, 1);
    column->addLayout(author);
    if (!post.text.isEmpty()) {
        auto *text = tabLabel(cmHighlightedPlainText(post.text),
                              TextStyle{14, 400, 24, QColor(comment_colors::kInk)}, this);
        text->setObjectName(QStringLiteral("CmStockPostText"));
        // Set outright rather than left to the label's own detection, so the highlighting markup
        // is always read as markup.
        text->setTextFormat(Qt::RichText);
        text->setWordWrap(true);
        text->setContentsMargins(16, 0, 16, 0);
        column->addWidget(text);
    }
    if (QWidget *media = tabMedia(post, this)) {
        auto *frame = new QVBoxLayout();
        frame->setContentsMargins(16, 0, 16, 0);
        frame->addWidget(media);
        column->addLayout(frame);
    }
}

// Returns at once with the indicator in place; the posts arrive later through show().
CmStockDetailTab::CmStockDetailTab(QString symbol, QWidget *parent)
    : QWidget(parent), m_symbol(std::move(symbol))
{
    setObjectName(QStringLiteral("CmStockDetailTab"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(new PlatformLoadingIndicator(20, std::nullopt, this), 0,
                        Qt::AlignHCenter | Qt::AlignTop);
    m_column->addStretch(1);
    // The search can outlast the tab, for example when the user leaves the screen, so the
    // coroutine gets a guarded pointer instead of this.
    QPointer<CmStockDetailTab> self(this);
    // The lambda captures nothing on purpose of lifetime: captures live in the closure, which ends
    // with the constructor, while parameters are copied into the coroutine's frame and survive the
    // co_await.
    auto load = [](QPointer<CmStockDetailTab> tab, QString wanted) -> QCoro::Task<> {
        QList<CmPost> posts;
        try {
            auto searching = CmStockPosts::getCmPosts(wanted);
            posts = co_await std::move(searching);
        } catch (...) {
            // A failed search shows the empty view; the next tab searches again.
            TrackingService::shared().recordError(std::current_exception());
        }
        // The tab may have been destroyed during the wait, so the pointer is tested only here,
        // after the last co_await. After an error posts is still empty.
        if (tab)
            tab->show(std::move(posts));
    };
    launch(this, load(self, m_symbol));
}

// Replaces whatever the column holds, so it works both for the first result and for a later list.
void CmStockDetailTab::show(QList<CmPost> posts)
{
    // takeAt hands over the layout item but deleting the item does not delete its widget, so both
    // are freed. For the stretch widget() is null and the first delete does nothing.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Until this is set the tab counts as still loading, and mouseReleaseEvent ignores clicks.
    m_posts = posts;
    m_empty = posts.isEmpty();
    if (m_empty) {
        m_column->addWidget(emptyView());
        m_column->addStretch(1);
        return;
    }
    // The divider goes before each card except the first, so three posts get two dividers and none
    // trails at the end.
    for (qsizetype i = 0; i < posts.size(); ++i) {
        if (i > 0)
            m_column->addWidget(new CmPostDivider(this));
        m_column->addWidget(new CmStockDetailPostCard(posts[i], this));
    }
    // Takes the height left over, so a short list stays at the top at its natural size.
    m_column->addStretch(1);
}

// Builds the icon, title and text, and below them the button when posting is open to the user. The
// view is a child of the tab, and show() adds it to the column.
QWidget *CmStockDetailTab::emptyView()
{
    auto *view = new QWidget(this);
    view->setObjectName(QStringLiteral("CmStockEmptyView"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(32, 48, 32, 24);
    column->setSpacing(0);
    column->addWidget(cmSvg(QStringLiteral("stock_detail_no_cm_post.svg"), QSize(88, 88), view), 0,
                      Qt::AlignHCenter);
    column->addSpacing(16);
    auto *title = tabLabel(i18n(QStringLiteral("cm_stock_empty_title")),
                           TextStyle{18, 700, 26, QColor(comment_colors::kInk)}, view);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(4);
    auto *text = tabLabel(i18n(QStringLiteral("cm_stock_empty_text")),
                          TextStyle{16, 400, 24, QColor(comment_colors::kInk)}, view);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    const auto &profile = cmUser().profile();
    // The button also appears while there is no profile; it is left out only for a user whose
    // profile is known and who cannot create posts.
    if (!profile || cmUser().canCreatePost()) {
        column->addSpacing(16);
        auto *button = new RoundedTovraButton({.title = i18n(QStringLiteral("cm_stock_first_post")),
                                               .onPressed = [this] { createFirstPost(); },
                                               .fillColor = QColor(comment_colors::kPrimary),
                                               .cornerRadius = 8},
                                              view);
        button->setFixedHeight(40);
        column->addWidget(button);
    }
    return view;
}

// The order counts: the open screens are popped first, then the community tab is brought up, and
// only then does the search open on top of it. Either hook may be unset, and its step is then
// skipped.
void CmStockDetailTab::openSearch() const
{
    TrackingService::shared().trackFirebaseEvent(QStringLiteral("action_click_community_post"),
                                                 QVariantMap{{QStringLiteral("symbol"), m_symbol}});
    locator().get<NavigationServiceType>().popToRoot();
    if (const auto &show = communityNavigatorHooks().showCommunityTab)
        show();
    if (const auto &search = communityNavigatorHooks().openSearch)
        search(QStringLiteral("cm-stock-detail-tab"), m_symbol);
}

// The click is tracked before the paperwork check, so it is counted even when the post screen does
// not open.
void CmStockDetailTab::createFirstPost() const
{
    TrackingService::shared().trackFirebaseEvent(QStringLiteral("action_click_create_post"),
                                                 QVariantMap{{QStringLiteral("symbol"), m_symbol}});
    // Captures nothing, so it can be kept and run later without depending on this tab.
    const auto open = [] {
        if (const auto &create = communityFeedHooks().openCreatePost)
            create();
    };
    // A true result ends the call here, with the callback already handed over; calling open() as
    // well would bypass the check.
    if (cmUser().needPaperwork(open))
        return;
    open();
}

// Opens the search only for the left button and only once a non-empty list is loaded, so clicks
// during loading or on the empty view's background lead nowhere. The base handler runs for every
// release.
void CmStockDetailTab::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_posts && !m_posts->isEmpty())
        openSearch();
    QWidget::mouseReleaseEvent(event);
}

} // namespace tovra::community
