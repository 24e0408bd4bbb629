#pragma once

#include "features/community/data/cm_room.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <chrono>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::community {

/// The ways of sharing a room: as a community post with the room attached (for members who may
/// post) and its link to other applications, copied to the clipboard.
class CmRoomShareDialog final : public QWidget
{
    Q_OBJECT

public:
    CmRoomShareDialog(CmRoom room, NavigationServiceType &navigation, QWidget *parent = nullptr);

    static void show(const CmRoom &room, NavigationServiceType &navigation);
    /// The address of a room on the website.
    [[nodiscard]] static QString roomLink(const QString &roomId);

    /// How long the link-copied message stays.
    static constexpr std::chrono::milliseconds kLinkMessagePause{1500};

    void shareToCommunity();
    void shareToApps();

private:
    static QCoro::Task<> shareLink(NavigationServiceType &navigation, QPointer<QWidget> window,
                                   QString link);

    CmRoom m_room;
    NavigationServiceType &m_navigation;
};

} // namespace tovra::community
