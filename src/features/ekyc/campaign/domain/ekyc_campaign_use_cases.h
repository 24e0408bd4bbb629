#pragma once

#include <memory>

namespace tovra::ekyc {

class EkycCampaignRepository;

/// The referral use cases the identity registry holds. Each keeps the campaign repository it
/// was built with; the referral feature gives them their calls.
class EkycCampaignUseCase
{
public:
    explicit EkycCampaignUseCase(std::shared_ptr<EkycCampaignRepository> repository)
        : m_repository(std::move(repository))
    {}
    virtual ~EkycCampaignUseCase() = default;
    [[nodiscard]] EkycCampaignRepository &repository() const { return *m_repository; }

private:
    std::shared_ptr<EkycCampaignRepository> m_repository;
};

class GetCampaignShowOnCarouselUseCase final : public EkycCampaignUseCase
{
public:
    using EkycCampaignUseCase::EkycCampaignUseCase;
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
};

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
