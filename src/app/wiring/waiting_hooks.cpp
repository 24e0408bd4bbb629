#include "app/wiring/waiting_hooks.h"

namespace tovra::wiring {

namespace {

constexpr WaitingHook kWaiting[] = {
    {"authentication::LoginAppHooks.callHotline", "support hotline"},
    {"screens::HomeScreen::Args.grid.contestButton", "trading contest"},
    {"screens::MainTabBarView::Args.quickActions[home_menu_post].onPressed",
     "community post editor"},
    {"screens::MainTabBarView::Args.supportActions[support_menu_chat].onPressed", "support chat"},
    {"screens::MainTabBarView::Args.supportActions[support_menu_hotline].onPressed",
     "support hotline"},
    {"market::StockScreenHooks.communityTab", "community tab"},
    {"community::CommunityProfileHooks.contestTab", "trading contest"},
    {"community::CommunityNavigatorHooks.openPostDetail", "community post detail"},
    {"community::CommunityNavigatorHooks.openRoomOverview", "community rooms"},
    {"community::CommunityNavigatorHooks.openCopyWatchList", "copying a post's watch list"},
    {"community::CommunityFeedHooks.openDrawer", "community side drawer"},
    {"community::CommunityFeedHooks.openCreatePost", "community post editor"},
    {"community::CommunityFeedHooks.sharePost", "community post sharing"},
    {"community::CommunityFeedHooks.showPostOptions", "community post options"},
    {"community::CommunityFeedHooks.trendingRooms", "community rooms"},
    {"community::CommunityFeedHooks.contestLeaderboard", "trading contest"},
    {"buysell::BuySellBloc::Deps.contestOrderSubmitted", "trading contest"},
    {"buysell::BuySellProcess::Hooks.toContestPortfolio", "trading contest"},
    {"buysell::BuySellProcess::Hooks.feedbackRequest", "feedback center"},
};

} // namespace

std::span<const WaitingHook> waitingHooks()
{
    return kWaiting;
}

} // namespace tovra::wiring
