#pragma once

#include "core/bases/core_bloc.h"
#include "core/registry/per_request.h"
#include "features/community/data/cm_room.h"
#include "features/community/domain/cm_enums.h"

#include <QList>

#include <memory>
#include <variant>

namespace tovra::community {

class CmRoomRepository;

struct CmRoomListState
{
    DataLoadStatus trendyState = DataLoadStatus::initial;
    DataLoadStatus personalState = DataLoadStatus::initial;
    QList<CmRoomBasics> trendyRooms;
    /// Every room with the member's membership in each.
    QList<CmRoomBasics> personalRooms;

    bool operator==(const CmRoomListState &) const = default;
};

struct CmGetTrendyRoomListEvent
{
    bool showLoading = false;
};
struct CmGetPersonalRoomListEvent
{
    bool showLoading = false;
};
/// A room that changed on its page replaces its copies in both lists.
struct CmUpdateRoomEvent
{
    CmRoom room;
};
using CmRoomListEvent =
    std::variant<CmGetTrendyRoomListEvent, CmGetPersonalRoomListEvent, CmUpdateRoomEvent>;

/// The trendy rooms of the carousel and the member's rooms of the explore page and the drawer,
/// kept in step by the room pages; a created room is appended to the member's rooms.
class CmRoomListBloc final : public CoreBloc<CmRoomListEvent, CmRoomListState>
{
    Q_OBJECT

public:
    explicit CmRoomListBloc(std::shared_ptr<CmRoomRepository> repository,
                            QObject *parent = nullptr);
    ~CmRoomListBloc() override;

    /// Also sets the drawer's joined-rooms section back to expanded.
    void close() override;

private:
    [[nodiscard]] QCoro::Task<> loadTrendy(CmGetTrendyRoomListEvent event, Emitter emit);
    [[nodiscard]] QCoro::Task<> loadPersonal(CmGetPersonalRoomListEvent event, Emitter emit);

    using RoomListFetch = QCoro::Task<QList<CmRoomBasics>> (CmRoomRepository::*)();
    /// Reads one of the two lists into its slot of the state, with its status.
    [[nodiscard]] QCoro::Task<> fetchInto(RoomListFetch fetch,
                                          QList<CmRoomBasics> CmRoomListState::*rooms,
                                          DataLoadStatus CmRoomListState::*status, Emitter emit);

    std::shared_ptr<CmRoomRepository> m_repository;
};

PerRequest registryKind(const CmRoomListBloc *);

/// The drawer's remembered expansion of its joined-rooms section, one for the process.
[[nodiscard]] bool &cmDrawerJoinedExpanded();

} // namespace tovra::community
