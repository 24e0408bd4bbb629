/*
 * Reads and writes the user's document through the document client, with paths built and checked
 * by userPath. Creation writes the full record, then starts a second write for the server's
 * timestamp. The service may be destroyed between the two, so a flag shared with the coroutine
 * guards the second step.
 */
#include "platform/services/firestore_service.h"

#include "core/launch.h"
#include "core/tracking_service.h"
#include "platform/firestore/document_client.h"
#include "platform/identity/identity_user.h"
#include "shared/text/color_helper.h"

#include <stdexcept>

namespace tovra {

FirestoreService::FirestoreService(firestore::DocumentClient &client) : m_client(client) {}

FirestoreService::~FirestoreService()
{
    *m_alive = false;
}

QString FirestoreService::userPath(const QString &uid)
{
    // A slash would add path levels, as a/b would give users/a/b, and an empty id would name no
    // document.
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
    // rgba is an unsigned 32-bit value: opaque red, 0xFFFF0000, is 4294901760 and would not fit a
    // signed 32-bit int.
    record.defaultAvatarColor = qint64(color_helper::getRandomColor().rgba());
    // Copied into the coroutine, since the member itself is gone once the service is destroyed.
    const std::shared_ptr<bool> alive = m_alive;
    co_await m_client.set(userPath(user.uid), record.toMap());
    // Registration does not wait for this call, so the service may be gone by now.
    if (*alive)
        launch(nullptr, updateAt(user.uid));
    co_return record;
}

QCoro::Task<> FirestoreService::updateAt(QString uid)
{
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    // The only key sent, so the update leaves the record's other fields alone.
    data["updated_at"] = firestore::serverTimestamp();
    co_await m_client.update(userPath(uid), data);
}

QCoro::Task<> FirestoreService::dispose()
{
    m_subscriptions.clear();
    co_return;
}

} // namespace tovra
