/*
 * Drives the login and forgot-password notifiers against platform clients created in a temporary
 * directory, with a sandbox session alive for the whole test. Each test seeds the cache or the
 * secure store, runs a notifier task to its end with runTask, then checks what is remembered,
 * whether the user is signed in and which lines the shared navigation recorded. The clients must
 * exist before the services, and the services before a repository or notifier. Repositories and
 * notifiers are made anew on demand, so what carries over from one sign-in to the next lives in
 * the services, the cache and the store.
 */
#include "login_fakes.h"

#include "core/i18n.h"
#include "features/authentication/ui/forgot_password/forgot_password_change_notifier.h"
#include "features/authentication/ui/login/login_change_notifier.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "platform/cache/cache_service.h"
#include "platform/identity/identity_client.h"
#include "platform/platform_clients.h"
#include "platform/repositories/user_backend_api.h"
#include "platform/repositories/user_repository.h"
#include "platform/services/authentication_service.h"
#include "platform/services/firestore_service.h"
#include "platform/storage/secure_store.h"
#include "shared/config/config.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"
#include "support/still_clock.h"

#include <QDate>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tovra::authentication {
namespace {

const QString kLoginDemo = QStringLiteral("demo@tovra.vn");
// The reminder test below relies on this account being unverified and on kLoginDemo being
// verified.
const QString kLoginOther = QStringLiteral("new@tovra.vn");
const QString kLoginPassword = QStringLiteral("Tovra@2026");

/// The user information and provider sign-in as the backend answers them.
class LoginSandboxBackend final : public UserBackendApi
{
public:
    QCoro::Task<nlohmann::ordered_json> getUserInfo() override
    {
        // The request goes through the shared API manager to the configured base URL, so the user
        // information comes from whatever answers there and not from a canned value.
        APIInput input(Config::baseUrl() + QStringLiteral("ekyc/v2/user/info"), HTTPMethodAPI::get);
        co_return co_await ApiManagerV2::shared().request(std::move(input));
    }
    QCoro::Task<QString> signInWithProvider(QString, QString, std::optional<QString>) override
    {
        co_return QString();
    }
};

class LoginSandboxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests compare dialog texts with i18n lookups, so the language is loaded before
        // anything can show a message.
        loadTranslations(QStringLiteral("vi"));
        // Both services below are built from objects reached through `clients`, so this task has
        // to finish first.
        clients = tovra::test::runTask(createPlatformClients(appData.path()));
        auth = std::make_unique<AuthenticationService>(*clients->identity);
        firestore = std::make_unique<FirestoreService>(*clients->documents);
    }

    void TearDown() override
    {
        // Reverse of SetUp: the services go before the clients they were built from.
        firestore.reset();
        auth.reset();
        clients.reset();
    }

    // Each call gives a new repository over the same auth, firestore and backend. That is why a
    // sign-out through one repository is seen by a login page that was built with another.
    [[nodiscard]] std::shared_ptr<UserRepository> repository()
    {
        return std::make_shared<UserRepository>(*auth, *firestore, &backend);
    }

    [[nodiscard]] std::unique_ptr<LoginChangeNotifier> makeLogin()
    {
        // The callbacks and the navigator pointer lead back into the fixture, so a notifier must
        // be gone before the fixture is.
        auto notifier = std::make_unique<LoginChangeNotifier>(LoginChangeNotifier::Dependencies{
            .userRepository = repository(),
            .navigator = &navigator,
            .myProfile = []() -> QCoro::Task<std::optional<account::CmProfile>> {
                co_return std::nullopt;
            },
            .toBenefitInvestment =
                [this] { navigation.calls << QStringLiteral("toBenefitInvestment"); },
        });
        // Start-up goes on while the sleeps run, so this polls until it is done, for at most 100
        // rounds. After that the notifier is returned as it is, and a start that never finished
        // shows in the caller's expectations.
        for (int i = 0; i < 100 && !notifier->isStarted(); ++i)
            tovra::test::runTask(tovra::test::sleepFor(5));
        return notifier;
    }

    /// Signs in through the page's notifier; true when the identity service accepted.
    bool signIn(const QString &email, const QString &password)
    {
        // A new notifier for each sign-in, so no form state is left from an earlier one; what is
        // remembered can only come from storage.
        auto notifier = makeLogin();
        notifier->setEmailText(email);
        notifier->setPasswordText(password);
        std::optional<bool> accepted;
        // The callback writes to a local variable, so login has to end inside runTask, before this
        // method returns.
        tovra::test::runTask(notifier->login([&accepted](bool ok) { accepted = ok; }));
        // A callback that was never called counts as a refusal.
        return accepted.value_or(false);
    }

    CacheService &cache() { return CacheService::shared(); }
    /// A password an earlier sign-in left (the desktop itself keeps none).
    void rememberPassword(const QString &password)
    {
        // Written straight to the store under its key, while rememberedPassword() reads through
        // the cache service. The tests therefore depend on both reaching the same entry.
        tovra::test::runTask(clients->secure->write(QStringLiteral("KEY_PASSWORD"), password));
    }
    QString remembered() { return tovra::test::runTask(cache().getCacheEmail()); }
    std::optional<QString> rememberedPassword()
    {
        return tovra::test::runTask(cache().getCachePassword());
    }

    // Members are built in this order and destroyed in reverse, so the session is there before the
    // other members and goes last. `navigation` must stay above `navigator`, which takes a
    // reference to it.
    tovra::test::SandboxSession session;
    QTemporaryDir appData;
    std::unique_ptr<PlatformClients> clients;
    std::unique_ptr<AuthenticationService> auth;
    std::unique_ptr<FirestoreService> firestore;
    LoginSandboxBackend backend;
    test::LoginRecordingNavigation navigation;
    test::LoginRecordingNavigator navigator{navigation};
};

TEST_F(LoginSandboxTest, FirstSignInRemembersTheAccountAndDropsTheProviderToken)
{
    // Both entries are seeded first, so that the empty values expected after the sign-in prove a
    // removal and not just a cache that was never filled.
    tovra::test::runTask(cache().cacheProviderToken(QStringLiteral("old-provider-token")));
    tovra::test::runTask(cache().cacheProviderChannel(QStringLiteral("google")));

    ASSERT_TRUE(signIn(kLoginDemo, kLoginPassword)) << navigation.calls.join(u'\n').toStdString();

    EXPECT_EQ(remembered(), kLoginDemo);
    EXPECT_EQ(rememberedPassword(), std::nullopt) << "no biometric re-login on the desktop";
    EXPECT_EQ(tovra::test::runTask(cache().getProviderToken()), QString());
    EXPECT_EQ(tovra::test::runTask(cache().getProviderChannel()), QString());
    EXPECT_TRUE(navigation.calls.contains(QStringLiteral("toMainTabBar")))
        << "a verified user goes to the main route: " << navigation.calls.join(u'\n').toStdString();
    EXPECT_FALSE(navigation.calls.contains(QStringLiteral("toBenefitInvestment")));
}

// A verified user goes to the main page whatever the reminder date says. An unverified one goes to
// the benefit page unless the stored date is today's, so the reminder shows at most once a day.
TEST_F(LoginSandboxTest, NextPageOfAnUnverifiedUserFollowsTheReminderDate)
{
    // The investment-benefit page records the day it reminded the user, as "dd/MM/yyyy".
    const tovra::test::StillClock still;
    // Read once and used for all the dates in the table, so the cases agree on what today is.
    const QDate today = still.today();
    struct Case
    {
        const char *name;
        QString email;
        std::optional<QString> reminded;
        QString expected;
    };
    const QString main = QStringLiteral("toMainTabBar");
    const QString benefit = QStringLiteral("toBenefitInvestment");
    // The "last month" case guards against comparing only the day number: on 15/06 it stores
    // 15/05, which has the same day but is not today. When the earlier month is too short,
    // addMonths takes its last day, which still differs from today.
    const Case cases[] = {
        {"verified, never reminded", kLoginDemo, std::nullopt, main},
        {"verified, reminded yesterday", kLoginDemo,
         today.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")), main},
        {"unverified, never reminded", kLoginOther, std::nullopt, benefit},
        {"unverified, reminded yesterday", kLoginOther,
         today.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")), benefit},
        {"unverified, reminded on this day last month", kLoginOther,
         today.addMonths(-1).toString(QStringLiteral("dd/MM/yyyy")), benefit},
        {"unverified, reminded today", kLoginOther, today.toString(QStringLiteral("dd/MM/yyyy")),
         main},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cache keeps its value between rounds, so a case without a reminder has to overwrite
        // the date left by the case before it.
        tovra::test::runTask(cache().cacheLastTimeRemindEkyc(c.reminded.value_or(QString())));
        // All rounds share one navigation; without this the routes of earlier cases would be
        // counted again.
        navigation.calls.clear();
        ASSERT_TRUE(signIn(c.email, kLoginPassword));
        // The anchored pattern drops loading and dialog lines and keeps just the two possible
        // routes. Comparing the whole list then also fails when both routes were taken, or one of
        // them twice.
        const QStringList routes = navigation.calls.filter(
            QRegularExpression(QStringLiteral("^(toMainTabBar|toBenefitInvestment)$")));
        EXPECT_EQ(routes, QStringList{c.expected}) << navigation.calls.join(u'\n').toStdString();
    }
}

// With another e-mail already remembered, a sign-in clears the e-mail, the password and the
// biometric switch. The new address is not stored in its place: remembered() is empty afterwards,
// unlike after a first sign-in.
TEST_F(LoginSandboxTest, SignInAsAnotherUserForgetsTheRememberedOne)
{
    tovra::test::runTask(cache().cacheEmail(kLoginDemo));
    rememberPassword(QStringLiteral("remembered"));
    tovra::test::runTask(cache().cacheEnabledBiometric(true));

    ASSERT_TRUE(signIn(kLoginOther, kLoginPassword));

    EXPECT_EQ(remembered(), QString());
    EXPECT_EQ(rememberedPassword(), std::nullopt);
    EXPECT_FALSE(tovra::test::runTask(cache().getEnabledBiometric()));
}

// Counterpart of the test above: with the same e-mail all three entries stay. The stored password
// differs from the typed one on purpose, so the check also shows that the sign-in does not
// overwrite it.
TEST_F(LoginSandboxTest, SignInAsTheRememberedUserKeepsWhatIsRemembered)
{
    tovra::test::runTask(cache().cacheEmail(kLoginDemo));
    rememberPassword(QStringLiteral("remembered"));
    tovra::test::runTask(cache().cacheEnabledBiometric(true));

    ASSERT_TRUE(signIn(kLoginDemo, kLoginPassword));

    EXPECT_EQ(remembered(), kLoginDemo);
    EXPECT_EQ(rememberedPassword(), QStringLiteral("remembered"));
    EXPECT_TRUE(tovra::test::runTask(cache().getEnabledBiometric()));
}

TEST_F(LoginSandboxTest, SignOutThenTheNextPageStartsWithTheRememberedEmail)
{
    ASSERT_TRUE(signIn(kLoginDemo, kLoginPassword));
    // The remembered e-mail has to survive this call, since the next page is filled from it.
    tovra::test::runTask(repository()->logOut());
    ASSERT_FALSE(auth->isSignedIn());

    auto again = makeLogin();
    // Relies on makeLogin() having waited for the start, because the cached e-mail is read from
    // storage by then.
    EXPECT_EQ(again->cachedEmail(), kLoginDemo);
    EXPECT_EQ(again->emailText(), kLoginDemo);
    EXPECT_TRUE(again->isDisabledButton()) << "a prefilled e-mail alone does not enable the button";
    again->setPasswordText(kLoginPassword);
    EXPECT_FALSE(again->isDisabledButton());
    navigation.calls.clear();
    std::optional<bool> accepted;
    tovra::test::runTask(again->login([&accepted](bool ok) { accepted = ok; }));
    // An empty optional does not equal true, so this also fails when the callback never ran.
    EXPECT_EQ(accepted, true);
    EXPECT_TRUE(auth->isSignedIn());
}

// The remembered account differs from the one tried here, so a successful sign-in would have
// cleared it. The test pins that clearing waits until the password has been accepted.
TEST_F(LoginSandboxTest, WrongPasswordShowsTheServiceErrorAndChangesNothing)
{
    tovra::test::runTask(cache().cacheEmail(kLoginOther));
    rememberPassword(QStringLiteral("remembered"));

    EXPECT_FALSE(signIn(kLoginDemo, QStringLiteral("not-the-password")));

    // The recorder writes a dialog as its kind, a space and the message, so the expected line is
    // put together the same way.
    EXPECT_TRUE(navigation.calls.contains(QStringLiteral("exceptionDialog ") +
                                          i18n("firebase_auth_wrong_password")))
        << navigation.calls.join(u'\n').toStdString();
    // Equal counts mean that no loading indicator is left open after the failure.
    EXPECT_EQ(navigation.calls.count(QStringLiteral("showLoading")),
              navigation.calls.count(QStringLiteral("hideLoading")));
    EXPECT_EQ(remembered(), kLoginOther);
    EXPECT_EQ(rememberedPassword(), QStringLiteral("remembered"));
    EXPECT_FALSE(auth->isSignedIn());
}

TEST_F(LoginSandboxTest, ForgotPasswordMailsTheLinkAndForgetsThePassword)
{
    rememberPassword(QStringLiteral("remembered"));
    // Shares the fixture's navigation, so the dialogs of this page land in the list that is
    // checked below. It is declared before the notifier, which takes it by reference.
    test::ForgotPasswordRecordingNavigator forgotNavigator(navigation);
    ForgotPasswordChangeNotifier notifier(repository(), forgotNavigator);
    // An address without a domain keeps the button disabled; the full one set next enables it.
    notifier.setEmailText(QStringLiteral("demo@"));
    EXPECT_TRUE(notifier.isDisabledButton());
    notifier.setEmailText(kLoginDemo);
    ASSERT_FALSE(notifier.isDisabledButton());

    tovra::test::runTask(notifier.sendPasswordResetEmail());

    // Exactly one mail: a second one would mean that the request was sent twice.
    EXPECT_EQ(session.outbox(kLoginDemo)["mails"].size(), 1U);
    EXPECT_EQ(rememberedPassword(), std::nullopt);
    ASSERT_TRUE(navigation.calls.contains(QStringLiteral("messageDialog ") +
                                          i18n("message_reset_password_send_to_email")))
        << navigation.calls.join(u'\n').toStdString();
    // The recorder stores the dialog's action without running it, so the test plays the tap. It is
    // asserted first because an empty action cannot be called.
    ASSERT_TRUE(navigation.lastDialogAction);
    navigation.lastDialogAction();
    EXPECT_EQ(navigation.calls.last(), QStringLiteral("pop"))
        << "the dialog's button leads back to the login page";
}

// The stored password is dropped only once the mail was sent; a refused request shows the error
// and leaves it alone.
TEST_F(LoginSandboxTest, ForgotPasswordForAnUnknownAddressKeepsThePassword)
{
    rememberPassword(QStringLiteral("remembered"));
    test::ForgotPasswordRecordingNavigator forgotNavigator(navigation);
    ForgotPasswordChangeNotifier notifier(repository(), forgotNavigator);
    notifier.setEmailText(QStringLiteral("nobody@tovra.vn"));

    tovra::test::runTask(notifier.sendPasswordResetEmail());

    EXPECT_TRUE(navigation.calls.contains(QStringLiteral("exceptionDialog ") +
                                          i18n("firebase_auth_user_not_found")))
        << navigation.calls.join(u'\n').toStdString();
    EXPECT_EQ(rememberedPassword(), QStringLiteral("remembered"));
}

TEST_F(LoginSandboxTest, BiometricRowOnTheDesktopStaysHiddenAndTheRowExplainsWhy)
{
    auto notifier = makeLogin();
    EXPECT_EQ(notifier->biometricType(), std::nullopt);

    // Another user typed than the remembered one: the switch does not apply to them.
    tovra::test::runTask(cache().cacheEmail(kLoginDemo));
    // The switch is on but belongs to kLoginDemo, while kLoginOther is typed next. Nothing changes
    // between the two requests that follow, so their argument alone decides whether an alert
    // appears.
    tovra::test::runTask(cache().cacheEnabledBiometric(true));
    notifier->setEmailText(kLoginOther);
    tovra::test::runTask(notifier->requestLoginWithBiometric(true));
    EXPECT_TRUE(navigation.calls.contains(QStringLiteral("alert ") +
                                          i18n("account_disabled_biometric_message")));

    // An automatic request never shows an alert.
    navigation.calls.clear();
    tovra::test::runTask(notifier->requestLoginWithBiometric(false));
    EXPECT_TRUE(navigation.calls.isEmpty());
}

} // namespace
} // namespace tovra::authentication
