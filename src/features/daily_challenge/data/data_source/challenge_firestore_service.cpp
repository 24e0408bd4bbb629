/*
 * Reads the challenge's public window from one document. The database is obtained through a
 * function at each read, so the service can be made before a client is available.
 */
#include "features/daily_challenge/data/data_source/challenge_firestore_service.h"

#include "platform/firestore/document_client.h"
#include "platform/firestore/document_types.h"

#include <stdexcept>

namespace tovra::daily_challenge {

DailyChallengeFirestoreServiceImpl::DailyChallengeFirestoreServiceImpl(
    std::function<firestore::DocumentClient &()> client)
    : m_client(std::move(client))
{}

QCoro::Task<DailyChallengePublic> DailyChallengeFirestoreServiceImpl::getTime()
{
    // Calling an empty `std::function` would throw `std::bad_function_call`; this names the
    // missing setup instead.
    if (!m_client)
        throw std::logic_error("daily challenge: the document database is not configured");
    const QString path = QLatin1String(dcRef) + QStringLiteral("/public_date");
    firestore::DocumentClient &client = m_client();
    const firestore::DocumentSnapshot document = co_await client.get(path);
    // Checked before parsing, so that a missing document is reported as not found and not as
    // unreadable data.
    if (!document.exists)
        throw firestore::DocumentException(QStringLiteral("not-found"),
                                           QStringLiteral("No public window"), 404);
    co_return DailyChallengePublic::fromJson(document.data);
}

} // namespace tovra::daily_challenge
