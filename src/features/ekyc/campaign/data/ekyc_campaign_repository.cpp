#include "features/ekyc/campaign/data/ekyc_campaign_repository.h"

#include "features/ekyc/question/data/ekyc_firestore_data_source.h"
#include "features/promotion/award/data/award_api_service.h"

namespace tovra::ekyc {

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

} // namespace tovra::ekyc
