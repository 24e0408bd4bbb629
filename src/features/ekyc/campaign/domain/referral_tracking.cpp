/*
 * Reports referral actions as Firebase events through the shared tracking service. Each method
 * stands for one action, so callers never spell an event name themselves. Fixed names go through
 * one helper, while the campaign detail event builds its name from an id. No state is kept, and
 * the methods can be called in any order.
 */
#include "features/ekyc/campaign/domain/referral_tracking.h"

#include "core/tracking_service.h"

#include <QVariantMap>

namespace tovra::ekyc {

namespace {

// Names are read as Latin-1, so they should stay plain ASCII.
void referralTrack(const char *name)
{
    TrackingService::shared().trackFirebaseEvent(QLatin1String(name));
}

} // namespace

void ReferralTracking::trackViewCampaign()
{
    referralTrack("referral_view_campaign");
}
void ReferralTracking::trackEditRefCode()
{
    referralTrack("referral_edit_code");
}
void ReferralTracking::trackCopyReferralCode()
{
    referralTrack("referral_copy_code");
}
void ReferralTracking::trackViewQrCode()
{
    referralTrack("referral_view_qr_code");
}
void ReferralTracking::trackShareReferralUrl()
{
    referralTrack("referral_share_link");
}
void ReferralTracking::trackViewListOfReferrals()
{
    referralTrack("referral_view_referrals");
}
void ReferralTracking::trackViewListOfRewards()
{
    referralTrack("referral_view_rewards");
}
void ReferralTracking::trackSaveRefCode()
{
    referralTrack("referral_save_code");
}
void ReferralTracking::trackShareQrCode()
{
    referralTrack("referral_share_qr_code");
}
void ReferralTracking::trackRemindAll()
{
    referralTrack("referral_remind_all");
}
void ReferralTracking::trackRemind()
{
    referralTrack("referral_remind_once");
}
void ReferralTracking::trackGetReward()
{
    referralTrack("referral_get_reward");
}
void ReferralTracking::trackCampaignDetailScreen(const QString &campaignId)
{
    // The id becomes part of the event name, not a parameter: "abc" is sent as
    // "detail_campaign_abc", so each campaign is counted as an event of its own. The parameter map
    // is empty.
    TrackingService::shared().trackFirebaseEvent(QStringLiteral("detail_campaign_") + campaignId,
                                                 QVariantMap());
}

} // namespace tovra::ekyc
