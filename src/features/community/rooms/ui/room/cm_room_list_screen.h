#pragma once

#include "core/rx/subscription.h"

#include <QWidget>

class QVBoxLayout;

namespace tovra {
class NavigationServiceType;
class RefreshController;
class ScrollPage;
} // namespace tovra

namespace tovra::community {

class CmRoomListBloc;
class CmRoomTopicFilterNotifier;

/// "Khám phá": every room with the member's membership, narrowed by the chosen topics.
class CmRoomListScreen final : public QWidget
{
    Q_OBJECT

public:
    CmRoomListScreen(CmRoomListBloc &rooms, CmRoomTopicFilterNotifier &filter,
                     NavigationServiceType &navigation, QWidget *parent = nullptr);

    static void push(CmRoomListBloc &rooms, CmRoomTopicFilterNotifier &filter,
                     NavigationServiceType &navigation);
    void openFilter();
    /// The ids of the rows shown, in order.
    [[nodiscard]] QStringList shownRoomIds() const;

private:
    void render();

    CmRoomListBloc &m_rooms;
    CmRoomTopicFilterNotifier &m_filter;
    NavigationServiceType &m_navigation;
    QWidget *m_filterBadge = nullptr;
    ScrollPage *m_page = nullptr;
    RefreshController *m_refresh = nullptr;
    QWidget *m_body = nullptr;
};

/// The trendy rooms after the fourth timeline post: the create tile for a member who may create
/// a room, then one card per room. Loads the trendy list when created.
class CmRoomCarousel final : public QWidget
{
    Q_OBJECT

public:
    CmRoomCarousel(CmRoomListBloc &rooms, CmRoomTopicFilterNotifier &filter,
                   QWidget *parent = nullptr);

    [[nodiscard]] bool offersCreateRoom() const;

private:
    void render();

    CmRoomListBloc &m_rooms;
    CmRoomTopicFilterNotifier &m_filter;
    QVBoxLayout *m_column;
    QWidget *m_body = nullptr;
    /// The create tile follows whether the member may create a room.
    rx::Subscription m_userChanges;
};

} // namespace tovra::community
