#pragma once

#include <QString>

namespace tovra::community {

/// The community's analytics events, one operation each; "user_id" is the identity service's
/// user id at the moment of the call, or an empty text.
class CommunityTracking
{
public:
    CommunityTracking() = delete;

    static void trackTapBackToTop();
    static void trackScreenViewCommunity();
    /// `tab`: "timeline", "mox", "recommendation" or "trend".
    static void trackActionTapGlobalFeedTab(const QString &tab);
    static void trackActionTapCmSearchBar();
    static void trackActionOpenDrawer();
    static void trackActionTapCopyTrading(const QString &postId);
    /// An order copied from the post was placed.
    static void trackActionCopyTradingSuccess(const QString &postId);
    static void trackActionTapPostHashtag(const QString &hashtag);
    static void trackActionTapProfile(const QString &userId);
    /// The screen view, then the event.
    static void trackScreenViewPostImageViewer(const QString &postId);
    static void trackActionTapCopyWatchList(const QString &postId);
    static void trackActionTapAlertCard(const QString &postId);
    static void trackActionTapRoomCard(const QString &postId);
    static void trackActionComment(const QString &postId);
    /// The event, then the screen view, both "action_post_detail".
    static void trackScreenViewPostDetail(const QString &postId);
};

} // namespace tovra::community
