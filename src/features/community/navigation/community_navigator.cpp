/*
 * Turns navigation requests into calls of the community's hooks, which do the actual opening of
 * screens and sheets. A hook that is not set makes its request a silent no-op. Profiles and rooms
 * first ask the user data whether paperwork is needed, and if so the request is handed over as a
 * callback to be repeated later. Only the community tab uses the navigation service directly, and
 * only the policy page goes to an outside address.
 */
#include "features/community/navigation/community_navigator.h"

#include "core/clock.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "core/tracking_service.h"
#include "features/community/community_hooks.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/domain/cm_bus_messages.h"
#include "platform/device/url_app_helper.h"
#include "shared/config/config.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::community {

namespace {

constexpr int kContestTabIndex = 1;

template<class Hook, class... Args> void navigatorRunHook(const Hook &hook, Args &&...args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

} // namespace

CommunityNavigatorImpl::CommunityNavigatorImpl(NavigationServiceType &navigation)
    : m_navigation(navigation)
{}

QString CommunityNavigatorImpl::policyUrl()
{
    return Config::websiteUrl() + QStringLiteral("/dieu-khoan-su-dung-cong-dong");
}

void CommunityNavigatorImpl::toProfileScreen(const QString &userId, int tab)
{
    // The callback captures the navigation service instead of this navigator, which may be gone by
    // the time it runs. It builds a new navigator and repeats the whole request, gate included.
    // The service itself must therefore outlive the callback.
    auto &navigation = m_navigation;
    // True means that the gate has taken over, so the profile must not be opened now as well.
    if (cmUser().needPaperwork([&navigation, userId, tab] {
            CommunityNavigatorImpl(navigation).toProfileScreen(userId, tab);
        }))
        return;
    navigatorRunHook(communityNavigatorHooks().openProfile, userId, tab);
}

void CommunityNavigatorImpl::showConfirmPolicyDialog(std::function<void()> onDone)
{
    // Without a hook nothing is shown and onDone never runs, so callers cannot count on it being
    // called.
    navigatorRunHook(communityNavigatorHooks().showJoinSheet, std::move(onDone));
}

void CommunityNavigatorImpl::toCommunityTab()
{
    // The stack is unwound first so that the tab is not shown beneath screens still open above it.
    m_navigation.popToRoot();
    navigatorRunHook(communityNavigatorHooks().showCommunityTab);
    // One pending switch at a time; a newer request replaces it.
    static TimerHandle pending;
    // The lambda captures nothing, so it stays valid even if this navigator is destroyed within
    // the 200 ms.
    pending = clock().singleShot(std::chrono::milliseconds(200), [] {
        NotificationCenter::post(kCmSwitchFeedTab, kContestTabIndex);
    });
}

void CommunityNavigatorImpl::toPostDetailScreen(const QString &postId)
{
    // The last argument tells the hook whether the post was opened from a profile: false here,
    // true in toProfilePostDetailScreen.
    navigatorRunHook(communityNavigatorHooks().openPostDetail, postId, false);
}

void CommunityNavigatorImpl::toProfilePostDetailScreen(const QString &postId)
{
    navigatorRunHook(communityNavigatorHooks().openPostDetail, postId, true);
}

void CommunityNavigatorImpl::toRoomOverviewScreen(const QString &roomId)
{
    // Same gate as for profiles: the callback holds the service and a copy of the id, never this
    // navigator.
    auto &navigation = m_navigation;
    if (cmUser().needPaperwork([&navigation, roomId] {
            CommunityNavigatorImpl(navigation).toRoomOverviewScreen(roomId);
        }))
        return;
    navigatorRunHook(communityNavigatorHooks().openRoomOverview, roomId);
}

void CommunityNavigatorImpl::toPolicy()
{
    // The opening task is launched and not awaited, so the tap is tracked without waiting for the
    // page to open.
    launch(nullptr, UrlAppHelper::open(policyUrl()));
    TrackingService::shared().trackFirebaseEvent(QStringLiteral("action_tap_cm_policy_link"));
}

void CommunityNavigatorImpl::toCopyFeedWatchListFlow(bool notAuthor,
                                                     const watch_list::WatchList &list,
                                                     const QString &postId)
{
    navigatorRunHook(communityNavigatorHooks().openCopyWatchList, notAuthor, list, postId);
}

void CommunityNavigatorImpl::showUnderDevelopmentDialog()
{
    navigatorRunHook(communityNavigatorHooks().showUnderDevelopment);
}

} // namespace tovra::community
