#pragma once

#include <QString>

namespace tovra::ekyc {

/// The referral pages' analytics: bare event names without parameters.
class ReferralTracking
{
public:
    static void trackViewCampaign();
    static void trackEditRefCode();
    static void trackCopyReferralCode();
    static void trackViewQrCode();
    static void trackShareReferralUrl();
    static void trackViewListOfReferrals();
    static void trackViewListOfRewards();
    static void trackSaveRefCode();
    static void trackShareQrCode();
    static void trackRemindAll();
    static void trackRemind();
    static void trackGetReward();
    /// "detail_campaign_" followed by the id, with an empty parameter map.
    static void trackCampaignDetailScreen(const QString &campaignId);
};

} // namespace tovra::ekyc
