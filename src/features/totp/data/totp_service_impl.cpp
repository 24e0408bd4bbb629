/*
 * Keeps Smart OTP secrets, salts, PIN hashes and remaining attempts in maps keyed by user id,
 * which init loads from storage and later changes write back. The status comes from a registration
 * check that init launches, combined with the presence of a local secret. A PIN is checked by
 * hashing it on a worker thread with the user's salt and comparing the result with the stored
 * hash. Several coroutines hold a copy of the shared alive flag and test it after a wait, to end
 * early once the service is gone.
 */
#include "features/totp/data/totp_service_impl.h"

#include "core/launch.h"
#include "core/registry/load_in_flight.h"
#include "features/totp/data/totp_storage.h"
#include "features/totp/domain/totp_crypto.h"
#include "features/totp/domain/totp_use_cases.h"
#include "shared/datetime/datetime_helper.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tovra::totp {

namespace {

QMap<QString, QString> totpDecodeMap(const std::optional<QString> &text)
{
    QMap<QString, QString> map;
    if (!text || text->isEmpty())
        return map;
    // With exceptions turned off, malformed text gives a discarded value, which fails the object
    // test and so ends as an empty map.
    const auto json = nlohmann::ordered_json::parse(text->toStdString(), nullptr, false);
    if (!json.is_object())
        return map;
    for (const auto &[key, value] : json.items()) {
        // Integers are taken as text too, so {"u1": 3} gives "3" for u1; values of other types are
        // dropped.
        if (value.is_string())
            map.insert(QString::fromStdString(key),
                       QString::fromStdString(value.get<std::string>()));
        else if (value.is_number_integer())
            map.insert(QString::fromStdString(key), QString::number(value.get<qint64>()));
    }
    return map;
}

QString totpEncodeMap(const QMap<QString, QString> &map)
{
    // Starting from an explicit object makes an empty map come out as {} instead of null.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        json[it.key().toStdString()] = it.value().toStdString();
    return QString::fromStdString(json.dump());
}

// Hashes compared without an early exit, so timing tells nothing about the stored one.
bool totpSameText(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    // Collects the differing bits of all positions, so it stays zero only when every character
    // matches.
    char16_t diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= char16_t(a[i].unicode() ^ b[i].unicode());
    return diff == 0;
}

} // namespace

TotpServiceImpl::TotpServiceImpl(std::shared_ptr<TotpStorage> storage,
                                 std::shared_ptr<CheckRegistrationUseCase> checkRegistration,
                                 TotpServiceEnvironment environment)
    : m_storage(std::move(storage))
    , m_checkRegistration(std::move(checkRegistration))
    , m_environment(std::move(environment))
{}

// Suspended coroutines own a share of the flag, so they can still read it after the members are
// gone.
TotpServiceImpl::~TotpServiceImpl()
{
    *m_alive = false;
}

// Empties the maps before init loads them. The status, m_remainingAttempts and a pending PIN hash
// stay as they were.
void TotpServiceImpl::refresh()
{
    m_secrets = TextMap();
    m_salts = TextMap();
    m_pinHashes = TextMap();
    m_attempts.clear();
}

QCoro::Task<> TotpServiceImpl::init()
{
    const auto alive = m_alive;
    refresh();
    m_secrets =
        totpDecodeMap(co_await m_storage->read(QString::fromLatin1(TotpStorage::kSecretsKey)));
    if (!*alive)
        co_return;
    // Launched only after the secrets are loaded, because getStatus tells completed from register_
    // by the local secret. It is not awaited, so the other maps load while the request runs.
    launch(nullptr,
           checkTotpRegister(m_environment.deviceId ? m_environment.deviceId() : QString()));
    m_salts = totpDecodeMap(co_await m_storage->read(QString::fromLatin1(TotpStorage::kSaltsKey)));
    if (!*alive)
        co_return;
    m_pinHashes =
        totpDecodeMap(co_await m_storage->read(QString::fromLatin1(TotpStorage::kHashesKey)));
    if (!*alive)
        co_return;
    const QMap<QString, QString> attempts =
        totpDecodeMap(co_await m_storage->read(QString::fromLatin1(TotpStorage::kAttemptsKey)));
    if (!*alive)
        co_return;
    // Text that is not a number is skipped and the rest is held to 0..4, so a stored "9" becomes
    // 4.
    for (auto it = attempts.cbegin(); it != attempts.cend(); ++it) {
        bool ok = false;
        const int value = it.value().toInt(&ok);
        if (ok)
            m_attempts.insert(it.key(), std::clamp(value, 0, kMaxRemainingAttempts));
    }
    // Throws when nobody is signed in, which ends init here with the maps already loaded.
    const QString user = userId();
    // A user without a stored count starts with the full four attempts.
    m_remainingAttempts = m_attempts.value(user, kMaxRemainingAttempts);

    const QString salt = co_await saltFor(user);
    if (!*alive)
        co_return;
    // Older installations kept the PIN itself; keep only its hash from now on.
    const QString stored = m_pinHashes->value(user);
    // A stored "1234" fails the pattern and gets hashed; text already in hash form must be left
    // alone, or it would be hashed a second time and no longer match the PIN.
    if (!stored.isEmpty() && !looksLikeBcryptHash(stored)) {
        // A worker's wait keeps what a logout drops, as a request does.
        const LoadInFlight hashing;
        QFuture<QString> hashed = QtConcurrent::run(&bcryptHash, stored, salt);
        const QString hash = co_await hashed;
        if (!*alive)
            co_return;
        // A PIN hash saved during the wait must not be overwritten by the hash of the old PIN.
        if (m_pinHashes->value(user) == stored) {
            m_pinHashes->insert(user, hash);
            writeMap(TotpStorage::kHashesKey, *m_pinHashes);
        }
    }
}

// A failure is held until the alive flag has been tested and then goes to showError. The status
// keeps its earlier value in that case.
QCoro::Task<> TotpServiceImpl::checkTotpRegister(QString deviceId)
{
    const auto alive = m_alive;
    std::exception_ptr error;
    std::optional<TotpResponse> response;
    try {
        response = co_await m_checkRegistration->call(std::move(deviceId));
    } catch (...) {
        error = std::current_exception();
    }
    if (!*alive)
        co_return;
    if (error) {
        if (m_environment.showError)
            m_environment.showError(error);
        co_return;
    }
    m_status = getStatus(*response);
}

// An unset callback counts as verification not complete.
bool TotpServiceImpl::isActive() const
{
    return m_environment.isEkycComplete && m_environment.isEkycComplete();
}

// The count in memory changes even with nobody signed in; only the stored entry needs a user. An
// argument of 7 becomes 4 and -1 becomes 0.
void TotpServiceImpl::setRemainingAttempts(int attempts)
{
    m_remainingAttempts = std::clamp(attempts, 0, kMaxRemainingAttempts);
    const auto user = m_environment.currentUserId ? m_environment.currentUserId() : std::nullopt;
    if (!user)
        return;
    m_attempts.insert(*user, m_remainingAttempts);
    TextMap texts;
    for (auto it = m_attempts.cbegin(); it != m_attempts.cend(); ++it)
        texts.insert(it.key(), QString::number(it.value()));
    writeMap(TotpStorage::kAttemptsKey, texts);
}

// Gives none while there is no map at all; once there is one, userId throws if nobody is signed
// in.
std::optional<QString> TotpServiceImpl::secretKey() const
{
    if (!m_secrets || !m_secrets->contains(userId()))
        return std::nullopt;
    return m_secrets->value(userId());
}

// A value that is not in hash form, such as an old plain PIN that init has not replaced yet,
// counts as no hash.
std::optional<QString> TotpServiceImpl::pinHash() const
{
    const QString user = userId();
    if (!m_pinHashes || !m_pinHashes->contains(user) ||
        !looksLikeBcryptHash(m_pinHashes->value(user)))
        return std::nullopt;
    return m_pinHashes->value(user);
}

QString TotpServiceImpl::userId() const
{
    const auto user = m_environment.currentUserId ? m_environment.currentUserId() : std::nullopt;
    if (!user)
        throw std::logic_error("Smart OTP needs a signed-in user");
    return *user;
}

QString TotpServiceImpl::genCode() const
{
    // A missing secret ends in std::logic_error here, while one that cannot be decoded ends in
    // std::invalid_argument from totpCode.
    const auto secret = secretKey();
    if (!secret)
        throw std::logic_error("Smart OTP has no secret on this device");
    return totpCode(*secret, datetime_helper::getVNTimeNow().toMSecsSinceEpoch());
}

// Each user keeps one salt. Replacing it would make the stored PIN hash unmatchable, because
// matchesStoredPin hashes the typed PIN with the salt found here.
QCoro::Task<QString> TotpServiceImpl::saltFor(QString user)
{
    if (!m_salts)
        m_salts = TextMap();
    if (m_salts->contains(user))
        co_return m_salts->value(user);
    const auto alive = m_alive;
    const LoadInFlight generating; // a worker's wait keeps what a logout drops
    QFuture<QString> generated = QtConcurrent::run(&generateBcryptSalt);
    const QString salt = co_await generated;
    // There is no salt to return at this point, so the awaiting coroutine gets an exception
    // instead.
    if (!*alive)
        throw std::runtime_error("Smart OTP service is gone");
    // Another call may have made one meanwhile: the first stored salt wins.
    if (m_salts->contains(user))
        co_return m_salts->value(user);
    m_salts->insert(user, salt);
    writeMap(TotpStorage::kSaltsKey, *m_salts);
    co_return salt;
}

QCoro::Task<QString> TotpServiceImpl::hashPinCode(QString pin)
{
    const QString salt = co_await saltFor(userId());
    const LoadInFlight hashing; // a worker's wait keeps what a logout drops
    // QtConcurrent::run copies its arguments, so the worker does not refer to this coroutine's
    // variables.
    QFuture<QString> hashed = QtConcurrent::run(&bcryptHash, pin, salt);
    const QString hash = co_await hashed;
    co_return hash;
}

QCoro::Task<bool> TotpServiceImpl::matchesStoredPin(QString pin)
{
    // Taken before the wait, so the comparison uses the hash that was stored when the check began.
    const auto stored = pinHash();
    if (!stored)
        co_return false;
    const QString hash = co_await hashPinCode(std::move(pin));
    co_return totpSameText(hash, *stored);
}

// Expects a finished bcrypt hash. Any other text would be hidden by pinHash and treated by the
// next init as a plain PIN.
void TotpServiceImpl::saveHashPin(const QString &hash)
{
    if (!m_pinHashes)
        m_pinHashes = TextMap();
    m_pinHashes->insert(userId(), hash);
    writeMap(TotpStorage::kHashesKey, *m_pinHashes);
}

void TotpServiceImpl::saveChangePinCode()
{
    if (!m_pendingPinHash)
        return;
    // Saved before the reset, so the pending hash survives if userId throws.
    saveHashPin(*m_pendingPinHash);
    m_pendingPinHash.reset();
}

void TotpServiceImpl::totpSetupSuccess(const QString &secret)
{
    if (!m_secrets)
        m_secrets = TextMap();
    m_secrets->insert(userId(), secret);
    writeMap(TotpStorage::kSecretsKey, *m_secrets);
}

// The salt and the status stay as they were, so a caller that wants another status has to set it.
void TotpServiceImpl::totpBlock()
{
    setRemainingAttempts(kMaxRemainingAttempts);
    deleteSecret();
    if (m_pinHashes && m_pinHashes->remove(userId()) > 0)
        writeMap(TotpStorage::kHashesKey, *m_pinHashes);
}

void TotpServiceImpl::deleteSecret()
{
    if (m_secrets && m_secrets->remove(userId()) > 0)
        writeMap(TotpStorage::kSecretsKey, *m_secrets);
}

// The order of the tests decides: no registration wins over the other flags, and another device
// wins over a block. A registered, unblocked device without a local secret still gets register_,
// since genCode could not work there.
SmartOtpStatus TotpServiceImpl::getStatus(const TotpResponse &response)
{
    if (!response.didRegister)
        return SmartOtpStatus::register_;
    if (!response.isSameDevice) {
        // The enrolment belongs to another device, so the secret left here is dropped.
        if (secretKey())
            deleteSecret();
        return SmartOtpStatus::anotherRegister;
    }
    if (response.isBlocked)
        return SmartOtpStatus::block;
    if (secretKey())
        return SmartOtpStatus::completed;
    return SmartOtpStatus::register_;
}

// Replaces the whole entry with the entries of all users, so the map passed in must be complete.
void TotpServiceImpl::writeMap(const char *key, const TextMap &map)
{
    m_storage->write(QString::fromLatin1(key), totpEncodeMap(map));
}

} // namespace tovra::totp
