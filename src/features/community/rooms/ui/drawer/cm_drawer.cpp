/*
 * Shows a side panel over a window, with the user's profile header and three room sections: own,
 * joined and suggested. showCmDrawer() creates a host that covers the window, gives the drawer a
 * close action bound to that host and places the drawer inside it. The drawer's constructor builds
 * the fixed frame once, and renderRooms() then empties and refills the sections whenever the room
 * list state changes or the joined section is toggled. Navigation taps call the close action first
 * and then the matching action supplied by the caller.
 */
#include "features/community/rooms/ui/drawer/cm_drawer.h"

#include "core/i18n.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "features/community/rooms/ui/room/cm_room_list_bloc.h"
#include "features/community/rooms/ui/room/cm_room_widgets.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/states/activity_indicator.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/palette.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace tovra::community {

namespace colors = palette::community;

namespace {

// Upper bound on the tiles in the suggested section; fewer appear when the list runs out.
constexpr int kDrawerSuggested = 5;
const TextStyle kDrawerTitle{14, 700, 20, QColor(colors::kRoomDark)};

// Empties a section before it is refilled. takeAt() hands over the layout item but not its widget,
// so the two are released separately. Widgets are hidden at once because deleteLater() leaves them
// as children until the event loop runs, and sectionRoomIds() must not count them meanwhile. The
// target must already have a layout.
void drawerClear(QWidget *target)
{
    QLayout *layout = target->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

// Gives the section its column layout from the start, which drawerClear() and renderRooms() use
// without a null check.
QWidget *drawerSection(QWidget *parent, const char *name)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return widget;
}

/// The scrim and the panel over a window; it closes itself on a tap outside the panel.
class DrawerHost final : public QWidget
{
public:
    // The window owns the host as its child. The event filter lets the host follow the window's
    // size, since no layout manages it.
    DrawerHost(QWidget *window) : QWidget(window)
    {
        setObjectName(QStringLiteral("CmDrawerHost"));
        setGeometry(window->rect());
        window->installEventFilter(this);
    }

    void setPanel(QWidget *panel)
    {
        m_panel = panel;
        place();
    }

protected:
    // Returning false lets the window handle its own events as usual; the filter only watches for
    // resizes.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            place();
        return false;
    }
    // Deletion is deferred because the host is still handling this event. The panel is its child
    // and goes with it.
    void mouseReleaseEvent(QMouseEvent *) override { deleteLater(); }
    void paintEvent(QPaintEvent *) override
    {
        // The page shows through, dimmed; a style-sheet background came out solid black.
        QPainter(this).fillRect(rect(), QColor::fromRgba(colors::kRoomScrim));
    }

private:
    // Covers the whole window and gives the panel four fifths of the width, up to 320 pixels: a
    // width of 360 gives 288, while 500 would give 400 and is capped at 320.
    void place()
    {
        setGeometry(parentWidget()->rect());
        if (m_panel)
            m_panel->setGeometry(0, 0, std::min(width() * 4 / 5, 320), height());
    }

    // Null until setPanel() runs, so place() checks it.
    QPointer<QWidget> m_panel;
};

} // namespace

// The bloc is kept by reference and must outlive the drawer. User data is read once here, so a
// change of name, avatar or owned room shows up only in a newly built drawer.
CmDrawer::CmDrawer(CmRoomListBloc &rooms, Actions actions, QWidget *parent)
    : QWidget(parent), m_rooms(rooms), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("CmDrawer"));
    // A QWidget subclass does not paint a style-sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CmDrawer { background: white; }"));
    const CmUserData &user = cmUser();
    m_ownedRoomId = user.owningRoomId();
    // The own-room section is for someone who owns a room or may create one. For others m_own
    // stays null, which renderRooms() and sectionRoomIds() check.
    m_showOwnRoom = !m_ownedRoomId.isEmpty() || user.canCreateRoom();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const QString userId = user.userInfo() ? user.id() : QString();
    auto *header = new TapArea(
        [this, userId] {
            // The close action from showCmDrawer() only schedules deletion, so this drawer and its
            // actions are still alive for the next call. The other tap handlers rely on the same
            // order.
            m_actions.close();
            m_actions.openProfile(userId);
        },
        this);
    header->setObjectName(QStringLiteral("CmDrawerHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#CmDrawerHeader { background: %1; }")
                              .arg(QColor(colors::kRoomDrawerBand).name()));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 16, 16, 16);
    headerRow->setSpacing(10);
    headerRow->addWidget(roomAvatar(user.userInfo() ? user.avatarUrl() : QString(), 36, header));
    auto *names = new QVBoxLayout();
    names->setSpacing(2);
    names->addWidget(roomText(user.shownName(), kDrawerTitle, header));
    names->addWidget(roomText(i18n(QStringLiteral("cm_drawer_view_profile")),
                              TextStyle{12, 400, 16, QColor(colors::kMuted)}, header));
    headerRow->addLayout(names, 1);
    column->addWidget(header);

    auto *scroll = new ScrollPage({.margins = {16, 16, 16, 24}, .spacing = 8}, this);
    QWidget *content = scroll->content();
    content->setObjectName(QStringLiteral("CmDrawerContent"));
    content->setStyleSheet(QStringLiteral("#CmDrawerContent { background: white; }"));
    m_sections = scroll->column();
    if (m_showOwnRoom) {
        m_sections->addWidget(
            roomText(i18n(QStringLiteral("cm_drawer_your_room")), kDrawerTitle, content));
        m_own = drawerSection(content, "CmDrawerOwn");
        m_sections->addWidget(m_own);
        m_sections->addWidget(new CmFullWidthDivider(1, QColor(colors::kTabLine), content));
    }
    auto *joinedHeader = new TapArea([this] { toggleJoined(); }, content);
    joinedHeader->setObjectName(QStringLiteral("CmDrawerJoinedHeader"));
    auto *joinedRow = new QHBoxLayout(joinedHeader);
    joinedRow->setContentsMargins(0, 4, 0, 4);
    joinedRow->addWidget(
        roomText(i18n(QStringLiteral("cm_drawer_joined")), kDrawerTitle, joinedHeader));
    joinedRow->addStretch(1);
    // Left blank here because renderRooms() sets the arrow to match the expanded flag.
    m_joinedArrow =
        roomText(QString(), TextStyle{16, 400, 26, QColor(colors::kMuted)}, joinedHeader);
    joinedRow->addWidget(m_joinedArrow);
    m_sections->addWidget(joinedHeader);
    m_joined = drawerSection(content, "CmDrawerJoined");
    m_sections->addWidget(m_joined);
    m_sections->addWidget(new CmFullWidthDivider(1, QColor(colors::kTabLine), content));
    auto *exploreRow = new QHBoxLayout();
    exploreRow->addWidget(roomText(i18n(QStringLiteral("cm_room_explore")), kDrawerTitle, content));
    exploreRow->addStretch(1);
    auto *all = new TapArea(
        [this] {
            m_actions.close();
            m_actions.exploreRooms();
        },
        content);
    all->setObjectName(QStringLiteral("CmDrawerSeeAll"));
    auto *allRow = new QHBoxLayout(all);
    allRow->setContentsMargins(0, 0, 0, 0);
    allRow->addWidget(roomText(i18n(QStringLiteral("cm_drawer_all")),
                               TextStyle{13, 700, 18, QColor(palette::kPrimary)}, all));
    exploreRow->addWidget(all);
    m_sections->addLayout(exploreRow);
    m_suggested = drawerSection(content, "CmDrawerSuggested");
    m_sections->addWidget(m_suggested);
    // Takes up spare height so that short sections stay at the top.
    m_sections->addStretch(1);
    column->addWidget(scroll, 1);
    // With the drawer as context, the connection ends when the drawer is destroyed. The signal
    // reports later changes only, so the current state is drawn by the direct call that follows.
    connect(&m_rooms, &CoreBlocBase::stateChanged, this, [this] { renderRooms(); });
    renderRooms();
}

bool CmDrawer::joinedExpanded() const
{
    return cmDrawerJoinedExpanded();
}

void CmDrawer::toggleJoined()
{
    // Assigns through the returned reference, so the flag is not held in the drawer, and the new
    // value is then read back by renderRooms().
    cmDrawerJoinedExpanded() = !cmDrawerJoinedExpanded();
    renderRooms();
}

QWidget *CmDrawer::roomTile(const CmRoomBasics &room, bool extraTop, QWidget *parent)
{
    // The tap handler runs long after this call, so it captures a copy of the id and not the room,
    // which belongs to the bloc's state.
    const QString id = room.id;
    auto *tile = new TapArea(
        [this, id] {
            m_actions.close();
            m_actions.openRoom(id);
        },
        parent);
    tile->setObjectName(QStringLiteral("CmDrawerRoom_") + room.id);
    // sectionRoomIds() recognises a room tile by this property.
    tile->setProperty("roomId", room.id);
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(0, extraTop ? 10 : 2, 0, 2);
    row->setSpacing(8);
    row->addWidget(roomAvatar(room.avatarUrl, 24, tile));
    auto *name = roomText(room.name, TextStyle{13, 400, 18, QColor(colors::kRoomDark)}, tile);
    // Lets a long name be squeezed by the row instead of forcing the panel's content wider.
    name->setMinimumWidth(0);
    row->addWidget(name, 1);
    return tile;
}

// Rebuilds the sections from the bloc's current state instead of patching them. A room's userType
// decides where it goes: owner to the own section, nonOwnerJoined to the joined one, and the
// remaining personal rooms to the suggestions.
void CmDrawer::renderRooms()
{
    const CmRoomListState &state = m_rooms.state();
    const bool loading = state.personalState == DataLoadStatus::loading;
    const auto spinner = [](QWidget *into) {
        into->layout()->addWidget(new ActivityIndicator(false, into));
    };
    if (m_own) {
        drawerClear(m_own);
        if (!m_ownedRoomId.isEmpty()) {
            if (loading) {
                spinner(m_own);
            } else {
                const auto owned = [](const CmRoomBasics &room) {
                    return room.userType == CmRoomUserType::owner;
                };
                // Looks for the owned room among the personal rooms first and falls back to the
                // trendy ones. If neither list has it, the section stays empty.
                auto found =
                    std::find_if(state.personalRooms.begin(), state.personalRooms.end(), owned);
                const CmRoomBasics *room = found != state.personalRooms.end() ? &*found : nullptr;
                if (!room) {
                    auto trendy =
                        std::find_if(state.trendyRooms.begin(), state.trendyRooms.end(), owned);
                    room = trendy != state.trendyRooms.end() ? &*trendy : nullptr;
                }
                if (room)
                    m_own->layout()->addWidget(roomTile(*room, true, m_own));
            }
        } else {
            // With no owned room, m_own exists only because the user may create one, so the create
            // button is shown without waiting for the rooms to load.
            auto *create = new TapArea(
                [this] {
                    m_actions.close();
                    m_actions.createRoom();
                },
                m_own);
            create->setObjectName(QStringLiteral("CmDrawerCreateRoom"));
            auto *row = new QHBoxLayout(create);
            row->setContentsMargins(0, 8, 0, 8);
            row->setSpacing(8);
            row->addWidget(cmSvg(QStringLiteral("ic_room_add.svg"), QSize(22, 22), create));
            row->addWidget(roomText(i18n(QStringLiteral("cm_drawer_create_room")),
                                    TextStyle{13, 700, 18, QColor(palette::kPrimary)}, create));
            row->addStretch(1);
            m_own->layout()->addWidget(create);
        }
    }
    const bool expanded = cmDrawerJoinedExpanded();
    m_joinedArrow->setText(expanded ? QStringLiteral("⌃") : QStringLiteral("⌄"));
    drawerClear(m_joined);
    if (expanded) {
        if (loading) {
            spinner(m_joined);
        } else {
            int shown = 0;
            for (int i = 0; i < state.personalRooms.size(); ++i) {
                const CmRoomBasics &room = state.personalRooms[i];
                if (room.userType != CmRoomUserType::nonOwnerJoined)
                    continue;
                m_joined->layout()->addWidget(roomTile(room, i != 0, m_joined));
                ++shown;
            }
            // Counts the tiles added, not the list size, because a list with rooms but no joined
            // ones must show this text too.
            if (shown == 0)
                m_joined->layout()->addWidget(
                    roomText(i18n(QStringLiteral("cm_drawer_no_joined")),
                             TextStyle{12, 400, 16, QColor(colors::kHint)}, m_joined));
        }
    }
    drawerClear(m_suggested);
    if (loading) {
        spinner(m_suggested);
        return;
    }
    // Takes the first rooms that are neither owned nor joined, in list order. For an owned room, a
    // joined room and seven others, the first two are skipped, the next five get tiles and the
    // loop stops.
    int suggested = 0;
    for (const CmRoomBasics &room : state.personalRooms) {
        if (suggested == kDrawerSuggested)
            break;
        if (room.userType == CmRoomUserType::nonOwnerJoined ||
            room.userType == CmRoomUserType::owner)
            continue;
        m_suggested->layout()->addWidget(roomTile(room, true, m_suggested));
        ++suggested;
    }
}

// A name other than "own" or "joined" selects the suggested section. The result is empty when the
// own section was not built.
QStringList CmDrawer::sectionRoomIds(const QString &name) const
{
    const QWidget *from = name == QLatin1String("own")      ? m_own
                          : name == QLatin1String("joined") ? m_joined
                                                            : m_suggested;
    QStringList ids;
    if (!from)
        return ids;
    // Spinners and the empty-list text carry no roomId and are passed over, as are old tiles that
    // are hidden and waiting for deletion.
    for (const QObject *child : from->children())
        if (auto *widget = qobject_cast<const QWidget *>(child);
            widget && !widget->isHidden() && widget->property("roomId").isValid())
            ids.append(widget->property("roomId").toString());
    return ids;
}

// Opens the drawer over the window, which must not be null and owns everything created here. A
// close action set by the caller is replaced.
void showCmDrawer(QWidget *window, CmRoomListBloc &rooms, CmDrawer::Actions actions)
{
    auto *host = new DrawerHost(window);
    // The close action may be called again after the host is gone; the guarded pointer is then
    // null and the call does nothing.
    const QPointer<DrawerHost> guard(host);
    const auto close = [guard] {
        if (guard)
            guard->deleteLater();
    };
    actions.close = close;
    auto *drawer = new CmDrawer(rooms, std::move(actions), host);
    host->setPanel(drawer);
    host->show();
    // Puts the host above the window's other children, so that it covers the page.
    host->raise();
}

} // namespace tovra::community
