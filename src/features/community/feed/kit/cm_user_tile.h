#pragma once

#include "features/community/domain/cm_user.h"
#include "widgets/controls/tap_area.h"

namespace tovra::community {

/// A user row sized to its content: avatar, name (two lines at most) and "@nickname"; a tap
/// anywhere opens the user's community profile. Placed by the global search and the member
/// lists of a room.
class CmUserTile final : public TapArea
{
    Q_OBJECT

public:
    explicit CmUserTile(CmUser user, QWidget *parent = nullptr);

    [[nodiscard]] const CmUser &user() const { return m_user; }

private:
    CmUser m_user;
};

} // namespace tovra::community
