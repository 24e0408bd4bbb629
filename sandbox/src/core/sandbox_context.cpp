/*
 * Keeps the state the sandbox's routes share: accounts, ID and refresh tokens, one-time codes, the
 * movable clock, the registry of parts, and the seed. Accounts read by uid are cached, and
 * saveAccount and deleteAccount drop the cached copy after they write. Token and code lifetimes
 * and the seeded times follow nowMs, the machine's clock plus clockOffsetMs. Mails and the closing
 * of sockets are queued with afterCommit, so they follow the writes they belong to. seedIfEmpty
 * fills the store once; resetToSeed empties it and calls seedIfEmpty again.
 */
#include "sandbox_context.h"

#include "sandbox_http.h"
#include "sandbox_jwt.h"
#include "sandbox_mail_folder.h"
#include "sandbox_unit_of_work.h"

#include "core/debug_log.h"
#include "core/json/json_reader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTimeZone>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace tovra::sandbox {

namespace {

// In seconds, as the times in a JWT are; the lifetime of a one-time code below is in milliseconds.
constexpr qint64 kIdTokenLifetimeS = 3600;
// The sandbox time the data folder last ran at, in milliseconds since the epoch.
constexpr const char *kClockFile = "clock";
constexpr qint64 kOtpLifetimeMs = 5 * 60 * 1000;
constexpr int kOtpMaxTries = 5;
// Tokens live an hour; a session holds one at a time, so this many is a great many sessions.
constexpr qsizetype kVerifiedTokens = 4096;

// Reads the columns by position, so the numbers have to match the order in kAccountColumns. That
// is why profile, read next to claims (7), is column 13.
SandboxAccount accountFromRow(const SandboxStatement &row)
{
    SandboxAccount account;
    account.uid = row.text(0);
    account.email = row.text(1);
    account.passwordHash = row.text(2);
    account.displayName = row.text(3);
    account.photoUrl = row.text(4);
    account.emailVerified = row.integer(5) != 0;
    account.disabled = row.integer(6) != 0;
    // Text that does not parse is passed over, so a damaged field does not keep the account from
    // loading.
    try {
        account.claims =
            row.isNull(7) ? nlohmann::ordered_json::object() : json::parse(row.text(7).toUtf8());
        account.profile =
            row.isNull(13) ? nlohmann::ordered_json::object() : json::parse(row.text(13).toUtf8());
    } catch (const std::exception &) {
    }
    account.provider = row.text(8);
    account.providerSubject = row.text(9);
    account.createdMs = row.integer(10);
    account.lastLoginMs = row.integer(11);
    account.validSinceS = row.integer(12);
    account.tokenGeneration = row.integer(14);
    return account;
}

// Ends with a space because each reader appends its own WHERE. A new column belongs at the end of
// the list, or the numbers in accountFromRow shift.
constexpr const char *kAccountColumns =
    "SELECT uid, email, password_hash, display_name, photo_url, email_verified, disabled, claims, "
    "provider, "
    "provider_subject, created_ms, last_login_ms, valid_since_s, profile, token_generation FROM "
    "accounts ";

QString contextJsonText(const nlohmann::ordered_json &value)
{
    return QString::fromStdString(json::write(value));
}

// Runs verifyJwt once for a token and keeps the claims under the token's own bytes, so a repeated
// token costs a lookup. Expiry, revocation and the state of the account may change afterwards;
// verifyIdToken therefore tests those on each call. A token that fails is not kept.
std::shared_ptr<const nlohmann::ordered_json> contextVerifiedClaims(const SandboxContext &context,
                                                                    const QByteArray &token)
{
    if (const auto found = context.verifiedTokens.constFind(token);
        found != context.verifiedTokens.cend())
        return *found;
    auto claims = verifyJwt(token, context.jwtKey);
    if (!claims)
        return nullptr;
    // Emptied whole instead of by age. A token still in use is simply verified once more and comes
    // back.
    if (context.verifiedTokens.size() >= kVerifiedTokens)
        context.verifiedTokens.clear();
    // The caller shares ownership with the cache, so claims already handed out stay alive when the
    // cache is emptied.
    return *context.verifiedTokens.insert(
        token, std::make_shared<const nlohmann::ordered_json>(std::move(*claims)));
}

// Rounds down where C++ division cuts toward zero, which times before 1970 need. -1 by 1000 gives
// (-1 - 1000 + 1) / 1000 = -1, where plain division gives 0. The divisor must be positive.
qint64 contextFloorDiv(qint64 value, qint64 by)
{
    return value >= 0 ? value / by : (value - by + 1) / by;
}

/// "yyyy-MM-ddTHH:mm:ss" of `seconds` since the epoch in UTC. Written by hand: every answer
/// with a time carries some, and QDateTime's formatting costs more than many an answer.
QString contextIsoSeconds(qint64 seconds)
{
    // The civil date of the day number (Howard Hinnant's days-to-civil, 1970-01-01 is day 0).
    const qint64 days = contextFloorDiv(seconds, 86400);
    const qint64 secondOfDay = seconds - days * 86400;
    // Counts the days from 1 March of year 0, so that a leap day falls at the end of its year and
    // does not shift the months after it.
    const qint64 shifted = days + 719468;
    // An era is 400 years or 146,097 days, after which the calendar repeats. Floor division keeps
    // dayOfEra within 0 to 146,096 for early dates too.
    const qint64 era = contextFloorDiv(shifted, 146097);
    const qint64 dayOfEra = shifted - era * 146097;
    const qint64 yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    // Counted from 1 March, so 0 is that day. For day 0, 1970-01-01, shifted is 719,468, era 4,
    // dayOfEra 135,080 and yearOfEra 369, which gives a dayOfYear of 306.
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Month 0 is March and month 11 February. Going on with dayOfYear 306: monthIndex is 1532 /
    // 153 = 10, day is 306 - 306 + 1 = 1, and month is 10 - 9 = 1.
    const qint64 monthIndex = (5 * dayOfYear + 2) / 153;
    const qint64 day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const qint64 month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    // January and February still belong to the March-based year before, hence the one added: 369 +
    // 1600 + 1 = 1970.
    const qint64 year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    if (year < 1 || year > 9999) // four digits no longer hold it
        return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc())
            .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // Exactly the 19 characters of the pattern without a closing zero, which is why the length is
    // passed along at the end.
    char text[19];
    // Fills the field from the right, so leading zeros come of themselves: 7 in two digits becomes
    // 07. Digits beyond the width would be lost, hence the check of the year above.
    const auto put = [&text](int at, qint64 value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char('0' + value % 10);
    };
    put(0, year, 4);
    text[4] = '-';
    put(5, month, 2);
    text[7] = '-';
    put(8, day, 2);
    text[10] = 'T';
    put(11, secondOfDay / 3600, 2);
    text[13] = ':';
    put(14, secondOfDay / 60 % 60, 2);
    text[16] = ':';
    put(17, secondOfDay % 60, 2);
    return QString::fromLatin1(text, sizeof text);
}

/// `fraction` as `digits` digits, with the leading '.' and the trailing 'Z'.
QString contextIsoFraction(qint64 fraction, int digits)
{
    // Room for the point, six digits and the Z; the callers ask for three or six digits.
    char text[8];
    text[0] = '.';
    for (int i = digits; i >= 1; --i, fraction /= 10)
        text[i] = char('0' + fraction % 10);
    text[digits + 1] = 'Z';
    return QString::fromLatin1(text, digits + 2);
}

// A closed socket cannot be opened again: closed once the change that closes it is kept.
void closeSocketsOnCommit(SandboxContext &context, const QString &uid, const char *reason)
{
    // The action runs later, so uid is copied, while reason stays a bare pointer that has to live
    // until then. Both callers pass string literals.
    afterCommit(context, [&context, uid, reason] {
        if (context.accountClosed)
            context.accountClosed(uid, reason);
    });
}

} // namespace

// The floor division leaves a rest of 0 to 999 even before 1970: -1 gives
// 1969-12-31T23:59:59.999Z.
QString isoFromMs(qint64 ms)
{
    const qint64 seconds = contextFloorDiv(ms, 1000);
    return contextIsoSeconds(seconds) + contextIsoFraction(ms - seconds * 1000, 3);
}

// As above with six digits: 1,500,000 gives 1970-01-01T00:00:01.500000Z.
QString isoFromMicros(qint64 micros)
{
    const qint64 seconds = contextFloorDiv(micros, 1000000);
    return contextIsoSeconds(seconds) + contextIsoFraction(micros - seconds * 1000000, 6);
}

// Wraps a value, and the items inside it at any depth, in an object whose only key names the type.
// [1, true] becomes {"arrayValue": {"values": [{"integerValue": "1"}, {"booleanValue": true}]}}.
nlohmann::ordered_json typedFromPlain(nlohmann::ordered_json plain)
{
    using J = nlohmann::ordered_json;
    // Wrapped by moving: building {"key": value} from braces would copy the value.
    const auto typed = [](const char *type, J value) {
        J out = J::object();
        out[type] = std::move(value);
        return out;
    };
    if (plain.is_null())
        return typed("nullValue", nullptr);
    if (plain.is_boolean())
        return typed("booleanValue", plain.get<bool>());
    // Tested before is_number, which is true of integers as well. The integer is stored as text,
    // unlike a double.
    if (plain.is_number_integer())
        return typed("integerValue", std::to_string(plain.get<qint64>()));
    if (plain.is_number())
        return typed("doubleValue", plain.get<double>());
    if (plain.is_string())
        return typed("stringValue", std::move(plain));
    // Counts as a time only when it is the object's single key; with a second key beside it the
    // object is stored as an ordinary map.
    if (plain.is_object() && plain.size() == 1 && plain.contains("$timestamp"))
        return typed("timestampValue", std::move(plain["$timestamp"]));
    // Arrays and maps keep their own storage; only their items change.
    for (auto &item : plain)
        item = typedFromPlain(std::move(item));
    if (plain.is_array())
        return typed("arrayValue", typed("values", std::move(plain)));
    return typed("mapValue", typed("fields", std::move(plain)));
}

// Replaces {"$secondsAgo": n} at any depth by the $timestamp form that typedFromPlain knows. With
// nowMs at 120,000, 60 seconds ago becomes 1970-01-01T00:01:00.000Z. The input is left as it is
// and a changed copy returned.
nlohmann::ordered_json seedTimesResolved(const nlohmann::ordered_json &plain, qint64 nowMs)
{
    if (plain.is_object() && plain.size() == 1 && plain.contains("$secondsAgo") &&
        plain["$secondsAgo"].is_number_integer())
        return {{"$timestamp",
                 isoFromMs(nowMs - plain["$secondsAgo"].get<qint64>() * 1000).toStdString()}};
    if (!plain.is_object() && !plain.is_array())
        return plain;
    nlohmann::ordered_json resolved = plain;
    for (auto &value : resolved)
        value = seedTimesResolved(value, nowMs);
    return resolved;
}

// Holds one bare pointer for each type and does not own it, so a part has to be taken out with
// null before it is destroyed. A second part of the same type replaces the first.
void SandboxContext::setPartOf(const std::type_info &type, void *part)
{
    if (part)
        m_parts[std::type_index(type)] = part;
    else
        m_parts.erase(std::type_index(type));
}

void *SandboxContext::findPartOf(const std::type_info &type) const
{
    const auto found = m_parts.find(std::type_index(type));
    return found == m_parts.end() ? nullptr : found->second;
}

// For callers that cannot go on without the part: a missing one throws an error naming the type,
// where findPartOf gives null.
void *SandboxContext::partOf(const std::type_info &type) const
{
    if (void *part = findPartOf(type))
        return part;
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so std::free has to release it. If it
    // fails, the raw type name goes into the message.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    throw std::logic_error(std::string("the sandbox has no ") +
                           (status == 0 && demangled ? demangled.get() : type.name()) + " set");
}

qint64 SandboxContext::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch() + clockOffsetMs;
}

// Starts from the later of the wanted time and the recorded one, so that data from an earlier run
// does not lie in the future: a start at 1,000 with 5,000 on record begins at 5,000. A missing or
// unreadable record changes nothing.
void SandboxContext::startClock(std::optional<qint64> startMs)
{
    const qint64 machine = QDateTime::currentMSecsSinceEpoch();
    qint64 start = startMs.value_or(machine);
    QFile file(QDir(dataDir).filePath(QLatin1String(kClockFile)));
    if (!dataDir.isEmpty() && file.open(QIODevice::ReadOnly)) {
        bool ok = false;
        const qint64 recorded = file.readAll().trimmed().toLongLong(&ok);
        if (ok && recorded > start) {
            debugLog(QStringLiteral("sandbox clock goes on from %1, where this data left it")
                         .arg(isoFromMs(recorded)));
            start = recorded;
        }
    }
    clockOffsetMs = start - machine;
}

void SandboxContext::recordClock() const
{
    if (dataDir.isEmpty())
        return;
    // QSaveFile puts the new content in place only at commit, so a write cut short leaves the
    // earlier record whole. A failure is logged and otherwise passed over.
    QSaveFile file(QDir(dataDir).filePath(QLatin1String(kClockFile)));
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(nowMs())) < 0 ||
        !file.commit())
        debugLog(QStringLiteral("sandbox: cannot keep the clock in ") + file.fileName());
}

// Gives stamps that rise strictly within a thread, even if the clock is set back between two
// calls. Document writes use it for their update times.
qint64 SandboxContext::nextMicros()
{
    static thread_local qint64 last = 0;
    // The clock gives whole milliseconds only; the random number fills in the last three digits.
    qint64 now = nowMs() * 1000 + QRandomGenerator::global()->bounded(1000);
    // With last at 5,000,900 and a new reading of 5,000,300 the answer is 5,000,901.
    if (now <= last)
        now = last + 1;
    last = now;
    return now;
}

// Answers from the cache or reads the row and caches it. The account is shared and const, so a
// holder keeps an unchanged snapshot even after the cache has dropped it.
std::shared_ptr<const SandboxAccount> SandboxContext::sharedAccount(const QString &uid) const
{
    if (const auto found = accountCache.constFind(uid); found != accountCache.cend())
        return *found;
    // Prepared once, and reset after the read so that it holds no read transaction open.
    static const std::string sql = std::string(kAccountColumns) + "WHERE uid = ?";
    SandboxStatement &statement = store.cached(sql.c_str());
    statement.bind(1, uid);
    std::shared_ptr<const SandboxAccount> account;
    if (statement.step())
        account = std::make_shared<const SandboxAccount>(accountFromRow(statement));
    statement.reset();
    // Inside a transaction the row may carry changes that are still undone, so it is not cached
    // then. An unknown uid is not cached either, so an account created later is found at once.
    if (account && !store.inTransaction())
        accountCache.insert(uid, account);
    return account;
}

// Gives the caller a copy of their own to change; a change counts for others only after
// saveAccount.
std::optional<SandboxAccount> SandboxContext::accountByUid(const QString &uid) const
{
    if (const auto account = sharedAccount(uid))
        return *account;
    return std::nullopt;
}

std::optional<SandboxAccount> SandboxContext::accountByEmail(const QString &email) const
{
    if (email.isEmpty())
        return std::nullopt;
    // Goes to the database each time, since the cache is keyed by uid.
    auto statement = store.prepare((std::string(kAccountColumns) + "WHERE email = ?").c_str());
    statement.bind(1, email.trimmed());
    if (statement.step())
        return accountFromRow(statement);
    return std::nullopt;
}

std::optional<SandboxAccount> SandboxContext::accountByProvider(const QString &provider,
                                                                const QString &subject) const
{
    auto statement = store.prepare(
        (std::string(kAccountColumns) + "WHERE provider = ? AND provider_subject = ?").c_str());
    statement.bind(1, provider).bind(2, subject);
    if (statement.step())
        return accountFromRow(statement);
    return std::nullopt;
}

// Writes the whole row, so the account has to be complete: a field left at its default replaces
// what was stored. Callers read an account, change it and hand it back.
void SandboxContext::saveAccount(const SandboxAccount &account)
{
    auto statement = store.prepare(
        "INSERT OR REPLACE INTO accounts(uid, email, password_hash, display_name, photo_url, "
        "email_verified, disabled, "
        "claims, provider, provider_subject, created_ms, last_login_ms, valid_since_s, profile, "
        "token_generation) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    statement.bind(1, account.uid);
    // Null matches no "email = ?", so accounts without an email cannot be found through an empty
    // one.
    if (account.email.isEmpty())
        statement.bindNull(2);
    else
        statement.bind(2, account.email);
    statement.bind(3, account.passwordHash).bind(4, account.displayName).bind(5, account.photoUrl);
    statement.bind(6, qint64(account.emailVerified)).bind(7, qint64(account.disabled));
    statement.bind(8, contextJsonText(account.claims))
        .bind(9, account.provider)
        .bind(10, account.providerSubject);
    statement.bind(11, account.createdMs)
        .bind(12, account.lastLoginMs)
        .bind(13, account.validSinceS);
    statement.bind(14, contextJsonText(account.profile));
    statement.bind(15, account.tokenGeneration);
    statement.run();
    // Dropped after the write, so that the next read takes the new row. Until a running
    // transaction ends, sharedAccount does not put it back.
    accountCache.remove(account.uid);
    if (account.disabled)
        closeSocketsOnCommit(*this, account.uid, "The account is disabled.");
}

// Takes the account's refresh tokens and TOTP rows with it. ID tokens already issued need no list
// of their own, for verifyIdToken turns down a uid that has no account.
void SandboxContext::deleteAccount(const QString &uid)
{
    store.prepare("DELETE FROM accounts WHERE uid = ?").bind(1, uid).run();
    accountCache.remove(uid);
    store.prepare("DELETE FROM refresh_tokens WHERE uid = ?").bind(1, uid).run();
    store.prepare("DELETE FROM totp WHERE uid = ?").bind(1, uid).run();
    store.prepare("DELETE FROM totp_failures WHERE uid = ?").bind(1, uid).run();
    closeSocketsOnCommit(*this, uid, "The account was deleted.");
}

// Builds the claims in layers: the fixed ones, then those of the idTokenClaims hooks, then the
// account's own. The token also carries the account's tokenGeneration, which lets revokeTokens end
// tokens that are stored nowhere.
QByteArray SandboxContext::issueIdToken(const SandboxAccount &account,
                                        const QString &signInProvider)
{
    const qint64 now = nowMs() / 1000;
    nlohmann::ordered_json identities = nlohmann::ordered_json::object();
    if (!account.email.isEmpty())
        identities["email"] = nlohmann::ordered_json::array({account.email.toStdString()});
    if (!account.providerSubject.isEmpty())
        identities[account.provider.toStdString()] =
            nlohmann::ordered_json::array({account.providerSubject.toStdString()});
    nlohmann::ordered_json claims = {
        {"iss", "https://securetoken.google.com/tovra"},
        {"aud", "tovra"},
        {"auth_time", now},
        {"user_id", account.uid.toStdString()},
        {"sub", account.uid.toStdString()},
        {"iat", now},
        {"exp", now + kIdTokenLifetimeS},
        {"token_generation", account.tokenGeneration},
    };
    if (!account.email.isEmpty()) {
        claims["email"] = account.email.toStdString();
        claims["email_verified"] = account.emailVerified;
    }
    claims["firebase"] = {{"identities", identities},
                          {"sign_in_provider", signInProvider.toStdString()}};
    for (const auto &addClaims : idTokenClaims)
        addClaims(account, claims);
    // An account's own claims fill only the names still free, so a stored "sub" or "exp" cannot
    // replace the one set above.
    if (account.claims.is_object()) {
        for (const auto &[key, value] : account.claims.items()) {
            if (!claims.contains(key))
                claims[key] = value;
        }
    }
    return signJwt(claims, jwtKey);
}

// The database keeps only the hash, so the token itself is in the return value alone and cannot be
// read back later.
QByteArray SandboxContext::issueRefreshToken(const QString &uid)
{
    const QByteArray token = randomToken(32);
    store.prepare("INSERT INTO refresh_tokens(hash, uid, created_ms) VALUES(?,?,?)")
        .bind(1, sha256Hex(token))
        .bind(2, uid)
        .bind(3, nowMs())
        .run();
    return token;
}

// An empty token leaves the state at its default, a refused one gives Invalid; uid and claims are
// filled only for Valid. Expiry is tested last, so Expired tells the client that everything else
// about the token was in order.
SandboxAuth SandboxContext::verifyIdToken(const QByteArray &token) const
{
    SandboxAuth auth;
    if (token.isEmpty())
        return auth;
    auth.state = SandboxAuth::State::Invalid;
    const auto verified = contextVerifiedClaims(*this, token);
    if (!verified)
        return auth;
    const nlohmann::ordered_json &claims = *verified;
    const auto user = claims.find("user_id");
    const auto expires = claims.find("exp");
    if (user == claims.end() || !user->is_string() || expires == claims.end() ||
        !expires->is_number_integer() || claims.value("aud", "") != "tovra")
        return auth;
    const QString uid = QString::fromStdString(user->get<std::string>());
    // Looked up on each call, so that disabling or deleting an account also ends tokens whose
    // claims are already cached.
    const auto account = sharedAccount(uid);
    if (!account || account->disabled)
        return auth;
    // iat has whole seconds, so a token issued in the very second of a revocation gets past this
    // test; the generation below is what turns it down.
    if (const auto issued = claims.find("iat"); issued != claims.end() &&
                                                issued->is_number_integer() &&
                                                issued->get<qint64>() < account->validSinceS)
        return auth;
    // A token without the claim counts as generation 0.
    if (claims.value("token_generation", qint64(0)) != account->tokenGeneration)
        return auth;
    // The last second no longer counts: a token issued at 1,000 has exp 4,600 and is Expired from
    // 4,600 on.
    if (expires->get<qint64>() <= nowMs() / 1000) {
        auth.state = SandboxAuth::State::Expired;
        return auth;
    }
    auth.state = SandboxAuth::State::Valid;
    auth.uid = uid;
    auth.claims = verified;
    return auth;
}

SandboxAuth SandboxContext::authenticate(const HttpRequest &request) const
{
    return verifyIdToken(request.bearerToken());
}

// Deletes the refresh tokens at once but changes validSinceS and the generation only in the
// caller's account. The caller has to save it, for until then verifyIdToken goes by the stored
// values and still accepts the old ID tokens.
void SandboxContext::revokeTokens(SandboxAccount &account)
{
    account.validSinceS = nowMs() / 1000;
    ++account.tokenGeneration;
    store.prepare("DELETE FROM refresh_tokens WHERE uid = ?").bind(1, account.uid).run();
}

void SandboxContext::sendMail(const QString &to, const QString &subject, const QString &body,
                              const QString &code)
{
    // Sent once what the request wrote is kept: a mail of a request undone would name a code
    // that is not there.
    afterCommit(*this, [this, mail = SandboxMail{to, subject, body, code, nowMs()}] {
        outbox.push_back(mail);
        keepMailFile(dataDir, mail);
        debugLog(QStringLiteral("sandbox mail to %1: %2").arg(mail.to, mail.subject));
    });
}

// Returns the code in plain for the mail and stores only a hash of it. At most the newest code of
// a purpose is open, which is what checkOtp relies on.
QString SandboxContext::createOtp(const QString &uid, const QString &email, const QString &purpose,
                                  qint64 *expiresMs)
{
    // Padded to six digits, so 42 becomes 000042; the code is text throughout, and its zeros count
    // in the hash.
    const QString code = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6,
                                                  10, QLatin1Char('0'));
    const qint64 expires = nowMs() + kOtpLifetimeMs;
    // A new code replaces the earlier ones of the same purpose.
    store.prepare("UPDATE otps SET used = 1 WHERE uid = ? AND purpose = ?")
        .bind(1, uid)
        .bind(2, purpose)
        .run();
    // The uid goes into the hash with the code, so the same six digits give different hashes for
    // two users. checkOtp has to build the text in the same way.
    store.prepare("INSERT INTO otps(uid, email, purpose, code_hash, expires_ms) VALUES(?,?,?,?,?)")
        .bind(1, uid)
        .bind(2, email)
        .bind(3, purpose)
        .bind(4, sha256Hex((uid + QLatin1Char(':') + code).toUtf8()))
        .bind(5, expires)
        .run();
    if (expiresMs)
        *expiresMs = expires;
    return code;
}

// Looks only at the newest unused code for this user and purpose. An accepted code is marked used,
// so it works once and a second check finds it Missing.
SandboxContext::OtpCheck SandboxContext::checkOtp(const QString &uid, const QString &purpose,
                                                  const QString &code)
{
    auto statement = store.prepare("SELECT id, code_hash, expires_ms, tries FROM otps WHERE uid = "
                                   "? AND purpose = ? AND used = 0 "
                                   "ORDER BY id DESC LIMIT 1");
    statement.bind(1, uid).bind(2, purpose);
    if (!statement.step())
        return OtpCheck::Missing;
    const qint64 id = statement.integer(0);
    const QString hash = statement.text(1);
    const qint64 expires = statement.integer(2);
    const qint64 tries = statement.integer(3);
    // Comes before the comparison, so a late code fails even if it is right, and no try is
    // counted.
    if (expires <= nowMs())
        return OtpCheck::Expired;
    if (hash != sha256Hex((uid + QLatin1Char(':') + code).toUtf8())) {
        // Counts the try and closes the code in one statement. With four tries on record, tries +
        // 1 is 5, so used becomes 1 and the answer is Expired instead of Wrong; a further attempt
        // finds no open code.
        store
            .prepare("UPDATE otps SET tries = tries + 1, used = CASE WHEN tries + 1 >= ? THEN 1 "
                     "ELSE 0 END WHERE id = ?")
            .bind(1, qint64(kOtpMaxTries))
            .bind(2, id)
            .run();
        return tries + 1 >= kOtpMaxTries ? OtpCheck::Expired : OtpCheck::Wrong;
    }
    store.prepare("UPDATE otps SET used = 1 WHERE id = ?").bind(1, id).run();
    return OtpCheck::Accepted;
}

// Does nothing once the "seeded" mark is in meta. The mark is written in the same transaction as
// the data, so the two are kept together.
void SandboxContext::seedIfEmpty()
{
    if (store.meta(QStringLiteral("seeded")).has_value())
        return;
    SandboxTransaction transaction(store);
    const QDir fixtures(fixturesDir);
    QFile accountsFile(fixtures.filePath(QStringLiteral("accounts.json")));
    // A missing fixture is no error: the seeders still run and the store is marked as seeded
    // without these accounts.
    if (accountsFile.open(QIODevice::ReadOnly)) {
        const auto accounts = json::parse(accountsFile.readAll());
        for (const auto &item : accounts) {
            SandboxAccount account;
            account.uid = QString::fromStdString(item.value("uid", ""));
            account.email = QString::fromStdString(item.value("email", ""));
            account.passwordHash = QString::fromStdString(item.value("password_hash", ""));
            account.displayName = QString::fromStdString(item.value("display_name", ""));
            account.photoUrl = QString::fromStdString(item.value("photo_url", ""));
            account.emailVerified = item.value("email_verified", false);
            account.disabled = item.value("disabled", false);
            account.provider = QString::fromStdString(item.value("provider", "password"));
            account.providerSubject = QString::fromStdString(item.value("provider_subject", ""));
            if (item.contains("claims"))
                account.claims = item["claims"];
            if (item.contains("profile"))
                account.profile = item["profile"];
            // An account may be seeded as older, so that seeded notifications fall in its time.
            account.createdMs = nowMs() - item.value("created_days_ago", qint64(0)) * 86'400'000;
            saveAccount(account);
        }
    }
    // Run after the accounts are written, so a seeder can look them up.
    for (const auto &seed : seeders)
        seed(*this);
    store.setMeta(QStringLiteral("seeded"), isoFromMs(nowMs()));
    transaction.commit();
}

// Takes the store back to a first start. meta is emptied with the rest because its "seeded" mark
// would otherwise stop seedIfEmpty, and reseeded is called last, when the new data is in place.
void SandboxContext::resetToSeed()
{
    store.exec("DELETE FROM accounts; DELETE FROM refresh_tokens; DELETE FROM documents; DELETE "
               "FROM objects; "
               "DELETE FROM otps; DELETE FROM oob_codes; DELETE FROM totp; DELETE FROM "
               "totp_failures; DELETE FROM request_replays; DELETE FROM meta;");
    QDir(QDir(dataDir).filePath(QStringLiteral("storage"))).removeRecursively();
    QDir(dataDir).mkpath(QStringLiteral("storage"));
    // The caches have to go before seeding, or reads would still find documents and accounts whose
    // rows are deleted.
    documentCache.clear();
    accountCache.clear();
    outbox.clear();
    scripts.clear();
    failedSignIns.clear();
    // Set back before seeding, since the seeded times are counted from nowMs.
    clockOffsetMs = 0;
    seedIfEmpty();
    if (reseeded)
        reseeded();
}

} // namespace tovra::sandbox
