#include "platform/services/firestore_service.h"

#include "core/launch.h"
#include "core/tracking_service.h"
#include "platform/firestore/document_client.h"
#include "platform/identity/identity_user.h"
#include "shared/text/color_helper.h"

#include <stdexcept>

namespace tovra {

FirestoreService::FirestoreService(firestore::DocumentClient &client) : m_client(client) {}

QString FirestoreService::userPath(const QString &uid)
{
    if (uid.isEmpty() || uid.contains(QLatin1Char('/')))
        throw std::invalid_argument("Invalid user id");
    return QStringLiteral("users/") + uid;
}

QCoro::Task<UserFirestore> FirestoreService::getUser(QString uid)
{
    const firestore::DocumentSnapshot snapshot = co_await m_client.get(userPath(uid));
    // A missing document has no "uid" and fails in the reader.
    co_return UserFirestore::fromMap(snapshot.data);
}

QCoro::Task<UserFirestore> FirestoreService::updateUser(UserFirestore user)
{
    co_await m_client.update(userPath(user.uid), user.toMap());
    co_return co_await getUser(user.uid);
}

QCoro::Task<UserFirestore> FirestoreService::createUserFirestore(IdentityUser user)
{
    UserFirestore record;
    record.uid = user.uid;
    record.email = user.email;
    record.followingCompanies = QStringList();
    record.firstTimeStep = FirstTimeUserStep::ekyc;
    record.avatarUrl = QString();
    record.defaultAvatarColor = qint64(color_helper::getRandomColor().rgba());
    co_await m_client.set(userPath(user.uid), record.toMap());
    // Not awaited, as the caller does not wait for the second write.
    firestore::DocumentClient *client = &m_client;
    launch(nullptr, [](firestore::DocumentClient *documents, QString uid) -> QCoro::Task<> {
        nlohmann::ordered_json data = nlohmann::ordered_json::object();
        data["updated_at"] = firestore::serverTimestamp();
        co_await documents->update(userPath(uid), data);
    }(client, user.uid));
    co_return record;
}

QCoro::Task<> FirestoreService::updateAt(QString uid)
{
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    data["updated_at"] = firestore::serverTimestamp();
    co_await m_client.update(userPath(uid), data);
}

QCoro::Task<> FirestoreService::dispose()
{
    m_subscriptions.clear();
    co_return;
}

} // namespace tovra
