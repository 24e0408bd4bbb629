#include "app/wiring/waiting_hooks.h"

namespace tovra::wiring {

namespace {

constexpr WaitingHook kWaiting[] = {
    {"screens::MainTabBarView::Args.quickActions[home_menu_post].onPressed",
     "community post editor"},
    {"community::CommunityNavigatorHooks.openCopyWatchList", "copying a post's watch list"},
    {"community::CommunityNavigatorHooks.openRoomPostEditor", "community post editor"},
    {"community::CommunityFeedHooks.openCreatePost", "community post editor"},
};

} // namespace

std::span<const WaitingHook> waitingHooks()
{
    return kWaiting;
}

} // namespace tovra::wiring
