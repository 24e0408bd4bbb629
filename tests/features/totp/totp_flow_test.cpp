/*
 * Drives the notifiers and the navigator against a real TotpServiceImpl whose data lies in a
 * temporary folder, with the backend use cases faked. Device owns the service and can rebuild it
 * over the same folder, and PinPage wires the PIN check to recording fakes. A test brings the
 * device into a state, runs a notifier's task to its end, then reads both the service's state and
 * the recorded navigation. The code page tests also control the clock, so codes and countdowns are
 * exact.
 */
#include "totp_fakes.h"

#include "features/totp/data/totp_service_impl.h"
#include "features/totp/navigation/totp_navigator_impl.h"
#include "features/totp/ui/notifier/email_confirm_totp_notifier.h"
#include "features/totp/ui/notifier/totp_generate_notifier.h"
#include "features/totp/ui/notifier/totp_notifier.h"
#include "features/totp/ui/notifier/totp_success_notifier.h"
#include "platform/api/api_exception.h"
#include "platform/storage/file_secure_store.h"
#include "shared/config/config.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tovra::totp {
namespace {

// The codes expected by the code page tests follow from this secret and the faked time, so
// changing it changes them too.
const QString kFlowSecret = QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ");
const QString kFlowPin = QStringLiteral("482913");

/// A device with a real secure store in a folder, so a "restart" reopens the same data.
struct Device
{
    // Declared first and so destroyed last, after the service that stores its data in it.
    QTemporaryDir folder;
    std::shared_ptr<test::FixedCheckRegistration> check =
        std::make_shared<test::FixedCheckRegistration>();
    std::unique_ptr<TotpServiceImpl> service;

    Device()
    {
        // Set before start(), so the answer is in place when the service initialises.
        check->answer = {true, true, false};
        start();
    }

    void start()
    {
        // The old service goes before a second store opens the same folder. The new one then knows
        // only what was written there, which is what makes this a restart.
        service.reset();
        auto store = std::make_shared<FileSecureStore>(folder.path());
        service = std::make_unique<TotpServiceImpl>(
            std::make_shared<SecureTotpStorage>(store), check,
            TotpServiceEnvironment{
                .currentUserId = [] { return std::optional<QString>(QStringLiteral("u1")); },
                .deviceId = [] { return QString(); },
                .isEkycComplete = [] { return true; },
                .showError = {}});
        tovra::test::runTask(service->init());
        tovra::test::drainEvents();
    }

    // Puts the service straight into the enrolled state without going through the e-mail and
    // first-code steps. The service is given the hash of the PIN, not the PIN itself.
    void enrol()
    {
        service->totpSetupSuccess(kFlowSecret);
        service->saveHashPin(tovra::test::runTask(service->hashPinCode(kFlowPin)));
        service->setStatus(SmartOtpStatus::completed);
    }
};

struct PinPage
{
    // Must come before the navigator, which keeps a reference to it.
    test::RecordingNavigation navigation;
    std::shared_ptr<test::RecordingNavigator> navigator =
        std::make_shared<test::RecordingNavigator>(navigation);
    std::shared_ptr<test::ScriptedVerifyPin> verifyPin =
        std::make_shared<test::ScriptedVerifyPin>();
    std::shared_ptr<test::CountingBlock> block = std::make_shared<test::CountingBlock>();
    // Declared last because it is built from the members above. It also works on the caller's
    // service, so a PinPage must not outlive that service.
    TotpSuccessNotifier notifier;

    explicit PinPage(TotpService &service) : notifier(navigator, service, verifyPin, block) {}

    void enter(const QString &pin, std::optional<TokenCompletion> completion = std::nullopt,
               bool change = false)
    {
        // validPinCode() takes no PIN; it works on the text set here, so the order matters.
        notifier.setPinText(pin);
        tovra::test::runTask(notifier.validPinCode(std::move(completion), change));
    }
};

TEST(TotpPinCheck, WrongPinsCountDownAndTheFifthLocks)
{
    Device device;
    device.enrol();
    PinPage page(*device.service);
    // Four wrong entries show 4, 3, 2 and 1 tries left, which leaves the fifth to lock.
    for (int remaining = 4; remaining >= 1; --remaining) {
        page.enter(QStringLiteral("000000"));
        ASSERT_TRUE(page.notifier.errorText());
        EXPECT_EQ(*page.notifier.errorText(),
                  QStringLiteral("Mật khẩu không đúng, vui lòng nhập lại. Bạn còn %1 lần nhập")
                      .arg(remaining));
        // The field is emptied after a wrong PIN, so the next try starts afresh.
        EXPECT_TRUE(page.notifier.pinText().isEmpty());
    }
    // A PIN that doesn't match the stored hash is turned down on the device, and the backend is
    // not asked.
    EXPECT_TRUE(page.verifyPin->sent.isEmpty());
    // The fifth wrong entry tells the backend to block, returns home first and then shows the
    // dialog.
    page.enter(QStringLiteral("000000"));
    EXPECT_EQ(page.block->calls, 1);
    EXPECT_EQ(page.navigator->calls, (QStringList{"toBackHome", "showBlockDialog"}));
    EXPECT_EQ(device.service->status(), SmartOtpStatus::block);
    // Locking drops the secret and the PIN hash, and the count goes back to its starting value of
    // 4.
    EXPECT_FALSE(device.service->secretKey());
    EXPECT_FALSE(device.service->pinHash());
    EXPECT_EQ(device.service->remainingAttempts(), 4);
}

TEST(TotpPinCheck, TheCountSurvivesARestart)
{
    Device device;
    device.enrol();
    {
        // The inner scope ends this page before start() destroys the service it refers to.
        PinPage page(*device.service);
        for (int i = 0; i < 3; ++i)
            page.enter(QStringLiteral("999999"));
    }
    device.start();
    // The stored count starts at 4 and drops by one per wrong PIN: 4, 3, 2, 1 after three entries.
    // The message shows one more than what is left in store, because it counts the entry that will
    // lock. That is why the fourth wrong PIN below still reads "1" and the fifth blocks.
    EXPECT_EQ(device.service->remainingAttempts(), 1);
    PinPage page(*device.service);
    page.enter(QStringLiteral("999999"));
    EXPECT_EQ(*page.notifier.errorText(),
              QStringLiteral("Mật khẩu không đúng, vui lòng nhập lại. Bạn còn 1 lần nhập"));
    page.enter(QStringLiteral("999999"));
    EXPECT_EQ(page.block->calls, 1);
    EXPECT_EQ(device.service->status(), SmartOtpStatus::block);
}

TEST(TotpPinCheck, CorrectPinSendsTheHashAndRoutesOn)
{
    Device device;
    device.enrol();
    struct Case
    {
        const char *name;
        bool withCompletion;
        bool change;
        QString route;
    };
    // The completion and the change flag choose the route: a waiting completion leads to the code
    // page, the change flag to setting a new PIN, and neither to management.
    for (const Case &c : {Case{"code page", true, false, "toTotpCode"},
                          Case{"management", false, false, "toTotpManage"},
                          Case{"PIN change", false, true, "toSetting 1"}}) {
        PinPage page(*device.service);
        // A wrong entry first takes the count to 3, so finding 4 later proves that the right PIN
        // restored it.
        page.enter(QStringLiteral("111111"));
        std::optional<TokenCompletion> completion;
        if (c.withCompletion)
            completion = [](QString) {};
        page.enter(kFlowPin, completion, c.change);
        // One entry in the list means the wrong PIN was not sent; what went out for the right one
        // is the stored hash.
        EXPECT_EQ(page.verifyPin->sent, QStringList{*device.service->pinHash()}) << c.name;
        EXPECT_NE(page.verifyPin->sent.value(0), kFlowPin);
        EXPECT_EQ(device.service->remainingAttempts(), 4) << c.name;
        // The PIN page is popped through the navigation service, while the next page is opened
        // through the navigator, hence the two lists.
        EXPECT_EQ(page.navigation.calls, QStringList{"pop"}) << c.name;
        EXPECT_EQ(page.navigator->calls, QStringList{c.route}) << c.name;
    }
    // The backend refusing the right PIN counts as a wrong one.
    PinPage page(*device.service);
    // The hash matches on the device, so the request is made and its refusal alone lowers the
    // count from 4 to 3.
    page.verifyPin->answer = false;
    page.enter(kFlowPin);
    EXPECT_EQ(device.service->remainingAttempts(), 3);
}

TEST(TotpEnrolment, RefusedFirstCodeDuringAPinChangeLeavesStatusRegister)
{
    Device device;
    device.enrol();
    test::RecordingNavigation navigation;
    auto navigator = std::make_shared<test::RecordingNavigator>(navigation);
    auto emailOtp = std::make_shared<test::QueuedEmailOtp>();
    emailOtp->codes = {"123456"};
    // Registration succeeds and returns a secret, so the flow gets as far as the first code before
    // it fails.
    struct RegisterOk final : TotpRegisterUseCase
    {
        RegisterOk() : TotpRegisterUseCase(nullptr) {}
        QCoro::Task<std::optional<QString>> call(QString, QString) override
        {
            co_return kFlowSecret;
        }
    };
    struct FirstRefused final : TotpVerifyUseCase
    {
        FirstRefused() : TotpVerifyUseCase(nullptr) {}
        // A JSON false is the backend's refusal of the first code; no exception is involved.
        QCoro::Task<nlohmann::ordered_json> call(QString, bool) override { co_return false; }
    };
    // During a change the new hash waits as pending beside the saved one. The failure below must
    // leave neither of them in use.
    device.service->setPendingPinHash(
        tovra::test::runTask(device.service->hashPinCode(QStringLiteral("777777"))));
    EmailConfirmTotpNotifier notifier({navigator,
                                       device.service.get(),
                                       std::make_shared<RegisterOk>(),
                                       std::make_shared<FirstRefused>(),
                                       emailOtp,
                                       {}},
                                      {QStringLiteral("pinhash"), QStringLiteral("a@b.c"), true});
    // The device was enrolled before, yet a refused first code takes away the old secret and hash
    // as well. Keeping status completed without them would send the user to a PIN check that can't
    // succeed.
    EXPECT_FALSE(tovra::test::runTask(notifier.enrol()));
    EXPECT_EQ(device.service->status(), SmartOtpStatus::register_);
    EXPECT_FALSE(device.service->secretKey());
    EXPECT_FALSE(device.service->pinHash());
    EXPECT_EQ(navigation.calls, QStringList{"exceptionDialog Lỗi hệ thống"});

    // The navigator now leads to enrolment instead of a PIN page that counts every PIN as wrong.
    TotpNavigatorImpl entry(navigation, *device.service, {});
    entry.start();
    // The error dialog was recorded earlier in the same list, so only the last entry belongs to
    // start().
    EXPECT_EQ(navigation.calls.last(), QStringLiteral("push /totp"));
}

TEST(TotpEnrolment, WrongEmailCodeIsShownInlineAndRetried)
{
    Device device;
    test::RecordingNavigation navigation;
    auto navigator = std::make_shared<test::RecordingNavigator>(navigation);
    auto emailOtp = std::make_shared<test::QueuedEmailOtp>();
    emailOtp->codes = {"111111", "222222"};
    struct RegisterSecond final : TotpRegisterUseCase
    {
        RegisterSecond() : TotpRegisterUseCase(nullptr) {}
        QCoro::Task<std::optional<QString>> call(QString code, QString) override
        {
            // The first queued code, 111111, ends in this exception; the second, 222222, gets the
            // secret. The notifier has to ask again by itself, as the test calls enrol() once.
            if (code != QStringLiteral("222222"))
                throw ApiException(QStringLiteral("wrong"), 400);
            co_return kFlowSecret;
        }
    };
    struct FirstAccepted final : TotpVerifyUseCase
    {
        FirstAccepted() : TotpVerifyUseCase(nullptr) {}
        QCoro::Task<nlohmann::ordered_json> call(QString, bool isFirst) override
        {
            // Answers true only when called as a first verification, so a successful enrolment
            // also proves that the flag was passed.
            co_return isFirst;
        }
    };
    const QString hash = tovra::test::runTask(device.service->hashPinCode(kFlowPin));
    // In a first enrolment the hash is already saved when the e-mail step begins; only a PIN
    // change uses the pending one.
    device.service->saveHashPin(hash);
    bool pageBuilt = false;
    EmailConfirmTotpNotifier notifier({navigator, device.service.get(),
                                       std::make_shared<RegisterSecond>(),
                                       std::make_shared<FirstAccepted>(), emailOtp,
                                       [&pageBuilt](bool) {
                                           // Written through a reference, so pageBuilt has to live
                                           // until the events are drained below.
                                           pageBuilt = true;
                                           return new QWidget;
                                       }},
                                      {hash, QStringLiteral("a@b.c"), false});
    EXPECT_TRUE(tovra::test::runTask(notifier.enrol()));
    EXPECT_EQ(emailOtp->actions.value(0), QStringLiteral("register-totp-pin"));
    // One entry per request: the first has no error to show, the second carries the text for the
    // rejected 111111.
    EXPECT_EQ(emailOtp->errors,
              (QList<std::optional<QString>>{std::nullopt, QStringLiteral("Mã OTP không đúng")}));
    EXPECT_EQ(device.service->status(), SmartOtpStatus::completed);
    EXPECT_EQ(device.service->secretKey(), kFlowSecret);
    EXPECT_EQ(navigator->calls, QStringList{"toBackHome"});
    // Queued work runs here, so the success page is looked for only after it.
    tovra::test::drainEvents();
    EXPECT_TRUE(pageBuilt);
}

TEST(TotpPinSetting, TheEmailStepGetsTheHashOfTheConfirmedPin)
{
    Device device;
    test::RecordingNavigation navigation;
    auto navigator = std::make_shared<test::RecordingNavigator>(navigation);
    // The address comes from a coroutine, so confirm() has to wait for it before it can open the
    // e-mail step.
    TotpNotifier notifier(navigator, *device.service,
                          []() -> QCoro::Task<QString> { co_return QStringLiteral("a@b.c"); });
    // One round of the page: set the text, then confirm it. The first round stores the PIN and the
    // next ones are compared with it.
    auto type = [&](const QString &pin) {
        notifier.setPinText(pin);
        tovra::test::runTask(notifier.confirm(false));
    };
    type(QStringLiteral("123456"));
    EXPECT_TRUE(notifier.isConfirmStep());
    // A mismatch keeps the first PIN and stays on the confirm step, so typing 123456 once more is
    // enough to go on.
    type(QStringLiteral("654321"));
    EXPECT_EQ(
        *notifier.errorText(),
        QStringLiteral("Mật khẩu không trùng khớp, vui lòng nhập lại mã số bạn đã nhập lần đầu"));
    EXPECT_FALSE(navigator->verifyArguments);
    type(QStringLiteral("123456"));
    ASSERT_TRUE(navigator->verifyArguments);
    EXPECT_EQ(navigator->verifyArguments->email, QStringLiteral("a@b.c"));
    // Hashing the same PIN again must give the same text, or this comparison and the later PIN
    // check could not work.
    EXPECT_EQ(navigator->verifyArguments->pinHash,
              tovra::test::runTask(device.service->hashPinCode("123456")));
    EXPECT_EQ(device.service->pinHash(), navigator->verifyArguments->pinHash);
    // After handing over, the notifier is back at the first step, ready for a new PIN.
    EXPECT_FALSE(notifier.isConfirmStep());
}

TEST(TotpCodePage, CountsDownAndRenewsTheCodeAtTheBoundary)
{
    tovra::test::FakeClock clock(1111111081LL * 1000); // second 1 of its minute
    // With no offset, the faked device time counts as server time.
    Config::setTimeOffset(0);
    Device device;
    device.enrol();
    test::RecordingNavigation navigation;
    auto navigator = std::make_shared<test::RecordingNavigator>(navigation);
    struct Token final : TotpVerifyUseCase
    {
        Token() : TotpVerifyUseCase(nullptr) {}
        // The answer is a JSON string here, not a boolean; its text is the token that reaches the
        // completion.
        QCoro::Task<nlohmann::ordered_json> call(QString, bool) override { co_return "tx-token"; }
    };
    TotpGenerateNotifier notifier(navigator, *device.service, std::make_shared<Token>());
    notifier.start();
    // Codes last 30 seconds and this is second 1 of a window, so 30 - 1 = 29 remain.
    EXPECT_EQ(notifier.remainingSeconds(), 29);
    // The code is shown as two groups of three digits with two spaces between them.
    EXPECT_EQ(notifier.code(), QStringLiteral("081  804"));
    QList<int> seen;
    // The ticks give 28, 27 and so on down to 1, and the 29th lands on 1111111110, a multiple of
    // 30. There the new window shows 30, so 0 is not displayed.
    for (int i = 0; i < 29; ++i) {
        clock.advance(std::chrono::seconds(1));
        seen << notifier.remainingSeconds();
    }
    EXPECT_EQ(seen.front(), 28);
    EXPECT_EQ(seen.last(), 30);
    EXPECT_TRUE(notifier.isRefreshed());
    EXPECT_EQ(notifier.code(), QStringLiteral("050  471"));

    QString token;
    tovra::test::runTask(notifier.verifySmartOtp([&token](QString t) { token = t; }));
    EXPECT_EQ(token, QStringLiteral("tx-token"));
    // The loading sign is taken down again after the request, so it can't stay over the page.
    EXPECT_EQ(navigation.calls, (QStringList{"showLoading", "hideLoading"}));
}

TEST(TotpCodePage, TheWindowAndCodeFollowTheTimeServerWhateverTheDeviceClock)
{
    // Server time 1111111081 s (second 1 of its minute); the device is five hours and 7 s off.
    const qint64 serverMs = 1111111081LL * 1000;
    // The 7 seconds matter: five hours are exactly 600 windows, so on their own they would leave
    // the countdown right and only the code wrong. Uncorrected, the device would show 22 seconds
    // left when fast and 6 when slow, instead of 29.
    const qint64 skew = 5LL * 3600 * 1000 + 7000;
    for (const qint64 deviceSkew : {-skew, skew}) {
        SCOPED_TRACE(deviceSkew);
        tovra::test::FakeClock clock(serverMs + deviceSkew);
        // The offset is added to the device's time, so it is the negative of the device's error.
        // For a device 18007 s ahead, -18007000 ms leads back to the server's time.
        Config::setTimeOffset(-deviceSkew);
        Device device;
        device.enrol();
        test::RecordingNavigation navigation;
        auto navigator = std::make_shared<test::RecordingNavigator>(navigation);
        // No verify use case is needed, as this test shows a code but doesn't submit it.
        TotpGenerateNotifier notifier(navigator, *device.service, nullptr);
        notifier.start();
        EXPECT_EQ(notifier.remainingSeconds(), 29);
        EXPECT_EQ(notifier.code(), QStringLiteral("081  804"));
        // The offset is shared by the whole process, so it is put back for the tests that follow.
        Config::setTimeOffset(0);
    }
}

TEST(TotpNavigator, StartRoutesByStatus)
{
    Device device;
    struct Case
    {
        SmartOtpStatus status;
        bool withCompletion;
        QString call;
    };
    // A completion means that someone waits for a token. It makes no difference once enrolled, but
    // an unenrolled device then gets a dialog instead of the enrolment page.
    const QList<Case> cases = {
        {SmartOtpStatus::completed, true, "push /totp/confirm"},
        {SmartOtpStatus::completed, false, "push /totp/confirm"},
        {SmartOtpStatus::register_, false, "push /totp"},
        {SmartOtpStatus::register_, true, "dialog notSetting"},
        {SmartOtpStatus::anotherRegister, true, "dialog anotherRegister"},
        {SmartOtpStatus::block, false, "dialog block"},
    };
    // Builds a factory whose widget carries the given name, which is how a recorded "dialog block"
    // shows which of the factories was used.
    auto named = [](const char *name) {
        return [name] {
            auto *w = new QWidget;
            w->setObjectName(QString::fromLatin1(name));
            return w;
        };
    };
    for (const Case &c : cases) {
        // A fresh recorder per case, so the whole list can be compared with the one expected call.
        test::RecordingNavigation navigation;
        TotpNavigatorImpl navigator(
            navigation, *device.service,
            {named("block"), named("anotherRegister"), named("notSetting"), {}});
        device.service->setStatus(c.status);
        std::optional<TokenCompletion> completion;
        if (c.withCompletion)
            completion = [](QString) {};
        navigator.start(completion);
        tovra::test::drainEvents();
        EXPECT_EQ(navigation.calls, QStringList{c.call}) << enumName(c.status);
    }
    test::RecordingNavigation navigation;
    // Without dialog factories, which suffices because the two operations below open no dialog.
    TotpNavigatorImpl navigator(navigation, *device.service, {});
    navigator.toBackHome();
    navigator.toSetting(true);
    // Going home names two pages as possible targets, and the setting page replaces the current
    // one instead of being pushed on top of it.
    EXPECT_EQ(navigation.calls,
              (QStringList{"popToAnyPath buy_sell_confirm,main_tab_bar", "replace /totp/setting"}));
}

} // namespace
} // namespace tovra::totp
