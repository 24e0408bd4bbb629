/*
 * Forwards the home's requests to the repository and use cases it owns, which do the real work.
 * User info is the one result reshaped on the way, from JSON to a typed object; the others are
 * passed on as they come.
 */
#include "screens/home/home_use_cases.h"

#include "features/deposit_withdraw/domain/dw_check_first_deposit_complete_use_case.h"
#include "features/ekyc/domain/ekyc_campaign_use_cases.h"
#include "features/promotion/award/domain/award_use_cases.h"
#include "platform/repositories/user_repository.h"

namespace tovra::screens {

HomeUseCasesImpl::HomeUseCasesImpl(
    std::unique_ptr<UserRepository> userRepository,
    std::unique_ptr<deposit_withdraw::DwCheckFirstDepositCompleteUseCase> deposit,
    std::unique_ptr<promotion::UnreceivedAwardsStreamUseCase> awards,
    std::unique_ptr<ekyc::GetCampaignShowOnCarouselUseCase> carousel)
    : m_userRepository(std::move(userRepository))
    , m_deposit(std::move(deposit))
    , m_awards(std::move(awards))
    , m_carousel(std::move(carousel))
{}

// Defaulted here, where the headers above give the complete types that the `unique_ptr` members
// need for deletion.
HomeUseCasesImpl::~HomeUseCasesImpl() = default;

// Waits for the raw JSON, then parses it. Nothing is caught, so an exception from the request or
// from parsing reaches the awaiting caller.
QCoro::Task<account::UserInfoV2> HomeUseCasesImpl::getUserInfo()
{
    const nlohmann::ordered_json data = co_await m_userRepository->getUserInfo();
    co_return account::UserInfoV2::fromJson(data);
}

// Not a coroutine itself: it returns the inner task directly, without a coroutine frame of its
// own.
QCoro::Task<bool> HomeUseCasesImpl::checkFirstDepositComplete()
{
    return m_deposit->call();
}

QCoro::Task<> HomeUseCasesImpl::updateFirstTimeStepUser(FirstTimeUserStep step)
{
    // The local keeps the task in this coroutine's frame until the write has ended.
    auto writing = m_userRepository->updateFirstTimeStepUser(step);
    co_await std::move(writing);
}

rx::Stream<promotion::AwardsResponse> HomeUseCasesImpl::unreceivedAwardsStream()
{
    return m_awards->call();
}

QCoro::Task<ekyc::CampaignsResponse> HomeUseCasesImpl::getCampaignShowOnCarousel()
{
    return m_carousel->call();
}

} // namespace tovra::screens
