#include "app/wiring/waiting_hooks.h"

namespace tovra::wiring {

namespace {

constexpr WaitingHook kWaiting[] = {
    {"screens::HomeScreen::Args.grid.contestButton", "trading contest"},
    {"screens::MainTabBarView::Args.supportActions[support_menu_chat].onPressed", "support chat"},
    {"community::CommunityProfileHooks.contestTab", "trading contest"},
    {"community::CommunityNavigatorHooks.openRoomOverview", "community rooms"},
    {"community::CommunityFeedHooks.openDrawer", "community side drawer"},
    {"community::CommunityFeedHooks.trendingRooms", "community rooms"},
    {"community::CommunityFeedHooks.contestLeaderboard", "trading contest"},
    {"buysell::BuySellBloc::Deps.contestOrderSubmitted", "trading contest"},
    {"buysell::BuySellProcess::Hooks.toContestPortfolio", "trading contest"},
    {"account_activity::AccountActivityHooks.chooseStock", "choosing a stock from the market list"},
};

} // namespace

std::span<const WaitingHook> waitingHooks()
{
    return kWaiting;
}

} // namespace tovra::wiring
