/*
 * Gathers award, company and campaign calls behind one repository by passing each to the service
 * that owns it. Most calls hand back the service's task untouched; the carousel call alone waits
 * for the answer, to turn raw JSON into a typed response.
 */
#include "features/ekyc/campaign/data/ekyc_campaign_repository.h"

#include "core/clock.h"
#include "features/ekyc/campaign/data/ekyc_promotion_api_service.h"
#include "features/ekyc/question/data/ekyc_firestore_data_source.h"
#include "features/promotion/award/data/award_api_service.h"

namespace tovra::ekyc {

// The services are kept by reference or plain pointer, so they must outlive this repository.
EkycCampaignRepositoryImpl::EkycCampaignRepositoryImpl(EkycFirestoreDataSource &dataSource,
                                                       EkycPromotionApiService &promotionApi,
                                                       FirebaseStorageService *storage,
                                                       promotion::AwardApiService &awardApi)
    : m_dataSource(dataSource)
    , m_promotionApi(promotionApi)
    , m_storage(storage)
    , m_awardApi(awardApi)
{}

QCoro::Task<promotion::Award> EkycCampaignRepositoryImpl::getFreeStock(QString awardId)
{
    return m_awardApi.receiveAwardById(std::move(awardId));
}

QCoro::Task<CompanySimple> EkycCampaignRepositoryImpl::getCompany(QString symbol)
{
    return m_dataSource.getCompany(std::move(symbol));
}

QCoro::Task<CampaignsResponse> EkycCampaignRepositoryImpl::getCampaignShowOnCarousel()
{
    const nlohmann::ordered_json data = co_await m_promotionApi.getCampaignShowOnCarousel();
    // The clock is read after the wait, so the fallback fetch time is when the answer arrived, not
    // when the request was sent.
    co_return CampaignsResponse::fromJson(data, clock().now());
}

QCoro::Task<> EkycCampaignRepositoryImpl::markFistTrade(QString userId)
{
    return m_promotionApi.markFistTrade(std::move(userId));
}

} // namespace tovra::ekyc
