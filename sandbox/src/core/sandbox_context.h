#pragma once

#include "sandbox_options.h"
#include "sandbox_store.h"
#include "sandbox_stored_document.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace tovra::sandbox {

struct HttpRequest;
struct HttpResponse;

struct SandboxMail
{
    QString to;
    QString subject;
    QString body;
    QString code;
    qint64 createdAtMs = 0;
};

struct SandboxScript
{
    QByteArray method; // empty: any
    QString path;
    int times = 1;
    int httpStatus = 0;
    std::optional<int> envelopeStatus;
    int delayMs = 0;
    std::optional<QByteArray> body;
    QByteArray contentType;
};

struct SandboxAccount
{
    QString uid;
    QString email;
    QString passwordHash;
    QString displayName;
    QString photoUrl;
    bool emailVerified = false;
    bool disabled = false;
    nlohmann::ordered_json claims = nlohmann::ordered_json::object();
    QString provider; // "password", "google.com", …
    QString providerSubject;
    qint64 createdMs = 0;
    qint64 lastLoginMs = 0;
    qint64 validSinceS = 0;
    /// Counts revocations; ID tokens carry the generation they were issued in.
    qint64 tokenGeneration = 0;
    nlohmann::ordered_json profile = nlohmann::ordered_json::object();
};

/// The result of checking an ID token.
struct SandboxAuth
{
    enum class State { Missing, Invalid, Expired, Valid };
    State state = State::Missing;
    QString uid;
    /// The token's claims when it is valid, shared with the tokens kept verified.
    std::shared_ptr<const nlohmann::ordered_json> claims;
    [[nodiscard]] bool ok() const { return state == State::Valid; }
};

/// What the server's parts share: options, database, key, clock, outbox and scripted answers.
class SandboxContext
{
public:
    SandboxOptions options;
    QString dataDir;
    QString fixturesDir;
    /// "http://127.0.0.1:<port>" while the server listens: where the links it mails lead.
    QString baseUrl;
    SandboxStore store;
    QByteArray jwtKey;
    qint64 clockOffsetMs = 0;
    std::vector<SandboxMail> outbox;
    std::vector<SandboxScript> scripts;
    /// Wrong-password times per uid, for the lock-out.
    QHash<QString, QList<qint64>> failedSignIns;
    /// Called when an account is saved disabled or deleted, so that its open sockets close;
    /// `reason` is the text they are closed with.
    std::function<void(const QString &uid, const char *reason)> accountClosed;
    /// Called after documents were written or deleted, with their relative paths.
    std::function<void(const QStringList &paths)> documentsChanged;
    /// While `documentsChanged` runs: the written documents by path (nullptr: deleted), so that
    /// listeners need not read them back; those written as text carry no `fields`.
    const std::map<QString, DocumentPtr> *committed = nullptr;
    /// Units of work open now (`SandboxUnitOfWork`), the documents they wrote or deleted
    /// (nullptr) that listeners hear of once the outermost commits, and what else waits for it.
    int openUnitsOfWork = 0;
    std::vector<std::pair<QString, DocumentPtr>> unannounced;
    std::vector<std::function<void()>> awaitingCommit;
    /// Called after every market tick, once the new prices are written.
    std::function<void()> marketStepped;
    /// What the parts above the core seed after the accounts (the documents, the stored files),
    /// in order, within the seeding's transaction.
    std::vector<std::function<void(SandboxContext &context)>> seeders;
    /// Called after `resetToSeed`, for parts that keep state of their own.
    std::function<void()> reseeded;
    /// Claims of the backend's own (the VIP membership, …) that every ID token issued for an
    /// account carries; they win over the account's stored custom claims. Each runs on the server
    /// thread as the token is issued.
    std::vector<std::function<void(const SandboxAccount &account, nlohmann::ordered_json &claims)>>
        idTokenClaims;
    /// Parsed documents by path; parsing a big document is the slow part of a write.
    mutable QHash<QString, DocumentPtr> documentCache;
    /// Accounts as read, by uid: every signed-in request looks its account up. Filled only
    /// outside a transaction, which may yet be rolled back; saving, deleting and reseeding drop
    /// what they change.
    mutable QHash<QString, std::shared_ptr<const SandboxAccount>> accountCache;
    /// The claims of ID tokens whose signature held, by token, for `jwtKey`: checking the
    /// signature again costs more than many an answer. Never holds a token that failed.
    mutable QHash<QByteArray, std::shared_ptr<const nlohmann::ordered_json>> verifiedTokens;
    /// Hashes and writes uploaded files off the server thread, one at a time in arrival order,
    /// so that two writes of one object land in order. Continuations given it as their context
    /// run on the server thread; destroying it (at stop) waits for the running job and drops
    /// what has not run.
    std::unique_ptr<QThreadPool> storageWorker;

    /// The parts above the core that others reach while the server runs (the market, the books,
    /// the order engine, …), one of each type, by type: the server sets them, and the core knows
    /// none of them. Setting nullptr removes one.
    template<class T> void setPart(T *part) { setPartOf(typeid(T), part); }
    /// The part of type `T`, or nullptr when none is set: for a caller that can answer without it.
    template<class T> [[nodiscard]] T *findPart() const
    {
        return static_cast<T *>(findPartOf(typeid(T)));
    }
    /// The part of type `T`; throws `std::logic_error` naming the type when none is set.
    template<class T> [[nodiscard]] T &part() const { return *static_cast<T *>(partOf(typeid(T))); }

    [[nodiscard]] qint64 nowMs() const;
    /// Sets the clock as the server starts: at `startMs` (none: the machine's time), yet never
    /// earlier than the time `recordClock` last kept in the data folder, so that a data folder's
    /// clock never runs back across a restart.
    void startClock(std::optional<qint64> startMs);
    /// Keeps the clock's time in the data folder, for the next start.
    void recordClock() const;
    /// Strictly increasing microseconds of the sandbox clock, for update times.
    [[nodiscard]] qint64 nextMicros();

    // Accounts
    [[nodiscard]] std::optional<SandboxAccount> accountByUid(const QString &uid) const;
    /// The same as kept, not copied: for a request that only reads it. nullptr when none.
    [[nodiscard]] std::shared_ptr<const SandboxAccount> sharedAccount(const QString &uid) const;
    [[nodiscard]] std::optional<SandboxAccount> accountByEmail(const QString &email) const;
    [[nodiscard]] std::optional<SandboxAccount> accountByProvider(const QString &provider,
                                                                  const QString &subject) const;
    void saveAccount(const SandboxAccount &account);
    void deleteAccount(const QString &uid);

    // Tokens
    [[nodiscard]] QByteArray issueIdToken(const SandboxAccount &account,
                                          const QString &signInProvider);
    [[nodiscard]] QByteArray issueRefreshToken(const QString &uid);
    [[nodiscard]] SandboxAuth verifyIdToken(const QByteArray &token) const;
    [[nodiscard]] SandboxAuth authenticate(const HttpRequest &request) const;
    /// Revokes every ID and refresh token issued so far (a changed password), even those of
    /// this very second; the caller saves the account.
    void revokeTokens(SandboxAccount &account);

    // Mail
    void sendMail(const QString &to, const QString &subject, const QString &body,
                  const QString &code);
    /// A six-digit code stored hashed for (uid, purpose), valid five minutes; returns the code.
    [[nodiscard]] QString createOtp(const QString &uid, const QString &email,
                                    const QString &purpose, qint64 *expiresMs);
    enum class OtpCheck { Accepted, Wrong, Expired, Missing };
    [[nodiscard]] OtpCheck checkOtp(const QString &uid, const QString &purpose,
                                    const QString &code);

    /// Seeds accounts and documents from the fixtures when the database is new.
    void seedIfEmpty();
    /// Removes everything and seeds again.
    void resetToSeed();

private:
    void setPartOf(const std::type_info &type, void *part);
    [[nodiscard]] void *findPartOf(const std::type_info &type) const;
    [[nodiscard]] void *partOf(const std::type_info &type) const;

    std::unordered_map<std::type_index, void *> m_parts;
};

/// Public JSON of an account for lookups.
[[nodiscard]] QString isoFromMs(qint64 ms);
/// "2026-12-15T06:00:00.123456Z"
[[nodiscard]] QString isoFromMicros(qint64 micros);

/// Plain JSON of a fixture to typed document values ({"$timestamp": "…"} marks a timestamp).
/// A plain value given as a temporary is converted in place: its maps, keys and texts are moved.
[[nodiscard]] nlohmann::ordered_json typedFromPlain(nlohmann::ordered_json plain);
/// A fixture's {"$secondsAgo": N} markers as the timestamps N seconds before `nowMs`, so that
/// seeded times stay recent whenever the data is seeded.
[[nodiscard]] nlohmann::ordered_json seedTimesResolved(const nlohmann::ordered_json &plain,
                                                       qint64 nowMs);

} // namespace tovra::sandbox
