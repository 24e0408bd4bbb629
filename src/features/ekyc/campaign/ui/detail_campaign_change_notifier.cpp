/*
 * Fetches the campaign and records either it or the error, notifying listeners after each change
 * so that the page can redraw.
 */
#include "features/ekyc/campaign/ui/detail_campaign_change_notifier.h"

#include "features/ekyc/data/ekyc_campaign_repository.h"

namespace tovra::ekyc {

DetailCampaignChangeNotifier::DetailCampaignChangeNotifier(
    QString id, std::shared_ptr<EkycCampaignRepository> repository, QObject *parent)
    : CoreChangeNotifier(parent), m_id(std::move(id)), m_repository(std::move(repository))
{}

void DetailCampaignChangeNotifier::loadData()
{
    // A retry drops the old failure and says so before the request starts, so the page goes back
    // to its spinner; a first load has nothing to clear.
    if (m_failure) {
        m_failure = nullptr;
        notifyListeners();
    }
    runFuture<Campaign>(
        m_repository->getCampaignById(m_id),
        [this](Campaign campaign) {
            m_campaign = std::move(campaign);
            notifyListeners();
        },
        [this](std::exception_ptr error) {
            trackError(error);
            // A campaign already held is left in place.
            m_failure = error;
            notifyListeners();
        });
}

} // namespace tovra::ekyc
