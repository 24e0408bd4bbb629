/*
 * Declares the states, events and blocs behind a room's member list and its join requests. Each
 * bloc takes its events as one variant and publishes a state holding the room, the list and the
 * ids with a call in progress. The request bloc points at the member bloc, and both point at the
 * room bloc, so that a finished action can be passed on as an event.
 */
#pragma once

#include "core/bases/core_bloc.h"
#include "features/community/data/cm_room.h"
#include "features/community/domain/cm_user.h"

#include <QSet>

#include <memory>
#include <variant>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::community {

class CmRoomBloc;
class CmRoomRepository;

struct CmMemberState
{
    CmRoom room;
    QList<CmUser> members;
    // Ids whose removal is running; an id leaves the set when its call ends, whether it succeeded
    // or failed.
    QSet<QString> removingUids;
    bool isLoading = false;
    // Grows by one with each emitted copy, so two emissions with the same content still compare as
    // different.
    quint64 serial = 0;

    bool operator==(const CmMemberState &) const = default;
};

struct CmGetMembersEvent
{};
struct CmLoadMoreMembersEvent
{};
struct CmRemoveMemberEvent
{
    QString userId;
};
using CmMemberEvent = std::variant<CmGetMembersEvent, CmLoadMoreMembersEvent, CmRemoveMemberEvent>;

/// A room's approved members, twenty a page; the owner removes them.
class CmMemberBloc final : public CoreBloc<CmMemberEvent, CmMemberState>
{
    Q_OBJECT

public:
    CmMemberBloc(CmRoom room, NavigationServiceType &navigation, CmRoomBloc &roomBloc,
                 std::shared_ptr<CmRoomRepository> repository, QObject *parent = nullptr);
    ~CmMemberBloc() override;

private:
    [[nodiscard]] QCoro::Task<> load(bool more, Emitter emit);
    [[nodiscard]] QCoro::Task<> remove(QString userId, Emitter emit);

    // A plain reference: the navigation service has to outlive this bloc.
    NavigationServiceType &m_navigation;
    // Becomes null when the room bloc is destroyed, so it is checked before each use.
    QPointer<CmRoomBloc> m_roomBloc;
    std::shared_ptr<CmRoomRepository> m_repository;
};

struct CmRequestState
{
    CmRoom room;
    QList<CmUser> requests;
    // Kept apart from the approving ids, so the state tells which of the two answers is under way
    // for a user.
    QSet<QString> rejectingUids;
    QSet<QString> approvingUids;
    bool isLoading = false;
    quint64 serial = 0;

    bool operator==(const CmRequestState &) const = default;
};

struct CmGetRequestsEvent
{};
struct CmLoadMoreRequestsEvent
{};
struct CmApproveRequestEvent
{
    QString userId;
};
struct CmRejectRequestEvent
{
    QString userId;
};
using CmRequestEvent = std::variant<CmGetRequestsEvent, CmLoadMoreRequestsEvent,
                                    CmApproveRequestEvent, CmRejectRequestEvent>;

/// The join requests of the owner's room, twenty a page; approving one reloads the members.
class CmRequestBloc final : public CoreBloc<CmRequestEvent, CmRequestState>
{
    Q_OBJECT

public:
    CmRequestBloc(CmRoom room, CmMemberBloc &members, NavigationServiceType &navigation,
                  CmRoomBloc &roomBloc, std::shared_ptr<CmRoomRepository> repository,
                  QObject *parent = nullptr);
    ~CmRequestBloc() override;

private:
    [[nodiscard]] QCoro::Task<> load(bool more, Emitter emit);
    [[nodiscard]] QCoro::Task<> answer(QString userId, bool approve, Emitter emit);

    // Guarded like the room bloc below: an approval that ends after the member bloc is gone skips
    // the reload.
    QPointer<CmMemberBloc> m_members;
    NavigationServiceType &m_navigation;
    QPointer<CmRoomBloc> m_roomBloc;
    std::shared_ptr<CmRoomRepository> m_repository;
};

} // namespace tovra::community
