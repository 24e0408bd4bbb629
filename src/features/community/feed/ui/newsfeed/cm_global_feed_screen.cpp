/*
 * Builds the community feed screen: an app bar, a tab bar, four stacked pages and a floating
 * button for a new post. A tab tap or a switch message changes the stacked page, whose change
 * signal builds the page on first use and repaints the tab bar. A post page listens to its bloc,
 * turns each state into a column of slots, and lets the scroll position decide which slots hold a
 * real card. The tab notifier carries the current index from the main view to the screen, which
 * shows or hides the floating button by it. Messages from the notification center can switch tabs,
 * refresh a list or put a new post at the top.
 */
#include "features/community/feed/ui/newsfeed/cm_global_feed_screen.h"

#include "core/clock.h"
#include "core/i18n.h"
#include "core/notification_center.h"
#include "core/tracking_service.h"
#include "features/community/community_hooks.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/domain/cm_bus_messages.h"
#include "features/community/domain/community_tracking.h"
#include "features/community/feed/ui/ama/cm_ama_list_bloc.h"
#include "features/community/feed/ui/ama/cm_ama_views.h"
#include "features/community/feed/ui/bloc/cm_global_feed_bloc.h"
#include "features/community/feed/ui/cm_feed_providers.h"
#include "features/community/feed/ui/newsfeed/cm_post_bottom_bar.h"
#include "features/community/feed/ui/newsfeed/cm_post_card.h"
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/tap_area.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/theme_model.h"

#include <QApplication>
#include <QEasingCurve>
#include <QLabel>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QSvgWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace tovra::community {

namespace colors = palette::community;

namespace {

/// The tab tapped last in the tab bar, for the whole process.
int s_rememberedTab = -1;

// Scroll offset in pixels below which the back-to-top button stays hidden.
constexpr int kBackToTopOffset = 2000;
// Beyond this offset the way to the top is a jump; an animation would run through a very long
// list.
constexpr int kJumpOffset = 15000;

// Gives the name used in tracking and in the pages' object names. The order must match the tab
// indexes; an index outside 0 to 3 gives an empty string.
const char *feedTabName(int index)
{
    static const char *const kNames[] = {"timeline", "mox", "recommendation", "trend"};
    return index >= 0 && index < 4 ? kNames[index] : "";
}

/// Eases a scroll area to the top over `ms`.
void feedAnimateToTop(QScrollArea *area, int ms)
{
    // No start value is set, so the animation begins where the scroll bar stands. The area owns
    // it, and it deletes itself once it stops.
    auto *animation = new QPropertyAnimation(area->verticalScrollBar(), "value", area);
    animation->setDuration(ms);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    animation->setEndValue(0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void feedTrack(const QString &name, const std::optional<QVariantMap> &parameters = {})
{
    TrackingService::shared().trackFirebaseEvent(name, parameters);
}

} // namespace

/// One post of the list. Its card is built when it comes near the view and let go when it is far
/// from it, so that a long feed holds the cards of a few screens only. Its height for a width is
/// remembered: the list's layout asks every row's height each time it lays out, and a card's text
/// would be laid out again each time. The card's own changes (a picture's size, a longer text)
/// reach it as a layout request.
class CmFeedSlot final : public QWidget
{
public:
    CmFeedSlot(CmPost post, QWidget *parent) : QWidget(parent), m_post(std::move(post))
    {
        // The layout gives the row exactly the height it reports, so heightForWidth() alone
        // decides how long the list is.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    [[nodiscard]] const CmPost &post() const { return m_post; }
    [[nodiscard]] CmPostCard *card() const { return m_card; }
    // Returns the card, making it first if there is none. A card built again starts from the post
    // as last shown and with its text expanded if it was, which release() saved.
    CmPostCard *build()
    {
        if (m_card)
            return m_card;
        m_card =
            new CmPostCard(m_shown ? *m_shown : m_post, CmPostCardParent::globalFeed, false, this);
        if (m_textExpanded)
            m_card->showTextExpanded();
        // Whatever changes inside the card (a text read on, a picture's size) asks its layout
        // anew: the remembered heights go with it.
        m_card->installEventFilter(this);
        // The slot has no layout of its own, so the card is fitted by hand here, on a resize and
        // on a layout request.
        m_card->setGeometry(rect());
        m_card->show();
        m_heights.clear();
        updateGeometry();
        return m_card;
    }

    /// Lets the card go. What the reader did to it (a reaction, a text read on) and its size
    /// stay, so that the list keeps its length and the card built again looks as it was left.
    void release()
    {
        if (!m_card)
            return;
        // The bottom bar holds the post with the reader's reaction in it, so it is read before the
        // card goes.
        m_shown = m_card->bottomBar()->post();
        m_textExpanded = m_card->isTextExpanded();
        m_released = size();
        // The guarded pointer turns null with this, which is how the other methods see that the
        // slot has no card.
        delete m_card;
    }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // Answers from the released size, an estimate or the card itself, in that order. At width 375
    // an unbuilt post with data is taken as 200 + 250 = 450 high, one without data as 200.
    [[nodiscard]] int heightForWidth(int width) const override
    {
        // The saved size holds for its own width only; after the list changes width, a released
        // slot falls back to the estimate. Before the first release the size is invalid and
        // matches no real width.
        if (!m_card && m_released.width() == width)
            return m_released.height();
        // Not built yet: about what a card of text, or of text and a picture, takes.
        if (!m_card)
            return m_post.data ? 200 + width * 2 / 3 : 200;
        auto found = m_heights.constFind(width);
        if (found != m_heights.constEnd())
            return *found;
        int height = m_card->heightForWidth(width);
        // A widget without a height for width answers -1, so the size hint stands in.
        if (height < 0)
            height = m_card->sizeHint().height();
        m_heights.insert(width, height);
        return height;
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        // Asked at the list's width, the width it is laid out at: a card asked for its own
        // preferred width would lay its text out once more for nothing.
        const int w = parentWidget() ? parentWidget()->width() : width();
        return {w, heightForWidth(w)};
    }

protected:
    // Returning false lets the card handle the request itself as well; the slot only listens in to
    // forget its heights.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_card && event->type() == QEvent::LayoutRequest) {
            m_heights.clear();
            updateGeometry();
        }
        return false;
    }
    // A layout request to the slot itself also drops the heights and fits the card again, as no
    // layout does it here.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            m_heights.clear();
            updateGeometry();
            if (m_card)
                m_card->setGeometry(rect());
        }
        return QWidget::event(event);
    }
    void resizeEvent(QResizeEvent *) override
    {
        if (m_card)
            m_card->setGeometry(rect());
    }

private:
    /// The post as listed; the one shown differs once the reader reacted to it.
    CmPost m_post;
    // Empty until the first release; from then on it is what a rebuilt card shows. The listed post
    // stays untouched, because render() compares it with the bloc's posts.
    std::optional<CmPost> m_shown;
    bool m_textExpanded = false;
    /// The size the card had when it was let go.
    QSize m_released;
    QPointer<CmPostCard> m_card;
    // The widths asked may differ while the list settles: each keeps its height.
    mutable QHash<int, int> m_heights;
};

CmGlobalFeedTab::CmGlobalFeedTab(CmFeedTab tab, CmGlobalFeedBlocBase &bloc,
                                 CmFeedProviders &providers, QWidget *parent)
    : QScrollArea(parent)
    , m_tab(tab)
    , m_bloc(bloc)
    , m_providers(providers)
    , m_content(new QWidget())
    , m_column(new QVBoxLayout(m_content))
    , m_list(new QWidget(m_content))
    , m_rows(new QVBoxLayout(m_list))
    , m_pending(std::make_unique<TimerHandle>())
{
    setObjectName(QStringLiteral("CmGlobalFeedTab_") + QLatin1String(feedTabName(cmTabIndex(tab))));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_column->setContentsMargins(0, 0, 0, 64);
    m_column->setSpacing(0);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    // The timeline alone has this carousel above its posts.
    if (tab == CmFeedTab::timeline) {
        m_top = new CmAmaCarousel(providers.amaListBloc(), providers.amaTimer(), m_content);
        m_column->addWidget(m_top);
    }
    m_column->addWidget(m_list);
    // Takes the spare height, so a short list stays at the top of the page.
    m_column->addStretch(1);
    setWidget(m_content);

    m_refresher = new SmartRefresher(this, bloc.refreshController(), {.enablePullDown = true});
    // A pull-down asks for the posts on every tab; on the timeline it also refreshes the trending
    // rooms, when that hook is set, and the carousel's list.
    connect(&bloc.refreshController(), &RefreshController::refreshRequested, this, [this] {
        m_bloc.add(CmGetFeedPostsEvent{false});
        if (m_tab != CmFeedTab::timeline)
            return;
        if (const auto &refresh = communityFeedHooks().refreshTrendingRooms)
            refresh();
        m_providers.amaListBloc().add(CmGetAmaListEvent{false});
    });
    connect(&bloc.refreshController(), &RefreshController::loadRequested, this,
            [this] { m_bloc.add(CmLoadMoreFeedPostsEvent{}); });
    connect(&bloc, &CoreBlocBase::stateChanged, this, &CmGlobalFeedTab::render);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CmGlobalFeedTab::settleNearView);
    NotificationCenter::subscribe(kCmUpdateGlobalFeed, this,
                                  [this](const QVariant &payload) { onUpdateGlobalFeed(payload); });
    // The signals are connected before this, so no state change is missed. The render that follows
    // draws what the bloc holds now without waiting for a change.
    bloc.add(CmGetFeedPostsEvent{true});
    render();
}

CmGlobalFeedTab::~CmGlobalFeedTab()
{
    // The subscribed callback captures this tab, so it must be gone before the tab is.
    NotificationCenter::unsubscribe(kCmUpdateGlobalFeed, this);
}

// Lists built cards in feed order; posts whose slots hold no card are left out.
QList<CmPostCard *> CmGlobalFeedTab::cards() const
{
    QList<CmPostCard *> built;
    for (const QPointer<CmFeedSlot> &slot : m_slots)
        if (slot && slot->card())
            built.append(slot->card());
    return built;
}

// Builds the card if needed, however far from the view it lies, and gives null when the post is
// not listed. A later settleNearView() may let a far card go again, so the pointer is not one to
// keep.
CmPostCard *CmGlobalFeedTab::cardOf(const QString &postId)
{
    for (const QPointer<CmFeedSlot> &slot : std::as_const(m_slots)) {
        if (slot && slot->post().id == postId) {
            CmPostCard *card = slot->build();
            // Layout requests wait in the event queue; delivering them now lets the caller find
            // the card in its place.
            QCoreApplication::sendPostedEvents(m_content, QEvent::LayoutRequest);
            return card;
        }
    }
    return nullptr;
}

// True only when the new list starts with exactly the posts shown and is longer. With a, b shown,
// the list a, b, c passes, while a, b and x, a, b do not and go through the full pass in render().
bool CmGlobalFeedTab::extendsShown(const QList<CmPost> &posts) const
{
    if (m_slots.isEmpty() || posts.size() <= m_slots.size())
        return false;
    for (qsizetype i = 0; i < m_slots.size(); ++i)
        if (!m_slots[i] || !(m_slots[i]->post() == posts[i]))
            return false;
    return true;
}

// Adds one row at the end, with a divider before it unless it is the first. A slot passed as kept
// is put back as it is; otherwise a new one is made.
void CmGlobalFeedTab::appendPost(const CmPost &post, CmFeedSlot *kept)
{
    const auto index = m_slots.size();
    if (index > 0)
        m_rows->addWidget(new CmPostDivider(m_list));
    const auto &rooms = communityFeedHooks().trendingRooms;
    // Index 4 is the fifth post, so the order is four posts, divider, carousel, divider, fifth
    // post. With fewer posts the carousel is not placed.
    if (index == 4 && m_tab == CmFeedTab::timeline && rooms) {
        if (!m_roomCarousel)
            m_roomCarousel = rooms(m_list);
        m_rows->addWidget(m_roomCarousel);
        // render() hides the carousel when it empties the column, so it has to be shown again
        // here.
        m_roomCarousel->show();
        m_rows->addWidget(new CmPostDivider(m_list));
    }
    // A kept card shows still: showing it again would lay out everything in it anew.
    CmFeedSlot *slot = kept ? kept : new CmFeedSlot(post, m_list);
    m_rows->addWidget(slot);
    if (!kept)
        slot->show();
    m_slots.append(slot);
}

// Draws the bloc's state in one of four ways: an appended page, placeholders before the first
// result, a notice for an empty feed, or a full pass that reuses the slots of unchanged posts.
void CmGlobalFeedTab::render()
{
    const CmGlobalFeedState &state = m_bloc.state();
    m_refresher->setEnablePullUp(state.status == LoadStatus::success && m_bloc.hasMore());
    // A further page only appends: what is shown stays as it is laid out.
    if (state.status != LoadStatus::initial && extendsShown(state.posts)) {
        for (qsizetype i = m_slots.size(); i < state.posts.size(); ++i)
            appendPost(state.posts[i], nullptr);
        // Waits for the event loop to come round, so that the new rows can be laid out before
        // their distance from the view is measured.
        QTimer::singleShot(0, this, [this] { settleNearView(); });
        return;
    }
    // Posts still listed, unchanged, keep their cards; everything else is built anew.
    QHash<QString, QPointer<CmFeedSlot>> kept;
    // Finds the slots to reuse: same id and equal content. Of several slots with one id the first
    // is kept and the others are deleted below.
    for (const QPointer<CmFeedSlot> &slot : std::as_const(m_slots))
        if (slot && !kept.contains(slot->post().id) &&
            std::any_of(state.posts.begin(), state.posts.end(), [&](const CmPost &post) {
                return post.id == slot->post().id && post == slot->post();
            }))
            kept.insert(slot->post().id, slot);
    m_slots.clear();
    // Empties the column without losing the widgets: deleting a layout item leaves its widget
    // alive as a child of the list, so each widget is then kept, hidden or deleted on its own.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        QWidget *widget = item->widget();
        delete item;
        // The carousel keeps its rooms across renders; it refreshes on a pull-down only.
        if (widget && widget == m_roomCarousel) {
            widget->hide();
            continue;
        }
        // CmFeedSlot does not declare Q_OBJECT, so qobject_cast cannot tell it apart.
        auto *slot = dynamic_cast<CmFeedSlot *>(widget);
        if (widget && !(slot && kept.value(slot->post().id) == slot))
            widget->deleteLater();
    }
    const auto dropUnused = [&kept] {
        for (const QPointer<CmFeedSlot> &unused : std::as_const(kept))
            if (unused)
                unused->deleteLater();
    };
    // Before the first result the list shows two placeholders with a divider between them; no
    // slots exist then, so there is nothing for settleNearView() to do.
    if (state.status == LoadStatus::initial) {
        dropUnused();
        m_rows->addWidget(new CmPostSkeleton(CmPostDataType::link, m_list));
        m_rows->addWidget(new CmPostDivider(m_list));
        m_rows->addWidget(new CmPostSkeleton(CmPostDataType::image, m_list));
        return;
    }
    if (state.posts.isEmpty()) {
        dropUnused();
        auto *empty = new QLabel(i18n(QStringLiteral("cm_empty_feed")), m_list);
        empty->setObjectName(QStringLiteral("CmEmptyFeed"));
        empty->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        empty->setContentsMargins(0, 24, 0, 0);
        empty->setStyleSheet(TextStyle{14, 400, 20, QColor(colors::kHint)}.styleSheet());
        m_rows->addWidget(empty);
        return;
    }
    // The room carousel takes its slot when a fifth post is appended.
    for (const CmPost &post : state.posts)
        appendPost(post, kept.take(post.id));
    // Taking a slot out of the map while appending keeps it from being placed twice; what still
    // lies in the map has no row and goes.
    dropUnused();
    QTimer::singleShot(0, this, [this] { settleNearView(); });
}

void CmGlobalFeedTab::settleNearView()
{
    // Cards are built once they come within a quarter screen below the view or a screen above it;
    // built cards within two screens keep their pictures, farther ones let them go and load
    // them again when they come back. Cards four screens away and more are let go whole.
    for (int round = 0; round < 8; ++round) {
        // Building a card changes its row's height and moves the rows below, so waiting layout
        // requests are delivered before the rows are measured in each round.
        QCoreApplication::sendPostedEvents(m_content, QEvent::LayoutRequest);
        const int screen = viewport()->height();
        const int value = verticalScrollBar()->value();
        bool built = false;
        for (const QPointer<CmFeedSlot> &slot : std::as_const(m_slots)) {
            if (!slot)
                continue;
            // Measured in the content's coordinates, which are also those of the scroll value.
            // With a screen of 800 at offset 4000, cards are built between 3200 and 5000, keep
            // pictures between 2400 and 6400, and are let go entirely above 800 or below 8000.
            const QRect box(slot->mapTo(m_content, QPoint(0, 0)), slot->size());
            const bool near = box.bottom() >= value - screen && box.top() <= value + screen * 5 / 4;
            if (near && !slot->card()) {
                slot->build();
                built = true;
            }
            CmPostCard *card = slot->card();
            if (!card)
                continue;
            // The release distance is much larger than the build distance, so scrolling back and
            // forth a little does not build and delete the same card over and over.
            const bool far = box.bottom() < value - 4 * screen || box.top() > value + 5 * screen;
            const QWidget *focus = QApplication::focusWidget();
            // A card holding the keyboard focus stays however far it is, since deleting it would
            // take the focus away from the reader.
            if (far && !(focus && card->isAncestorOf(focus))) {
                slot->release();
                continue;
            }
            card->setPicturesHeld(box.bottom() >= value - 2 * screen &&
                                  box.top() <= value + 3 * screen);
        }
        // A round that builds nothing moves nothing, so the work is finished; the limit of eight
        // rounds bounds it otherwise.
        if (!built)
            return;
    }
}

// Picks the way up by distance: under 300 takes 100 ms, beyond 15000 jumps, and between them the
// offset itself is the duration, held within 400 to 1500 ms. An offset of 900 takes 900 ms, one of
// 5000 takes 1500.
void CmGlobalFeedTab::scrollToTopForNewPost()
{
    const int offset = verticalScrollBar()->value();
    if (offset < 300)
        feedAnimateToTop(this, 100);
    else if (offset > kJumpOffset)
        verticalScrollBar()->setValue(0);
    else
        feedAnimateToTop(this, std::clamp(offset, 400, 1500));
}

void CmGlobalFeedTab::onUpdateGlobalFeed(const QVariant &payload)
{
    const QVariantMap map = payload.toMap();
    const QVariant added = map.value(kCmUpdateGlobalFeedOptionAddPostAtTop);
    // The exact type is required, so a missing entry or a value of another type adds no post.
    if (added.canConvert<CmPost>() && added.userType() == qMetaTypeId<CmPost>()) {
        const CmPost post = added.value<CmPost>();
        // The page's parent is the stacked widget of the main view; without one, the post is still
        // added but no scrolling or tab switch happens.
        auto *view = qobject_cast<QStackedWidget *>(parentWidget());
        if (m_tab == CmFeedTab::timeline) {
            *m_pending = clock().singleShot(std::chrono::milliseconds(500), [this, post, view] {
                // Asked when the timer fires, not when the message came: another tab may have
                // switched to the timeline in the meantime.
                if (view && view->currentWidget() == this)
                    scrollToTopForNewPost();
                *m_pending = clock().singleShot(std::chrono::milliseconds(200), [this, post] {
                    // The post goes in 200 ms after the scroll was started, about 700 ms after the
                    // message.
                    m_bloc.add(CmAddNewPostAtTopEvent{post});
                });
            });
        } else if (view && view->currentIndex() != cmTabIndex(CmFeedTab::timeline)) {
            view->setCurrentIndex(cmTabIndex(CmFeedTab::timeline));
        }
    }
    // A missing option reads as false. This is independent of the new post above, so one message
    // may ask for both.
    if (map.value(kCmUpdateGlobalFeedOptionRefreshList).toBool())
        m_bloc.add(CmGetFeedPostsEvent{false});
}

CmGlobalFeedMainView::CmGlobalFeedMainView(CmTabNotifier &notifier, CmFeedProviders &providers,
                                           QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_providers(providers)
    , m_pages(new QStackedWidget(this))
    , m_backToTop(new CmBackToTopButton([this] { backToTopTapped(); }, this))
{
    setObjectName(QStringLiteral("CmGlobalFeedMainView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildAppBar());
    column->addWidget(buildTabBar());
    m_pages->setObjectName(QStringLiteral("CmGlobalFeedPages"));
    // Pages are built when first shown and kept with their scroll offsets.
    for (int i = 0; i < 4; ++i)
        m_pages->addWidget(new QWidget(m_pages));
    column->addWidget(m_pages, 1);
    notifier.setBackToTop(m_backToTop);
    // Connected after the placeholders are in, because adding the first one already changes the
    // current page. The first tab is therefore shown by an explicit call below.
    connect(m_pages, &QStackedWidget::currentChanged, this, [this](int index) {
        showTab(index);
        renderTabBar();
    });
    showTab(0);
    renderTabBar();
    // Lets other code switch the tab by number. A payload that is no number, or lies outside 0 to
    // 3, is ignored; unlike a tap, the switch is not tracked.
    NotificationCenter::subscribe(kCmSwitchFeedTab, this, [this](const QVariant &payload) {
        bool ok = false;
        const int index = payload.toInt(&ok);
        if (!ok || index < 0 || index > 3)
            return;
        m_pages->setCurrentIndex(index);
        m_notifier.setIndex(index);
    });
    CommunityTracking::trackScreenViewCommunity();
}

CmGlobalFeedMainView::~CmGlobalFeedMainView()
{
    NotificationCenter::unsubscribe(kCmSwitchFeedTab, this);
}

int CmGlobalFeedMainView::currentTab() const
{
    return m_pages->currentIndex();
}

// Replaces the placeholder at this index with the real page on first use, and merely selects the
// page after that.
void CmGlobalFeedMainView::showTab(int index)
{
    QWidget *page = m_pages->widget(index);
    // An empty object name marks a placeholder. A built page must therefore have a name, or it
    // would be replaced again at the next visit.
    if (page && page->objectName().isEmpty()) {
        const CmFeedTab tab = cmTabTypeOrder[std::size_t(index)];
        QWidget *built = nullptr;
        if (tab == CmFeedTab::moxLeaderboard) {
            const auto &leaderboard = communityFeedHooks().contestLeaderboard;
            // Without the hook an empty page takes the place; it is named below too, so it counts
            // as built.
            built = leaderboard ? leaderboard(m_pages) : new QWidget(m_pages);
            built->setObjectName(QStringLiteral("CmGlobalFeedTabMoxLeaderboard"));
        } else {
            CmGlobalFeedBlocBase &bloc =
                tab == CmFeedTab::timeline
                    ? static_cast<CmGlobalFeedBlocBase &>(m_providers.timelineBloc())
                : tab == CmFeedTab::trend
                    ? static_cast<CmGlobalFeedBlocBase &>(m_providers.trendBloc())
                    : m_providers.recommendationBloc();
            auto *feed = new CmGlobalFeedTab(tab, bloc, m_providers, m_pages);
            // Every post page has its own callback with its own last offset, starting at 0, so the
            // scroll direction is not mixed up between tabs.
            connect(feed->verticalScrollBar(), &QScrollBar::valueChanged, this,
                    [this, feed, previous = 0](int value) mutable {
                        onScrolled(feed, previous, value);
                        previous = value;
                    });
            built = feed;
        }
        // Removing and inserting pages changes the current index, and the signal for it would call
        // showTab() again in the middle of the swap.
        m_pages->blockSignals(true);
        m_pages->removeWidget(page);
        page->deleteLater();
        m_pages->insertWidget(index, built);
        // Taking the placeholder out made another page current, so the new one is selected
        // explicitly.
        m_pages->setCurrentIndex(index);
        m_pages->blockSignals(false);
    } else if (m_pages->currentIndex() != index) {
        m_pages->setCurrentIndex(index);
    }
}

// Null while the tab is still a placeholder, so callers must check.
CmGlobalFeedTab *CmGlobalFeedMainView::postTab(CmFeedTab tab) const
{
    return qobject_cast<CmGlobalFeedTab *>(m_pages->widget(cmTabIndex(tab)));
}

// Changing the page repaints the tab bar through the page signal. A second tap on the tab tapped
// last neither notifies nor tracks; since the remembered tab starts at -1, the first tap in the
// process counts even on tab 0.
void CmGlobalFeedMainView::tapTab(int index)
{
    m_pages->setCurrentIndex(index);
    if (index == s_rememberedTab)
        return;
    s_rememberedTab = index;
    m_notifier.setIndex(index);
    CommunityTracking::trackActionTapGlobalFeedTab(QString::fromLatin1(feedTabName(index)));
}

QWidget *CmGlobalFeedMainView::buildAppBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("CmGlobalFeedAppBar"));
    bar->setFixedHeight(44);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 0, 0, 0);
    row->setSpacing(0);
    auto *drawer = new TapArea(
        [] {
            if (const auto &open = communityFeedHooks().openDrawer)
                open();
            CommunityTracking::trackActionOpenDrawer();
        },
        bar);
    drawer->setObjectName(QStringLiteral("CmDrawerButton"));
    drawer->setFixedSize(24, 24);
    (void)cmSvg(QStringLiteral("ic_menu.svg"), QSize(24, 24), drawer);
    row->addWidget(drawer);
    row->addSpacing(8);
    auto *search = new TapArea(
        [] {
            CommunityTracking::trackActionTapCmSearchBar();
            if (const auto &open = communityNavigatorHooks().openSearch)
                open(QStringLiteral("community-screen"), QString());
        },
        bar);
    search->setObjectName(QStringLiteral("CmSearchField"));
    search->setFixedHeight(32);
    // A plain widget paints a style sheet background only with this attribute.
    search->setAttribute(Qt::WA_StyledBackground);
    search->setStyleSheet(QStringLiteral("#CmSearchField { background: %1; border-radius: 4px; }")
                              .arg(QColor(colors::kSearchFill).name()));
    auto *searchRow = new QHBoxLayout(search);
    searchRow->setContentsMargins(8, 0, 8, 0);
    searchRow->setSpacing(8);
    searchRow->addWidget(cmSvg(QStringLiteral("ic_search.svg"), QSize(16, 16), search));
    auto *hint = new QLabel(i18n(QStringLiteral("cm_search_placeholder")), search);
    hint->setStyleSheet(TextStyle{14, 400, 20, QColor(colors::kMuted)}.styleSheet());
    searchRow->addWidget(hint, 1);
    row->addWidget(search, 1);
    row->addSpacing(8);
    // The bell is optional; without the hook the search field takes its room.
    if (const auto &bell = communityFeedHooks().notificationBell)
        row->addWidget(bell(bar));
    row->addSpacing(12);
    return bar;
}

QWidget *CmGlobalFeedMainView::buildTabBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("CmGlobalFeedTabBar"));
    bar->setFixedHeight(36);
    auto *stack = new QVBoxLayout(bar);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    auto *row = new QHBoxLayout();
    row->setSpacing(0);
    const char *const keys[] = {"cm_tab_timeline", "cm_tab_mox", "cm_tab_recommendation",
                                "cm_tab_trend"};
    // The loop index is the page index as well, so the order of the keys must match the pages.
    for (int i = 0; i < 4; ++i) {
        auto *tab = new TapArea([this, i] { tapTab(i); }, bar);
        tab->setObjectName(QStringLiteral("CmFeedTabButton_%1").arg(i));
        auto *cell = new QVBoxLayout(tab);
        cell->setContentsMargins(0, 0, 0, 0);
        cell->setSpacing(0);
        auto *label = new QLabel(i18n(QString::fromLatin1(keys[i])), tab);
        label->setAlignment(Qt::AlignCenter);
        cell->addWidget(label, 1);
        auto *indicator = new QWidget(tab);
        indicator->setFixedHeight(2);
        indicator->setAttribute(Qt::WA_StyledBackground);
        auto *indicatorRow = new QHBoxLayout();
        // Two percent of the screen width on both sides, cut to whole pixels: a width of 375 gives
        // 7.
        const int inset = int(SizeConfig::screenWidth() * 0.02);
        indicatorRow->setContentsMargins(inset, 0, inset, 0);
        indicatorRow->addWidget(indicator);
        cell->addLayout(indicatorRow);
        // Labels and indicators are appended in tab order, and renderTabBar() finds them by that
        // position.
        m_tabLabels.append(label);
        m_indicators.append(indicator);
        row->addWidget(tab, 1);
    }
    stack->addLayout(row, 1);
    stack->addWidget(new CmFullWidthDivider(1, QColor(colors::kTabLine), bar));
    return bar;
}

// Restyles all tabs from the current page. An unselected indicator turns transparent instead of
// hidden, so it keeps its two pixels and the labels do not move.
void CmGlobalFeedMainView::renderTabBar()
{
    for (int i = 0; i < m_tabLabels.size(); ++i) {
        const bool selected = i == m_pages->currentIndex();
        m_tabLabels[i]->setStyleSheet((selected ? TextStyle{14, 600, 20, QColor(colors::kLink)}
                                                : TextStyle{14, 400, 20, QColor(colors::kMuted)})
                                          .styleSheet());
        m_indicators[i]->setStyleSheet(
            selected ? QStringLiteral("background: %1;").arg(QColor(colors::kLink).name())
                     : QStringLiteral("background: transparent;"));
    }
}

// Shows the button when the reader scrolls up far down the list: 2500 to 2400 shows it, 2400 to
// 2500 hides it, and any offset under 2000 hides it. Scrolling in a page that is not current
// changes nothing.
void CmGlobalFeedMainView::onScrolled(QScrollArea *area, int previous, int value)
{
    if (area != m_pages->currentWidget())
        return;
    if (value < kBackToTopOffset)
        m_backToTop->toggleVisible(false);
    else if (value < previous)
        m_backToTop->toggleVisible(true);
    else if (value > previous)
        m_backToTop->toggleVisible(false);
}

void CmGlobalFeedMainView::backToTopTapped()
{
    CommunityTracking::trackTapBackToTop();
    m_backToTop->toggleVisible(false);
    // A page that is not a scroll area has nothing to bring to the top.
    auto *area = qobject_cast<QScrollArea *>(m_pages->currentWidget());
    if (!area)
        return;
    const int offset = area->verticalScrollBar()->value();
    // An offset of 2500 takes the full 1500 ms; beyond 15000 the list jumps.
    if (offset > kJumpOffset)
        area->verticalScrollBar()->setValue(0);
    else
        feedAnimateToTop(area, std::clamp(offset, 400, 1500));
}

void CmGlobalFeedMainView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The button is in no layout, so it is centred by hand at each resize and raised above the
    // pages: in a width of 400, a button 100 wide starts at 150.
    m_backToTop->move((width() - m_backToTop->width()) / 2, 80);
    m_backToTop->raise();
}

CmGlobalFeedScreen::CmGlobalFeedScreen(CmFeedProviders &providers, QWidget *parent)
    : QWidget(parent), m_notifier(std::make_unique<CmTabNotifier>())
{
    setObjectName(QStringLiteral("CmGlobalFeedScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CmGlobalFeedScreen { background: white; }"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_mainView = new CmGlobalFeedMainView(*m_notifier, providers, this);
    column->addWidget(m_mainView);
    // A child of the screen outside its layout, so that it floats over the feed; resizeEvent()
    // places it.
    m_createPost = new TapArea(
        [] {
            feedTrack(QStringLiteral("action_create_post"),
                      QVariantMap{{QStringLiteral("user_id"), communityUserId()},
                                  {QStringLiteral("from_room"), false}});
            if (const auto &open = communityFeedHooks().openCreatePost)
                open();
        },
        this);
    m_createPost->setObjectName(QStringLiteral("CmCreatePostButton"));
    m_createPost->setFixedSize(56, 56);
    m_createPost->setAttribute(Qt::WA_StyledBackground);
    m_createPost->setStyleSheet(
        QStringLiteral("#CmCreatePostButton { background: %1; border-radius: 28px; }")
            .arg(QColor(colors::kBrandBlue).name()));
    QWidget *icon = cmSvg(QStringLiteral("ic_edit_profile.svg"), QSize(24, 24), m_createPost);
    // Centres the icon: (56 - 24) / 2 = 16.
    icon->move(16, 16);
    // The button depends on the tab and on the user's profile, so a change of either decides its
    // visibility anew.
    connect(m_notifier.get(), &CoreChangeNotifier::changed, this,
            &CmGlobalFeedScreen::renderCreatePost);
    m_userChanges = cmUser().changes().listen([this](bool) { renderCreatePost(); });
    renderCreatePost();
}

CmGlobalFeedScreen::~CmGlobalFeedScreen() = default;

// Hides the button on the leaderboard tab and for an inactive profile. The tab is read from the
// notifier, not from the pages, so a tab change counts here once setIndex() has been called.
void CmGlobalFeedScreen::renderCreatePost()
{
    const bool hidden = cmUser().hasInactiveProfile() ||
                        m_notifier->index() == cmTabIndex(CmFeedTab::moxLeaderboard);
    m_createPost->setVisible(!hidden);
    m_createPost->raise();
}

void CmGlobalFeedScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps the button 16 pixels from the right and bottom edges: a screen of 400 by 800 puts it
    // at 328, 728.
    m_createPost->move(width() - m_createPost->width() - 16,
                       height() - m_createPost->height() - 16);
    m_createPost->raise();
}

} // namespace tovra::community
