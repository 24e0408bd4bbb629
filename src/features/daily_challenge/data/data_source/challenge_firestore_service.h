#pragma once

#include "core/registry/per_request.h"
#include "features/daily_challenge/domain/model/daily_challenge_public_time.h"

#include <QCoroTask>

#include <functional>

#include <functional>

namespace tovra::firestore {
class DocumentClient;
}

namespace tovra::daily_challenge {

/// The public window in the document database.
class ChallengeFirestoreService
{
public:
    virtual ~ChallengeFirestoreService() = default;
    /// One read of "daily_challenge/public_date"; a missing document or unreadable data fails.
    [[nodiscard]] virtual QCoro::Task<DailyChallengePublic> getTime() = 0;
};

PerRequest registryKind(const ChallengeFirestoreService *);

class DailyChallengeFirestoreServiceImpl final : public ChallengeFirestoreService
{
public:
    /// `client` gives the document database at each read; a read without one fails.
    explicit DailyChallengeFirestoreServiceImpl(
        std::function<firestore::DocumentClient &()> client);
    [[nodiscard]] QCoro::Task<DailyChallengePublic> getTime() override;

    static constexpr const char *dcRef = "daily_challenge";

private:
    std::function<firestore::DocumentClient &()> m_client;
};

/// The challenge's file storage; it has no operations.
class ChallengeStoreService
{};

PerRequest registryKind(const ChallengeStoreService *);

} // namespace tovra::daily_challenge
