/*
 * Wraps two reads of the unreceived awards, a live stream and a one-off page request, as small
 * objects that each own their repository.
 */
#pragma once

#include "core/registry/per_request.h"
#include "core/rx/stream.h"
#include "features/promotion/award/data/award.h"

#include <QCoroTask>

#include <memory>

namespace tovra::promotion {

class AwardRepository;

/// The unreceived awards, one replaying stream per sign-in; the home's badge reads its total.
class UnreceivedAwardsStreamUseCase
{
public:
    explicit UnreceivedAwardsStreamUseCase(std::unique_ptr<AwardRepository> repository);
    // Has to stay without a body here, as `AwardRepository` is still incomplete at this point.
    ~UnreceivedAwardsStreamUseCase();
    [[nodiscard]] rx::Stream<AwardsResponse> call();

private:
    std::unique_ptr<AwardRepository> m_repository;
};

PerRequest registryKind(const UnreceivedAwardsStreamUseCase *);

class GetUnreceivedAwardsUseCase
{
public:
    explicit GetUnreceivedAwardsUseCase(std::unique_ptr<AwardRepository> repository);
    ~GetUnreceivedAwardsUseCase();
    // Pages count from 1, so a call without an argument asks for the first page.
    [[nodiscard]] QCoro::Task<AwardsResponse> call(int page = 1);

private:
    std::unique_ptr<AwardRepository> m_repository;
};

PerRequest registryKind(const GetUnreceivedAwardsUseCase *);

} // namespace tovra::promotion
