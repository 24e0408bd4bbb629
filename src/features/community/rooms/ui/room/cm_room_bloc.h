#pragma once

#include "core/bases/core_bloc.h"
#include "features/community/data/cm_room.h"

#include <memory>
#include <variant>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::community {

class CmRoomListBloc;
class CmRoomRepository;

enum class CmRoomStateType : quint8 { initial, loadingRoom, changingUserType, success, failure };

struct CmRoomState
{
    CmRoomStateType type = CmRoomStateType::initial;
    CmRoom room;
    /// Makes every emission a change.
    quint64 serial = 0;

    [[nodiscard]] bool isRoomOwner() const { return room.userType == CmRoomUserType::owner; }
    bool operator==(const CmRoomState &) const = default;
};

struct CmRefreshRoomEvent
{};
/// What the update-room page saved; the backend already has it.
struct CmUpdateRoomDataEvent
{
    CmUpdateRoomData data;
};
struct CmChangeRoomUserTypeEvent
{
    CmRoomUserType wanted;
};
struct CmUpdateMemberCountEvent
{
    int delta = 0;
};
using CmRoomEvent = std::variant<CmRefreshRoomEvent, CmUpdateRoomDataEvent,
                                 CmChangeRoomUserTypeEvent, CmUpdateMemberCountEvent>;

/// The room of one open overview: its detail, the user's membership and the member count.
/// Every change of the room goes on to the app-wide room lists.
class CmRoomBloc final : public CoreBloc<CmRoomEvent, CmRoomState>
{
    Q_OBJECT

public:
    CmRoomBloc(NavigationServiceType &navigation, CmRoom room, CmRoomListBloc &roomLists,
               std::shared_ptr<CmRoomRepository> repository, QObject *parent = nullptr);
    ~CmRoomBloc() override;

private:
    [[nodiscard]] QCoro::Task<> refresh(Emitter emit);
    [[nodiscard]] QCoro::Task<> changeUserType(CmChangeRoomUserTypeEvent event, Emitter emit);
    void emitRoom(const Emitter &emit, CmRoomStateType type, CmRoom room);

    NavigationServiceType &m_navigation;
    QPointer<CmRoomListBloc> m_roomLists;
    std::shared_ptr<CmRoomRepository> m_repository;
};

} // namespace tovra::community
