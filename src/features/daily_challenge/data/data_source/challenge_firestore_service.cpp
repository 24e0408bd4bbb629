#include "features/daily_challenge/data/data_source/challenge_firestore_service.h"

#include "platform/firestore/document_client.h"
#include "platform/firestore/document_types.h"

namespace tovra::daily_challenge {

DailyChallengeFirestoreServiceImpl::DailyChallengeFirestoreServiceImpl(
    firestore::DocumentClient &client)
    : m_client(client)
{}

QCoro::Task<DailyChallengePublic> DailyChallengeFirestoreServiceImpl::getTime()
{
    const QString path = QLatin1String(dcRef) + QStringLiteral("/public_date");
    const firestore::DocumentSnapshot document = co_await m_client.get(path);
    if (!document.exists)
        throw firestore::DocumentException(QStringLiteral("not-found"),
                                           QStringLiteral("No public window"), 404);
    co_return DailyChallengePublic::fromJson(document.data);
}

} // namespace tovra::daily_challenge
