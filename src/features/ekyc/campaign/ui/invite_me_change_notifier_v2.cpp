/*
 * Starts separate loads of campaigns and statistics on construction, and a reload of the referral
 * code if none is held. Each result is stored and announced by itself, in whatever order they
 * finish.
 */
#include "features/ekyc/campaign/ui/invite_me_change_notifier_v2.h"

#include "features/ekyc/data/ekyc_campaign_repository.h"
#include "features/ekyc/domain/ekyc_campaign_use_cases.h"

namespace tovra::ekyc {

InviteMeChangeNotifierV2::InviteMeChangeNotifierV2(Deps deps, QObject *parent)
    : CoreChangeNotifier(parent), m_deps(std::move(deps))
{
    runFuture<QList<Campaign>>(
        m_deps.repository->getCampaignShowInviteMeV2(), [this](QList<Campaign> campaigns) {
            // Built before the campaigns are moved away, in the same order, so image i belongs to
            // campaign i.
            QStringList images;
            for (const Campaign &campaign : campaigns)
                images.append(campaign.headerImage.isEmpty() ? m_deps.defaultHeaderImage
                                                             : campaign.headerImage);
            m_campaigns = std::move(campaigns);
            m_headerImages = std::move(images);
            notifyListeners();
        });
    runFuture<ReferralStats>(m_deps.referralStats.call(), [this](ReferralStats stats) {
        m_stats = std::move(stats);
        notifyListeners();
    });
    // Without a held identity record there is no code to show: load the record once.
    if (m_deps.currentCode && !m_deps.currentCode())
        refreshRefCode();
}

QString InviteMeChangeNotifierV2::referralCode()
{
    // The first answer is kept, even an empty one; after that only a reload replaces it.
    if (!m_referralCode)
        m_referralCode = m_deps.currentCode ? m_deps.currentCode().value_or(QString()) : QString();
    return *m_referralCode;
}

void InviteMeChangeNotifierV2::refreshRefCode()
{
    // Without a reload function the request is silently ignored and the present code stays.
    if (!m_deps.reloadCode)
        return;
    runFuture<QString>(m_deps.reloadCode(), [this](QString code) {
        m_referralCode = std::move(code);
        notifyListeners();
    });
}

} // namespace tovra::ekyc
