/*
 * Puts the promotion, award, company and storage services behind one repository. Most methods hand
 * back the service's own task unchanged, so its result and its errors reach the caller as they
 * are. Only the carousel and background methods are coroutines here, the first because it converts
 * JSON and the second because it checks for a storage.
 */
#include "features/ekyc/data/ekyc_campaign_repository.h"

#include "core/clock.h"
#include "features/ekyc/data/ekyc_promotion_api_service.h"
#include "features/ekyc/question/data/ekyc_firestore_data_source.h"
#include "features/promotion/award/data/award_api_service.h"
#include "platform/services/firebase_storage_service.h"

#include <stdexcept>

namespace tovra::ekyc {

// Nothing is owned: the services must outlive the repository.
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
    // The clock is read after the await, so the fallback fetch time is when the answer arrived. A
    // malformed answer throws from `fromJson` and surfaces when the caller awaits.
    const nlohmann::ordered_json data = co_await m_promotionApi.getCampaignShowOnCarousel();
    co_return CampaignsResponse::fromJson(data, clock().now());
}

QCoro::Task<> EkycCampaignRepositoryImpl::markFistTrade()
{
    // Takes and passes no user id.
    return m_promotionApi.markFistTrade();
}

QCoro::Task<Campaign> EkycCampaignRepositoryImpl::getCampaignById(QString id)
{
    return m_promotionApi.getCampaignById(std::move(id));
}

QCoro::Task<std::optional<Campaign>> EkycCampaignRepositoryImpl::getCampaignShowInviteMe()
{
    return m_promotionApi.getCampaignShowInviteMe();
}

QCoro::Task<QList<Campaign>> EkycCampaignRepositoryImpl::getCampaignShowInviteMeV2()
{
    return m_promotionApi.getCampaignShowInviteMeV2();
}

QCoro::Task<QList<Invitation>>
EkycCampaignRepositoryImpl::getInvitations(GetInvitationsParams params)
{
    return m_promotionApi.getInvitations(std::move(params));
}

QCoro::Task<> EkycCampaignRepositoryImpl::remindUser(QString friendId)
{
    return m_promotionApi.remind(std::move(friendId));
}

QCoro::Task<> EkycCampaignRepositoryImpl::remindAll()
{
    return m_promotionApi.remindAll();
}

QCoro::Task<ReferralStats> EkycCampaignRepositoryImpl::getReferralStats()
{
    return m_promotionApi.getReferralStats();
}

QCoro::Task<> EkycCampaignRepositoryImpl::updateReferralCode(QString newCode)
{
    return m_promotionApi.updateReferralCode(std::move(newCode));
}

QCoro::Task<QString> EkycCampaignRepositoryImpl::getBgImageUrl()
{
    // Inside a coroutine this does not throw at the call: the exception is kept in the task and
    // rethrown when the caller awaits it.
    if (!m_storage)
        throw std::runtime_error("no file storage");
    auto asking = m_storage->getDownloadURL(QStringLiteral("referral/invite_me_bg.png"));
    // No member is used after this point, so the rest runs on locals alone.
    QString url = co_await std::move(asking);
    co_return url;
}

} // namespace tovra::ekyc
