/*
 * Reads the user's notification collection in two ways: a live listen that passes on full document
 * lists through one shared stream, and a single query for recent order results. The live path
 * leaves parsing to the repository, while the query parses here. The listen callbacks capture this
 * object, so dispose, also run by the destructor, must end them before it goes away.
 */
#include "features/buysell/data/firebase_notification_service.h"

#include "features/buysell/data/firebase_notification.h"
#include "platform/firestore/document_client.h"

#include <nlohmann/json.hpp>

namespace tovra::buysell {

FirebaseNotificationServiceImpl::FirebaseNotificationServiceImpl(firestore::DocumentClient &client,
                                                                 QString userId)
    : m_client(client), m_userId(std::move(userId))
{}

FirebaseNotificationServiceImpl::~FirebaseNotificationServiceImpl()
{
    dispose();
}

QString FirebaseNotificationServiceImpl::collectionPath() const
{
    // Built from the id given at construction, so a change of user does not redirect an existing
    // service.
    return QStringLiteral("users/") + m_userId + QStringLiteral("/notification");
}

rx::Stream<QList<firestore::DocumentSnapshot>> FirebaseNotificationServiceImpl::notificationStream()
{
    // Listen errors are not passed on: the stream's listeners only ever see document lists.
    m_listens.add(m_client.listenQuery(firestore::Query::collection(collectionPath()))
                      .listen(
                          [this](const QList<firestore::DocumentSnapshot> &documents) {
                              m_documents.add(documents);
                          },
                          [](std::exception_ptr) {}));
    return m_documents.stream();
}

QCoro::Task<QList<NotificationMsg>> FirebaseNotificationServiceImpl::getFinancialNotifys()
{
    auto query = firestore::Query::collection(collectionPath());
    // The calls change `query` in place; their result is not assigned.
    query.where(QStringLiteral("refer_type"), firestore::FilterOp::equal, "Buy")
        .orderBy(QStringLiteral("created_at"), true)
        .limit(10);
    auto &client = m_client;
    const auto documents = co_await client.runQuery(std::move(query));
    QList<NotificationMsg> messages;
    // Nothing is caught here, so a parse error ends the loop and the messages already read are
    // lost with it.
    for (const auto &document : documents)
        messages.push_back(NotificationMsg::fromMap(document.data));
    co_return messages;
}

void FirebaseNotificationServiceImpl::dispose()
{
    m_listens.dispose();
    m_documents.close();
}

} // namespace tovra::buysell
