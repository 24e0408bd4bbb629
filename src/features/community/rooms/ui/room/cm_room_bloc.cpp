/*
 * Holds the room of one page, refreshes it, applies saved edits, and moves the user between not
 * joined, requested and joined. Changed room data passes through `emitRoom`, which publishes the
 * state and then sends the room to the shared lists. Phase changes that keep the room, such as
 * loading or failure, go out through `roomInPhase` and do not reach the lists. The asynchronous
 * handlers emit a busy phase first and, after the await, check the emitter before they touch the
 * bloc again.
 */
#include "features/community/rooms/ui/room/cm_room_bloc.h"

#include "features/community/data/cm_room_repository.h"
#include "features/community/domain/cm_room_tracking.h"
#include "features/community/rooms/ui/room/cm_room_list_bloc.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::community {

namespace {

/// The membership a change to `wanted` must start from; none when it is never allowed.
std::optional<CmRoomUserType> roomTypeAllowedFrom(CmRoomUserType wanted)
{
    // The cycle runs one way: not joined, requested, joined, and back to not joined by leaving.
    // Joined is thus refused for someone who has not requested.
    switch (wanted) {
    case CmRoomUserType::nonOwnerNotJoinedRequested:
        return CmRoomUserType::nonOwnerNotJoined;
    case CmRoomUserType::nonOwnerNotJoined:
        return CmRoomUserType::nonOwnerJoined;
    case CmRoomUserType::nonOwnerJoined:
        return CmRoomUserType::nonOwnerNotJoinedRequested;
    case CmRoomUserType::owner:
        return std::nullopt;
    }
    return std::nullopt;
}

/// The same room in a new phase; the serial makes it a change.
CmRoomState roomInPhase(const CmRoomState &state, CmRoomStateType type)
{
    return CmRoomState{.type = type, .room = state.room, .serial = state.serial + 1};
}

} // namespace

CmRoomBloc::CmRoomBloc(NavigationServiceType &navigation, CmRoom room, CmRoomListBloc &roomLists,
                       std::shared_ptr<CmRoomRepository> repository, QObject *parent)
    : CoreBloc(CmRoomState{.room = std::move(room)}, parent)
    , m_navigation(navigation)
    , m_roomLists(&roomLists)
    , m_repository(std::move(repository))
{
    on<CmRefreshRoomEvent>(
        [this](CmRefreshRoomEvent, Emitter emit) { return refresh(std::move(emit)); });
    onSync<CmUpdateRoomDataEvent>([this](const CmUpdateRoomDataEvent &event, const Emitter &emit) {
        const CmRoom &room = emit.state().room;
        const CmUpdateRoomData &data = event.data;
        CmRoom::Changes changes{.aboutOwner = data.aboutHost,
                                .aboutRoom = data.introduction,
                                .avatarUrl = data.avatarUrl,
                                .bannerUrl = data.bannerUrl};
        // The host's fields live in the owner, so they are applied just when the room has one;
        // `changes.owner` otherwise stays unset.
        if (room.owner)
            changes.owner = room.owner->copyWith(data.academicDegree, data.experience, data.job,
                                                 data.workPlace);
        // Keeps the current phase, so a saved edit does not look like a finished refresh.
        emitRoom(emit, emit.state().type, room.copyWith(std::move(changes)));
    });
    on<CmChangeRoomUserTypeEvent>([this](CmChangeRoomUserTypeEvent event, Emitter emit) {
        return changeUserType(event, std::move(emit));
    });
    // Handled one after another, so each delta builds on the count the previous one left: 12 with
    // two deltas of 1 becomes 13, then 14.
    onSync<CmUpdateMemberCountEvent>(
        [this](const CmUpdateMemberCountEvent &event, const Emitter &emit) {
            const CmRoom &room = emit.state().room;
            emitRoom(emit, emit.state().type,
                     room.copyWith({.memberCount = room.memberCount + event.delta}));
        },
        EventMode::Sequential);
}

CmRoomBloc::~CmRoomBloc()
{
    close();
}

// The room is needed twice: the state gets a copy, and the list event takes the original by move
// afterwards. Swapping the two steps would emit a moved-from room.
void CmRoomBloc::emitRoom(const Emitter &emit, CmRoomStateType type, CmRoom room)
{
    emit(CmRoomState{.type = type, .room = room, .serial = emit.state().serial + 1});
    if (m_roomLists)
        m_roomLists->add(CmUpdateRoomEvent{std::move(room)});
}

QCoro::Task<> CmRoomBloc::refresh(Emitter emit)
{
    // The room held so far stays in the state while the new one is fetched.
    emit(roomInPhase(emit.state(), CmRoomStateType::loadingRoom));
    const std::shared_ptr<CmRoomRepository> repository = m_repository;
    const QString roomId = emit.state().room.id;
    std::exception_ptr error;
    CmRoom fetched;
    try {
        auto task = repository->getRoom(roomId);
        fetched = co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    if (emit.isDone())
        co_return;
    // Falls back to the old room in the failure phase; the error is tracked without a dialog,
    // unlike a failed membership change.
    if (error) {
        emit(roomInPhase(emit.state(), CmRoomStateType::failure));
        trackError(error);
        co_return;
    }
    emitRoom(emit, CmRoomStateType::success, std::move(fetched));
}

QCoro::Task<> CmRoomBloc::changeUserType(CmChangeRoomUserTypeEvent event, Emitter emit)
{
    const CmRoom room = emit.state().room;
    // An empty optional never equals a value, so a wish to become owner ends here, as does any
    // step from the wrong membership, with no emission.
    if (roomTypeAllowedFrom(event.wanted) != room.userType)
        co_return;
    emit(roomInPhase(emit.state(), CmRoomStateType::changingUserType));
    const std::shared_ptr<CmRoomRepository> repository = m_repository;
    NavigationServiceType &navigation = m_navigation;
    // Stays 0 for a join request, because asking does not yet make the user a member.
    int delta = 0;
    std::exception_ptr error;
    try {
        if (event.wanted == CmRoomUserType::nonOwnerNotJoinedRequested) {
            CmRoomTracking::trackActionTapRequestJoinRoom(room.id);
            auto task = repository->sendMemberRequest(room.id);
            co_await std::move(task);
        } else if (event.wanted == CmRoomUserType::nonOwnerNotJoined) {
            CmRoomTracking::trackActionTapLeaveRoom(room.id);
            auto task = repository->leaveRoom(room.id);
            co_await std::move(task);
            delta = -1;
        } else {
            // Reaching joined sends nothing to the backend here; the membership and the count
            // change in the held room.
            delta = 1;
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (emit.isDone())
        co_return;
    if (error) {
        emit(roomInPhase(emit.state(), CmRoomStateType::failure));
        navigation.showExceptionDialog(error);
        co_return;
    }
    // Takes the room as it is after the await, so updates made meanwhile survive: a count of 12 at
    // the tap that has grown to 13 becomes 12 after leaving.
    const CmRoom &current = emit.state().room;
    emitRoom(
        emit, CmRoomStateType::success,
        current.copyWith({.memberCount = current.memberCount + delta, .userType = event.wanted}));
}

} // namespace tovra::community
