/*
 * Keeps the two sets of callbacks through which the community reaches the rest of the app. One
 * call stores both sets, and readers get them by const reference.
 */
#include "features/community/community_hooks.h"

namespace tovra::community {

namespace {

CommunityNavigatorHooks &navigatorHooks()
{
    static CommunityNavigatorHooks hooks;
    return hooks;
}

CommunityFeedHooks &feedHooks()
{
    static CommunityFeedHooks hooks;
    return hooks;
}

} // namespace

// Replaces both sets whole; a callback left out becomes empty, even if it was set before.
void configureCommunity(CommunityNavigatorHooks navigator, CommunityFeedHooks feed)
{
    navigatorHooks() = std::move(navigator);
    feedHooks() = std::move(feed);
}

const CommunityNavigatorHooks &communityNavigatorHooks()
{
    return navigatorHooks();
}

const CommunityFeedHooks &communityFeedHooks()
{
    return feedHooks();
}

QString communityUserId()
{
    const auto &hook = feedHooks().currentUserId;
    return hook ? hook().value_or(QString()) : QString();
}

} // namespace tovra::community
