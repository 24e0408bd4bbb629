/*
 * Draws the page that lists the member's rooms under a topic filter, and the carousel of trendy
 * rooms that leads to it. Both widgets read the shared room list bloc and rebuild their whole body
 * when its state changes; the page also does so for the filter, the carousel for the user's data.
 * Taps and pulls change nothing directly: they add events to the bloc or push a page, and the next
 * state brings the redraw. The bloc and the filter are held by reference and must outlive both
 * widgets.
 */
#include "features/community/rooms/ui/room/cm_room_list_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/domain/cm_room_tracking.h"
#include "features/community/feed/kit/cm_room_list_tile.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "features/community/navigation/community_navigator.h"
#include "features/community/rooms/ui/cm_room_providers.h"
#include "features/community/rooms/ui/create_room/cm_create_room_screen.h"
#include "features/community/rooms/ui/room/cm_room_list_bloc.h"
#include "features/community/rooms/ui/room/cm_room_topic_picker.h"
#include "features/community/rooms/ui/room/cm_room_topics.h"
#include "features/community/rooms/ui/room/cm_room_widgets.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/states/activity_indicator.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tovra::community {

namespace colors = palette::community;

namespace {

// `key` is a translation key given as a string literal, so the pointer stays valid for the whole
// run.
struct RoomCardPillLook
{
    const char *key;
    QRgb fill;
    QRgb text;
};

RoomCardPillLook roomCardPillLook(CmRoomUserType type)
{
    switch (type) {
    case CmRoomUserType::owner:
        return {"cm_room_manage", colors::kRoomOwnerFill, colors::kRoomOwnerText};
    case CmRoomUserType::nonOwnerNotJoined:
        return {"cm_room_join", colors::kRoomJoin, palette::kWhite};
    case CmRoomUserType::nonOwnerNotJoinedRequested:
        return {"cm_room_requested", colors::kRoomPale, colors::kLink};
    case CmRoomUserType::nonOwnerJoined:
        return {"cm_room_joined", colors::kRoomJoinedFill, colors::kRoomJoin};
    }
    // A value outside the enum gets the join look.
    return {"cm_room_join", colors::kRoomJoin, palette::kWhite};
}

/// A room of the carousel: banner, avatar, name, member count and the membership label.
QWidget *roomCard(const CmRoomBasics &room, QWidget *parent)
{
    // Copied for the tap handler, which runs long after the `room` reference may have gone.
    const QString id = room.id;
    auto *card = new TapArea(
        [id] {
            communityInjector().create<CommunityNavigator>()->toRoomOverviewScreen(id);
            CmRoomTracking::trackActionTapPrivateRoom(id);
        },
        parent);
    // The name contains the room id, and the style rule below selects by it, so background and
    // border apply to this card and not to its children.
    card->setObjectName(QStringLiteral("CmRoomCard_") + room.id);
    card->setFixedSize(195, 232);
    // Lets a plain widget paint the background that its style sheet sets.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        QStringLiteral("#%1 { background: white; border: 1px solid %2; border-radius: 8px; }")
            .arg(card->objectName(), QColor(colors::kCardBorder).name()));
    auto *banner = new CmRoomPicture(false, 8, card);
    // One pixel in from each edge, 195 - 2 = 193 wide, so the card's border stays visible around
    // the banner.
    banner->setGeometry(1, 1, 193, 88);
    banner->show(QString(), room.bannerUrl);
    auto *ring = new QWidget(card);
    ring->setObjectName(QStringLiteral("CmRoomCardRing"));
    ring->setAttribute(Qt::WA_StyledBackground);
    ring->setStyleSheet(
        QStringLiteral("#CmRoomCardRing { background: white; border-radius: 28px; }"));
    // Centred by hand at x = (195 - 56) / 2 = 69. With y = 88 + 18 - 56 = 50 the ring ends at 106,
    // hanging 18 pixels below 88.
    ring->setGeometry((195 - 56) / 2, 88 + 18 - 56, 56, 56);
    // 56 - 52 leaves four pixels, so an offset of 2 shows an even white rim around the avatar.
    roomAvatar(room.avatarUrl, 52, ring)->move(2, 2);
    auto *column = new QVBoxLayout(card);
    // Banner and ring sit outside the layout, so the top margin of 114 reserves their space: 8
    // pixels below the ring's end at 106.
    column->setContentsMargins(12, 88 + 18 + 8, 12, 12);
    column->setSpacing(6);
    auto *name = roomText(room.name, TextStyle{13, 700, 18, QColor(colors::kRoomDark)}, card, true);
    name->setAlignment(Qt::AlignHCenter);
    // The card's height is fixed; without this cap a long name would take the space of the count
    // and the pill.
    name->setMaximumHeight(36);
    column->addWidget(name);
    // Takes up the slack, so count and pill line up at the bottom of every card whether the name
    // is short or long.
    column->addStretch(1);
    auto *count = new QHBoxLayout();
    count->addStretch(1);
    count->addWidget(cmSvg(QStringLiteral("ic_room_member_count.svg"), QSize(20, 20), card));
    // The cast picks whole-number formatting for the count.
    count->addWidget(roomText(QString::number(qint64(room.memberCount)),
                              TextStyle{14, 600, 20, QColor(colors::kMuted)}, card));
    count->addStretch(1);
    column->addLayout(count);
    const RoomCardPillLook look = roomCardPillLook(room.userType);
    auto *pill = roomPill(i18n(QString::fromLatin1(look.key)), look.fill,
                          TextStyle{14, 700, 20, QColor(look.text)}, 32, 16, card);
    pill->setObjectName(QStringLiteral("CmRoomCardPill"));
    column->addWidget(pill);
    return card;
}

// Needs both the right to create a room and no room owned yet. The user's data is read on each
// call, so the answer can differ between two renders.
bool carouselMayCreateRoom()
{
    return cmUser().canCreateRoom() && cmUser().owningRoomId().isEmpty();
}

} // namespace

CmRoomListScreen::CmRoomListScreen(CmRoomListBloc &rooms, CmRoomTopicFilterNotifier &filter,
                                   NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent), m_rooms(rooms), m_filter(filter), m_navigation(navigation)
{
    setObjectName(QStringLiteral("CmRoomListScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CmRoomListScreen { background: white; }"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new TovraAppBar({.title = i18n(QStringLiteral("cm_room_explore")),
                                 .onBack = [this] { m_navigation.pop(); },
                                 .divider = true},
                                this);
    auto *filterButton = new TapArea([this] { openFilter(); }, bar);
    filterButton->setObjectName(QStringLiteral("CmRoomFilterButton"));
    filterButton->setFixedSize(40, 40);
    // A 24-pixel icon at 8 is centred in the 40-pixel button; the 14-pixel badge at 24 ends at 38,
    // inside its lower right corner.
    cmSvg(QStringLiteral("ic_filter.svg"), QSize(24, 24), filterButton)->move(8, 8);
    m_filterBadge = cmSvg(QStringLiteral("ic_verified.svg"), QSize(14, 14), filterButton);
    m_filterBadge->move(24, 24);
    bar->addAction(filterButton);
    column->addWidget(bar);
    m_page = new ScrollPage({}, this);
    column->addWidget(m_page, 1);
    m_refresh = new RefreshController(this);
    new SmartRefresher(m_page, *m_refresh);
    // Asks for no loading state, so the list stays visible while the pull refreshes it.
    connect(m_refresh, &RefreshController::refreshRequested, this,
            [this] { m_rooms.add(CmGetPersonalRoomListEvent{false}); });
    connect(&m_rooms, &CoreBlocBase::stateChanged, this, [this] {
        // Success and failure both end the pull, so a failed load does not leave the refresh
        // indicator running.
        if (m_rooms.state().personalState != DataLoadStatus::loading)
            m_refresh->refreshCompleted();
        render();
    });
    // A changed filter needs no fetch: the rooms are already held, and `render` picks the ones
    // that pass.
    connect(&m_filter, &CoreChangeNotifier::changed, this, [this] { render(); });
    // Draws what the bloc holds now. The constructor requests no load, so rooms that arrive later
    // show up through the state signal.
    render();
}

void CmRoomListScreen::push(CmRoomListBloc &rooms, CmRoomTopicFilterNotifier &filter,
                            NavigationServiceType &navigation)
{
    CmRoomTracking::trackScreenViewRoomList();
    launch(nullptr, navigation.pushPage(new CmRoomListScreen(rooms, filter, navigation)));
}

void CmRoomListScreen::openFilter()
{
    // The callback captures the notifier and not this screen, so it depends on the notifier's
    // lifetime alone.
    CmRoomTopicFilterNotifier &filter = m_filter;
    launch(nullptr, m_navigation.pushPage(new CmRoomFilterScreen(
                        filter.topics(), [&filter](QSet<QString> chosen) { filter.set(chosen); },
                        m_navigation)));
}

// Reads the ids back from the tiles in the current body, so rooms held back by the filter are left
// out.
QStringList CmRoomListScreen::shownRoomIds() const
{
    QStringList ids;
    if (m_body)
        for (const CmRoomListTile *tile : m_body->findChildren<CmRoomListTile *>())
            ids.append(tile->room().id);
    return ids;
}

// Replaces the body as a whole instead of updating tiles, which keeps the filter, the dividers and
// the rooms in step.
void CmRoomListScreen::render()
{
    m_filterBadge->setVisible(!m_filter.topics().isEmpty());
    if (m_body) {
        // `deleteLater` waits for the event loop, so the old body is hidden at once; otherwise it
        // would show next to the new one.
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = new QWidget(m_page->content());
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 40);
    column->setSpacing(0);
    const CmRoomListState &state = m_rooms.state();
    // The initial and failure states match neither branch and leave the list empty.
    if (state.personalState == DataLoadStatus::loading) {
        column->addWidget(new ActivityIndicator(false, m_body), 0, Qt::AlignHCenter);
    } else if (state.personalState == DataLoadStatus::success) {
        // The divider goes in front of each shown room but the first. With A, B and C, and B
        // filtered out, the column gets A, one divider, C.
        bool first = true;
        for (const CmRoomBasics &room : state.personalRooms) {
            if (!m_filter.passes(room.categories))
                continue;
            if (!first)
                column->addWidget(new CmFullWidthDivider(1, QColor(colors::kTabLine), m_body));
            first = false;
            column->addWidget(new CmRoomListTile(room, m_body));
        }
    }
    column->addStretch(1);
    m_page->column()->addWidget(m_body);
}

CmRoomCarousel::CmRoomCarousel(CmRoomListBloc &rooms, CmRoomTopicFilterNotifier &filter,
                               QWidget *parent)
    : QWidget(parent), m_rooms(rooms), m_filter(filter), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("CmRoomCarousel"));
    // No right margin, so the strip of cards runs to the widget's edge; the header and the card
    // row bring their own 16 pixels.
    m_column->setContentsMargins(16, 0, 0, 16);
    connect(&m_rooms, &CoreBlocBase::stateChanged, this, [this] { render(); });
    // The create button depends on the user's data and not on the room state, so those changes
    // need a render of their own.
    m_userChanges = cmUser().changes().listen([this](bool) { render(); });
    // Each new carousel requests the trendy rooms and asks for the loading state, which `render`
    // shows as placeholders.
    m_rooms.add(CmGetTrendyRoomListEvent{true});
    render();
}

bool CmRoomCarousel::offersCreateRoom() const
{
    // Looks for the button by its object name in the present body, so the answer is false while
    // the placeholders are shown.
    return m_body && m_body->findChild<QWidget *>(QStringLiteral("CmCreateRoomButtonCarousel"));
}

void CmRoomCarousel::render()
{
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
        // Some states return below without building a body; the pointer must not keep naming the
        // one about to be deleted.
        m_body = nullptr;
    }
    const CmRoomListState &state = m_rooms.state();
    if (state.trendyState == DataLoadStatus::loading) {
        m_body = new QWidget(this);
        auto *column = new QVBoxLayout(m_body);
        column->setContentsMargins(0, 12, 0, 0);
        column->addWidget(new BoxSkeleton({.width = 200, .height = 50, .cornerRadius = 8}, m_body));
        auto *row = new QHBoxLayout();
        row->setSpacing(16);
        // The placeholders have the 195 by 232 size of a real card, so the strip keeps its
        // proportions when the rooms arrive.
        for (int i = 0; i < 3; ++i)
            row->addWidget(
                new BoxSkeleton({.width = 195, .height = 232, .cornerRadius = 8}, m_body));
        row->addStretch(1);
        column->addLayout(row);
        m_column->addWidget(m_body);
        return;
    }
    // Before the first load and after a failed one the carousel shows nothing at all, not even its
    // header.
    if (state.trendyState != DataLoadStatus::success)
        return;
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QHBoxLayout();
    header->setContentsMargins(0, 12, 16, 12);
    header->addWidget(roomText(i18n(QStringLiteral("cm_room_trending")),
                               TextStyle{16, 700, 22, QColor(colors::kRoomDark)}, m_body));
    header->addStretch(1);
    // The handler captures the bloc and the filter themselves, so it reads nothing from the
    // carousel, whose body may be rebuilt meanwhile.
    CmRoomListBloc &rooms = m_rooms;
    CmRoomTopicFilterNotifier &filter = m_filter;
    auto *all = new TapArea(
        [&rooms, &filter] {
            CmRoomListScreen::push(rooms, filter, locator().get<NavigationServiceType>());
            CmRoomTracking::trackActionTapSeeAllRooms(QStringLiteral("carousel"));
        },
        m_body);
    all->setObjectName(QStringLiteral("CmRoomSeeAll"));
    auto *allRow = new QHBoxLayout(all);
    allRow->setContentsMargins(0, 0, 0, 0);
    allRow->addWidget(roomText(i18n(QStringLiteral("cm_room_see_all")),
                               TextStyle{16, 400, 22, QColor(palette::kPrimary)}, all));
    header->addWidget(all);
    column->addLayout(header);
    auto *strip = new QScrollArea(m_body);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A card is 232 high, which leaves 18 pixels of the strip to spare.
    strip->setFixedHeight(250);
    // Built without a parent because `setWidget` below hands it to the scroll area, which then
    // owns it.
    auto *cards = new QWidget();
    auto *row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 16, 0);
    row->setSpacing(16);
    // The create button comes first in the row, ahead of the rooms, and is missing for a user who
    // may not create one.
    if (carouselMayCreateRoom())
        row->addWidget(cmCreateRoomButtonCarousel(
            [] {
                CmCreateRoomScreen::push(cmRoomProviders().createRoomBloc(),
                                         locator().get<NavigationServiceType>());
                CmRoomTracking::trackActionTapCreateRoom(QStringLiteral("carousel"));
            },
            cards));
    for (const CmRoomBasics &room : state.trendyRooms)
        row->addWidget(roomCard(room, cards));
    row->addStretch(1);
    // Set after the row is filled: the scroll area does not resize its widget by default, so the
    // widget needs its layout and cards by now to get its full width.
    strip->setWidget(cards);
    column->addWidget(strip);
    m_column->addWidget(m_body);
}

} // namespace tovra::community
