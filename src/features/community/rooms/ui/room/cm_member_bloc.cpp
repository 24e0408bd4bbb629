/*
 * Pages through a room's members and its join requests, and carries out removals, approvals and
 * rejections through the repository. Both blocs share one page loader, with member pointers
 * choosing the list and the repository call. A handler emits a marked copy of the state, awaits
 * the call, stops if its emitter is done, and then works on the state as it stands by then.
 * Results travel on as events: a removal lowers the room bloc's member count, an approval raises
 * it and makes the member bloc reload.
 */
#include "features/community/rooms/ui/room/cm_member_bloc.h"

#include "features/community/data/cm_room_repository.h"
#include "features/community/rooms/ui/room/cm_room_bloc.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::community {

namespace {

// Raising the serial makes the copy unequal to its source under the defaulted comparison, even
// when no other field changes.
template<class State> State memberNext(const State &state)
{
    State copy = state;
    ++copy.serial;
    return copy;
}

template<class State> State memberLoading(const State &state, bool isLoading)
{
    State copy = memberNext(state);
    copy.isLoading = isLoading;
    return copy;
}

// Returns whether an entry was dropped; an id the list no longer holds leaves it as it is.
bool memberRemoveUser(QList<CmUser> &users, const QString &userId)
{
    return users.removeIf([&](const CmUser &user) { return user.id == userId; }) > 0;
}

using MemberPageFetch = QCoro::Task<QList<CmUser>> (CmRoomRepository::*)(QString,
                                                                         std::optional<qint64>);

/// One page of `users` by join time; `more` continues after the last one held, and with none
/// held starts over with `FirstPage`.
template<class FirstPage, class Bloc, class State>
QCoro::Task<> loadMemberPage(Bloc &bloc, typename Bloc::Emitter emit, bool more,
                             QList<CmUser> State::*users, MemberPageFetch fetch,
                             std::shared_ptr<CmRoomRepository> repository)
{
    // Emitted ahead of the cursor checks, so an exit below has to clear the flag itself or hand
    // over to a load that does.
    emit(memberLoading(emit.state(), true));
    std::optional<qint64> before;
    if (more) {
        if ((emit.state().*users).isEmpty()) {
            // With nothing held there is no last entry to read, so the first-page event takes over
            // and this handler ends. The loading flag stays set until that load finishes.
            bloc.add(FirstPage{});
            co_return;
        }
        // The join time of the last entry is the cursor: if that entry joined at 1700, the fetch
        // is called with 1700.
        before = (emit.state().*users).last().joinedAtUnix;
        // Without a join time at the end there is no cursor: paging ends quietly.
        if (!before) {
            emit(memberLoading(emit.state(), false));
            co_return;
        }
    }
    const QString roomId = emit.state().room.id;
    std::exception_ptr error;
    QList<CmUser> page;
    try {
        // The shared pointer is a by-value parameter, so it lives in the coroutine frame and keeps
        // the repository alive across the await.
        auto task = (repository.get()->*fetch)(roomId, before);
        page = co_await std::move(task);
    } catch (...) {
        // Held back until after the done check, so a load whose emitter is done neither emits nor
        // reports its error.
        error = std::current_exception();
    }
    if (emit.isDone())
        co_return;
    // Reads the state again, because other events may have changed it during the await; a copy
    // taken earlier would undo their work.
    State state = memberLoading(emit.state(), false);
    if (error) {
        emit(std::move(state));
        bloc.trackError(error);
        co_return;
    }
    // A first page replaces the list, a later one is appended: 20 held and 20 fetched give 40.
    // After an error the list stays untouched.
    state.*users = more ? state.*users + page : page;
    emit(std::move(state));
}

} // namespace

CmMemberBloc::CmMemberBloc(CmRoom room, NavigationServiceType &navigation, CmRoomBloc &roomBloc,
                           std::shared_ptr<CmRoomRepository> repository, QObject *parent)
    : CoreBloc(CmMemberState{.room = std::move(room)}, parent)
    , m_navigation(navigation)
    , m_roomBloc(&roomBloc)
    , m_repository(std::move(repository))
{
    on<CmGetMembersEvent>(
        [this](CmGetMembersEvent, Emitter emit) { return load(false, std::move(emit)); });
    on<CmLoadMoreMembersEvent>(
        [this](CmLoadMoreMembersEvent, Emitter emit) { return load(true, std::move(emit)); });
    on<CmRemoveMemberEvent>([this](CmRemoveMemberEvent event, Emitter emit) {
        return remove(std::move(event.userId), std::move(emit));
    });
}

// Closes while this class's members still exist; by the time the base destructor runs they are
// gone.
CmMemberBloc::~CmMemberBloc()
{
    close();
}

QCoro::Task<> CmMemberBloc::load(bool more, Emitter emit)
{
    return loadMemberPage<CmGetMembersEvent>(*this, std::move(emit), more, &CmMemberState::members,
                                             &CmRoomRepository::getMemberList, m_repository);
}

// Marks the user as being removed, awaits the backend, and takes the user off the list once the
// call has succeeded.
QCoro::Task<> CmMemberBloc::remove(QString userId, Emitter emit)
{
    CmMemberState start = memberNext(emit.state());
    start.removingUids.insert(userId);
    emit(std::move(start));
    // What the rest of the call needs is copied into locals, so no member is touched between the
    // await and the done check.
    const std::shared_ptr<CmRoomRepository> repository = m_repository;
    NavigationServiceType &navigation = m_navigation;
    const QString roomId = emit.state().room.id;
    std::exception_ptr error;
    try {
        auto task = repository->removeMember(roomId, userId);
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    if (emit.isDone())
        co_return;
    CmMemberState state = memberNext(emit.state());
    state.removingUids.remove(userId);
    // After a failure the member stays listed without the mark, and the user is told in a dialog.
    if (error) {
        emit(std::move(state));
        navigation.showExceptionDialog(error);
        co_return;
    }
    memberRemoveUser(state.members, userId);
    emit(std::move(state));
    // The room bloc may be destroyed before this one; the QPointer is null then and the count
    // update is dropped.
    if (m_roomBloc)
        m_roomBloc->add(CmUpdateMemberCountEvent{-1});
}

CmRequestBloc::CmRequestBloc(CmRoom room, CmMemberBloc &members, NavigationServiceType &navigation,
                             CmRoomBloc &roomBloc, std::shared_ptr<CmRoomRepository> repository,
                             QObject *parent)
    : CoreBloc(CmRequestState{.room = std::move(room)}, parent)
    , m_members(&members)
    , m_navigation(navigation)
    , m_roomBloc(&roomBloc)
    , m_repository(std::move(repository))
{
    on<CmGetRequestsEvent>(
        [this](CmGetRequestsEvent, Emitter emit) { return load(false, std::move(emit)); });
    on<CmLoadMoreRequestsEvent>(
        [this](CmLoadMoreRequestsEvent, Emitter emit) { return load(true, std::move(emit)); });
    on<CmApproveRequestEvent>([this](CmApproveRequestEvent event, Emitter emit) {
        return answer(std::move(event.userId), true, std::move(emit));
    });
    on<CmRejectRequestEvent>([this](CmRejectRequestEvent event, Emitter emit) {
        return answer(std::move(event.userId), false, std::move(emit));
    });
}

CmRequestBloc::~CmRequestBloc()
{
    close();
}

QCoro::Task<> CmRequestBloc::load(bool more, Emitter emit)
{
    return loadMemberPage<CmGetRequestsEvent>(*this, std::move(emit), more,
                                              &CmRequestState::requests,
                                              &CmRoomRepository::getRequestList, m_repository);
}

// Approving and rejecting share this path; `approve` picks the set that holds the mark, the
// repository call and whether members and count follow.
QCoro::Task<> CmRequestBloc::answer(QString userId, bool approve, Emitter emit)
{
    CmRequestState start = memberNext(emit.state());
    (approve ? start.approvingUids : start.rejectingUids).insert(userId);
    emit(std::move(start));
    const std::shared_ptr<CmRoomRepository> repository = m_repository;
    NavigationServiceType &navigation = m_navigation;
    // A copy, since a reference into the state could go stale when another event replaces it
    // during the await.
    const CmRoom room = emit.state().room;
    // The approval call takes a host name, so a room without an owner sends this fixed text
    // instead.
    const QString hostName = room.owner ? room.owner->fullName : QStringLiteral("Trưởng phòng");
    std::exception_ptr error;
    try {
        if (approve) {
            auto task = repository->approveMemberRequest(hostName, room.id, room.name, userId);
            co_await std::move(task);
        } else {
            auto task = repository->rejectMemberRequest(room.id, userId);
            co_await std::move(task);
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (emit.isDone())
        co_return;
    CmRequestState state = memberNext(emit.state());
    (approve ? state.approvingUids : state.rejectingUids).remove(userId);
    if (error) {
        emit(std::move(state));
        navigation.showExceptionDialog(error);
        co_return;
    }
    memberRemoveUser(state.requests, userId);
    emit(std::move(state));
    // A rejection leaves the membership as it was, so members and count need no update.
    if (!approve)
        co_return;
    // Reloads the first page, which replaces the member list; pages appended to it earlier have to
    // be loaded again.
    if (m_members)
        m_members->add(CmGetMembersEvent{});
    if (m_roomBloc)
        m_roomBloc->add(CmUpdateMemberCountEvent{1});
}

} // namespace tovra::community
