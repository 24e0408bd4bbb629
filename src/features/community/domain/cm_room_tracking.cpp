/*
 * Reports what users do around rooms to the shared tracking service. Two helpers do the sending:
 * roomEvent() for a named event with parameters, roomView() for a bare screen name. The public
 * methods choose a fixed name, add parameters where the event has them and pass the result to a
 * helper. Nothing is kept between calls, so they need no order.
 */
#include "features/community/domain/cm_room_tracking.h"

#include "core/tracking_service.h"
#include "features/community/community_hooks.h"

#include <QVariantMap>

namespace tovra::community {

namespace {

// An empty map goes out as nullopt, so the service gets an event without parameters rather than
// one with an empty set.
void roomEvent(const char *name, QVariantMap parameters = {})
{
    TrackingService::shared().trackFirebaseEvent(
        QString::fromLatin1(name),
        parameters.isEmpty() ? std::nullopt : std::optional<QVariantMap>(std::move(parameters)));
}

void roomView(const char *name)
{
    TrackingService::shared().trackScreen(QString::fromLatin1(name));
}

// The user id is read anew for each event and not cached here, so no event repeats an id kept from
// an earlier call.
QVariantMap userAndRoom(const QString &roomId)
{
    return {{QStringLiteral("user_id"), communityUserId()}, {QStringLiteral("room_id"), roomId}};
}

} // namespace

void CmRoomTracking::trackScreenViewRoomList()
{
    roomView("screen_view_cm_room_list");
}

void CmRoomTracking::trackScreenViewRoomFilter()
{
    roomView("screen_view_cm_room_filter");
}

void CmRoomTracking::trackActionTapSeeAllRooms(const QString &from)
{
    roomEvent("action_click_all_room_list", {{QStringLiteral("from"), from}});
}

void CmRoomTracking::trackActionTapPrivateRoom(const QString &roomId)
{
    roomEvent("action_click_private_room", userAndRoom(roomId));
}

void CmRoomTracking::trackActionTapCreateRoom(const QString &from)
{
    roomEvent("action_click_create_room", {{QStringLiteral("from"), from}});
}

// Sends the profile id as given and leaves out the signed-in user's, unlike the events built with
// userAndRoom().
void CmRoomTracking::trackActionTapProfileOwningRoom(const QString &profileId,
                                                     const QString &roomId)
{
    roomEvent("action_tap_profile_owning_room",
              {{QStringLiteral("profile_id"), profileId}, {QStringLiteral("room_id"), roomId}});
}

void CmRoomTracking::trackActionTapLeaveRoom(const QString &roomId)
{
    roomEvent("action_click_leave_room", userAndRoom(roomId));
}

void CmRoomTracking::trackActionTapRequestJoinRoom(const QString &roomId)
{
    roomEvent("action_request_join_room", userAndRoom(roomId));
}

// Both records share one name, but only the event carries the user and the room.
void CmRoomTracking::trackScreenViewRoomOverview(const QString &roomId)
{
    roomEvent("screen_view_room_overview", userAndRoom(roomId));
    roomView("screen_view_room_overview");
}

void CmRoomTracking::trackActionTapContinueCreateRoom(const QString &step)
{
    roomEvent("action_click_create_room_continue", {{QStringLiteral("step"), step}});
}

void CmRoomTracking::trackScreenViewRoomCreate()
{
    roomView("screen_view_cm_room_create");
}

void CmRoomTracking::trackScreenViewRoomUpdate()
{
    roomView("screen_view_cm_room_update");
}

void CmRoomTracking::trackActionCreatePostFromRoom()
{
    roomEvent("action_create_post", {{QStringLiteral("user_id"), communityUserId()},
                                     {QStringLiteral("from_room"), true}});
}

} // namespace tovra::community
