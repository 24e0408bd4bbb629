#pragma once

#include "features/daily_challenge/domain/model/daily_challenge_public_time.h"

#include <QCoroTask>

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

class DailyChallengeFirestoreServiceImpl final : public ChallengeFirestoreService
{
public:
    explicit DailyChallengeFirestoreServiceImpl(firestore::DocumentClient &client);
    [[nodiscard]] QCoro::Task<DailyChallengePublic> getTime() override;

    static constexpr const char *dcRef = "daily_challenge";

private:
    firestore::DocumentClient &m_client;
};

/// The challenge's file storage; it has no operations.
class ChallengeStoreService
{};

} // namespace tovra::daily_challenge
