/*
 * Fetches a room by its id and then shows it as one scrolling page with banner, name, status
 * button and three tabs, while a bar and round buttons float above. The loading widget swaps
 * between spinner, error page and the finished screen. That screen owns the blocs for room,
 * members, posts and, for an owner, requests; the tabs hold references to them, so blocs are
 * created before the widgets and outlive them. User actions add events to the blocs, and their
 * state signals redraw the parts concerned. The current tab index is shared by the page stack, the
 * tab bar, the paging and the create button.
 */
#include "features/community/rooms/ui/room/cm_room_overview_screen.h"

#include "core/clock.h"
#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "core/registry/container.h"
#include "core/tracking_service.h"
#include "features/community/community_hooks.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_room_repository.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/domain/cm_bus_messages.h"
#include "features/community/domain/cm_room_tracking.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "features/community/rooms/ui/cm_room_providers.h"
#include "features/community/rooms/ui/room/cm_member_bloc.h"
#include "features/community/rooms/ui/room/cm_room_bloc.h"
#include "features/community/rooms/ui/room/cm_room_list_bloc.h"
#include "features/community/rooms/ui/room/cm_room_members_tab.h"
#include "features/community/rooms/ui/room/cm_room_owner_tab.h"
#include "features/community/rooms/ui/room/cm_room_post_bloc.h"
#include "features/community/rooms/ui/room/cm_room_posts_tab.h"
#include "features/community/rooms/ui/room/cm_room_share_dialog.h"
#include "features/community/rooms/ui/room/cm_room_widgets.h"
#include "features/community/rooms/ui/room/cm_user_status_type_button.h"
#include "features/community/rooms/ui/update_room/cm_update_room_screen.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/states/activity_indicator.h"
#include "widgets/states/error_retry_normal.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/palette.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tovra::community {

namespace colors = palette::community;

namespace {

// These values are positions in the page stack and in the label list of renderTabBar(), so a new
// order has to be made in all three places. The first and last also bound the clamp in
// selectTab().
constexpr int kIntroTab = 0;
constexpr int kPostsTab = 1;
constexpr int kMembersTab = 2;
// Width divided by height; resizeEvent() and onScrolled() both derive the banner's height from it.
constexpr double kBannerRatio = 2.2;

// Decides both the opening tab and whether posts are requested; the other user types start on the
// intro and cause no post request.
bool overviewSeesPosts(CmRoomUserType type)
{
    return type == CmRoomUserType::owner || type == CmRoomUserType::nonOwnerJoined;
}

/// A round button of 32 on a dark veil with a white icon of 18.
TapArea *overviewRoundButton(const QString &icon, std::function<void()> onTap, QWidget *parent)
{
    auto *button = new TapArea(std::move(onTap), parent);
    button->setFixedSize(32, 32);
    button->setAttribute(Qt::WA_StyledBackground);
    button->setObjectName(QStringLiteral("CmRoomRoundButton"));
    button->setStyleSheet(
        QStringLiteral("#CmRoomRoundButton { background: %1; border-radius: 16px; }")
            .arg(QColor(colors::kRoomButtonVeil).name(QColor::HexArgb)));
    auto *svg = cmSvg(icon, QSize(18, 18), button);
    // Centres the icon: (32 - 18) / 2 = 7.
    svg->move(7, 7);
    // Lets a press on the icon reach the button beneath it.
    svg->setAttribute(Qt::WA_TransparentForMouseEvents);
    return button;
}

/// The collapsed bar's left-to-right gradient.
class OverviewGradientBar final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Built anew for each paint, so the colours span the bar's current width.
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, QColor(colors::kRoomGradientStart));
        gradient.setColorAt(1, QColor(colors::kRoomGradientEnd));
        painter.fillRect(rect(), gradient);
    }
};

} // namespace

// The layout is created empty here because load() adds the spinner to it straight away.
CmRoomOverviewScreenNoData::CmRoomOverviewScreenNoData(QString roomId, CmRoomProviders &providers,
                                                       NavigationServiceType &navigation,
                                                       QWidget *parent)
    : QWidget(parent), m_roomId(std::move(roomId)), m_providers(providers), m_navigation(navigation)
{
    setObjectName(QStringLiteral("CmRoomOverviewScreenNoData"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CmRoomOverviewScreenNoData { background: white; }"));
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
    load();
}

// Runs once from the constructor and again from each retry. m_shown names the one widget on
// display, so each stage removes the previous one before putting its own in place.
void CmRoomOverviewScreenNoData::load()
{
    // On a retry this is the error page whose own handler is running, so it must not be deleted
    // immediately.
    if (m_shown)
        m_shown->deleteLater();
    auto *spinner = new QWidget(this);
    auto *centre = new QVBoxLayout(spinner);
    centre->addWidget(new ActivityIndicator(false, spinner), 0, Qt::AlignCenter);
    m_shown = spinner;
    layout()->addWidget(spinner);
    const QPointer<CmRoomOverviewScreenNoData> self(this);
    std::shared_ptr<CmRoomRepository> repository = communityInjector().create<CmRoomRepository>();
    const QString roomId = m_roomId;
    // The lambda captures nothing on purpose: parameters are copied into the coroutine's frame,
    // while captures would live in the lambda object, which is gone once load() returns.
    auto fetch = [](QPointer<CmRoomOverviewScreenNoData> self,
                    std::shared_ptr<CmRoomRepository> repository, QString roomId) -> QCoro::Task<> {
        std::exception_ptr error;
        CmRoom room;
        try {
            auto task = repository->getRoom(roomId);
            room = co_await std::move(task);
        } catch (...) {
            // Kept until after the catch so that success and failure share the check for a closed
            // screen and the removal of the spinner. If the screen is gone, the error is not
            // recorded.
            error = std::current_exception();
        }
        // The screen may have been closed during the wait; from here on its members are used.
        if (!self)
            co_return;
        self->m_shown->deleteLater();
        if (error) {
            TrackingService::shared().recordError(error);
            // No error page of its own: a plain one with the way back and a retry.
            auto *failed = new QWidget(self);
            auto *column = new QVBoxLayout(failed);
            column->setContentsMargins(0, 0, 0, 0);
            // Gives the back handler the navigator itself, so that it does not need to go through
            // this screen.
            NavigationServiceType &navigation = self->m_navigation;
            column->addWidget(new TovraAppBar(
                {.title = QString(), .onBack = [&navigation] { navigation.pop(); }}, failed));
            column->addWidget(new ErrorRetryNormal(
                                  [self] {
                                      if (self)
                                          self->load();
                                  },
                                  error, failed),
                              1);
            self->m_shown = failed;
            self->layout()->addWidget(failed);
            co_return;
        }
        // The list gets its copy of the fresh room first. The order matters, since the next
        // statement moves the room away.
        self->m_providers.roomListBloc().add(CmUpdateRoomEvent{room});
        self->m_overview =
            new CmRoomOverviewScreen(std::move(room), self->m_providers, self->m_navigation, self);
        self->m_shown = self->m_overview;
        self->layout()->addWidget(self->m_overview);
    };
    launch(this, fetch(self, std::move(repository), roomId));
}

// m_opened and m_openedAsOwner record the room as it was on opening and do not follow later
// changes; the current room is in the state of m_roomBloc. The blocs are created in order of need:
// members refer to the room bloc, requests to both.
CmRoomOverviewScreen::CmRoomOverviewScreen(CmRoom room, CmRoomProviders &providers,
                                           NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent)
    , m_opened(room)
    , m_openedAsOwner(room.userType == CmRoomUserType::owner)
    , m_providers(providers)
    , m_navigation(navigation)
    , m_repository(communityInjector().create<CmRoomRepository>())
{
    setObjectName(QStringLiteral("CmRoomOverviewScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CmRoomOverviewScreen { background: white; }"));
    CmRoomTracking::trackScreenViewRoomOverview(room.id);
    m_tabIndex = overviewSeesPosts(room.userType) ? kPostsTab : kIntroTab;
    m_roomBloc =
        std::make_unique<CmRoomBloc>(navigation, room, providers.roomListBloc(), m_repository);
    m_memberBloc = std::make_unique<CmMemberBloc>(room, navigation, *m_roomBloc, m_repository);
    m_memberBloc->add(CmGetMembersEvent{});
    m_postBloc = std::make_unique<CmRoomPostBloc>(room, m_repository);
    // The test uses the type on opening; refresh() repeats it with the type the room has by then.
    if (overviewSeesPosts(room.userType))
        m_postBloc->add(CmGetPostsEvent{});
    if (m_openedAsOwner) {
        // Stays null for a non-owner, and the members tab, refresh() and the destructor allow for
        // that.
        m_requestBloc = std::make_unique<CmRequestBloc>(room, *m_memberBloc, navigation,
                                                        *m_roomBloc, m_repository);
        m_requestBloc->add(CmGetRequestsEvent{});
        NotificationCenter::subscribe(kCmHasNewRoomPost, this,
                                      [this](const QVariant &payload) { onNewRoomPost(payload); });
    }
    // Has to come last, because the widgets take references to the blocs made above.
    buildPage();
}

// Left to the base class, the child widgets would be deleted after the members, and the tabs would
// outlive the blocs they refer to. Hence the explicit delete. The blocs then close in reverse
// order of creation, dependents before the ones they refer to.
CmRoomOverviewScreen::~CmRoomOverviewScreen()
{
    NotificationCenter::unsubscribe(kCmHasNewRoomPost, this);
    // The pages read the holders; they go first.
    delete m_scroll;
    m_scroll = nullptr;
    if (m_requestBloc)
        m_requestBloc->close();
    m_postBloc->close();
    m_memberBloc->close();
    m_roomBloc->close();
}

// The page itself sits in a layout, while the bar and the buttons are direct children placed by
// hand in placeOverlays(). The labels are created empty or with opening values, so the render
// calls at the end are what brings them in line with the blocs.
void CmRoomOverviewScreen::buildPage()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("CmRoomOverviewScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Needs no parent, as the scroll area takes ownership in setWidget(). Its layout is filled
    // before that call so that the area can size it.
    auto *content = new QWidget();
    content->setObjectName(QStringLiteral("CmRoomOverviewContent"));
    content->setStyleSheet(QStringLiteral("#CmRoomOverviewContent { background: white; }"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = buildHeader(content);
    column->addWidget(m_header);
    column->addWidget(buildBasics(content));
    m_statusButton = new CmUserStatusTypeButton(*m_roomBloc, content);
    column->addWidget(m_statusButton);
    m_tabBar = buildTabBar(content);
    column->addWidget(m_tabBar);
    column->addWidget(new CmFullWidthDivider(1, QColor(colors::kTabLine), content));
    m_pages = new QStackedWidget(content);
    m_ownerTab = new CmRoomOwnerTab(*m_roomBloc, m_pages);
    m_postsTab = new CmRoomPostsTab(*m_roomBloc, *m_postBloc, m_pages);
    m_membersTab = new CmRoomMembersTab(*m_roomBloc, *m_memberBloc, m_requestBloc.get(), m_pages);
    // The order of these three calls has to match the tab constants.
    m_pages->addWidget(m_ownerTab);
    m_pages->addWidget(m_postsTab);
    m_pages->addWidget(m_membersTab);
    // Sets the page directly, because selectTab() would also draw the tab bar and move overlays
    // that do not exist yet.
    m_pages->setCurrentIndex(m_tabIndex);
    column->addWidget(m_pages);
    column->addStretch(1);
    m_scroll->setWidget(content);
    outer->addWidget(m_scroll);

    m_refresh = new RefreshController(this);
    m_refresher =
        new SmartRefresher(m_scroll, *m_refresh, {.enablePullDown = true, .enablePullUp = true});
    connect(m_refresh, &RefreshController::refreshRequested, this, [this] { refresh(); });
    connect(m_refresh, &RefreshController::loadRequested, this, [this] {
        // Posts are paged only for someone who may see them and while more are left. On the intro
        // tab, or when that test fails on the posts tab, nothing is requested and the footer is
        // simply released.
        if (m_tabIndex == kPostsTab && overviewSeesPosts(m_roomBloc->state().room.userType) &&
            m_postBloc->state().hasMore)
            m_postBloc->add(CmLoadMoreRoomPostsEvent{});
        else if (m_tabIndex == kMembersTab)
            m_membersTab->loadMore();
        // The footer is released at once; the lists redraw as their pages arrive.
        m_refresh->loadComplete();
    });
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { onScrolled(value); });

    m_topBar = new OverviewGradientBar(this);
    m_topBar->setObjectName(QStringLiteral("CmRoomCollapsedBar"));
    auto *barRow = new QHBoxLayout(m_topBar);
    // The left margin clears the back button, which ends at 12 + 32 = 44.
    barRow->setContentsMargins(56, 0, 12, 0);
    barRow->setSpacing(8);
    barRow->addStretch(1);
    barRow->addWidget(roomAvatar(m_opened.avatarUrl, 32, m_topBar));
    m_topName = roomText(m_opened.name, TextStyle{16, 700, 22, Qt::white}, m_topBar);
    barRow->addWidget(m_topName);
    barRow->addStretch(1);
    barRow->addSpacing(cmUser().isRoomOwner() ? 64 : 44);
    // The bar starts fully transparent. onScrolled() casts the bar's effect to this type without a
    // check, so another kind of effect must not be installed here.
    auto *fade = new QGraphicsOpacityEffect(m_topBar);
    fade->setOpacity(0);
    m_topBar->setGraphicsEffect(fade);
    // Even while invisible the bar covers the top 48 of the page; without this it would catch
    // presses meant for the content below.
    m_topBar->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_back = overviewRoundButton(
        QStringLiteral("ic_back_white.svg"), [this] { m_navigation.pop(); }, this);
    m_back->setObjectName(QStringLiteral("CmRoomBack"));
    m_share = overviewRoundButton(
        QStringLiteral("ic_share_white.svg"), [this] { openShare(); }, this);
    m_share->setObjectName(QStringLiteral("CmRoomShare"));
    // Compares the member's own room id with this room, whereas the create button further down
    // goes by m_openedAsOwner. When they differ m_edit stays null, which placeOverlays() tests.
    if (cmUser().owningRoomId() == m_opened.id) {
        m_edit = overviewRoundButton(
            QStringLiteral("ic_edit_white.svg"), [this] { openEditor(); }, this);
        m_edit->setObjectName(QStringLiteral("CmRoomEdit"));
    }
    if (m_openedAsOwner) {
        m_fab = new TapArea(
            [] {
                CmRoomTracking::trackActionCreatePostFromRoom();
                // The hook may be unset, and then the tap is tracked but opens nothing.
                if (const auto &open = communityNavigatorHooks().openRoomPostEditor)
                    open(std::nullopt);
            },
            this);
        m_fab->setObjectName(QStringLiteral("CmRoomCreatePost"));
        m_fab->setFixedSize(56, 56);
        m_fab->setAttribute(Qt::WA_StyledBackground);
        m_fab->setStyleSheet(
            QStringLiteral("#CmRoomCreatePost { background: %1; border-radius: 28px; }")
                .arg(QColor(colors::kBrandBlue).name()));
        auto *icon = cmSvg(QStringLiteral("ic_edit_white.svg"), QSize(24, 24), m_fab);
        icon->move(16, 16);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Room changes affect the name and the counts. The tab bar depends on the posts for its live
    // mark and on the requests for its dot, so those two redraw it.
    connect(m_roomBloc.get(), &CoreBlocBase::stateChanged, this, [this] { renderBasics(); });
    connect(m_postBloc.get(), &CoreBlocBase::stateChanged, this, [this] { renderTabBar(); });
    if (m_membersTab)
        connect(m_membersTab, &CmRoomMembersTab::pendingRequestsChanged, this,
                [this] { renderTabBar(); });
    renderBasics();
    renderTabBar();
    // The first sizes here are provisional; resizeEvent() places the overlays again when the real
    // size arrives.
    placeOverlays();
}

// Banner and ring have no layout. resizeEvent() finds them by object name and places them, and a
// name that no longer matches would leave them where they are without an error.
QWidget *CmRoomOverviewScreen::buildHeader(QWidget *parent)
{
    auto *header = new QWidget(parent);
    header->setObjectName(QStringLiteral("CmRoomHeader"));
    auto *banner = new CmRoomPicture(false, 0, header);
    banner->setObjectName(QStringLiteral("CmRoomBanner"));
    banner->show(QString(), m_opened.bannerUrl);
    auto *ring = new QWidget(header);
    ring->setObjectName(QStringLiteral("CmRoomAvatarRing"));
    ring->setFixedSize(80, 80);
    ring->setAttribute(Qt::WA_StyledBackground);
    ring->setStyleSheet(
        QStringLiteral("#CmRoomAvatarRing { background: white; border-radius: 40px; }"));
    auto *avatar = new CmRoomPicture(true, 0, ring);
    avatar->setObjectName(QStringLiteral("CmRoomAvatar"));
    // A picture of 76 at offset 2 leaves a white rim of 2 around it within the ring of 80.
    avatar->setGeometry(2, 2, 76, 76);
    avatar->show(QString(), m_opened.avatarUrl);
    return header;
}

QWidget *CmRoomOverviewScreen::buildBasics(QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(16, 48, 16, 4);
    column->setSpacing(12);
    m_name = roomText(QString(), TextStyle{20, 700, 28, QColor(colors::kRoomDark)}, block, true);
    m_name->setObjectName(QStringLiteral("CmRoomName"));
    m_name->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_name);
    auto *line = new QHBoxLayout();
    line->setSpacing(6);
    line->addStretch(1);
    line->addWidget(cmSvg(QStringLiteral("ic_private.svg"), QSize(18, 18), block));
    m_counts = roomText(QString(), TextStyle{14, 400, 20, QColor(colors::kRoomDark)}, block);
    m_counts->setObjectName(QStringLiteral("CmRoomCounts"));
    // The counts line is set as markup, so renderBasics() has to escape the translated text it
    // puts in.
    m_counts->setTextFormat(Qt::RichText);
    line->addWidget(m_counts);
    line->addStretch(1);
    column->addLayout(line);
    return block;
}

// Runs once at the end of buildPage() and then on each change of the room state. It writes the
// collapsed bar's name as well, so both titles have to exist by then.
void CmRoomOverviewScreen::renderBasics()
{
    const CmRoom &room = m_roomBloc->state().room;
    m_name->setText(room.name);
    m_topName->setText(room.name);
    // The arg() calls apply to the middle literal alone, so a percent sign in a translated part is
    // left as it is. A room with 12 of 50 members shows 12/50 in bold.
    m_counts->setText(i18n(QStringLiteral("cm_room_private")).toHtmlEscaped() +
                      QStringLiteral(" <span style=\"color:%1\">•</span> <b>%2/%3</b>")
                          .arg(QColor(colors::kHint).name())
                          .arg(qint64(room.memberCount))
                          .arg(qint64(room.maximumTotalMember)) +
                      i18n(QStringLiteral("cm_room_member_suffix")).toHtmlEscaped());
    // Leaving on the posts tab turns it into the locked notice; its refresh stops there.
}

// Makes just the empty row; renderTabBar() fills it and casts its layout to QHBoxLayout, so the
// layout type has to stay.
QWidget *CmRoomOverviewScreen::buildTabBar(QWidget *parent)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("CmRoomTabBar"));
    bar->setFixedHeight(42);
    new QHBoxLayout(bar);
    bar->layout()->setContentsMargins(0, 0, 0, 0);
    bar->layout()->setSpacing(0);
    return bar;
}

void CmRoomOverviewScreen::renderTabBar()
{
    auto *row = static_cast<QHBoxLayout *>(m_tabBar->layout());
    // A layout item taken out belongs to the caller, and deleting it does not delete its widget,
    // so both are released separately. The widget goes later because this can run inside the tap
    // handler of one of these tabs.
    while (QLayoutItem *item = row->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const QStringList labels{i18n(QStringLiteral("cm_room_tab_intro")),
                             i18n(QStringLiteral("cm_room_tab_posts")),
                             i18n(QStringLiteral("cm_room_tab_members"))};
    for (int i = 0; i < labels.size(); ++i) {
        const bool selected = i == m_tabIndex;
        auto *tab = new TapArea([this, i] { selectTab(i); }, m_tabBar);
        tab->setObjectName(QStringLiteral("CmRoomTab%1").arg(i));
        tab->setAttribute(Qt::WA_StyledBackground);
        // An unselected tab keeps a transparent line of the same 3, so its label does not shift
        // when it is selected.
        tab->setStyleSheet(QStringLiteral("#%1 { border-bottom: 3px solid %2; margin: 0px 10px; }")
                               .arg(tab->objectName(), selected ? QColor(palette::kPrimary).name()
                                                                : QStringLiteral("transparent")));
        auto *inner = new QHBoxLayout(tab);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(4);
        inner->addStretch(1);
        inner->addWidget(roomText(labels[i],
                                  selected ? TextStyle{14, 700, 20, QColor(colors::kRoomDark)}
                                           : TextStyle{14, 400, 20, QColor(colors::kMuted)},
                                  tab));
        // The mark stays as long as the post state lists at least one live id.
        if (i == kPostsTab && !m_postBloc->state().liveAmaIds.isEmpty()) {
            auto *live = roomPill(QStringLiteral("LIVE"), colors::kRoomLive,
                                  TextStyle{8, 700, 10, Qt::white}, 16, 8, tab);
            live->setObjectName(QStringLiteral("CmRoomLive"));
            inner->addWidget(live);
        }
        // The request dot needs a screen opened as owner and at least one loaded request,
        // whichever sub-tab is chosen.
        if (i == kMembersTab && m_openedAsOwner && m_membersTab &&
            m_membersTab->hasPendingRequests())
            inner->addWidget(cmRoomRedDot(tab), 0, Qt::AlignTop);
        inner->addStretch(1);
        row->addWidget(tab, 1);
    }
}

// The index is stored first because the calls after it read it: the tab bar for the highlight, the
// overlays for the create button. Values out of range are pulled in, so -1 becomes 0 and 5 becomes
// 2.
void CmRoomOverviewScreen::selectTab(int index)
{
    m_tabIndex = std::clamp(index, kIntroTab, kMembersTab);
    m_pages->setCurrentIndex(m_tabIndex);
    renderTabBar();
    placeOverlays();
}

// Adds the reload events without waiting for their results. The posts are tested against the user
// type the bloc holds at that moment.
void CmRoomOverviewScreen::refresh()
{
    m_roomBloc->add(CmRefreshRoomEvent{});
    m_memberBloc->add(CmGetMembersEvent{});
    if (m_requestBloc)
        m_requestBloc->add(CmGetRequestsEvent{});
    if (overviewSeesPosts(m_roomBloc->state().room.userType))
        m_postBloc->add(CmGetPostsEvent{});
    // Kept: a dropped handle cancels its timer, and the spinner would turn on.
    const QPointer<RefreshController> controller = m_refresh;
    // The spinner ends after one second, whether or not the blocs have answered. The guarded
    // pointer covers a controller that is destroyed before the timer fires.
    m_refreshEnd = clock().singleShot(std::chrono::seconds(1), [controller] {
        if (controller)
            controller->refreshCompleted();
    });
}

void CmRoomOverviewScreen::openShare()
{
    // Passes the room from the bloc, not m_opened, so the dialog gets the current values.
    CmRoomShareDialog::show(m_roomBloc->state().room, m_navigation);
}

void CmRoomOverviewScreen::openEditor()
{
    CmUpdateRoomScreen::push(*m_roomBloc, m_navigation);
}

// The header is 40 taller than the banner, and the ring of 80 straddles the banner's lower edge.
// At a width of 400 the banner is 181 high and the header 221, and the ring sits at x 160, y 141,
// ending exactly at the header's bottom.
void CmRoomOverviewScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int bannerHeight = int(width() / kBannerRatio);
    m_header->setFixedHeight(bannerHeight + 40);
    if (auto *banner = m_header->findChild<QWidget *>(QStringLiteral("CmRoomBanner")))
        banner->setGeometry(0, 0, width(), bannerHeight);
    if (auto *ring = m_header->findChild<QWidget *>(QStringLiteral("CmRoomAvatarRing")))
        ring->move((width() - 80) / 2, bannerHeight - 40);
    placeOverlays();
}

// Called after building, on resize and on a tab change. The bar is raised first and the buttons
// after it, so they stay visible and usable above the bar once it has faded in.
void CmRoomOverviewScreen::placeOverlays()
{
    m_topBar->setGeometry(0, 0, width(), 48);
    m_topBar->raise();
    m_back->move(12, 8);
    m_back->raise();
    // With a width of 400 the share button is at x 352. If there is an edit button, that takes 352
    // and share moves to 312, leaving a gap of 8.
    m_share->move(width() - 16 - 32 - (m_edit ? 40 : 0), 8);
    m_share->raise();
    if (m_edit) {
        m_edit->move(width() - 16 - 32, 8);
        m_edit->raise();
    }
    if (m_fab) {
        // Creating a post is offered on the posts tab only, which is why selectTab() has to come
        // through here.
        m_fab->setVisible(m_tabIndex == kPostsTab);
        m_fab->move(width() - 16 - 56, height() - 24 - 56);
        m_fab->raise();
    }
}

void CmRoomOverviewScreen::onScrolled(int offset)
{
    // The bar fades in over the last part of the banner's way out.
    const double extent = std::max(1.0, width() / kBannerRatio);
    // At a width of 440 the extent is about 200: the bar stays clear up to an offset of about 120
    // and is full from about 200.
    const double progress = std::clamp((offset / extent - 0.6) / 0.4, 0.0, 1.0);
    // Eases in and out around the middle: a progress of 0.25 gives 0.125, 0.5 gives 0.5 and 0.75
    // gives 0.875.
    const double eased =
        progress < 0.5 ? 2 * progress * progress : 1 - std::pow(-2 * progress + 2, 2) / 2;
    static_cast<QGraphicsOpacityEffect *>(m_topBar->graphicsEffect())->setOpacity(eased);
}

void CmRoomOverviewScreen::onNewRoomPost(const QVariant &payload)
{
    // A payload that is not a map turns into an empty one, so it ends at the test below just like
    // a missing or null post.
    const QVariant post = payload.toMap().value(kCmHasNewRoomPostAddPostAtTop);
    if (!post.isValid() || post.isNull())
        return;
    scrollToTop();
    // The post in the message is not inserted; its presence only triggers a new request for the
    // list.
    m_postBloc->add(CmGetPostsEvent{});
}

// Positions below 200 are left alone and those above 15000 jump straight to the top. In between
// the move is animated, and each step passes through onScrolled(), so the bar fades out on the
// way.
void CmRoomOverviewScreen::scrollToTop()
{
    QScrollBar *bar = m_scroll->verticalScrollBar();
    const int position = bar->value();
    if (position < 200)
        return;
    if (position > 15000) {
        bar->setValue(0);
        return;
    }
    auto *animation = new QPropertyAnimation(bar, "value", this);
    // The time grows with the distance within limits, in milliseconds: 300 gives 350 and is raised
    // to 500, 1000 gives 1166, and 3000 gives 3500 and is cut to 1600.
    animation->setDuration(std::clamp(int(position * 700.0 / 600.0), 500, 1600));
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    // With no start value set, the animation begins at the bar's current position.
    animation->setEndValue(0);
    // The animation deletes itself when it ends; the screen as parent covers the case where it
    // closes earlier.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace tovra::community
