/*
 * Offers one asynchronous interface over several services, so that its users depend on neither the
 * transport nor the place where each piece of data lives. Each operation returns a QCoro task, and
 * failures arrive as exceptions. Texts and parameters are taken by value, so the implementation
 * can move them on without the caller keeping them alive.
 */
#pragma once

#include "core/registry/per_request.h"
#include "features/ekyc/data/campaigns_response.h"
#include "features/ekyc/data/invitation.h"
#include "features/ekyc/data/referral_stats.h"
#include "features/ekyc/question/data/ekyc_company_simple.h"
#include "features/promotion/award/data/award.h"

#include <QCoroTask>
#include <QString>

namespace tovra {
// A declaration is enough here and for the other services, as the class holds them only by
// reference or pointer; types returned by value are included above.
class FirebaseStorageService;
}
namespace tovra::promotion {
class AwardApiService;
}

namespace tovra::ekyc {

class EkycFirestoreDataSource;
class EkycPromotionApiService;

/// Campaigns, invitations and referral data, the free-stock reward and company records. Each
/// operation forwards one call; nothing is caught here.
class EkycCampaignRepository
{
public:
    virtual ~EkycCampaignRepository() = default;

    /// Receives the award and returns it.
    [[nodiscard]] virtual QCoro::Task<promotion::Award> getFreeStock(QString awardId) = 0;
    /// The company of the document "companies"/symbol; fails for a symbol without one.
    [[nodiscard]] virtual QCoro::Task<CompanySimple> getCompany(QString symbol) = 0;
    // The one operation whose JSON is converted in the repository itself: a value of the wrong
    // type fails the task with json::JsonFormatError.
    [[nodiscard]] virtual QCoro::Task<CampaignsResponse> getCampaignShowOnCarousel() = 0;
    /// Tells the backend that `userId` made a first trade.
    [[nodiscard]] virtual QCoro::Task<> markFistTrade() = 0;
    [[nodiscard]] virtual QCoro::Task<Campaign> getCampaignById(QString id) = 0;
    // The result may be empty without any failure, so test it before use.
    [[nodiscard]] virtual QCoro::Task<std::optional<Campaign>> getCampaignShowInviteMe() = 0;
    // Gives a list where the method above gives at most one campaign.
    [[nodiscard]] virtual QCoro::Task<QList<Campaign>> getCampaignShowInviteMeV2() = 0;
    [[nodiscard]] virtual QCoro::Task<QList<Invitation>>
    getInvitations(GetInvitationsParams params) = 0;
    // Addresses a single friend by id, while `remindAll` takes no selection.
    [[nodiscard]] virtual QCoro::Task<> remindUser(QString friendId) = 0;
    [[nodiscard]] virtual QCoro::Task<> remindAll() = 0;
    [[nodiscard]] virtual QCoro::Task<ReferralStats> getReferralStats() = 0;
    // Returns no value: success shows only in the task ending without an exception.
    [[nodiscard]] virtual QCoro::Task<> updateReferralCode(QString newCode) = 0;
    /// The download address of the older invite-me page's background.
    [[nodiscard]] virtual QCoro::Task<QString> getBgImageUrl() = 0;
};

// The answer lies in the return type, for the interface named by the pointer parameter. Declared
// in the interface's own namespace, it can be found by argument-dependent lookup.
PerRequest registryKind(const EkycCampaignRepository *);

// Keeps no data between calls, only the services it was given, so the result of one call does not
// influence another through this object.
class EkycCampaignRepositoryImpl final : public EkycCampaignRepository
{
public:
    // `storage` alone may be null; the other three are references and have to exist for as long as
    // the object is used.
    EkycCampaignRepositoryImpl(EkycFirestoreDataSource &dataSource,
                               EkycPromotionApiService &promotionApi,
                               FirebaseStorageService *storage,
                               promotion::AwardApiService &awardApi);

    [[nodiscard]] QCoro::Task<promotion::Award> getFreeStock(QString awardId) override;
    [[nodiscard]] QCoro::Task<CompanySimple> getCompany(QString symbol) override;
    [[nodiscard]] QCoro::Task<CampaignsResponse> getCampaignShowOnCarousel() override;
    [[nodiscard]] QCoro::Task<> markFistTrade() override;
    [[nodiscard]] QCoro::Task<Campaign> getCampaignById(QString id) override;
    [[nodiscard]] QCoro::Task<std::optional<Campaign>> getCampaignShowInviteMe() override;
    [[nodiscard]] QCoro::Task<QList<Campaign>> getCampaignShowInviteMeV2() override;
    [[nodiscard]] QCoro::Task<QList<Invitation>>
    getInvitations(GetInvitationsParams params) override;
    [[nodiscard]] QCoro::Task<> remindUser(QString friendId) override;
    [[nodiscard]] QCoro::Task<> remindAll() override;
    [[nodiscard]] QCoro::Task<ReferralStats> getReferralStats() override;
    [[nodiscard]] QCoro::Task<> updateReferralCode(QString newCode) override;
    // Throws std::runtime_error through the task when there is no storage.
    [[nodiscard]] QCoro::Task<QString> getBgImageUrl() override;

private:
    EkycFirestoreDataSource &m_dataSource;
    EkycPromotionApiService &m_promotionApi;
    // Not owned, and tested for null before its only use.
    FirebaseStorageService *m_storage;
    promotion::AwardApiService &m_awardApi;
};

} // namespace tovra::ekyc
