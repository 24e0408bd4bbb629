#pragma once

#include "features/ekyc/data/campaigns_response.h"
#include "features/ekyc/data/invitation.h"
#include "features/ekyc/data/referral_stats.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace tovra::ekyc {

/// The referral and campaign client. Requests of the signed-in user fail before anything is
/// sent when nobody is signed in; backend and parse errors reach the caller unchanged.
class EkycPromotionApiService
{
public:
    virtual ~EkycPromotionApiService() = default;
    [[nodiscard]] virtual const QString &baseUrl() const = 0;
    /// GET "campaigns" with carousel=true; the answer's data.
    [[nodiscard]] virtual QCoro::Task<nlohmann::ordered_json> getCampaignShowOnCarousel() = 0;
    /// PUT "ekyc/users/user-step" with the step "trade_success".
    /// The first-trade marker of the user signed in to the identity service.
    [[nodiscard]] virtual QCoro::Task<> markFistTrade() = 0;
    [[nodiscard]] virtual QCoro::Task<Campaign> getCampaignById(QString id) = 0;
    /// The first invite-me campaign; none when the answer's total is 0.
    [[nodiscard]] virtual QCoro::Task<std::optional<Campaign>> getCampaignShowInviteMe() = 0;
    /// Every invite-me campaign; none when the answer's total is 0.
    [[nodiscard]] virtual QCoro::Task<QList<Campaign>> getCampaignShowInviteMeV2() = 0;
    [[nodiscard]] virtual QCoro::Task<QList<Invitation>>
    getInvitations(GetInvitationsParams params) = 0;
    [[nodiscard]] virtual QCoro::Task<> remind(QString friendId) = 0;
    [[nodiscard]] virtual QCoro::Task<> remindAll() = 0;
    [[nodiscard]] virtual QCoro::Task<ReferralStats> getReferralStats() = 0;
    [[nodiscard]] virtual QCoro::Task<> updateReferralCode(QString newCode) = 0;
};

class EkycPromotionApiServiceImpl final : public EkycPromotionApiService
{
public:
    /// `signedInUid` gives the identity service's current user, none when signed out.
    explicit EkycPromotionApiServiceImpl(QString baseUrl,
                                         std::function<std::optional<QString>()> signedInUid = {});
    [[nodiscard]] const QString &baseUrl() const override { return m_baseUrl; }
    [[nodiscard]] QCoro::Task<nlohmann::ordered_json> getCampaignShowOnCarousel() override;
    [[nodiscard]] QCoro::Task<> markFistTrade() override;
    [[nodiscard]] QCoro::Task<Campaign> getCampaignById(QString id) override;
    [[nodiscard]] QCoro::Task<std::optional<Campaign>> getCampaignShowInviteMe() override;
    [[nodiscard]] QCoro::Task<QList<Campaign>> getCampaignShowInviteMeV2() override;
    [[nodiscard]] QCoro::Task<QList<Invitation>>
    getInvitations(GetInvitationsParams params) override;
    [[nodiscard]] QCoro::Task<> remind(QString friendId) override;
    [[nodiscard]] QCoro::Task<> remindAll() override;
    [[nodiscard]] QCoro::Task<ReferralStats> getReferralStats() override;
    [[nodiscard]] QCoro::Task<> updateReferralCode(QString newCode) override;

private:
    /// Throws std::runtime_error without a signed-in user.
    [[nodiscard]] QString uid() const;
    [[nodiscard]] QCoro::Task<CampaignsResponse> inviteMeCampaigns();

    QString m_baseUrl;
    std::function<std::optional<QString>()> m_signedInUid;
};

} // namespace tovra::ekyc
