/*
 * Wraps the campaign repository in small classes, one per operation, that share a base holding the
 * repository. A call goes straight through to the repository and returns its task unchanged. The
 * classes without a call of their own add just a distinct type, so a holder can tell them apart.
 */
#pragma once

#include "features/ekyc/campaign/data/ekyc_campaign_repository.h"

#include <QCoroTask>

#include <memory>

namespace tovra::ekyc {

/// The referral use cases the identity registry holds. Each keeps the campaign repository it
/// was built with; the referral feature gives them their calls.
class EkycCampaignUseCase
{
public:
    // The pointer must not be null, as repository() dereferences it unchecked. Sharing it lets
    // several use cases work on one repository, which lives until the last holder lets go.
    explicit EkycCampaignUseCase(std::shared_ptr<EkycCampaignRepository> repository)
        : m_repository(std::move(repository))
    {}
    // Virtual so that a use case can be deleted through a pointer to this base.
    virtual ~EkycCampaignUseCase() = default;
    [[nodiscard]] EkycCampaignRepository &repository() const { return *m_repository; }

private:
    std::shared_ptr<EkycCampaignRepository> m_repository;
};

class GetCampaignShowOnCarouselUseCase final : public EkycCampaignUseCase
{
public:
    using EkycCampaignUseCase::EkycCampaignUseCase;
    // The returned task holds no share of the repository, so this use case does not keep it alive
    // once destroyed itself.
    [[nodiscard]] QCoro::Task<CampaignsResponse> call()
    {
        return repository().getCampaignShowOnCarousel();
    }
};

class UpdateReferralCodeUseCase final : public EkycCampaignUseCase
{
public:
    using EkycCampaignUseCase::EkycCampaignUseCase;
};

class GetReferralStateUseCase final : public EkycCampaignUseCase
{
public:
    using EkycCampaignUseCase::EkycCampaignUseCase;
};

class GetInvitationUseCase final : public EkycCampaignUseCase
{
public:
    using EkycCampaignUseCase::EkycCampaignUseCase;
};

class MarkFistTradeUseCase final : public EkycCampaignUseCase
{
public:
    using EkycCampaignUseCase::EkycCampaignUseCase;
    /// `userId` is the signed-in user's.
    [[nodiscard]] QCoro::Task<> call(QString userId)
    {
        return repository().markFistTrade(std::move(userId));
    }
};

// Left open for subclassing, unlike its siblings, so that holders can depend on this type while
// the class below is the one built.
class RemindUserUseCase : public EkycCampaignUseCase
{
public:
    using EkycCampaignUseCase::EkycCampaignUseCase;
};

class RemindUserUseCaseImpl final : public RemindUserUseCase
{
public:
    using RemindUserUseCase::RemindUserUseCase;
};

} // namespace tovra::ekyc
