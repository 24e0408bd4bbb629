/*
 * Each use case owns a repository and answers `call` with a single repository method, a stream for
 * one and a page request for the other.
 */
#include "features/promotion/award/domain/award_use_cases.h"

#include "features/promotion/award/data/award_repository.h"

namespace tovra::promotion {

UnreceivedAwardsStreamUseCase::UnreceivedAwardsStreamUseCase(
    std::unique_ptr<AwardRepository> repository)
    : m_repository(std::move(repository))
{}

// Defined where `AwardRepository` is complete: the header just forward-declares it, and
// `unique_ptr` needs the full type to delete it.
UnreceivedAwardsStreamUseCase::~UnreceivedAwardsStreamUseCase() = default;

rx::Stream<AwardsResponse> UnreceivedAwardsStreamUseCase::call()
{
    return m_repository->unreceivedAwardsStream();
}

GetUnreceivedAwardsUseCase::GetUnreceivedAwardsUseCase(std::unique_ptr<AwardRepository> repository)
    : m_repository(std::move(repository))
{}

GetUnreceivedAwardsUseCase::~GetUnreceivedAwardsUseCase() = default;

QCoro::Task<AwardsResponse> GetUnreceivedAwardsUseCase::call(int page)
{
    return m_repository->getUnreceivedAwards(page);
}

} // namespace tovra::promotion
