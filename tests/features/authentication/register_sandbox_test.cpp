// The navigation service's header uses QWidget without including it.
#include <QWidget>

#include "core/registry/container.h"
#include "features/account/data/user_info_v2.h"
#include "features/authentication/data/authentication_api_service.h"
#include "features/authentication/data/authentication_user_repository.h"
#include "features/authentication/domain/sign_in_type.h"
#include "features/authentication/registration_pages.h"
#include "features/authentication/ui/register/register_change_notifier.h"
#include "features/authentication/ui/register_referral/register_referral_change_notifier.h"
#include "features/authentication/ui/register_verify_email/register_verify_email_change_notifier.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/question/data/ekyc_firestore_data_source.h"
#include "features/ekyc/question/ekyc_question_injector.h"
#include "platform/firestore/document_client.h"
#include "platform/identity/identity_client.h"
#include "register_fakes.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"

#include <gtest/gtest.h>

namespace tovra::authentication {
namespace {

/// Registration against an in-process sandbox with the real backend service and identity client.
class RegisterSandboxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The callback captures the fixture and hands out its session's documents, so it must be
        // cleared before the fixture goes; TearDown() does that.
        ekyc::setEkycDocumentClient(
            [this]() -> firestore::DocumentClient & { return session.documents(); });
        tovra::test::runTask(ekyc::EkycInjector().initDI());
        // Created only here, so repository(), which dereferences it, cannot be called before
        // SetUp() has run.
        service = std::make_unique<AuthenticationApiServiceImpl>();
    }

    void TearDown() override
    {
        // The identity client holds this sandbox's address; the next case has its own sandbox.
        tovra::test::runTask(ekyc::EkycInjector().resetDI());
        // Dropped so that the next case builds its own data source instead of keeping one tied to
        // this sandbox's documents.
        ekyc::ekycInjector().resetLazySingleton<ekyc::EkycFirestoreDataSource>();
        ekyc::setEkycDocumentClient({});
    }

    // Each call makes a new repository over the same service and identity client. The sign-in
    // therefore carries over from one registration step to the next through the identity client,
    // not through the repository.
    std::shared_ptr<AuthenticationUserRepository> repository()
    {
        return std::make_shared<AuthenticationUserRepositoryImpl>(*service, *identity);
    }

    /// A registration holder over the sandbox; provider tokens come from `providerToken`.
    std::unique_ptr<RegisterChangeNotifier> makeRegister(QString providerToken = {})
    {
        // The holder gets plain pointers to fixture members, so it must not outlive the fixture;
        // the tests keep it in a local variable.
        RegisterChangeNotifier::Deps deps;
        deps.repository = repository();
        deps.navigator = &navigators;
        deps.navigation = &navigation;
        // The argument is ignored, so every provider yields the same token. An empty token plays a
        // provider dialog the user cancelled.
        deps.providerToken = [providerToken](QString) -> QCoro::Task<QString> {
            co_return providerToken;
        };
        deps.loadUserBackend = registrationLoadUserBackend;
        deps.getUserInfo = registrationUserInfo;
        deps.publishUserInfo = [this](const account::UserInfoV2 &info) { published << info.id; };
        return std::make_unique<RegisterChangeNotifier>(std::move(deps), QString());
    }

    // Polls `done` up to 400 times with 10 ms between, about four seconds in all, and returns at
    // once if it already holds. Running out of time is not reported, so callers check the
    // condition again afterwards.
    void waitFor(const std::function<bool()> &done)
    {
        for (int i = 0; i < 400 && !done(); ++i)
            tovra::test::runTask(tovra::test::sleepFor(10));
    }

    // Empty when nobody is signed in.
    QString signedInEmail() const
    {
        const auto user = identity->currentUser();
        return user ? user->email : QString();
    }

    // Declared first because `identity` is initialised from it, and because members are destroyed
    // in reverse order, which keeps the sandbox alive until the service is gone.
    tovra::test::SandboxSession session;
    IdentityClient *identity = &session.identity();
    std::unique_ptr<AuthenticationApiServiceImpl> service;
    test::RegisterRecordingNavigation navigation;
    test::RegisterRecordingNavigators navigators;
    // Ids of the user infos the registration holders published, one entry per call.
    QStringList published;
};

// One account goes through all the steps in turn, and each block builds on the state the one
// before left: the signed-in user, the recorded routes and the dialogs are not reset in between.
TEST_F(RegisterSandboxTest, EmailSignUpVerifiesTheCodeFromTheOutboxAndPassesTheReferralStep)
{
    const QString email = QStringLiteral("register.flow@tovra.test");
    auto registration = makeRegister();
    registration->setEmailText(email);
    registration->setPasswordText(QStringLiteral("Tovra@2026"));
    ASSERT_TRUE(registration->isAllFieldValid());
    registration->registerAccount();
    // Stops on an error dialog as well as on success, so a refused sign-up fails at once and the
    // assertion prints the dialog's text. The entry ends in a space because makeRegister() passes
    // an empty referral code.
    waitFor([&] {
        return navigators.calls.contains(QStringLiteral("referral ")) ||
               !navigation.calls.filter(QStringLiteral("exceptionDialog")).isEmpty();
    });
    ASSERT_TRUE(navigators.calls.contains(QStringLiteral("referral ")))
        << navigation.calls.join(u'\n').toStdString();
    EXPECT_EQ(signedInEmail(), email);
    EXPECT_EQ(lastSignInType, SignInType::signup);
    EXPECT_EQ(published.size(), 1);
    // Equal counts mean that no loading overlay was left open; the order of the calls is not
    // checked.
    EXPECT_EQ(navigation.calls.count(QStringLiteral("showLoading")),
              navigation.calls.count(QStringLiteral("hideLoading")));

    // The same address a second time is refused with the backend's message.
    auto again = makeRegister();
    again->setEmailText(email);
    again->setPasswordText(QStringLiteral("Tovra@2026"));
    again->registerAccount();
    // The first sign-up's calls are still in the list, so this wait would also accept an older
    // dialog. The check of the exact text below is what ties it to the second attempt.
    waitFor([&] { return !navigation.calls.filter(QStringLiteral("exceptionDialog")).isEmpty(); });
    EXPECT_TRUE(navigation.calls.contains(QStringLiteral("exceptionDialog Email đã được sử dụng")))
        << navigation.calls.join(u'\n').toStdString();

    // E-mail verification with the code the sandbox sent.
    RegisterVerifyEmailChangeNotifier::Deps verifyDeps;
    verifyDeps.repository = repository();
    verifyDeps.loadUserBackend = registrationLoadUserBackend;
    verifyDeps.sendEmailOtp = registrationSendEmailOtp;
    verifyDeps.changeEmail = registrationChangeEmail;
    verifyDeps.navigator = &navigators;
    verifyDeps.navigation = &navigation;
    // Read from the identity client, so this block needs the sign-up above to have succeeded.
    verifyDeps.identityEmail = signedInEmail();
    RegisterVerifyEmailChangeNotifier verify(std::move(verifyDeps));
    // Nothing here asks for a code: creating the holder does. A running countdown shows that the
    // answer has arrived, and only then is the code read from the sandbox.
    waitFor([&] { return verify.wholeSecondsLeft() > 0; });
    ASSERT_GT(verify.wholeSecondsLeft(), 0) << navigation.calls.join(u'\n').toStdString();
    EXPECT_EQ(verify.shownEmail(), email);
    const QString code = session.lastCode(email);
    ASSERT_EQ(code.size(), 6);

    // Always differs from the real code: 482913 is answered with 000000, and only a real 000000
    // switches to 111111.
    const QString wrong =
        code == QStringLiteral("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
    verify.setCode(wrong);
    verify.onConfirm();
    waitFor([&] { return verify.errorText().has_value(); });
    EXPECT_TRUE(verify.errorText().has_value());
    // A refused code is wiped from the field, so the right one has to be set anew before the next
    // confirm.
    EXPECT_TRUE(verify.code().isEmpty());

    verify.setCode(code);
    verify.onConfirm();
    waitFor([&] { return navigators.calls.contains(QStringLiteral("takeDocument")); });
    EXPECT_TRUE(navigators.calls.contains(QStringLiteral("takeDocument")))
        << navigation.calls.join(u'\n').toStdString();

    // Referral: an unknown code stays on the page with the backend's message, "DEMO2026" passes.
    RegisterReferralChangeNotifier referral(
        {.navigator = &navigators, .repository = repository(), .navigation = &navigation},
        QString());
    // With no code entered there is nothing to confirm.
    EXPECT_TRUE(referral.isConfirmDisabled());
    referral.setCode(QStringLiteral("NOPE0000"));
    referral.verifyReferralCode();
    waitFor([&] {
        return navigation.calls.contains(QStringLiteral("snackBar Mã giới thiệu không hợp lệ"));
    });
    EXPECT_TRUE(navigation.calls.contains(QStringLiteral("snackBar Mã giới thiệu không hợp lệ")));
    // The route list reaches back to the start of the test, so a missing "onboarding" proves that
    // the refused code did not leave the page.
    EXPECT_FALSE(navigators.calls.contains(QStringLiteral("onboarding")));

    referral.setCode(QStringLiteral("DEMO2026"));
    referral.verifyReferralCode();
    waitFor([&] { return navigators.calls.contains(QStringLiteral("onboarding")); });
    EXPECT_TRUE(navigators.calls.contains(QStringLiteral("onboarding")))
        << navigation.calls.join(u'\n').toStdString();
    EXPECT_EQ(signedInEmail(), email);
}

TEST_F(RegisterSandboxTest, SkippingTheReferralSendsNothing)
{
    auto registration = makeRegister();
    registration->setEmailText(QStringLiteral("register.skip@tovra.test"));
    registration->setPasswordText(QStringLiteral("Tovra@2026"));
    registration->registerAccount();
    // Waits for success only, so a refused sign-up uses up the full waiting time before the
    // assertion prints the recorded calls.
    waitFor([&] { return navigators.calls.contains(QStringLiteral("referral ")); });
    ASSERT_TRUE(navigators.calls.contains(QStringLiteral("referral ")))
        << navigation.calls.join(u'\n').toStdString();

    // Taken after the sign-up, whose own overlay calls are in the list already; only what skip()
    // adds would change the size.
    const auto before = navigation.calls.size();
    RegisterReferralChangeNotifier referral(
        {.navigator = &navigators, .repository = repository(), .navigation = &navigation},
        QString());
    referral.skip();
    // No wait in between: skip() has to leave for onboarding before it returns.
    EXPECT_TRUE(navigators.calls.contains(QStringLiteral("onboarding")));
    EXPECT_EQ(navigation.calls.size(), before); // no loading overlay, no request
    EXPECT_EQ(signedInEmail(), QStringLiteral("register.skip@tovra.test"));
}

TEST_F(RegisterSandboxTest, GoogleSignUpCreatesTheAccountOnFirstUseAndSignsInOnTheSecond)
{
    const QString token = QStringLiteral("sandbox-google-register.h5");
    auto first = makeRegister(token);
    first->signUpWithGoogle();
    waitFor([&] { return navigators.calls.contains(QStringLiteral("referral ")); });
    ASSERT_TRUE(navigators.calls.contains(QStringLiteral("referral ")))
        << navigation.calls.join(u'\n').toStdString();
    EXPECT_EQ(signedInEmail(), QStringLiteral("register.h5@google.tovra.test"));
    // Copied out before the sign-out, to be compared with the second sign-in.
    const QString uid = identity->currentUser()->uid;

    tovra::test::runTask(identity->signOut());
    // Without this the wait below would end at once on the first round's "referral " entry.
    navigators.calls.clear();
    auto second = makeRegister(token);
    second->signUpWithGoogle();
    waitFor([&] { return navigators.calls.contains(QStringLiteral("referral ")); });
    ASSERT_TRUE(navigators.calls.contains(QStringLiteral("referral ")))
        << navigation.calls.join(u'\n').toStdString();
    ASSERT_TRUE(identity->currentUser().has_value());
    // An equal uid shows that the second round found the existing account and did not create
    // another.
    EXPECT_EQ(identity->currentUser()->uid, uid);
}

TEST_F(RegisterSandboxTest, ACancelledProviderDialogClosesTheOverlayAndShowsNothing)
{
    auto registration = makeRegister(QString());
    registration->signUpWithFacebook();
    waitFor([&] { return navigation.calls.contains(QStringLiteral("hideLoading")); });
    // Compares the whole list, so an error dialog or snack bar next to the overlay pair would fail
    // the test too.
    EXPECT_EQ(navigation.calls,
              (QStringList{QStringLiteral("showLoading"), QStringLiteral("hideLoading")}));
    EXPECT_FALSE(identity->currentUser().has_value());
}

} // namespace
} // namespace tovra::authentication
