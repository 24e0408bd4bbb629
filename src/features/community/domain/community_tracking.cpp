/*
 * Sends the community's analytics to the shared tracking service, as events, screen views or both.
 * Events pass through trackingEvent(), while screen views go straight to trackScreen() with only a
 * name. trackingWithUser() builds the parameters of events that need the signed-in user beside one
 * more value. No state is held here; the user id is fetched for each event that carries it.
 */
#include "features/community/domain/community_tracking.h"

#include "core/tracking_service.h"
#include "features/community/community_hooks.h"

#include <QVariantMap>

namespace tovra::community {

namespace {

// Without parameters the default is an empty optional, not an empty map, so callers with nothing
// to add pass the name alone.
void trackingEvent(const char *name, const std::optional<QVariantMap> &parameters = {})
{
    TrackingService::shared().trackFirebaseEvent(QString::fromLatin1(name), parameters);
}

// The key must differ from "user_id": a map holds one value per key, so the signed-in user's id
// would be lost.
QVariantMap trackingWithUser(const char *key, const QString &value)
{
    return {{QStringLiteral("user_id"), communityUserId()}, {QString::fromLatin1(key), value}};
}

} // namespace

void CommunityTracking::trackTapBackToTop()
{
    trackingEvent("action_tap_back_to_top");
}

// The user id travels with the event only; the screen view that follows has the same name and no
// parameters.
void CommunityTracking::trackScreenViewCommunity()
{
    trackingEvent("screen_view_community",
                  QVariantMap{{QStringLiteral("user_id"), communityUserId()}});
    TrackingService::shared().trackScreen(QStringLiteral("screen_view_community"));
}

void CommunityTracking::trackActionTapGlobalFeedTab(const QString &tab)
{
    trackingEvent("action_tab_global_feed_tab", QVariantMap{{QStringLiteral("tab"), tab}});
}

void CommunityTracking::trackActionTapCmSearchBar()
{
    trackingEvent("action_click_search_bar");
}

void CommunityTracking::trackActionOpenDrawer()
{
    trackingEvent("action_open_drawer");
}

void CommunityTracking::trackActionTapCopyTrading(const QString &postId)
{
    trackingEvent("action_copy_trading", trackingWithUser("post_id", postId));
}

void CommunityTracking::trackActionCopyTradingSuccess(const QString &postId)
{
    trackingEvent("action_copy_trading_success", trackingWithUser("post_id", postId));
}

void CommunityTracking::trackActionTapPostHashtag(const QString &hashtag)
{
    trackingEvent("action_click_hashtag", QVariantMap{{QStringLiteral("hashtag"), hashtag}});
}

// Here "user_id" is the id the caller passes in, not the one from communityUserId().
void CommunityTracking::trackActionTapProfile(const QString &userId)
{
    trackingEvent("action_user_profile", QVariantMap{{QStringLiteral("user_id"), userId}});
}

void CommunityTracking::trackScreenViewPostImageViewer(const QString &postId)
{
    TrackingService::shared().trackScreen(QStringLiteral("screen_view_cm_post_image_viewer"));
    trackingEvent("screen_view_cm_post_image_viewer",
                  QVariantMap{{QStringLiteral("post_id"), postId}});
}

void CommunityTracking::trackActionTapCopyWatchList(const QString &postId)
{
    trackingEvent("action_click_copy_watchlist", trackingWithUser("post_id", postId));
}

void CommunityTracking::trackActionTapAlertCard(const QString &postId)
{
    trackingEvent("action_click_alert_card", QVariantMap{{QStringLiteral("post_id"), postId}});
}

void CommunityTracking::trackActionTapRoomCard(const QString &postId)
{
    trackingEvent("action_click_room_card", QVariantMap{{QStringLiteral("post_id"), postId}});
}

void CommunityTracking::trackActionComment(const QString &postId)
{
    trackingEvent("action_comment", trackingWithUser("post_id", postId));
}

// The "action_" name serves the screen view too, so both records must be renamed together to keep
// matching.
void CommunityTracking::trackScreenViewPostDetail(const QString &postId)
{
    trackingEvent("action_post_detail", trackingWithUser("post_id", postId));
    TrackingService::shared().trackScreen(QStringLiteral("action_post_detail"));
}

} // namespace tovra::community
