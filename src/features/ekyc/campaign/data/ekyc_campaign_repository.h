#pragma once

#include "features/ekyc/campaign/data/campaigns_response.h"
#include "features/ekyc/question/data/ekyc_company_simple.h"
#include "features/promotion/award/data/award.h"

#include <QCoroTask>
#include <QString>

namespace tovra {
class FirebaseStorageService;
}
namespace tovra::promotion {
class AwardApiService;
}

namespace tovra::ekyc {

class EkycFirestoreDataSource;
class EkycPromotionApiService;

/// Campaigns, invitations and referral data (the referral feature adds those operations), the
/// free-stock reward and company records.
class EkycCampaignRepository
{
public:
    virtual ~EkycCampaignRepository() = default;

    /// Receives the award and returns it.
    [[nodiscard]] virtual QCoro::Task<promotion::Award> getFreeStock(QString awardId) = 0;
    /// The company of the document "companies"/symbol; fails for a symbol without one.
    [[nodiscard]] virtual QCoro::Task<CompanySimple> getCompany(QString symbol) = 0;
    [[nodiscard]] virtual QCoro::Task<CampaignsResponse> getCampaignShowOnCarousel() = 0;
    /// Tells the backend that `userId` made a first trade.
    [[nodiscard]] virtual QCoro::Task<> markFistTrade(QString userId) = 0;
};

class EkycCampaignRepositoryImpl final : public EkycCampaignRepository
{
public:
    EkycCampaignRepositoryImpl(EkycFirestoreDataSource &dataSource,
                               EkycPromotionApiService &promotionApi,
                               FirebaseStorageService *storage,
                               promotion::AwardApiService &awardApi);

    [[nodiscard]] QCoro::Task<promotion::Award> getFreeStock(QString awardId) override;
    [[nodiscard]] QCoro::Task<CompanySimple> getCompany(QString symbol) override;
    [[nodiscard]] QCoro::Task<CampaignsResponse> getCampaignShowOnCarousel() override;
    [[nodiscard]] QCoro::Task<> markFistTrade(QString userId) override;

private:
    EkycFirestoreDataSource &m_dataSource;
    EkycPromotionApiService &m_promotionApi;
    FirebaseStorageService *m_storage;
    promotion::AwardApiService &m_awardApi;
};

} // namespace tovra::ekyc
