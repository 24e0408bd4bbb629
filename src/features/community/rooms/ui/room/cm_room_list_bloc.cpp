/*
 * Loads the trendy and the personal room lists and keeps them current while rooms change
 * elsewhere. Both loads run through `fetchInto`, which writes one list and its status into the
 * latest state. Two other paths change the lists without a fetch: an update event replaces a room
 * already listed, and a notification appends a newly created one. Closing ends the notification
 * subscription and resets the drawer's remembered expansion.
 */
#include "features/community/rooms/ui/room/cm_room_list_bloc.h"

#include "core/notification_center.h"
#include "features/community/data/cm_room_repository.h"
#include "features/community/domain/cm_bus_messages.h"

namespace tovra::community {

namespace {

/// Replaces the first entry with the room's id; tells whether there was one.
bool replaceRoom(QList<CmRoomBasics> &rooms, const CmRoomBasics &room)
{
    for (CmRoomBasics &entry : rooms)
        if (entry.id == room.id) {
            entry = room;
            return true;
        }
    return false;
}

} // namespace

bool &cmDrawerJoinedExpanded()
{
    // Created once, on the first call, and handed out by reference so that callers such as
    // `close()` can write it.
    static bool expanded = true;
    return expanded;
}

CmRoomListBloc::CmRoomListBloc(std::shared_ptr<CmRoomRepository> repository, QObject *parent)
    : CoreBloc(CmRoomListState{}, parent), m_repository(std::move(repository))
{
    on<CmGetTrendyRoomListEvent>([this](CmGetTrendyRoomListEvent event, Emitter emit) {
        return loadTrendy(event, std::move(emit));
    });
    on<CmGetPersonalRoomListEvent>(
        [this](CmGetPersonalRoomListEvent event, Emitter emit) {
            return loadPersonal(event, std::move(emit));
        },
        EventMode::Sequential);
    onSync<CmUpdateRoomEvent>([](const CmUpdateRoomEvent &event, const Emitter &emit) {
        CmRoomListState next = emit.state();
        if (next.trendyRooms.isEmpty() && next.personalRooms.isEmpty())
            return;
        // The lists hold the basics alone, so the full room is reduced to them before it is
        // compared and stored.
        const CmRoomBasics basics = event.room;
        // Both results are computed before they are combined; calling inside the `||` would skip
        // the personal list whenever the trendy one had a match.
        const bool trendy = replaceRoom(next.trendyRooms, basics);
        const bool personal = replaceRoom(next.personalRooms, basics);
        // A room found in neither list is not added, and no state is emitted for it.
        if (trendy || personal)
            emit(std::move(next));
    });
    NotificationCenter::subscribe(kCmDidCreateRoom, this, [this](const QVariant &payload) {
        // Demands exactly this type; a payload that could merely be converted to it is ignored.
        if (!payload.canConvert<CmRoomBasics>() ||
            payload.userType() != qMetaTypeId<CmRoomBasics>())
            return;
        CmRoomListState next = state();
        next.personalRooms.append(payload.value<CmRoomBasics>());
        emitState(std::move(next));
    });
}

CmRoomListBloc::~CmRoomListBloc()
{
    close();
}

void CmRoomListBloc::close()
{
    // The destructor calls this too, so after an explicit close the second run must not
    // unsubscribe or reset the flag again.
    if (isClosed())
        return;
    // Ends before the base closes, so a created room can no longer call `emitState` on a closed
    // bloc.
    NotificationCenter::unsubscribe(kCmDidCreateRoom, this);
    cmDrawerJoinedExpanded() = true;
    CoreBloc::close();
}

QCoro::Task<> CmRoomListBloc::loadTrendy(CmGetTrendyRoomListEvent event, Emitter emit)
{
    // Without `showLoading` the status stays as it is, and the rooms on screen remain while new
    // ones are fetched.
    if (event.showLoading) {
        CmRoomListState loading = emit.state();
        loading.trendyState = DataLoadStatus::loading;
        emit(std::move(loading));
    }
    auto task = fetchInto(&CmRoomRepository::getTrendyRoomList, &CmRoomListState::trendyRooms,
                          &CmRoomListState::trendyState, std::move(emit));
    co_await std::move(task);
}

QCoro::Task<> CmRoomListBloc::loadPersonal(CmGetPersonalRoomListEvent event, Emitter emit)
{
    if (event.showLoading)
        emit(CmRoomListState{.personalState = DataLoadStatus::loading});
    auto task = fetchInto(&CmRoomRepository::getPersonalRoomList, &CmRoomListState::personalRooms,
                          &CmRoomListState::personalState, std::move(emit));
    co_await std::move(task);
}

// The member pointers choose the repository call, the list and the status, so a load of one list
// leaves the other's fields alone.
QCoro::Task<> CmRoomListBloc::fetchInto(RoomListFetch fetch,
                                        QList<CmRoomBasics> CmRoomListState::*rooms,
                                        DataLoadStatus CmRoomListState::*status, Emitter emit)
{
    const std::shared_ptr<CmRoomRepository> repository = m_repository;
    std::exception_ptr error;
    QList<CmRoomBasics> fetched;
    try {
        auto task = (repository.get()->*fetch)();
        fetched = co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    if (emit.isDone())
        co_return;
    CmRoomListState next = emit.state();
    // A failed fetch changes the status and keeps the rooms held before.
    if (error) {
        next.*status = DataLoadStatus::failure;
        emit(std::move(next));
        trackError(error);
        co_return;
    }
    next.*rooms = std::move(fetched);
    next.*status = DataLoadStatus::success;
    emit(std::move(next));
}

} // namespace tovra::community
