#pragma once

#include "features/community/data/cm_room_basics.h"

#include <QWidget>

#include <optional>

namespace tovra::community {

class CmRoomListBloc;
class CmRoomRepository;

/// The "Trưởng phòng" card of a host's profile: the room from the app's room lists, else from
/// the rooms fetched earlier in the run, else from the backend. Empty while none is known.
class CmRoomOwnerView final : public QWidget
{
    Q_OBJECT

public:
    CmRoomOwnerView(QString roomId, QString profileId, CmRoomListBloc &rooms,
                    std::shared_ptr<CmRoomRepository> repository, QWidget *parent = nullptr);

    [[nodiscard]] const std::optional<CmRoomBasics> &room() const { return m_room; }
    void open();
    /// The rooms this view fetched in the run, never cleared.
    [[nodiscard]] static QList<CmRoomBasics> &cache();

private:
    void show(CmRoomBasics room);

    QString m_roomId;
    QString m_profileId;
    std::optional<CmRoomBasics> m_room;
};

} // namespace tovra::community
