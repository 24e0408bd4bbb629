#pragma once

#include "features/community/data/cm_room_basics.h"
#include "widgets/controls/tap_area.h"

namespace tovra::community {

/// A room row: avatar, name (two lines at most), the member count and one chip per topic; a
/// tap anywhere opens the room. Placed by the room list and the global search.
class CmRoomListTile final : public TapArea
{
    Q_OBJECT

public:
    explicit CmRoomListTile(CmRoomBasics room, QWidget *parent = nullptr);

    [[nodiscard]] const CmRoomBasics &room() const { return m_room; }

private:
    CmRoomBasics m_room;
};

} // namespace tovra::community
