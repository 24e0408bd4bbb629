#pragma once

#include "core/rx/subscription.h"
#include "platform/models/user_firestore.h"

#include <QCoroTask>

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

    [[nodiscard]] QCoro::Task<UserFirestore> getUser(QString uid);
    /// Updates the listed keys of an existing document, then reads it back.
    [[nodiscard]] QCoro::Task<UserFirestore> updateUser(UserFirestore user);
    /// Writes a new document (create or replace), starts `updateAt` without waiting, and
    /// completes with the record written.
    [[nodiscard]] QCoro::Task<UserFirestore> createUserFirestore(IdentityUser user);
    [[nodiscard]] QCoro::Task<> updateAt(QString uid);
    [[nodiscard]] QCoro::Task<> dispose();

    [[nodiscard]] static QString userPath(const QString &uid);

private:
    firestore::DocumentClient &m_client;
    rx::CompositeSubscription m_subscriptions;
};

} // namespace tovra
