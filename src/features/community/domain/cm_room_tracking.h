#pragma once

#include <QString>

namespace tovra::community {

/// The analytics events of rooms; "user_id" is the signed-in user's, empty when none.
class CmRoomTracking
{
public:
    static void trackScreenViewRoomList();
    static void trackScreenViewRoomFilter();
    /// `from` is "carousel" or "drawer".
    static void trackActionTapSeeAllRooms(const QString &from);
    static void trackActionTapPrivateRoom(const QString &roomId);
    static void trackActionTapCreateRoom(const QString &from);
    static void trackActionTapProfileOwningRoom(const QString &profileId, const QString &roomId);
    static void trackActionTapLeaveRoom(const QString &roomId);
    static void trackActionTapRequestJoinRoom(const QString &roomId);
    /// The event and the screen view.
    static void trackScreenViewRoomOverview(const QString &roomId);
    static void trackActionTapContinueCreateRoom(const QString &step);
    static void trackScreenViewRoomCreate();
    static void trackScreenViewRoomUpdate();
    static void trackActionCreatePostFromRoom();
};

} // namespace tovra::community
