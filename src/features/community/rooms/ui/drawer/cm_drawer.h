#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace tovra::community {

class CmRoomListBloc;
struct CmRoomBasics;

/// The community's side drawer: who is signed in, the own room or a way to create one, the
/// joined rooms and five rooms to discover, from the room lists the community tab loaded.
/// Every tap closes it before it navigates.
class CmDrawer final : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> close;
        std::function<void(const QString &userId)> openProfile;
        std::function<void(const QString &roomId)> openRoom;
        std::function<void()> createRoom;
        std::function<void()> exploreRooms;
    };

    CmDrawer(CmRoomListBloc &rooms, Actions actions, QWidget *parent = nullptr);

    /// Opens or closes the joined-rooms section; remembered for the next opening.
    void toggleJoined();
    [[nodiscard]] bool joinedExpanded() const;
    /// The room ids of one section: "own", "joined" or "suggested".
    [[nodiscard]] QStringList sectionRoomIds(const QString &section) const;

private:
    void renderRooms();
    [[nodiscard]] QWidget *roomTile(const CmRoomBasics &room, bool extraTop, QWidget *parent);

    CmRoomListBloc &m_rooms;
    Actions m_actions;
    bool m_showOwnRoom = false;
    QString m_ownedRoomId;
    QVBoxLayout *m_sections = nullptr;
    QWidget *m_own = nullptr;
    QWidget *m_joined = nullptr;
    QWidget *m_suggested = nullptr;
    QLabel *m_joinedArrow = nullptr;
};

/// Slides the drawer in over `window`'s left side with a dark scrim; a tap on the scrim closes
/// it. There is no edge swipe.
void showCmDrawer(QWidget *window, CmRoomListBloc &rooms, CmDrawer::Actions actions);

} // namespace tovra::community
