#pragma once

#include "features/community/data/cm_room_basics.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tovra::live_stock {
class LiveStockBloc;
}
namespace tovra::watch_list {
struct WatchList;
}

namespace tovra::community {

struct CmPost;

/// Where the community leads outside itself, and the pages of the community that other issues
/// build; filled at start-up.
struct CommunityNavigatorHooks
{
    std::function<void(const QString &userId, int tab)> openProfile;
    /// The join-community sheet; `onDone` runs once the user joined.
    std::function<void(std::function<void()> onDone)> showJoinSheet;
    /// `fromProfileTab`: the detail of a profile's post, whose author row leads nowhere.
    std::function<void(const QString &postId, bool fromProfileTab)> openPostDetail;
    std::function<void(const QString &roomId)> openRoomOverview;
    /// The feature-in-progress dialog.
    std::function<void()> showUnderDevelopment;
    std::function<void(bool notAuthor, const watch_list::WatchList &list, const QString &postId)>
        openCopyWatchList;
    /// The stock detail of an order post, to copy its trade.
    std::function<void(const QString &symbol, const CmPost &post)> openStockToCopy;
    std::function<void(const QString &symbol)> openStockDetail;
    std::function<void(const QString &source, const QString &keyword)> openSearch;
    /// Pops to the root and shows the main tab bar's community tab.
    std::function<void()> showCommunityTab;
    /// The post editor for a room: `attachment` rides on a feed post, otherwise the post goes
    /// into the user's own room.
    std::function<void(std::optional<CmRoomBasics> attachment)> openRoomPostEditor;
};

/// What the feed screen places from other features.
struct CommunityFeedHooks
{
    std::function<live_stock::LiveStockBloc &()> livePrices;
    std::function<void()> openDrawer;
    std::function<void()> openCreatePost;
    std::function<void(const CmPost &post)> sharePost;
    std::function<void(const CmPost &post, bool isAuthor)> showPostOptions;
    /// The notification bell of the feed's app bar.
    std::function<QWidget *(QWidget *parent)> notificationBell;
    /// The trending-room carousel after the fourth timeline post.
    std::function<QWidget *(QWidget *parent)> trendingRooms;
    /// Reloads the trending rooms quietly (the timeline's pull-down).
    std::function<void()> refreshTrendingRooms;
    /// The contest leaderboard tab.
    std::function<QWidget *(QWidget *parent)> contestLeaderboard;
    /// The user signed in at the identity service, for analytics; none when signed out.
    std::function<std::optional<QString>()> currentUserId;
};

void configureCommunity(CommunityNavigatorHooks navigatorHooks, CommunityFeedHooks feedHooks);
[[nodiscard]] const CommunityNavigatorHooks &communityNavigatorHooks();
[[nodiscard]] const CommunityFeedHooks &communityFeedHooks();
/// The analytics "user_id": the identity service's user id, or an empty text.
[[nodiscard]] QString communityUserId();

} // namespace tovra::community
