/*
 * Puts an abstract interface between the callers that load or receive awards and the service that
 * does the work, with one implementation that delegates to it.
 */
#pragma once

#include "core/registry/per_request.h"
#include "core/rx/stream.h"
#include "features/promotion/award/data/award.h"

#include <QCoroTask>

namespace tovra::promotion {

class AwardApiService;

/// The awards as the screens reach them; see `AwardApiService` for each operation.
class AwardRepository
{
public:
    // Owners hold an implementation through `std::unique_ptr<AwardRepository>`, so deletion goes
    // through this base and has to be virtual.
    virtual ~AwardRepository() = default;
    [[nodiscard]] virtual QCoro::Task<AwardsResponse> getUnreceivedAwards(int page) = 0;
    [[nodiscard]] virtual QCoro::Task<AwardsResponse> getReceivedAwards(int page) = 0;
    [[nodiscard]] virtual QCoro::Task<Award> receiveAwardById(QString awardId) = 0;
    [[nodiscard]] virtual rx::Stream<AwardsResponse> unreceivedAwardsStream() = 0;
    [[nodiscard]] virtual rx::Stream<AwardsResponse> receivedAwardsStream() = 0;
};

// The return type carries the registry kind; the unnamed pointer parameter merely selects the
// overload.
PerRequest registryKind(const AwardRepository *);

class AwardRepositoryImpl final : public AwardRepository
{
public:
    explicit AwardRepositoryImpl(AwardApiService &service);

    [[nodiscard]] QCoro::Task<AwardsResponse> getUnreceivedAwards(int page) override;
    [[nodiscard]] QCoro::Task<AwardsResponse> getReceivedAwards(int page) override;
    [[nodiscard]] QCoro::Task<Award> receiveAwardById(QString awardId) override;
    [[nodiscard]] rx::Stream<AwardsResponse> unreceivedAwardsStream() override;
    [[nodiscard]] rx::Stream<AwardsResponse> receivedAwardsStream() override;

private:
    // Borrowed, not owned: the service has to outlive this repository.
    AwardApiService &m_service;
};

} // namespace tovra::promotion
