/*
 * Wraps single campaign repository operations in small objects that share one base. The base owns
 * a share of the repository, and the calls return the repository's own task unchanged, so results
 * and failures reach the caller as the repository gives them. Reminders go through an abstract
 * class with one forwarding implementation.
 */
#pragma once

#include "core/registry/per_request.h"
#include "features/ekyc/data/ekyc_campaign_repository.h"

#include <QCoroTask>

#include <memory>

namespace tovra::ekyc {

/// The referral use cases the identity registry holds. Each keeps the campaign repository it
/// was built with and forwards to it.
class EkycCampaignUseCase
{
public:
    // The pointer must not be null, since repository() dereferences it unchecked.
    explicit EkycCampaignUseCase(std::shared_ptr<EkycCampaignRepository> repository)
        : m_repository(std::move(repository))
    {}
    // Virtual, so a use case can be deleted through a base pointer.
    virtual ~EkycCampaignUseCase() = default;
    [[nodiscard]] EkycCampaignRepository &repository() const { return *m_repository; }

private:
    // Shared ownership keeps the repository alive as long as this object.
    std::shared_ptr<EkycCampaignRepository> m_repository;
};

class GetCampaignShowOnCarouselUseCase final : public EkycCampaignUseCase
{
public:
    using EkycCampaignUseCase::EkycCampaignUseCase;
    [[nodiscard]] QCoro::Task<CampaignsResponse> call()
    {
        return repository().getCampaignShowOnCarousel();
    }
};

// Overloaded on the pointer type, so the kind is chosen by class without needing an object.
PerRequest registryKind(const GetCampaignShowOnCarouselUseCase *);

class UpdateReferralCodeUseCase final : public EkycCampaignUseCase
{
public:
    using EkycCampaignUseCase::EkycCampaignUseCase;
    [[nodiscard]] QCoro::Task<> call(QString newCode)
    {
        return repository().updateReferralCode(std::move(newCode));
    }
};

class GetReferralStateUseCase final : public EkycCampaignUseCase
{
public:
    using EkycCampaignUseCase::EkycCampaignUseCase;
    [[nodiscard]] QCoro::Task<ReferralStats> call() { return repository().getReferralStats(); }
};

class GetInvitationUseCase final : public EkycCampaignUseCase
{
public:
    using EkycCampaignUseCase::EkycCampaignUseCase;
    [[nodiscard]] QCoro::Task<QList<Invitation>> call(GetInvitationsParams params)
    {
        return repository().getInvitations(std::move(params));
    }
};

class MarkFistTradeUseCase final : public EkycCampaignUseCase
{
public:
    using EkycCampaignUseCase::EkycCampaignUseCase;
    /// For the user signed in to the identity service.
    [[nodiscard]] QCoro::Task<> call() { return repository().markFistTrade(); }
};

// Callers can depend on this interface and be given another implementation in place of the
// forwarding one.
class RemindUserUseCase : public EkycCampaignUseCase
{
public:
    using EkycCampaignUseCase::EkycCampaignUseCase;
    [[nodiscard]] virtual QCoro::Task<> remindAll() = 0;
    [[nodiscard]] virtual QCoro::Task<> remindUser(QString friendId) = 0;
};

class RemindUserUseCaseImpl final : public RemindUserUseCase
{
public:
    using RemindUserUseCase::RemindUserUseCase;
    [[nodiscard]] QCoro::Task<> remindAll() override { return repository().remindAll(); }
    // The id is passed on unchecked, an empty one included.
    [[nodiscard]] QCoro::Task<> remindUser(QString friendId) override
    {
        return repository().remindUser(std::move(friendId));
    }
};

} // namespace tovra::ekyc
