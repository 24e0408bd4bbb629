#pragma once

#include "core/rx/subscription.h"
#include "platform/models/user_firestore.h"

#include <QCoroTask>

#include <memory>

namespace tovra {

namespace firestore {
class DocumentClient;
}
struct IdentityUser;

/// The user's own document users/{uid}.
class FirestoreService
{
public:
    explicit FirestoreService(firestore::DocumentClient &client);
    ~FirestoreService();

    [[nodiscard]] QCoro::Task<UserFirestore> getUser(QString uid);
    /// Updates the listed keys of an existing document, then reads it back.
    [[nodiscard]] QCoro::Task<UserFirestore> updateUser(UserFirestore user);
    /// Writes a new document (create or replace), starts `updateAt` without waiting, and
    /// completes with the record written. Callers need not wait for it: when the service is
    /// destroyed while the first write is in flight, the second write is not started.
    [[nodiscard]] QCoro::Task<UserFirestore> createUserFirestore(IdentityUser user);
    [[nodiscard]] QCoro::Task<> updateAt(QString uid);
    [[nodiscard]] QCoro::Task<> dispose();

    [[nodiscard]] static QString userPath(const QString &uid);

private:
    firestore::DocumentClient &m_client;
    rx::CompositeSubscription m_subscriptions;
    // Tells a write resumed after this service (and maybe its client) is gone not to go on.
    const std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tovra
