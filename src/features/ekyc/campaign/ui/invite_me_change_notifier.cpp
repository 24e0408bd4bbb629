/*
 * Loads a campaign and a background image address side by side as soon as it is constructed, and
 * notifies after each. The referral code is not part of that loading; it is fetched on first
 * request.
 */
#include "features/ekyc/campaign/ui/invite_me_change_notifier.h"

#include "features/ekyc/data/ekyc_campaign_repository.h"

namespace tovra::ekyc {

InviteMeChangeNotifier::InviteMeChangeNotifier(InviteMeNavigator &navigator,
                                               std::shared_ptr<EkycCampaignRepository> repository,
                                               std::function<std::optional<QString>()> currentCode,
                                               QObject *parent)
    : CoreChangeNotifier(parent)
    , m_navigator(navigator)
    , m_repository(std::move(repository))
    , m_currentCode(std::move(currentCode))
{
    // The two loads do not wait for each other, so listeners must cope with either value arriving
    // first.
    runFuture<std::optional<Campaign>>(m_repository->getCampaignShowInviteMe(),
                                       [this](std::optional<Campaign> campaign) {
                                           m_campaign = std::move(campaign);
                                           notifyListeners();
                                       });
    runFuture<QString>(m_repository->getBgImageUrl(), [this](QString url) {
        m_background = std::move(url);
        notifyListeners();
    });
}

QString InviteMeChangeNotifier::referralCode()
{
    // A missing code is kept as an empty string, so currentCode is not asked again even if a code
    // turns up later.
    if (!m_referralCode)
        m_referralCode = m_currentCode ? m_currentCode().value_or(QString()) : QString();
    return *m_referralCode;
}

} // namespace tovra::ekyc
