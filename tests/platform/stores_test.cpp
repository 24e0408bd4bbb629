/*
 * Checks what the application's local stores keep, who can read it back and when it stops being
 * served. It starts with typed preferences and the sealed file store, goes on to the choice
 * between the keychain and that file, and ends with the token record and the cache that sits on
 * both stores. The cache is one shared object, so its fixture installs stores over a temporary
 * folder before a test and takes them out afterwards. The tests supply the user id, the Vietnam
 * time and, where needed, a fake clock, and move them to cross a day or a limit without waiting.
 */
#include "core/debug_log.h"
#include "platform/biometric/biometric_helper.h"
#include "platform/biometric/local_authentication.h"
#include "platform/cache/cache_service.h"
#include "platform/preferences_store.h"
#include "platform/storage/file_secure_store.h"
#include "platform/storage/keychain_secure_store.h"
#include "platform/storage/preference_store.h"
#include "support/fake_clock.h"
#include "support/run_task.h"
#include "support/test_folders.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace tovra {
namespace {

using Json = nlohmann::ordered_json;

// The first store is destroyed at the end of its scope, so the second one can only answer from
// what reached the disk.
TEST(PreferenceStoreTest, KeepsKindsAcrossReopeningAndRefusesAnotherKind)
{
    QTemporaryDir dir;
    {
        PreferenceStore store(dir.path());
        store.setBool(QStringLiteral("flag"), true);
        // The text "true" looks the same as the flag above once written out. The store has to
        // remember the kind as well, and reading this key as a bool throws instead of converting.
        store.setString(QStringLiteral("text"), QStringLiteral("true"));
        store.setInt(QStringLiteral("count"), 1700000000);
        store.setDouble(QStringLiteral("rate"), 1.5);
        store.setString(QStringLiteral("vi"), QStringLiteral("Tìm kiếm gần đây"));
    }
    PreferenceStore store(dir.path());
    EXPECT_EQ(store.getBool(QStringLiteral("flag")), true);
    EXPECT_EQ(store.getString(QStringLiteral("text")), QStringLiteral("true"));
    EXPECT_EQ(store.getInt(QStringLiteral("count")), 1700000000);
    EXPECT_EQ(store.getDouble(QStringLiteral("rate")), 1.5);
    EXPECT_EQ(store.getString(QStringLiteral("vi")), QStringLiteral("Tìm kiếm gần đây"));
    EXPECT_FALSE(store.getString(QStringLiteral("absent")).has_value());
    EXPECT_THROW(static_cast<void>(store.getBool(QStringLiteral("text"))), std::runtime_error);
    // Five keys were written; the lookup of "absent" and the refused read must not have added or
    // removed one.
    EXPECT_EQ(store.keys().size(), 5);
}

TEST(FileSecureStoreTest, ValuesAreSealedOnDiskAndSurviveReopening)
{
    QTemporaryDir dir;
    // Mixes ASCII with Vietnamese letters, so the value must also come back intact through its
    // encoding.
    const QString secret = QStringLiteral("JBSWY3DPEHPK3PXP-Mật khẩu");
    {
        FileSecureStore store(dir.path());
        store.writeNow(QStringLiteral("KEY_PASSWORD"), secret);
    }
    QFile data(dir.filePath(QStringLiteral("secure_store.dat")));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QByteArray raw = data.readAll();
    EXPECT_FALSE(raw.contains(secret.toUtf8()));
    // Looks for a plain ASCII piece as well, which would show up even if the rest of the value
    // were written in another encoding.
    EXPECT_FALSE(raw.contains(QByteArray("JBSWY3DP")));
    EXPECT_EQ(QFile::permissions(dir.filePath(QStringLiteral("secure_store.key"))) &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());

    FileSecureStore reopened(dir.path());
    EXPECT_EQ(reopened.readNow(QStringLiteral("KEY_PASSWORD")), secret);
    reopened.removeNow(QStringLiteral("KEY_PASSWORD"));
    // A new store is opened for this read, so the removal must have reached the file and not just
    // the memory of "reopened".
    EXPECT_FALSE(FileSecureStore(dir.path()).readNow(QStringLiteral("KEY_PASSWORD")).has_value());
}

// A sealed value is bound to its name and its exact content. If either is wrong it reads like a
// value that was never written, without an exception.
TEST(FileSecureStoreTest, AValueMovedToAnotherNameOrAlteredReadsAsAbsent)
{
    QTemporaryDir dir;
    {
        FileSecureStore store(dir.path());
        store.writeNow(QStringLiteral("a"), QStringLiteral("first"));
        store.writeNow(QStringLiteral("b"), QStringLiteral("second"));
    }
    QFile file(dir.filePath(QStringLiteral("secure_store.dat")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    Json document = Json::parse(file.readAll().toStdString());
    file.close();
    // Copied before "a" is altered below, so "b" holds an intact sealed value whose only fault is
    // the name it stands under.
    document["b"] = document["a"];
    std::string altered = document["a"].get<std::string>();
    // Changes one character whatever it was: an 'A' becomes 'B' and anything else becomes 'A'. The
    // sealed text has to be longer than 30 characters for this.
    altered[30] = altered[30] == 'A' ? 'B' : 'A';
    document["a"] = altered;
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray::fromStdString(document.dump()));
    file.close();

    FileSecureStore store(dir.path());
    EXPECT_FALSE(store.readNow(QStringLiteral("a")).has_value());
    EXPECT_FALSE(store.readNow(QStringLiteral("b")).has_value());
}

TEST(FileSecureStoreTest, OnlyTheUserReadsItsFolderAndFilesAndItWarnsOnceWhenOpened)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/app");
    QDir().mkpath(folder);
    // Qt's permission flags take one hex digit each for owner, user, group and others, so 0x7755
    // lets group and others list and enter the folder. The store has to tighten a folder that
    // already exists, not only one it creates.
    QFile::setPermissions(folder,
                          QFileDevice::Permissions::fromInt(0x7755)); // as an older version left it
    QStringList lines;
    // The sink is global and the lambda refers to a local list, so the previous sink is put back
    // before the list goes away.
    const auto previous = setLogSink([&](const QString &line) { lines << line; });
    {
        // Two writes and a read on one store must still give a single warning, because it belongs
        // to opening the store and not to using it.
        FileSecureStore store(folder);
        store.writeNow(QStringLiteral("KEY_HASH_CODE"), QStringLiteral("{}"));
        store.writeNow(QStringLiteral("PIN_CODE"), QStringLiteral("{}"));
        EXPECT_TRUE(store.readNow(QStringLiteral("PIN_CODE")).has_value());
    }
    setLogSink(previous);
    EXPECT_EQ(lines.size(), 1);
    // value(0) gives an empty string for an empty list, so a missing warning fails here without an
    // index out of range.
    EXPECT_TRUE(lines.value(0).contains(QStringLiteral("only obfuscated")))
        << lines.join(u'\n').toStdString();

    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(folder) & others, QFileDevice::Permissions());
    for (const QString &name :
         {QStringLiteral("secure_store.key"), QStringLiteral("secure_store.dat")}) {
        const auto permissions = QFile::permissions(folder + u'/' + name);
        EXPECT_EQ(permissions & others, QFileDevice::Permissions()) << name.toStdString();
        // Data files need no execute right, not even for their owner.
        EXPECT_EQ(permissions & QFileDevice::ExeOwner, QFileDevice::Permissions());
    }
}

constexpr int kLateKeyringMs = 2500;

// A probe that says yes in the end. It waits on the test's clock, so a fake clock decides when the
// answer comes.
QCoro::Task<bool> keyringAnsweringLate(QString)
{
    // Longer than a start-up could afford to give a probe, as a locked keyring takes.
    co_await test::clockDelay(kLateKeyringMs);
    co_return true;
}

// Stores the result in the caller's variable, so a test can look at it while the choice is still
// pending; runTask would block until it was made. The variable has to live until the task has
// ended.
QCoro::Task<> chooseSecureStore(QString folder, KeyringProbe probe,
                                std::shared_ptr<SecureStore> &chosen)
{
    auto choosing = createSecureStore(std::move(folder), probe);
    chosen = co_await std::move(choosing);
}

QCoro::Task<bool> noKeyringService(QString)
{
    co_return false;
}

TEST(SecureStoreChoice, ASlowKeyringIsWaitedForAndOnlyAMissingOneFallsBackToTheFile)
{
    QTemporaryDir dir;
    {
        // The clock has to be faked before the probe starts its delay, or the 2.5 seconds would
        // pass in real time.
        test::FakeClock fakeClock;
        std::shared_ptr<SecureStore> slow;
        auto choosing = chooseSecureStore(dir.path(), &keyringAnsweringLate, slow);
        // Goes to 2499 ms, one short of the probe's answer, in steps of 100 ms. A choice that
        // stopped waiting anywhere on the way would already have set "slow".
        fakeClock.advanceInSteps(std::chrono::milliseconds(kLateKeyringMs - 1),
                                 std::chrono::milliseconds(100));
        EXPECT_EQ(slow, nullptr) << "the choice gave up on the keyring";
        fakeClock.advance(std::chrono::milliseconds(1));
        // The clock is now at 2500 ms, but the waiting coroutines may still need the event loop to
        // carry the answer through to "slow".
        ASSERT_TRUE(QTest::qWaitFor([&] { return slow != nullptr; }));
        EXPECT_NE(dynamic_cast<KeychainSecureStore *>(slow.get()), nullptr);
    }
    // With the keychain chosen, the folder must hold no key file, so the file store was not set up
    // alongside it.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("secure_store.key"))));

    const auto none = test::runTask(createSecureStore(dir.path(), &noKeyringService));
    EXPECT_NE(dynamic_cast<FileSecureStore *>(none.get()), nullptr);
}

// Run in a child process of its own, whose session bus address leads nowhere: a keychain job
// started there never finishes, so the probe must not start one.
TEST(SecureStoreChoice, WithoutASessionBusTheFileStoreIsChosenAtOnce)
{
    // The same test runs in both processes. The variable, set below for the child only, sends the
    // child into this branch and keeps it from starting a child of its own.
    if (qEnvironmentVariableIsSet("TOVRA_TEST_NO_SESSION_BUS")) {
        QTemporaryDir dir;
        const auto store = test::runTask(createSecureStore(dir.path()));
        EXPECT_NE(dynamic_cast<FileSecureStore *>(store.get()), nullptr);
        return;
    }
    QTemporaryDir dir;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TOVRA_TEST_NO_SESSION_BUS"), QStringLiteral("1"));
    // The path lies in a new, empty temporary folder, so no bus can be listening there.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("no-bus")));
    child.setProcessEnvironment(environment);
    // The filter limits the child to this one test; without it the child would run the whole test
    // program.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SecureStoreChoice.WithoutASessionBus*")});
    // A choice that hangs becomes a failure after 60 seconds instead of blocking the whole run.
    ASSERT_TRUE(child.waitForFinished(60000)) << "the store choice never finished";
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
}

TEST(SecureStoreChoice, KeyringAnswersTellAPresentKeyringFromAMissingOne)
{
    struct Case
    {
        QKeychain::Error error;
        const char *message;
        KeyringAnswer answer;
    };
    // A locked keyring or a refused unlock still proves that a keyring is there, so both count as
    // present. OtherError covers several situations and is told apart by its message: a time-out
    // or a missing reply is no answer yet, and the other messages here mean there is none.
    const Case cases[] = {
        {QKeychain::NoError, "", KeyringAnswer::exists},
        {QKeychain::EntryNotFound, "Entry not found", KeyringAnswer::exists},
        {QKeychain::AccessDenied, "Collection is locked", KeyringAnswer::exists},
        {QKeychain::AccessDeniedByUser, "Unlock cancelled", KeyringAnswer::exists},
        {QKeychain::NoBackendAvailable, "No keychain service available", KeyringAnswer::absent},
        {QKeychain::OtherError, "Unknown error", KeyringAnswer::absent},
        {QKeychain::OtherError, "The name org.freedesktop.secrets was not provided",
         KeyringAnswer::absent},
        {QKeychain::OtherError, "Timeout was reached", KeyringAnswer::noAnswerYet},
        {QKeychain::OtherError, "org.freedesktop.DBus.Error.NoReply", KeyringAnswer::noAnswerYet},
    };
    for (const Case &c : cases)
        EXPECT_EQ(keyringAnswer(c.error, QString::fromUtf8(c.message)), c.answer) << c.message;
}

// The other tests write to standard folders and temporary folders, so this guards the files of the
// person who runs them.
TEST(TestFolders, EveryStandardFolderOfATestLiesInItsOwnTemporaryFolder)
{
    const QString root = test::testFoldersRoot();
    // An empty root would turn the prefix below into "/", which any absolute path starts with. The
    // slash added to the root also keeps a sibling such as "/tmp/ab2" from passing for "/tmp/ab".
    ASSERT_FALSE(root.isEmpty());
    for (const auto location :
         {QStandardPaths::AppDataLocation, QStandardPaths::AppLocalDataLocation,
          QStandardPaths::CacheLocation, QStandardPaths::GenericCacheLocation,
          QStandardPaths::ConfigLocation, QStandardPaths::AppConfigLocation,
          QStandardPaths::HomeLocation, QStandardPaths::TempLocation})
        EXPECT_TRUE(QStandardPaths::writableLocation(location).startsWith(root + u'/'))
            << QStandardPaths::writableLocation(location).toStdString();
    // QTemporaryDir follows the temp location, so the folders made by the other tests lie under
    // the root as well.
    QTemporaryDir scratch;
    EXPECT_TRUE(scratch.path().startsWith(root + u'/'));
    EXPECT_TRUE(QDir::homePath().startsWith(root + u'/'));
}

TEST(PreferencesStoreTest, TokenRecordLivesInTheSecureStore)
{
    QTemporaryDir dir;
    auto secure = std::make_shared<FileSecureStore>(dir.path());
    auto store = test::runTask(PreferencesStore::create(secure));
    EXPECT_FALSE(store->read().has_value());
    // Writing no record over an empty store must leave no entry behind, not even an empty one.
    test::runTask(store->write(std::nullopt));
    EXPECT_FALSE(secure->readNow(PreferencesStore::kAuthTokenKey).has_value());

    TokenRecord record{QStringLiteral("u1"), QStringLiteral("a@b.c"), QStringLiteral("id"),
                       QStringLiteral("refresh"), 99};
    test::runTask(store->write(record));
    const auto text = secure->readNow(PreferencesStore::kAuthTokenKey);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(TokenRecord::fromMap(Json::parse(text->toStdString())), record);
    // A second store over the same secure store finds the record, so it does not live only in the
    // memory of the first.
    EXPECT_EQ(test::runTask(PreferencesStore::create(secure))->read(), record);

    test::runTask(store->remove());
    EXPECT_FALSE(secure->readNow(PreferencesStore::kAuthTokenKey).has_value());
}

class CacheServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        preferences = std::make_shared<PreferenceStore>(dir.path());
        secure = std::make_shared<FileSecureStore>(dir.path() + QStringLiteral("/secure"));
        // The cache is shared by the whole program, so whatever an earlier test installed is
        // replaced here.
        cache.install(preferences, secure);
        // Both callbacks read the fixture's members when they are called, so a test changes the
        // user or the time by plain assignment.
        cache.setCurrentUserId([this]() -> std::optional<QString> { return uid; });
        cache.setVietnamNow([this] { return vietnamNow; });
    }
    // The cache outlives the fixture, so it must let go of the stores before their temporary
    // folder is deleted.
    void TearDown() override { cache.install(nullptr, nullptr); }

    /// Every preference key of the table plus keys of other writers; the secure entries too.
    void seedEveryKey()
    {
        // Starts from the longer keep list, so a key that clearing ought to keep is really there
        // to be kept.
        QStringList keys = CacheService::longKeepList();
        keys << QStringLiteral("KEY_CACHE_IN_APP_REVIEW")
             << QStringLiteral("KEY_CACHE_IMAGE_FROM_CLOUD_STORAGE") << QStringLiteral("theme")
             << QStringLiteral("locale") << QStringLiteral("KEY_CACHE_COMMUNITY_ROOM_TRIAL")
             << QStringLiteral("x_KEY_CACHE_COMMUNITY_ROOM_TRIAL_2");
        for (const QString &key :
             {QStringLiteral("KEY_PASSWORD"), QStringLiteral("KEY_CACHE_PROVIDER_TOKEN"),
              QStringLiteral("KEY_CACHE_OTP_TOKEN"), QStringLiteral("PIN_CODE"),
              QStringLiteral("KEY_SALT"), QStringLiteral("KEY_HASH_CODE")})
            secure->writeNow(key, QStringLiteral("secret"));
        secure->writeNow(QStringLiteral("auth_token"), QStringLiteral("{}"));
        for (const QString &key :
             {QStringLiteral("KEY_PASSWORD"), QStringLiteral("KEY_CACHE_PROVIDER_TOKEN"),
              QStringLiteral("KEY_CACHE_OTP_TOKEN"), QStringLiteral("PIN_CODE"),
              QStringLiteral("KEY_SALT"), QStringLiteral("KEY_HASH_CODE")})
            keys.removeAll(key); // these live in the secure store only
        for (const QString &key : keys)
            preferences->setString(key, QStringLiteral("v"));
        // Written after the loop, so the flag has the bool kind even if the loop stored a string
        // under that name; reading a string as a bool throws.
        preferences->setBool(QStringLiteral("KEY_BIOMETRIC_ENABLED"), true);
    }

    // Declared first and so destroyed last, after the stores that keep their files in it.
    QTemporaryDir dir;
    std::shared_ptr<PreferenceStore> preferences;
    std::shared_ptr<FileSecureStore> secure;
    CacheService &cache = CacheService::shared();
    // Empty means that nobody is signed in.
    std::optional<QString> uid = QStringLiteral("u1");
    // A fixed offset of 7 * 3600 = 25200 seconds, so the result does not depend on the time zone
    // of the machine.
    QDateTime vietnamNow = QDateTime(QDate(2026, 12, 15), QTime(10, 0), QTimeZone(7 * 3600));
};

// Clears a fully seeded cache in both modes and compares what is left, key by key, with the keep
// list of that mode.
TEST_F(CacheServiceTest, ClearKeepsExactlyTheKeepLists)
{
    const QStringList secureNames = {QStringLiteral("KEY_PASSWORD"),
                                     QStringLiteral("KEY_CACHE_PROVIDER_TOKEN"),
                                     QStringLiteral("KEY_CACHE_OTP_TOKEN"),
                                     QStringLiteral("PIN_CODE"),
                                     QStringLiteral("KEY_SALT"),
                                     QStringLiteral("KEY_HASH_CODE")};
    for (const bool clearAll : {false, true}) {
        // Seeding only adds keys, so leftovers of the first pass are removed before the second.
        preferences->clear();
        seedEveryKey();
        EXPECT_TRUE(test::runTask(cache.clear(clearAll)));

        const QStringList &keep =
            clearAll ? CacheService::shortKeepList() : CacheService::longKeepList();
        // The expected keys below are built from this same list, so a key dropped from the list
        // would go unnoticed without the fixed size.
        EXPECT_EQ(keep.size(), clearAll ? 29 : 37);
        QStringList expected;
        // Secure names were never seeded into the preferences, so they are left out here and
        // checked against the secure store further down.
        for (const QString &key : keep)
            if (!secureNames.contains(key))
                expected << key;
        // Kept in both modes though they are added beside the list. The second has text before and
        // after the name, so clearing must look for the name inside the key and not compare the
        // whole key.
        expected << QStringLiteral("KEY_CACHE_COMMUNITY_ROOM_TRIAL")
                 << QStringLiteral("x_KEY_CACHE_COMMUNITY_ROOM_TRIAL_2");
        QStringList actual = preferences->keys();
        // Only the set of keys matters, so both sides are sorted before they are compared.
        expected.sort();
        actual.sort();
        EXPECT_EQ(actual, expected) << "clearAll " << clearAll;

        for (const QString &name : secureNames)
            EXPECT_EQ(secure->readNow(name).has_value(), keep.contains(name)) << name.toStdString();
        // The token record goes in both modes, even when the longer list is kept.
        EXPECT_FALSE(secure->readNow(QStringLiteral("auth_token")).has_value());
    }
    // The last pass cleared everything outside the short list, so these reads show what each
    // getter gives for a missing entry.
    EXPECT_EQ(test::runTask(cache.getCacheEmail()), QString());
    EXPECT_FALSE(test::runTask(cache.getEnabledBiometric()));
    EXPECT_FALSE(test::runTask(cache.getCachePassword()).has_value());
    EXPECT_EQ(test::runTask(cache.getLastTimeActive()), 0);
}

/// A device with fingerprint recognition enrolled, for as long as it lives.
class EnrolledFingerprint final : public LocalAuthentication
{
public:
    // The default service is global to the program, so a test that installs this one sets it back
    // to nullptr once the password is saved.
    static std::shared_ptr<EnrolledFingerprint> install()
    {
        auto device = std::make_shared<EnrolledFingerprint>();
        BiometricHelper::setDefaultService(device);
        return device;
    }
    ~EnrolledFingerprint() override = default;
    QCoro::Task<bool> isDeviceSupported() override { co_return true; }
    QCoro::Task<QStringList> availableBiometrics() override
    {
        co_return QStringList{QStringLiteral("fingerprint")};
    }
    QCoro::Task<bool> authenticate(LocalAuthenticationRequest) override { co_return true; }
};

TEST_F(CacheServiceTest, ThePasswordIsKeptOnlyWhereABiometricReLoginExists)
{
    // Saving without a biometric must also delete a password that is already stored; merely
    // skipping the write would leave this one readable.
    secure->writeNow(QStringLiteral("KEY_PASSWORD"), QStringLiteral("left-by-an-older-version"));
    test::runTask(cache.cachePasswordSecure(QStringLiteral("Pa55-word!")));
    EXPECT_EQ(test::runTask(cache.getCachePassword()), std::nullopt) << "the desktop has none";

    const auto device = EnrolledFingerprint::install();
    test::runTask(cache.cachePasswordSecure(QStringLiteral("Pa55-word!")));
    // The password still reads back after the device is gone, so the biometric is asked for when
    // saving and not when reading.
    BiometricHelper::setDefaultService(nullptr);
    EXPECT_EQ(test::runTask(cache.getCachePassword()), QStringLiteral("Pa55-word!"));
}

TEST_F(CacheServiceTest, CredentialsGoToTheSecureStoreOnly)
{
    const auto device = EnrolledFingerprint::install();
    test::runTask(cache.cachePasswordSecure(QStringLiteral("Pa55-word!")));
    BiometricHelper::setDefaultService(nullptr);
    test::runTask(cache.cacheProviderToken(QStringLiteral("sandbox-google-demo")));
    cache.saveOtpToken(QStringLiteral("otp-token"));
    test::runTask(cache.cacheLastTimeActive(1700000000));
    // The number is stored as text and turned back into a number by its getter.
    EXPECT_EQ(preferences->getString(QStringLiteral("KEY_CACHE_LAST_TIME_ACTIVE")),
              QStringLiteral("1700000000"));
    EXPECT_EQ(test::runTask(cache.getLastTimeActive()), 1700000000);
    EXPECT_EQ(test::runTask(cache.getCachePassword()), QStringLiteral("Pa55-word!"));
    EXPECT_EQ(test::runTask(cache.getCacheOtpToken()), QStringLiteral("otp-token"));
    // Pending changes have to be in the file first, or the searches below could miss a value that
    // is written only later.
    preferences->sync();
    QFile ini(preferences->fileName());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    EXPECT_FALSE(text.contains("Pa55-word!"));
    EXPECT_FALSE(text.contains("sandbox-google-demo"));
    EXPECT_FALSE(text.contains("otp-token"));

    // save picks the stored kind by the value: an object becomes compact JSON text, while a bool
    // stays a bool.
    test::runTask(cache.save(QStringLiteral("map"), Json{{"a", 1}}));
    EXPECT_EQ(preferences->getString(QStringLiteral("map")), QStringLiteral(R"({"a":1})"));
    test::runTask(cache.save(QStringLiteral("flag"), true));
    EXPECT_EQ(preferences->getBool(QStringLiteral("flag")), true);
}

// A saved question blocks loading for the rest of that Vietnam day, for that user only.
TEST_F(CacheServiceTest, DailyQuestionComparesVietnamDays)
{
    struct Case
    {
        const char *name;
        QTime savedAt;
        QDateTime now;
        bool mayLoad;
    };
    const QTimeZone vn(7 * 3600);
    // The cases are chosen so that the UTC day would give the wrong answer. 06:30 is 23:30 UTC on
    // the 14th and 22:00 is 15:00 UTC on the 15th: two UTC days, one Vietnam day. 23:30 and 00:10
    // are 16:30 and 17:10 UTC on the 15th: one UTC day, two Vietnam days.
    const QList<Case> cases = {
        {"early morning, later the same Vietnam day", QTime(6, 30),
         QDateTime(QDate(2026, 12, 15), QTime(22, 0), vn), false},
        {"same day", QTime(10, 0), QDateTime(QDate(2026, 12, 15), QTime(10, 5), vn), false},
        {"next Vietnam day just after midnight", QTime(23, 30),
         QDateTime(QDate(2026, 12, 16), QTime(0, 10), vn), true},
    };
    for (const Case &c : cases) {
        vietnamNow = QDateTime(QDate(2026, 12, 15), c.savedAt, vn);
        cache.saveDLQuestion();
        vietnamNow = c.now;
        EXPECT_EQ(test::runTask(cache.getDLQuestion()), c.mayLoad) << c.name;
    }
    // Another user has saved nothing and may load, while having no user at all is an error and not
    // a "yes".
    uid = QStringLiteral("u2");
    EXPECT_TRUE(test::runTask(cache.getDLQuestion()));
    uid.reset();
    EXPECT_THROW(test::runTask(cache.getDLQuestion()), std::runtime_error);
}

// A stored result is served until the result time, withheld for the 11 minutes after it, and from
// then on served only if it was saved after that window.
TEST_F(CacheServiceTest, WinnersResultValidity)
{
    const QTimeZone vn(7 * 3600);
    const QDateTime t(QDate(2026, 12, 15), QTime(20, 0), vn);
    const Json result = {{"winner", "u9"}};
    struct Case
    {
        const char *name;
        QDateTime savedAt;
        QDateTime now;
        bool served;
    };
    // With t at 20:00 the window ends at 20:11. Saved at 19:00, the result is served at 19:59 but
    // neither at 20:05 nor at 20:20, as it predates the new result. Saved at 20:12, it is served
    // at 20:20.
    const QList<Case> cases = {
        {"before the result time", t.addSecs(-3600), t.addSecs(-60), true},
        {"inside the 11 minutes", t.addSecs(-3600), t.addSecs(5 * 60), false},
        {"after the limit, saved before it", t.addSecs(-3600), t.addSecs(20 * 60), false},
        {"after the limit, saved after it", t.addSecs(12 * 60), t.addSecs(20 * 60), true},
    };
    for (const Case &c : cases) {
        vietnamNow = c.savedAt;
        cache.saveKeyCacheHistoryDaily(result);
        vietnamNow = c.now;
        EXPECT_EQ(test::runTask(cache.getKeyCacheHistoryDaily(t)).has_value(), c.served) << c.name;
    }
}

// New symbols go to the front, a repeated one is moved instead of doubled, and the list stops at
// 20.
TEST_F(CacheServiceTest, SearchStockMergesAndKeepsOtherUsers)
{
    QStringList many;
    for (int i = 0; i < 25; ++i)
        many << QStringLiteral("S%1").arg(i);
    // Another user's list is saved first, so the later saves for "u1" have something they could
    // overwrite.
    uid = QStringLiteral("other");
    static_cast<void>(test::runTask(cache.saveSearchStock({QStringLiteral("VNM")})));
    uid = QStringLiteral("u1");
    // Takes S0 to S18, 19 symbols, which leaves room for one more.
    Json record = test::runTask(cache.saveSearchStock(many.mid(0, 19)));
    EXPECT_EQ(record["stocks"].size(), 19u);
    record = test::runTask(
        cache.saveSearchStock({QStringLiteral("A"), QStringLiteral("S0"), QStringLiteral("B")}));
    // A, S0 and B come first, followed by the old symbols without S0, which makes 3 + 18 = 21. The
    // limit cuts the last one, S18, so S1 stands at index 3 and S17 at index 19.
    ASSERT_EQ(record["stocks"].size(), 20u);
    EXPECT_EQ(record["stocks"][0], "A");
    EXPECT_EQ(record["stocks"][1], "S0");
    EXPECT_EQ(record["stocks"][3], "S1");
    EXPECT_EQ(record["stocks"][19], "S17");
    EXPECT_EQ(record["name"], "Tìm kiếm gần đây");
    EXPECT_EQ(record["id"], "search-watch-list-id");
    uid = QStringLiteral("other");
    EXPECT_EQ((*test::runTask(cache.getSearchStock()))["stocks"], Json::array({"VNM"}));
    // A user who never searched gets no record at all, not a record with an empty list.
    uid = QStringLiteral("nobody");
    EXPECT_FALSE(test::runTask(cache.getSearchStock()).has_value());
}

TEST_F(CacheServiceTest, SmallFeatureCachesAndDefaults)
{
    EXPECT_EQ(test::runTask(cache.getColorPattern()), ColorPattern::logo);
    // Not a unit the cache recognises, so the getter falls back to its default instead of failing.
    preferences->setString(QStringLiteral("KEY_CACHE_ORDER_UNIT"), QStringLiteral("Lots"));
    EXPECT_EQ(test::runTask(cache.getOrderUnit()), OrderUnit::Dollars);
    cache.cacheOrderUnit(OrderUnit::Shares);
    EXPECT_EQ(test::runTask(cache.getOrderUnit()), OrderUnit::Shares);
    EXPECT_EQ(cache.getAnalysisUpdateDate(), QStringLiteral("2021715"));
    // An empty history must come back empty and not as a list with one empty entry.
    test::runTask(cache.cacheCmSearchHistory({}));
    EXPECT_TRUE(cache.getCmSearchHistory().isEmpty());
    test::runTask(cache.cacheCmSearchHistory({QStringLiteral("FPT"), QStringLiteral("vàng")}));
    EXPECT_EQ(cache.getCmSearchHistory(),
              (QStringList{QStringLiteral("FPT"), QStringLiteral("vàng")}));
    // Repeated ids are counted and not merged: two "a" and one "b" give 2 and 1.
    test::runTask(
        cache.cacheUserRemind({QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b")}));
    const auto remind = test::runTask(cache.getUsersRemind());
    EXPECT_EQ(remind.value(QStringLiteral("a")), 2);
    EXPECT_EQ(remind.value(QStringLiteral("b")), 1);
    EXPECT_EQ(cache.getPortfolioGainLoss(), GainLossType::total);
    // The stored text carries the type name in front of the value, and the getter has to accept it
    // in that form.
    preferences->setString(QStringLiteral("KEY_CACHE_PORTFOLIO_GAIN_LOSS"),
                           QStringLiteral("GainLossType.daily"));
    EXPECT_EQ(cache.getPortfolioGainLoss(), GainLossType::daily);
}

// Time is counted from the saved request by the faked clock; with no request saved yet, asking is
// allowed.
TEST_F(CacheServiceTest, FeedbackRequestWaitsThirtyWholeDays)
{
    test::FakeClock fake;
    EXPECT_TRUE(test::runTask(cache.cacheFeedbackRequest()));
    cache.saveCacheFeedbackRequest();
    // 29 * 24 + 23 = 719 hours is still only 29 whole days. One more hour makes 720, exactly 30
    // days, which is enough.
    fake.advance(std::chrono::hours(29 * 24 + 23));
    EXPECT_FALSE(test::runTask(cache.cacheFeedbackRequest()));
    fake.advance(std::chrono::hours(1));
    EXPECT_TRUE(test::runTask(cache.cacheFeedbackRequest()));
}

TEST_F(CacheServiceTest, UserStatisticsAreServedOnTheirVietnamDayOnly)
{
    cache.saveKeyCacheUserStat(Json{{"answered", 3}});
    EXPECT_EQ((*test::runTask(cache.getKeyCacheUserStat()))["answered"], 3);
    // Same hour, next date: the statistics go with the change of day.
    vietnamNow = vietnamNow.addDays(1);
    EXPECT_FALSE(test::runTask(cache.getKeyCacheUserStat()).has_value());
}

} // namespace
} // namespace tovra
