#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace tovra {
namespace sandbox {
class SandboxServer;
}
class FileSecureStore;
class IdentityClient;
class PreferencesStore;
struct IdentityEndpoints;
namespace firestore {
class DocumentClient;
struct DocumentEndpoints;
} // namespace firestore
} // namespace tovra

namespace tovra::test {

/// The seeded accounts' password (see the sandbox's README).
inline const QString kSandboxPassword = QStringLiteral("Tovra@2026");

/// An in-process sandbox for a feature test: the configuration's backend, identity and document
/// addresses point at it, an identity client of its own (signed out until `signIn`) gives
/// ApiManagerV2 its token, and a document client is built on first use. Everything is undone
/// when the session ends. Throws when the server does not start.
class SandboxSession
{
public:
    SandboxSession();
    ~SandboxSession();
    SandboxSession(const SandboxSession &) = delete;
    SandboxSession &operator=(const SandboxSession &) = delete;

    [[nodiscard]] sandbox::SandboxServer &server() const { return *m_server; }
    [[nodiscard]] QString baseUrl() const;
    [[nodiscard]] QString url(const QString &path) const { return baseUrl() + path; }
    [[nodiscard]] IdentityEndpoints identityEndpoints() const;
    [[nodiscard]] firestore::DocumentEndpoints documentEndpoints() const;

    [[nodiscard]] IdentityClient &identity() const { return *m_identity; }
    /// Signs the identity client in as a seeded (or registered) account.
    void signIn(const QString &email, const QString &password = kSandboxPassword);
    /// The identity client's ID token, as the backend and document clients take it.
    [[nodiscard]] std::function<QCoro::Task<QString>(bool forceRefresh)> idToken() const;
    /// A document client on the sandbox's store, speaking for the identity client's user.
    [[nodiscard]] firestore::DocumentClient &documents();

    /// Sends `body` (none when null) to a path of the sandbox and returns the answer's JSON (null
    /// when empty); throws on an HTTP error.
    nlohmann::ordered_json control(const QByteArray &method, const QString &path,
                                   const nlohmann::ordered_json &body = nullptr) const;
    /// The mails the outbox holds for `email`: {"mails": [{"code": …}, …]}.
    [[nodiscard]] nlohmann::ordered_json outbox(const QString &email) const;
    /// The code of the last mail sent to `email`; empty when none was.
    [[nodiscard]] QString lastCode(const QString &email) const;
    /// Moves the sandbox's clock forward.
    void shiftClock(qint64 ms) const;

private:
    QTemporaryDir m_data;
    QTemporaryDir m_device;
    std::unique_ptr<sandbox::SandboxServer> m_server;
    std::shared_ptr<FileSecureStore> m_secure;
    std::shared_ptr<PreferencesStore> m_tokenStore;
    std::unique_ptr<IdentityClient> m_identity;
    std::unique_ptr<firestore::DocumentClient> m_documents;
};

} // namespace tovra::test
