/*
 * Sets the interface through which the home reaches user data, deposits, awards and campaigns,
 * together with its implementation. Callers work against the abstract class, and the
 * implementation owns one collaborator for each area and delegates to it. One-off requests come
 * back as tasks to await, while unreceived awards come as a stream that can deliver repeatedly.
 */
#pragma once

#include "core/registry/per_request.h"
#include "core/rx/stream.h"
#include "features/account/data/user_info_v2.h"
#include "features/ekyc/data/campaigns_response.h"
#include "features/promotion/award/data/award.h"
#include "platform/models/first_time_user_step.h"

#include <QCoroTask>

#include <memory>

namespace tovra {
// Forward declarations suffice because the class below holds these types through `unique_ptr`;
// their headers are needed where the members are destroyed.
class UserRepository;
}
namespace tovra::deposit_withdraw {
class DwCheckFirstDepositCompleteUseCase;
}
namespace tovra::ekyc {
class GetCampaignShowOnCarouselUseCase;
}

namespace tovra::promotion {
class UnreceivedAwardsStreamUseCase;
}

namespace tovra::screens {

/// The calls of the home holder; each hands back its neighbour's result unchanged.
class HomeUseCases
{
public:
    // Virtual, so that deleting an implementation through a `HomeUseCases` pointer also destroys
    // its members.
    virtual ~HomeUseCases() = default;
    [[nodiscard]] virtual QCoro::Task<account::UserInfoV2> getUserInfo() = 0;
    [[nodiscard]] virtual QCoro::Task<bool> checkFirstDepositComplete() = 0;
    /// Writes "first_time_step" of the user's document.
    [[nodiscard]] virtual QCoro::Task<> updateFirstTimeStepUser(FirstTimeUserStep step) = 0;
    [[nodiscard]] virtual rx::Stream<promotion::AwardsResponse> unreceivedAwardsStream() = 0;
    [[nodiscard]] virtual QCoro::Task<ekyc::CampaignsResponse> getCampaignShowOnCarousel() = 0;
};

// The parameter is unnamed: its type alone selects this overload, and the return type ties the
// interface to `PerRequest`.
PerRequest registryKind(const HomeUseCases *);

class HomeUseCasesImpl final : public HomeUseCases
{
public:
    // Takes ownership of all four. None may be null, as the methods call through them without a
    // check.
    HomeUseCasesImpl(std::unique_ptr<UserRepository> userRepository,
                     std::unique_ptr<deposit_withdraw::DwCheckFirstDepositCompleteUseCase> deposit,
                     std::unique_ptr<promotion::UnreceivedAwardsStreamUseCase> awards,
                     std::unique_ptr<ekyc::GetCampaignShowOnCarouselUseCase> carousel);
    // Defined in the .cpp file: a defaulted body here would need the complete types of the
    // forward-declared classes.
    ~HomeUseCasesImpl() override;

    [[nodiscard]] QCoro::Task<account::UserInfoV2> getUserInfo() override;
    [[nodiscard]] QCoro::Task<bool> checkFirstDepositComplete() override;
    [[nodiscard]] QCoro::Task<> updateFirstTimeStepUser(FirstTimeUserStep step) override;
    [[nodiscard]] rx::Stream<promotion::AwardsResponse> unreceivedAwardsStream() override;
    [[nodiscard]] QCoro::Task<ekyc::CampaignsResponse> getCampaignShowOnCarousel() override;

private:
    std::unique_ptr<UserRepository> m_userRepository;
    std::unique_ptr<deposit_withdraw::DwCheckFirstDepositCompleteUseCase> m_deposit;
    std::unique_ptr<promotion::UnreceivedAwardsStreamUseCase> m_awards;
    std::unique_ptr<ekyc::GetCampaignShowOnCarouselUseCase> m_carousel;
};

} // namespace tovra::screens
