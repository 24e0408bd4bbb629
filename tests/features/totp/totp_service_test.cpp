/*
 * Checks code generation, PIN hashing, status mapping and stored entries of the Smart OTP service
 * without a network. A rig joins the service to in-memory storage and to a registration check with
 * a preset answer, so a test seeds storage or the answer first, then runs init() and reads the
 * result. Stored entries are JSON objects keyed by user id, which lets several users share one
 * device. The last test uses real file storage to compare the service's keys with those the cache
 * reads.
 */
#include "totp_fakes.h"

#include "core/registry/load_in_flight.h"
#include "features/totp/data/totp_service_impl.h"
#include "features/totp/data/totp_storage.h"
#include "features/totp/domain/totp_crypto.h"
#include "platform/cache/cache_service.h"
#include "platform/storage/file_secure_store.h"
#include "platform/storage/preference_store.h"
#include "shared/config/config.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra::totp {
namespace {

// The key of the RFC 6238 SHA-1 test vectors in base32: 32 characters of 5 bits each give 20
// bytes.
const QString kRfcSecret = QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ");
// A bcrypt salt with cost 10: the 7-character prefix and 22 salt characters, 29 in all.
const QRegularExpression kSaltPattern(QStringLiteral("^\\$2b\\$10\\$[./A-Za-z0-9]{22}$"));

// Holds one service with the fakes it works on. The service's callbacks capture this object's
// address, so a rig must not be copied or moved.
struct ServiceRig
{
    std::shared_ptr<test::MemoryTotpStorage> storage = std::make_shared<test::MemoryTotpStorage>();
    std::shared_ptr<test::FixedCheckRegistration> check =
        std::make_shared<test::FixedCheckRegistration>();
    QString user = QStringLiteral("user-a");
    // Members are initialized in declaration order and make() reads storage and check, so this has
    // to stay below them.
    std::unique_ptr<TotpServiceImpl> service = make();

    // Builds another service over the same storage, which stands for an app restart. The user id
    // is read at each call, so changing user also switches services that already exist.
    std::unique_ptr<TotpServiceImpl> make()
    {
        return std::make_unique<TotpServiceImpl>(
            storage, check,
            TotpServiceEnvironment{.currentUserId = [this] { return std::optional<QString>(user); },
                                   .deviceId = [] { return QString(); },
                                   .isEkycComplete = [] { return true; },
                                   .showError = {}});
    }

    // Parses one stored entry. A key that was never written gives an empty text, and the parser
    // throws on that.
    [[nodiscard]] nlohmann::ordered_json entry(const char *key) const
    {
        return nlohmann::ordered_json::parse(
            storage->values.value(QString::fromLatin1(key)).toStdString());
    }
};

TEST(TotpCodes, RfcVectorsTruncatedToSixDigitsFromTheCorrectedClock)
{
    tovra::test::FakeClock clock;
    // The offset is global, so it is set here rather than taken from whatever ran before.
    Config::setTimeOffset(0);
    ServiceRig rig;
    tovra::test::runTask(rig.service->init());
    rig.service->totpSetupSuccess(kRfcSecret);
    // The RFC lists eight digits and the service gives the last six: 94287082 at second 59 becomes
    // 287082. The last time does not fit in 32 bits, so it also covers wide step arithmetic.
    const QList<std::pair<qint64, QString>> vectors = {
        {59, "287082"},         {1111111109, "081804"}, {1111111111, "050471"},
        {1234567890, "005924"}, {2000000000, "279037"}, {20000000000, "353130"},
    };
    for (const auto &[seconds, code] : vectors) {
        clock.setNow(seconds * 1000);
        EXPECT_EQ(rig.service->genCode(), code) << seconds;
    }
    // The time-server offset moves the clock the code is made from.
    clock.setNow(1111111109LL * 1000);
    // The offset is in milliseconds: second 1111111109 plus 2000 ms is 1111111111, which lies in
    // the next 30-second step and so has the code listed for that time.
    Config::setTimeOffset(2000);
    EXPECT_EQ(rig.service->genCode(), QStringLiteral("050471"));
    // Put back so that later tests in this process start without an offset.
    Config::setTimeOffset(0);
}

TEST(TotpCodes, ABoundaryInstantBelongsToTheNewStep)
{
    // The separator splits seconds from milliseconds. Step 37037037 starts at 37037037 × 30 =
    // 1111111110 seconds, so this is the last millisecond of the step before.
    EXPECT_EQ(totpCode(kRfcSecret, 1111111109'999), QStringLiteral("081804"));
    EXPECT_EQ(totpCode(kRfcSecret, 1111111110'000), QStringLiteral("050471"));
    // Lower-case secrets decode to the same key.
    EXPECT_EQ(totpCode(kRfcSecret.toLower(), 1111111110'000), QStringLiteral("050471"));
    // The hyphen and the exclamation mark are outside the base32 alphabet, and such input has to
    // throw instead of giving a code.
    EXPECT_THROW((void)totpCode(QStringLiteral("NOT-BASE32!"), 0), std::invalid_argument);
    // The padding adds nothing: ten characters carry 50 bits, which make 6 bytes, and the 2 bits
    // left over are dropped.
    EXPECT_EQ(base32Decode(QStringLiteral("MZXW6YTBOI======")), QByteArray("foobar"));
}

TEST(TotpService, SaltIsMadeOnceAndTheHashIsNeverThePin)
{
    ServiceRig rig;
    tovra::test::runTask(rig.service->init());
    // Nothing was stored beforehand, so this salt was made by init().
    const QString salt =
        QString::fromStdString(rig.entry(TotpStorage::kSaltsKey)["user-a"].get<std::string>());
    EXPECT_TRUE(kSaltPattern.match(salt).hasMatch()) << salt.toStdString();

    const QString first = tovra::test::runTask(rig.service->hashPinCode(QStringLiteral("123456")));
    const QString again = tovra::test::runTask(rig.service->hashPinCode(QStringLiteral("123456")));
    EXPECT_EQ(first, again);
    // A bcrypt string has 60 characters: the 29 of the salt part, then 31 of digest. That is why
    // the hash starts with the stored salt.
    EXPECT_EQ(first.size(), 60);
    EXPECT_TRUE(first.startsWith(salt));
    EXPECT_FALSE(first.contains(QStringLiteral("123456")));

    // A later start finds the salt and keeps it.
    auto restarted = rig.make();
    tovra::test::runTask(restarted->init());
    EXPECT_EQ(
        QString::fromStdString(rig.entry(TotpStorage::kSaltsKey)["user-a"].get<std::string>()),
        salt);
    EXPECT_EQ(tovra::test::runTask(restarted->hashPinCode(QStringLiteral("123456"))), first);

    // Another user gets an own salt.
    rig.user = QStringLiteral("user-b");
    tovra::test::runTask(restarted->init());
    const auto salts = rig.entry(TotpStorage::kSaltsKey);
    EXPECT_EQ(salts.size(), 2u);
    EXPECT_NE(salts["user-b"], salts["user-a"]);
}

// A logout keeps what it drops only while loads are counted: a hash on its worker is one.
TEST(TotpService, AHashOnItsWorkerCountsAsALoadInFlight)
{
    ServiceRig rig;
    tovra::test::runTask(rig.service->init());
    // Waits for loads started by init() to finish, so the count below comes from the hash alone.
    ASSERT_TRUE(QTest::qWaitFor([] { return LoadInFlight::count() == 0; }));
    // The task starts at once and is not awaited yet, so the count on the next line is taken while
    // the hash is still being made.
    auto hashing = rig.service->hashPinCode(QStringLiteral("123456"));
    const int during = LoadInFlight::count();
    EXPECT_EQ(tovra::test::runTask(std::move(hashing)).size(), 60);
    EXPECT_GT(during, 0);
    EXPECT_TRUE(QTest::qWaitFor([] { return LoadInFlight::count() == 0; }));
}

TEST(TotpService, StoresOnlyThePinHashAndConvertsAStoredPin)
{
    ServiceRig rig;
    // Seeds a readable PIN where a hash belongs; init() has to replace it in storage as well as in
    // memory.
    rig.storage->values.insert(QString::fromLatin1(TotpStorage::kHashesKey),
                               QStringLiteral(R"({"user-a":"246810"})"));
    tovra::test::runTask(rig.service->init());
    const auto hash = rig.service->pinHash();
    ASSERT_TRUE(hash);
    EXPECT_TRUE(looksLikeBcryptHash(*hash));
    EXPECT_FALSE(rig.storage->values.value(QString::fromLatin1(TotpStorage::kHashesKey))
                     .contains(u"246810"));
    EXPECT_EQ(
        QString::fromStdString(rig.entry(TotpStorage::kHashesKey)["user-a"].get<std::string>()),
        *hash);
    EXPECT_TRUE(tovra::test::runTask(rig.service->matchesStoredPin(QStringLiteral("246810"))));
    // One digit off, so a match on part of the PIN would show.
    EXPECT_FALSE(tovra::test::runTask(rig.service->matchesStoredPin(QStringLiteral("246811"))));

    // A PIN change stays pending until confirmed.
    const QString changed =
        tovra::test::runTask(rig.service->hashPinCode(QStringLiteral("135790")));
    // Nothing is pending yet, so confirming leaves the stored hash alone, even though a new one
    // has just been computed.
    rig.service->saveChangePinCode();
    EXPECT_EQ(rig.service->pinHash(), hash);
    rig.service->setPendingPinHash(changed);
    rig.service->saveChangePinCode();
    EXPECT_EQ(rig.service->pinHash(), changed);
    // Confirming a second time changes nothing.
    rig.service->saveChangePinCode();
    EXPECT_EQ(rig.service->pinHash(), changed);
}

TEST(TotpService, RegistrationCheckMapping)
{
    // One row of the table. The response's flags are, in order, registered, same device and
    // blocked.
    struct Case
    {
        const char *name;
        TotpResponse response;
        bool secretStored;
        SmartOtpStatus status;
        // Whether a secret can be read after the check; it is also false when none was stored.
        bool secretKept;
    };
    // The rows fix the order of precedence: not registered comes before the other flags, another
    // device comes before blocked, and a block counts only on the registered device. Another
    // device's registration drops the local secret, while a block reported by the check leaves it.
    // Registered without a local secret means registering again, as no code can be made.
    const QList<Case> cases = {
        {"not registered", {false, true, false}, true, SmartOtpStatus::register_, true},
        {"not registered and blocked",
         {false, true, true},
         false,
         SmartOtpStatus::register_,
         false},
        {"other device, secret here",
         {true, false, false},
         true,
         SmartOtpStatus::anotherRegister,
         false},
        {"other device and blocked",
         {true, false, true},
         false,
         SmartOtpStatus::anotherRegister,
         false},
        {"blocked", {true, true, true}, true, SmartOtpStatus::block, true},
        {"registered, secret here", {true, true, false}, true, SmartOtpStatus::completed, true},
        {"registered, no secret here",
         {true, true, false},
         false,
         SmartOtpStatus::register_,
         false},
    };
    for (const Case &c : cases) {
        ServiceRig rig;
        if (c.secretStored)
            rig.storage->values.insert(QString::fromLatin1(TotpStorage::kSecretsKey),
                                       QStringLiteral(R"({"user-a":"%1"})").arg(kRfcSecret));
        // Set before init(), which starts the check.
        rig.check->answer = c.response;
        tovra::test::runTask(rig.service->init());
        // The check finishes apart from init(), so its events have to be handled before the status
        // is read.
        tovra::test::drainEvents();
        EXPECT_EQ(rig.service->status(), c.status) << c.name;
        EXPECT_EQ(rig.service->secretKey().has_value(), c.secretKept) << c.name;
    }
}

TEST(TotpService, ResponseDefaultsAndTypes)
{
    EXPECT_EQ(TotpResponse::fromJson(nlohmann::ordered_json::object()),
              (TotpResponse{false, true, false}));
    // A null counts like a missing field and takes the default, here true for the same device.
    EXPECT_EQ(TotpResponse::fromJson(
                  nlohmann::ordered_json::parse(R"({"did_register":true,"is_same_device":null})")),
              (TotpResponse{true, true, false}));
    // A value of the wrong type throws instead of falling back to the default.
    EXPECT_ANY_THROW(
        (void)TotpResponse::fromJson(nlohmann::ordered_json::parse(R"({"is_blocked":"yes"})")));
}

TEST(TotpService, BlockRemovesOnlyThatUsersSecretAndPin)
{
    ServiceRig rig;
    // Both placeholders are filled by the one argument, so the two users hold the same secret and
    // only the key tells them apart.
    rig.storage->values.insert(QString::fromLatin1(TotpStorage::kSecretsKey),
                               QStringLiteral(R"({"user-a":"%1","user-b":"%1"})").arg(kRfcSecret));
    tovra::test::runTask(rig.service->init());
    rig.service->saveHashPin(
        tovra::test::runTask(rig.service->hashPinCode(QStringLiteral("111111"))));
    // Moved away from 4, so the value read after the block shows that the block reset it.
    rig.service->setRemainingAttempts(1);
    rig.service->totpBlock();
    EXPECT_FALSE(rig.service->secretKey());
    EXPECT_FALSE(rig.service->pinHash());
    EXPECT_EQ(rig.service->remainingAttempts(), 4);
    const auto secrets = rig.entry(TotpStorage::kSecretsKey);
    EXPECT_FALSE(secrets.contains("user-a"));
    EXPECT_TRUE(secrets.contains("user-b"));
    // The salt outlives the block, so a later PIN of this user is hashed with the same one.
    EXPECT_TRUE(rig.entry(TotpStorage::kSaltsKey).contains("user-a"));
}

// The cache's Smart OTP entries are the ones the service keeps, under the same names.
TEST(TotpStorage, TheCacheReadsTheEntriesTheServiceWrites)
{
    QTemporaryDir dir;
    auto secure = std::make_shared<FileSecureStore>(dir.path() + QStringLiteral("/secure"));
    CacheService &cache = CacheService::shared();
    // Cache and storage share one secure store object, so the reads below depend only on the key
    // names matching.
    cache.install(std::make_shared<PreferenceStore>(dir.path()), secure);
    SecureTotpStorage storage(secure);
    // Each entry gets a different text, so two swapped keys would be noticed.
    storage.write(QString::fromLatin1(TotpStorage::kSecretsKey), QStringLiteral("secrets"));
    storage.write(QString::fromLatin1(TotpStorage::kSaltsKey), QStringLiteral("salts"));
    storage.write(QString::fromLatin1(TotpStorage::kHashesKey), QStringLiteral("hashes"));
    EXPECT_EQ(tovra::test::runTask(cache.getTotpSecretStorage()), QStringLiteral("secrets"));
    EXPECT_EQ(tovra::test::runTask(cache.getSaltStorage()), QStringLiteral("salts"));
    EXPECT_EQ(tovra::test::runTask(cache.getHashCodeStorage()), QStringLiteral("hashes"));
    // The cache is shared by the whole process, so it lets go of the stores before their directory
    // is removed.
    cache.install(nullptr, nullptr);
}

} // namespace
} // namespace tovra::totp
