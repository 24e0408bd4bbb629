/*
 * Shows a card for one room, given by its id, and opens that room on a tap. The room is looked up
 * in the trendy list already loaded, then in a cache shared by all these views, and is requested
 * from the repository only if both miss. Whichever source delivers it, the card is built by the
 * same method. Until then the view stays empty and opening does nothing.
 */
#include "features/community/rooms/ui/room/cm_room_owner_view.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "core/tracking_service.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_room_repository.h"
#include "features/community/domain/cm_room_tracking.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "features/community/navigation/community_navigator.h"
#include "features/community/rooms/ui/room/cm_room_list_bloc.h"
#include "features/community/rooms/ui/room/cm_room_widgets.h"
#include "widgets/theme/community_palette.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace tovra::community {

namespace colors = palette::community;

namespace {

// Returns a copy, so the result stays valid when the list changes later. An unknown id gives an
// empty optional.
std::optional<CmRoomBasics> ownerViewFindRoom(const QList<CmRoomBasics> &rooms, const QString &id)
{
    for (const CmRoomBasics &room : rooms)
        if (room.id == id)
            return room;
    return std::nullopt;
}

// The parameters are taken by value because the coroutine outlives the call that starts it, and
// references could dangle after the first suspension. The shared pointer keeps the repository
// alive during the request, and the guarded pointer turns null if the view is deleted meanwhile.
QCoro::Task<> ownerViewFetchRoom(QPointer<CmRoomOwnerView> view,
                                 std::shared_ptr<CmRoomRepository> repository, QString roomId,
                                 std::function<void(CmRoomBasics)> done)
{
    try {
        auto task = repository->getRoom(roomId);
        const CmRoom room = co_await std::move(task);
        // Cached before the view is checked, so a view closed during the request still spares the
        // next one a fetch. The list holds just the basics of the fetched room.
        CmRoomOwnerView::cache().append(room);
        if (view)
            done(room);
    } catch (...) {
        // The place stays empty; the next view tries again.
        TrackingService::shared().recordError(std::current_exception());
    }
}

} // namespace

// One list for the whole process, created on the first call and handed out by reference, so
// callers change the shared copy.
QList<CmRoomBasics> &CmRoomOwnerView::cache()
{
    static QList<CmRoomBasics> rooms;
    return rooms;
}

// The list bloc is read here once and not kept, so later changes of its lists do not reach this
// view.
CmRoomOwnerView::CmRoomOwnerView(QString roomId, QString profileId, CmRoomListBloc &rooms,
                                 std::shared_ptr<CmRoomRepository> repository, QWidget *parent)
    : QWidget(parent), m_roomId(std::move(roomId)), m_profileId(std::move(profileId))
{
    setObjectName(QStringLiteral("CmRoomOwnerView"));
    // Constructing the layout with this widget installs it, which is what makes layout() usable
    // from the next line on.
    new QVBoxLayout(this);
    layout()->setContentsMargins(16, 16, 16, 0);
    const CmRoomListState &lists = rooms.state();
    std::optional<CmRoomBasics> found;
    if (!lists.trendyRooms.isEmpty() || !lists.personalRooms.isEmpty())
        found = ownerViewFindRoom(lists.trendyRooms, m_roomId);
    if (!found)
        found = ownerViewFindRoom(cache(), m_roomId);
    // A known room is shown within the constructor, without a request and without an empty phase.
    if (found) {
        show(*found);
        return;
    }
    const QPointer<CmRoomOwnerView> self(this);
    launch(this,
           ownerViewFetchRoom(self, std::move(repository), m_roomId, [self](CmRoomBasics room) {
               if (self)
                   self->show(std::move(room));
           }));
}

// Ignores calls made before the room has arrived or after its request failed.
void CmRoomOwnerView::open()
{
    if (!m_room)
        return;
    communityInjector().create<CommunityNavigator>()->toRoomOverviewScreen(m_roomId);
    CmRoomTracking::trackActionTapProfileOwningRoom(m_profileId, m_roomId);
}

// Adds to the layout without clearing it, so it must run only once per view. The constructor
// ensures this by either showing a found room or starting one request.
void CmRoomOwnerView::show(CmRoomBasics room)
{
    // Stored first, since the card below reads its texts from the member and open checks it.
    m_room = std::move(room);
    auto *heading = new QHBoxLayout();
    heading->setSpacing(6);
    heading->addWidget(cmSvg(QStringLiteral("badge_room_owner.svg"), QSize(13, 13), this));
    heading->addWidget(roomText(i18n(QStringLiteral("cm_room_owner_title")),
                                TextStyle{14, 700, 20, QColor(colors::kRoomDark)}, this));
    heading->addStretch(1);
    // addLayout belongs to the box layout, not to QLayout. The cast holds because the constructor
    // installed a QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->addLayout(heading);
    layout()->setSpacing(8);
    auto *card = new TapArea([this] { open(); }, this);
    card->setObjectName(QStringLiteral("CmRoomOwnerCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        QStringLiteral("#CmRoomOwnerCard { background: white; border: 1px solid %1;"
                       " border-right: 3px solid %2; border-bottom: 3px solid %2;"
                       " border-radius: 8px; }")
            .arg(QColor(colors::kRoomJoin).name(), QColor(colors::kRoomCardShadow).name()));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(roomAvatar(m_room->avatarUrl, 32, card));
    auto *lines = new QVBoxLayout();
    lines->setSpacing(2);
    auto *name = roomText(m_room->name, TextStyle{14, 700, 20, QColor(colors::kRoomDark)}, card);
    name->setObjectName(QStringLiteral("CmRoomOwnerCardName"));
    lines->addWidget(name);
    auto *count = roomText(QString(), TextStyle{12, 400, 16, QColor(colors::kRoomDark)}, card);
    // Rich text lets the number alone be bold: 1200 members show a bold 1200 before the label. The
    // translation is escaped so that its characters cannot be read as markup.
    count->setTextFormat(Qt::RichText);
    count->setText(QStringLiteral("<b>%1</b>").arg(qint64(m_room->memberCount)) +
                   i18n(QStringLiteral("cm_room_members")).toHtmlEscaped());
    lines->addWidget(count);
    row->addLayout(lines, 1);
    layout()->addWidget(card);
}

} // namespace tovra::community
