/*
 * Signs users in against the identity service and keeps their tokens usable. Sign-in methods post
 * credentials and pass the answer to completeSignIn, which looks up the profile, stores the token
 * record and then publishes the user. Requests on behalf of the signed-in user take their token
 * from idToken, which renews it when little time is left. m_record holds the session and m_user
 * what observers see. The client can be destroyed while a request is under way, so methods that
 * touch members after a wait hold a QPointer to it. The state has no locks, so calls belong on one
 * thread.
 */
#include "platform/identity/identity_client.h"

#include "core/clock.h"
#include "core/json/json_reader.h"
#include "core/launch.h"
#include "platform/api/network_exception.h"
#include "platform/identity/identity_exception.h"
#include "platform/identity/token_store.h"
#include "platform/net/http_transport.h"

#include <QCoroSignal>
#include <QPointer>
#include <QUrl>

namespace tovra {

namespace {

// The JSON library keeps strings as UTF-8 in std::string, which is what toStdString produces.
std::string identityStd(const QString &text)
{
    return text.toStdString();
}

// Returns an empty string when the value is no object, the key is absent or its value is not text,
// so callers test for emptiness instead of catching. The contains check must come before the
// indexing, because operator[] on a const JSON object requires the key to exist.
QString identityText(const json::Json &object, const char *key)
{
    if (!object.is_object() || !object.contains(key) || !object[key].is_string())
        return {};
    return QString::fromStdString(object[key].get<std::string>());
}

qint64 identityExpiresIn(const json::Json &answer, const char *key)
{
    // The service writes the lifetime in seconds as a text ("3600").
    if (!answer.contains(key))
        return 3600;
    const auto &value = answer[key];
    if (value.is_number_integer())
        return value.get<qint64>();
    // Text that is not a number converts to 0. The record then counts as expired at once, and the
    // next idToken call refreshes it.
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>()).toLongLong();
    return 3600;
}

IdentityUser identityUserFromLookup(const json::Json &user)
{
    IdentityUser result;
    result.uid = identityText(user, "localId");
    result.email = identityText(user, "email");
    result.emailVerified = user.value("emailVerified", false);
    result.displayName = identityText(user, "displayName");
    result.phoneNumber = identityText(user, "phoneNumber");
    result.photoUrl = identityText(user, "photoUrl");
    return result;
}

} // namespace

IdentityClient::IdentityClient(IdentityEndpoints endpoints, std::shared_ptr<TokenStore> tokenStore,
                               QObject *parent)
    : QObject(parent)
    , m_endpoints(std::move(endpoints))
    , m_tokenStore(std::move(tokenStore))
    , m_user(std::optional<IdentityUser>())
{
    // postAccounts appends "accounts:" directly to this root, so the root has to end in a slash.
    if (!m_endpoints.identityUrl.endsWith(QLatin1Char('/')))
        m_endpoints.identityUrl += QLatin1Char('/');
    if (m_tokenStore)
        m_record = m_tokenStore->read();
    // A stored session counts as signed in right away, without a request. The record carries just
    // the user id and e-mail, so the other profile fields keep their defaults until a reload fills
    // them.
    if (m_record) {
        IdentityUser user;
        user.uid = m_record->uid;
        user.email = m_record->email;
        m_user.add(user);
    }
}

IdentityClient::~IdentityClient() = default;

// Sends one JSON request and returns the parsed answer, turning transport failures, unreadable
// bodies and refusals into IdentityException. It uses no members, so it can finish even if the
// client is destroyed during the wait.
QCoro::Task<json::Json> IdentityClient::post(QString url, json::Json body)
{
    net::HttpRequest request;
    request.method = "POST";
    request.url = QUrl(url);
    request.headers = {{QStringLiteral("content-type"), QStringLiteral("application/json")}};
    request.body = json::writeBytes(body);
    request.timeout = std::chrono::seconds(30);

    std::optional<net::HttpAnswer> answer;
    std::optional<QString> networkError;
    try {
        answer = co_await net::send(std::move(request));
    } catch (const NetworkException &error) {
        networkError = error.message();
    }
    // The answer is empty exactly when the transport threw a NetworkException, so this check has
    // to precede the first use of it.
    if (networkError)
        throw IdentityException(QStringLiteral("network-request-failed"), *networkError);

    json::Json parsed;
    try {
        parsed = json::parse(answer->body);
    } catch (const json::JsonFormatError &) {
        throw IdentityException(
            QStringLiteral("internal-error"),
            QStringLiteral("The identity service answered %1 without JSON").arg(answer->status));
    }
    // The body is parsed before the status is looked at, because a refusal carries its reason in
    // error.message. If that is absent, the empty text becomes "internal-error" in
    // fromServiceError.
    if (answer->status != 200) {
        const json::Json error =
            parsed.is_object() && parsed.contains("error") ? parsed["error"] : json::Json();
        throw IdentityException::fromServiceError(identityText(error, "message"));
    }
    co_return parsed;
}

QCoro::Task<json::Json> IdentityClient::postAccounts(QString method, json::Json body)
{
    // Method "lookup" gives the root followed by "accounts:lookup?key=" and the key,
    // percent-encoded so that characters such as "&" cannot split the query. Members are read
    // before the wait and not after it.
    const QString url = m_endpoints.identityUrl + QStringLiteral("accounts:") + method +
                        QStringLiteral("?key=") +
                        QString::fromLatin1(QUrl::toPercentEncoding(m_endpoints.apiKey));
    co_return co_await post(url, std::move(body));
}

QCoro::Task<> IdentityClient::storeRecord(TokenRecord record)
{
    // Memory is updated before the store is written, so a call that arrives while the write is
    // pending already works with the new tokens.
    m_record = record;
    if (m_tokenStore)
        co_await m_tokenStore->write(record);
}

// The reference points into m_record, which a sign-out or a new sign-in replaces. Copy what is
// needed before the next co_await.
const TokenRecord &IdentityClient::requireRecord() const
{
    if (!m_record)
        throw IdentityException(QStringLiteral("no-current-user"),
                                QStringLiteral("No user is signed in"));
    return *m_record;
}

// Common last step of the sign-in methods. The new tokens stay in a local record until the lookup
// has succeeded, so a failed lookup leaves the previous session as it was.
QCoro::Task<UserCredential> IdentityClient::completeSignIn(json::Json answer, QString providerId)
{
    QPointer<IdentityClient> self(this);
    TokenRecord record;
    record.idToken = identityText(answer, "idToken");
    record.refreshToken = identityText(answer, "refreshToken");
    record.expiresAtMs = clock().nowMs() + identityExpiresIn(answer, "expiresIn") * 1000;
    record.uid = identityText(answer, "localId");
    record.email = identityText(answer, "email");

    // The profile (and, for a custom token, the user id) comes from a lookup.
    json::Json lookupBody = json::Json::object({{"idToken", identityStd(record.idToken)}});
    // The new token goes into the body directly; idToken would return the token of the session
    // that is still current.
    const json::Json lookup =
        co_await postAccounts(QStringLiteral("lookup"), std::move(lookupBody));
    if (!self)
        throw IdentityException(QStringLiteral("internal-error"),
                                QStringLiteral("The identity client is gone"));
    const json::Json users = lookup.value("users", json::Json::array());
    if (!users.is_array() || users.empty())
        throw IdentityException(QStringLiteral("user-not-found"), QStringLiteral("USER_NOT_FOUND"));
    const IdentityUser user = identityUserFromLookup(users.front());
    // The looked-up id and e-mail replace those of the sign-in answer, so the stored record and
    // the published user agree.
    record.uid = user.uid;
    record.email = user.email;

    co_await storeRecord(record);
    if (!self)
        throw IdentityException(QStringLiteral("internal-error"),
                                QStringLiteral("The identity client is gone"));
    // Published after the record is in place, so an observer that reacts by asking for a token
    // gets one for this user.
    m_user.add(user);

    UserCredential credential;
    credential.user = user;
    credential.providerId = providerId;
    credential.isNewUser = answer.value("isNewUser", false);
    co_return credential;
}

QCoro::Task<UserCredential> IdentityClient::createUserWithEmailAndPassword(QString email,
                                                                           QString password)
{
    json::Json requestBody = json::Json::object({{"email", identityStd(email)},
                                                 {"password", identityStd(password)},
                                                 {"returnSecureToken", true}});
    json::Json answer = co_await postAccounts(QStringLiteral("signUp"), std::move(requestBody));
    // Set here rather than read from the service, since completeSignIn takes the flag from the
    // answer and assumes false when it is absent.
    answer["isNewUser"] = true;
    co_return co_await completeSignIn(std::move(answer), QStringLiteral("password"));
}

QCoro::Task<UserCredential> IdentityClient::signInWithEmailAndPassword(QString email,
                                                                       QString password)
{
    json::Json requestBody = json::Json::object({{"email", identityStd(email)},
                                                 {"password", identityStd(password)},
                                                 {"returnSecureToken", true}});
    json::Json answer =
        co_await postAccounts(QStringLiteral("signInWithPassword"), std::move(requestBody));
    co_return co_await completeSignIn(std::move(answer), QStringLiteral("password"));
}

QCoro::Task<UserCredential> IdentityClient::signInWithCustomToken(QString token)
{
    json::Json requestBody =
        json::Json::object({{"token", identityStd(token)}, {"returnSecureToken", true}});
    json::Json answer =
        co_await postAccounts(QStringLiteral("signInWithCustomToken"), std::move(requestBody));
    co_return co_await completeSignIn(std::move(answer), QStringLiteral("custom"));
}

QCoro::Task<UserCredential> IdentityClient::signInWithIdp(QString postBody)
{
    json::Json requestBody = json::Json::object({{"postBody", identityStd(postBody)},
                                                 {"requestUri", "http://localhost"},
                                                 {"returnSecureToken", true},
                                                 {"returnIdpCredential", true}});
    json::Json answer =
        co_await postAccounts(QStringLiteral("signInWithIdp"), std::move(requestBody));
    // Has to be read before the answer is moved into completeSignIn.
    const QString provider = identityText(answer, "providerId");
    co_return co_await completeSignIn(std::move(answer), provider);
}

// Runs a complete sign-in, so success replaces the stored tokens and publishes the user again.
// With nobody signed in, requireRecord throws "no-current-user" before a request is sent. The
// e-mail is copied because the record is replaced along the way.
QCoro::Task<UserCredential> IdentityClient::reauthenticateWithPassword(QString password)
{
    const QString email = requireRecord().email;
    co_return co_await signInWithEmailAndPassword(email, password);
}

QCoro::Task<> IdentityClient::sendPasswordResetEmail(QString email)
{
    json::Json requestBody =
        json::Json::object({{"requestType", "PASSWORD_RESET"}, {"email", identityStd(email)}});
    co_await postAccounts(QStringLiteral("sendOobCode"), std::move(requestBody));
}

QCoro::Task<> IdentityClient::sendEmailVerification()
{
    // Throws "no-current-user" when nobody is signed in, and may refresh the token first.
    const QString token = co_await idToken(false);
    json::Json requestBody =
        json::Json::object({{"requestType", "VERIFY_EMAIL"}, {"idToken", identityStd(token)}});
    co_await postAccounts(QStringLiteral("sendOobCode"), std::move(requestBody));
}

QCoro::Task<IdentityUser> IdentityClient::reload()
{
    QPointer<IdentityClient> self(this);
    const QString token = co_await idToken(false);
    json::Json requestBody = json::Json::object({{"idToken", identityStd(token)}});
    const json::Json lookup =
        co_await postAccounts(QStringLiteral("lookup"), std::move(requestBody));
    const json::Json users = lookup.value("users", json::Json::array());
    if (!users.is_array() || users.empty())
        throw IdentityException(QStringLiteral("user-not-found"), QStringLiteral("USER_NOT_FOUND"));
    const IdentityUser user = identityUserFromLookup(users.front());
    // The user may have signed out, or another may have signed in, during the requests. The
    // profile then still goes to the caller but is not published, so it cannot overwrite the newer
    // state.
    if (self && m_record && m_record->uid == user.uid)
        m_user.add(user);
    co_return user;
}

void IdentityClient::reloadCurrentUser()
{
    if (!hasCurrentUser() || m_reloading)
        return;
    m_reloading = true;
    // The pointer is passed as a parameter, not captured: parameters are copied into the coroutine
    // frame, while captures would vanish with the temporary lambda at the first suspension.
    launch(this, [](QPointer<IdentityClient> self) -> QCoro::Task<> {
        try {
            if (self) {
                auto reloading = self->reload();
                co_await std::move(reloading);
            }
        } catch (...) {
            // The caller ignores the outcome of a reload.
        }
        // Reached after success and failure alike, because the catch swallows exceptions;
        // otherwise one failed reload would block later ones.
        if (self)
            self->m_reloading = false;
    }(this));
}

QCoro::Task<> IdentityClient::updatePassword(QString newPassword)
{
    QPointer<IdentityClient> self(this);
    const QString token = co_await idToken(false);
    json::Json requestBody = json::Json::object({{"idToken", identityStd(token)},
                                                 {"password", identityStd(newPassword)},
                                                 {"returnSecureToken", true}});
    const json::Json answer =
        co_await postAccounts(QStringLiteral("update"), std::move(requestBody));
    // After a sign-out during the request there is no session left to update.
    if (!self || !m_record)
        co_return;
    // A password change issues new tokens.
    TokenRecord record = *m_record;
    // Without a new ID token in the answer the present record stays in use.
    if (!identityText(answer, "idToken").isEmpty()) {
        record.idToken = identityText(answer, "idToken");
        record.refreshToken = identityText(answer, "refreshToken");
        record.expiresAtMs = clock().nowMs() + identityExpiresIn(answer, "expiresIn") * 1000;
        co_await storeRecord(record);
    }
}

QCoro::Task<QString> IdentityClient::sendPhoneVerificationCode(QString phoneNumber)
{
    json::Json requestBody = json::Json::object({{"phoneNumber", identityStd(phoneNumber)}});
    const json::Json answer =
        co_await postAccounts(QStringLiteral("sendVerificationCode"), std::move(requestBody));
    // The caller hands this text back as verificationId in linkWithPhoneCredential. It is empty
    // when the answer lacks it.
    co_return identityText(answer, "sessionInfo");
}

QCoro::Task<IdentityUser> IdentityClient::linkWithPhoneCredential(PhoneAuthCredential credential)
{
    const QString token = co_await idToken(false);
    json::Json requestBody =
        json::Json::object({{"sessionInfo", identityStd(credential.verificationId)},
                            {"code", identityStd(credential.smsCode)},
                            {"idToken", identityStd(token)}});
    // Sending the ID token along links the number to the signed-in account. The answer is not
    // used; the reload below fetches the profile with the number and publishes it.
    co_await postAccounts(QStringLiteral("signInWithPhoneNumber"), std::move(requestBody));
    co_return co_await reload();
}

QCoro::Task<> IdentityClient::deleteCurrentUser()
{
    QPointer<IdentityClient> self(this);
    const QString token = co_await idToken(false);
    json::Json requestBody = json::Json::object({{"idToken", identityStd(token)}});
    // The service goes first: if it refuses, the exception leaves the local session in place.
    // Local sign-out follows only a successful deletion.
    co_await postAccounts(QStringLiteral("delete"), std::move(requestBody));
    if (self)
        co_await signOut();
}

QCoro::Task<> IdentityClient::signOut()
{
    // Clears the record before publishing, so an observer that asks for a token gets
    // "no-current-user". The stored copy is removed last, and the service is not contacted.
    m_record.reset();
    m_user.add(std::nullopt);
    if (m_tokenStore)
        co_await m_tokenStore->remove();
}

// Returns the cached token or joins or starts a refresh, and throws "no-current-user" without a
// session. With a lifetime of 3600 s and a margin of 300 s, the cache serves for the first 55
// minutes.
QCoro::Task<QString> IdentityClient::idToken(bool forceRefresh)
{
    QPointer<IdentityClient> self(this);
    static_cast<void>(requireRecord());
    if (!forceRefresh && m_record->expiresAtMs - clock().nowMs() > kRefreshMarginMs) {
        // A copy: QCoro moves from a non-const lvalue given to co_return.
        const QString cached = m_record->idToken;
        co_return cached;
    }

    // A forced call joins a running refresh as well, instead of starting a second one.
    if (m_refreshing) {
        // One refresh at a time; the others wait for its outcome.
        co_await qCoro(this, &IdentityClient::refreshFinished);
        if (!self)
            throw IdentityException(QStringLiteral("internal-error"),
                                    QStringLiteral("The identity client is gone"));
        if (m_refreshError)
            std::rethrow_exception(m_refreshError);
        co_return requireRecord().idToken;
    }

    m_refreshing = true;
    m_refreshError = nullptr;
    std::exception_ptr error;
    // The failure is held back until the flag is reset and the signal sent. If it escaped here,
    // m_refreshing would stay true and later callers would wait for a signal that does not come.
    try {
        co_await refreshToken();
    } catch (...) {
        error = std::current_exception();
    }
    if (!self)
        throw IdentityException(QStringLiteral("internal-error"),
                                QStringLiteral("The identity client is gone"));
    // Flag and outcome are set before the signal, because waiting callers read m_refreshError when
    // they resume, and one that asks again must be able to start a new refresh.
    m_refreshing = false;
    m_refreshError = error;
    Q_EMIT refreshFinished();
    if (error)
        std::rethrow_exception(error);
    // Looked up again rather than remembered: if the user signed out during the refresh, this
    // throws "no-current-user".
    co_return requireRecord().idToken;
}

// Trades the refresh token for a new ID token. It builds its own request because this endpoint
// takes a form, where post sends JSON. A network failure leaves the record untouched, so a later
// call can try again.
QCoro::Task<> IdentityClient::refreshToken()
{
    QPointer<IdentityClient> self(this);
    // A copy, since m_record can change during the request; its uid later tells whether the
    // session is still the same.
    const TokenRecord record = requireRecord();
    net::HttpRequest request;
    request.method = "POST";
    request.url = QUrl(m_endpoints.secureTokenUrl + QStringLiteral("?key=") +
                       QString::fromLatin1(QUrl::toPercentEncoding(m_endpoints.apiKey)));
    request.headers = {
        {QStringLiteral("content-type"), QStringLiteral("application/x-www-form-urlencoded")}};
    request.body = QByteArray("grant_type=refresh_token&refresh_token=") +
                   QUrl::toPercentEncoding(record.refreshToken);
    request.timeout = std::chrono::seconds(30);

    std::optional<net::HttpAnswer> answer;
    std::optional<QString> networkError;
    try {
        answer = co_await net::send(std::move(request));
    } catch (const NetworkException &failure) {
        networkError = failure.message();
    }
    if (networkError)
        throw IdentityException(QStringLiteral("network-request-failed"), *networkError);
    if (!self)
        co_return;

    json::Json parsed;
    try {
        parsed = json::parse(answer->body);
    } catch (const json::JsonFormatError &) {
        throw IdentityException(QStringLiteral("internal-error"),
                                QStringLiteral("The token service answered without JSON"));
    }
    if (answer->status != 200) {
        const json::Json error =
            parsed.is_object() && parsed.contains("error") ? parsed["error"] : json::Json();
        const auto failure = IdentityException::fromServiceError(identityText(error, "message"));
        // A refused refresh token ends the session.
        if (failure.code() == QLatin1String("user-token-expired") ||
            failure.code() == QLatin1String("user-not-found") ||
            failure.code() == QLatin1String("user-disabled")) {
            co_await signOut();
        }
        throw failure;
    }
    // Tokens that arrive after a sign-out or a change of user belong to a past session and are
    // dropped.
    if (!m_record || m_record->uid != record.uid)
        co_return;
    TokenRecord next = *m_record;
    next.idToken = identityText(parsed, "id_token");
    next.refreshToken = identityText(parsed, "refresh_token");
    // An answer without a refresh token leaves the old one in use; storing an empty one would make
    // the next refresh impossible.
    if (next.refreshToken.isEmpty())
        next.refreshToken = record.refreshToken;
    next.expiresAtMs = clock().nowMs() + identityExpiresIn(parsed, "expires_in") * 1000;
    co_await storeRecord(next);
}

} // namespace tovra
