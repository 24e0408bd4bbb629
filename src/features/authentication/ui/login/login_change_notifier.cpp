/*
 * Drives the login page: it holds the typed credentials, signs in by password, provider token or
 * biometrics, and then picks the next page. The constructor starts two independent reads, the
 * remembered e-mail and the device's biometric type; the latter may lead to one automatic
 * biometric sign-in. Password and provider sign-in both end in fetchUserData(), which loads the
 * user and navigates. The coroutines copy what they need and guard themselves with a QPointer,
 * since the page may close during a wait. The application's hooks are kept in one static object
 * and read when needed.
 */
#include "features/authentication/ui/login/login_change_notifier.h"

#include "core/clock.h"
#include "core/debug_log.h"
#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "core/tracking_service.h"
#include "features/account/domain/user_data_load.h"
#include "features/account/domain/walk_through_tracking.h"
#include "features/authentication/authentication_injector.h"
#include "features/authentication/data/authentication_user_repository.h"
#include "features/authentication/domain/sign_in_type.h"
#include "features/authentication/navigation/login_navigator.h"
#include "features/authentication/ui/login/login_app_hooks.h"
#include "features/community/domain/get_my_profile.h"
#include "features/ekyc/benefit_investment/navigation/benefit_investment_navigator.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/ekyc_routes.h"
#include "platform/cache/cache_service.h"
#include "platform/repositories/user_repository.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/text/validator.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"

namespace tovra::authentication {

namespace {

LoginAppHooks &loginHooksStorage()
{
    // Built at the first use, so configureLogin() may run at any point of the start-up.
    static LoginAppHooks hooks;
    return hooks;
}

void loginToBenefitInvestment()
{
    // The benefit page's own navigator goes first; the direct route below passes the same false,
    // where the sign-up flow passes true.
    if (ekyc::ekycInjector().isRegistered<ekyc::BenefitInvestmentNavigator>()) {
        ekyc::ekycInjector().get<ekyc::BenefitInvestmentNavigator>().start(false);
        return;
    }
    auto &navigation = locator().get<NavigationServiceType>();
    launchRoute(nullptr, navigation.pushAndRemoveUntil(ekyc::kBenefitInvestmentRoute, false));
}

} // namespace

void configureLogin(LoginAppHooks hooks)
{
    // Replaces the whole set, so hooks left empty in a second call do not keep their earlier
    // functions. References from loginAppHooks() stay valid and see the new values.
    loginHooksStorage() = std::move(hooks);
}

const LoginAppHooks &loginAppHooks()
{
    return loginHooksStorage();
}

void loginPageSuccess(bool success)
{
    if (!success)
        return;
    // The sign-in type is set before the tracking call, and a failed sign-in leaves the previous
    // type unchanged.
    lastSignInType = SignInType::login;
    account::WalkThroughTracking::trackSignInSuccess();
}

LoginChangeNotifier::LoginChangeNotifier(Dependencies dependencies, QObject *parent)
    : CoreChangeNotifier(parent), m_deps(std::move(dependencies))
{
    // Fills the dependencies a caller left empty. This has to come before the two launches,
    // because getDeviceBiometricType() uses the biometric helper without a check.
    if (!m_deps.biometrics)
        m_deps.biometrics = std::make_shared<BiometricHelper>();
    if (!m_deps.myProfile)
        m_deps.myProfile = community::getMyProfileOrNone;
    if (!m_deps.toBenefitInvestment)
        m_deps.toBenefitInvestment = loginToBenefitInvestment;
    // The two reads finish in no fixed order; m_biometricRead and m_cacheRead record separately
    // which of them is done.
    launch(this, getDeviceBiometricType());
    launch(this, getCacheEmail());
}

std::unique_ptr<LoginChangeNotifier> LoginChangeNotifier::create()
{
    Container &feature = authenticationInjector();
    // The profile loader and the way to the benefit page are not named here, so the constructor
    // puts in its defaults.
    return std::make_unique<LoginChangeNotifier>(Dependencies{
        .userRepository = std::shared_ptr<UserRepository>(locator().create<UserRepository>()),
        .authenticationRepository = std::shared_ptr<AuthenticationUserRepository>(
            feature.create<AuthenticationUserRepository>()),
        .navigator = &feature.get<LoginNavigator>(),
        .biometrics = std::make_shared<BiometricHelper>(),
    });
}

NavigationServiceType &LoginChangeNotifier::navigation() const
{
    // The navigator is the one dependency used here without a default, so it must be set whenever
    // a sign-in can run.
    return m_deps.navigator->navigation();
}

void LoginChangeNotifier::setEmailText(const QString &text)
{
    m_emailText = text;
    setNewValueIsDisableButton();
}

void LoginChangeNotifier::setPasswordText(const QString &text)
{
    m_passwordText = text;
    setNewValueIsDisableButton();
}

void LoginChangeNotifier::setNewValueIsDisableButton()
{
    // Tests just for empty fields; the format is the business of isAllFieldValid(). With an e-mail
    // of "a" and no password the button is disabled, and a password of "b" enables it.
    setDisabledButton(m_emailText.isEmpty() || m_passwordText.isEmpty());
}

void LoginChangeNotifier::setDisabledButton(bool disabled)
{
    // Listeners hear only of a real change, so typing further characters into filled fields causes
    // no notification from here.
    if (disabled == m_isDisabledButton)
        return;
    m_isDisabledButton = disabled;
    notifyListeners();
}

bool LoginChangeNotifier::isAllFieldValid() const
{
    return Validator::isValidEmail(m_emailText) && isValidPassword(m_passwordText);
}

QCoro::Task<> LoginChangeNotifier::getCacheEmail()
{
    const QPointer<LoginChangeNotifier> self(this);
    const QString email = co_await CacheService::shared().getCacheEmail();
    // The notifier may have been destroyed during the read, so no member is touched before this
    // test.
    if (!self)
        co_return;
    m_emailText = email;
    // Kept apart from the text field, whose value changes with typing.
    m_cachedEmail = email;
    m_cacheRead = true;
    notifyListeners();
}

QCoro::Task<> LoginChangeNotifier::getDeviceBiometricType()
{
    const QPointer<LoginChangeNotifier> self(this);
    const auto biometrics = m_deps.biometrics;
    const std::optional<BiometricType> type = co_await biometrics->getBiometricType();
    if (!self)
        co_return;
    m_biometricType = type;
    m_biometricRead = true;
    // Without a biometric type the force-update stream is not subscribed, so no automatic sign-in
    // follows. Listeners are told in both cases that the read has ended.
    if (!type) {
        notifyListeners();
        co_return;
    }
    notifyListeners();
    subscribeForceUpdateAvailable();
}

void LoginChangeNotifier::subscribeForceUpdateAvailable()
{
    const auto &hooks = loginAppHooks();
    // Without this hook nothing starts the automatic request; the user can still ask for the
    // biometric sign-in.
    if (!hooks.forceUpdateStream)
        return;
    const QPointer<LoginChangeNotifier> self(this);
    listenStream(hooks.forceUpdateStream().listen([self](const bool &forceUpdate) {
        // Waits for a false flag, so no biometric prompt comes up while an update is being forced.
        // The stream may send false repeatedly; requestLoginWithBiometric() lets one automatic
        // request through.
        if (self && !forceUpdate)
            launch(self, self->requestLoginWithBiometric(false));
    }));
}

QCoro::Task<> LoginChangeNotifier::login(std::function<void(bool)> callback)
{
    // The locals below carry the request across its waits: the credentials stay those of this
    // attempt, and the shared repository lives on even if the notifier is destroyed.
    const QPointer<LoginChangeNotifier> self(this);
    NavigationServiceType &nav = navigation();
    const auto repository = m_deps.userRepository;
    const QString email = m_emailText;
    const QString password = m_passwordText;
    CacheService &cache = CacheService::shared();

    nav.showLoading();
    std::exception_ptr error;
    try {
        (void)co_await repository->login(email, password);
        // Read before anything is written, as the cases below compare the earlier user with the
        // one who has just signed in.
        const QString remembered = co_await cache.getCacheEmail();
        if (callback)
            callback(true);
        // Three cases. Nobody remembered: e-mail and password are stored for the later biometric
        // sign-in. A remembered and A signs in: both stores are left alone. A remembered and B
        // signs in: the biometric data is cleared and nothing of B is stored here.
        if (!remembered.isEmpty() && remembered != email) {
            // Another user: nothing of the previous one may be replayed for this one.
            co_await cache.clearBiometricData();
        } else if (remembered.isEmpty()) {
            co_await cache.cacheEmail(email);
            co_await cache.cachePasswordSecure(password);
        }
        // After a password sign-in the provider data goes, so requestLoginWithBiometric() does not
        // replay an older provider sign-in.
        co_await cache.clearProviderData();
        // The document database and the desktop use the same identity client, which the sign-in
        // above has signed in already.
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        if (callback)
            callback(false);
        debugLog(QStringLiteral("login: ") + exceptionText(error));
        // The loading display is taken down first, so the dialog does not appear together with it.
        nav.hideLoading();
        nav.showExceptionDialog(error);
        co_return;
    }
    if (!self)
        co_return;
    // Passes false because the loading display opened above is still up and covers the data load
    // too.
    co_await fetchUserData(false);
}

QCoro::Task<> LoginChangeNotifier::fetchUserData(bool showLoading)
{
    // Everything used after the waits is copied first, so the steps up to the navigation do not
    // read the notifier. The weak pointer serves the retry callback, which may be pressed long
    // after the page has gone.
    const QPointer<LoginChangeNotifier> self(this);
    NavigationServiceType &nav = navigation();
    const auto repository = m_deps.userRepository;
    const auto myProfile = m_deps.myProfile;
    const auto toBenefit = m_deps.toBenefitInvestment;
    LoginNavigator *navigator = m_deps.navigator;
    CacheService &cache = CacheService::shared();

    if (showLoading)
        nav.showLoading();
    std::exception_ptr error;
    bool incomplete = false;
    QString lastRemind;
    try {
        // GCC 12 destroys a temporary's captures twice inside a co_await: build it first.
        account::UserDataSources sources{
            .userInfo = [repository] { return repository->getUserInfo(); },
            .myProfile = myProfile,
        };
        // Loads through account::fetchUserData(), the function of the same name in the account
        // area, and not through this method again.
        auto load = account::fetchUserData(std::move(sources));
        const account::UserData data = co_await std::move(load);
        const account::UserInfoV2 &userInfo = data.userInfo;
        co_await cache.cacheLastTimeActive(datetime_helper::getVNTimeNow().toSecsSinceEpoch());
        incomplete = userInfo.ekycStatus == account::EkycStatus::incomplete;
        // The reminder date matters only to users whose identity check is incomplete; for others
        // it stays empty and unread.
        if (incomplete)
            lastRemind = co_await cache.getLastTimeRemindEkyc();
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        nav.hideLoading();
        nav.showExceptionDialog(error, std::nullopt, i18n("Try again"), [self] {
            // The error path has hidden the loading display, so the retry passes true to show it
            // again.
            if (self)
                launch(self, self->fetchUserData(true));
        });
        co_return;
    }
    if (incomplete) {
        const QString today =
            clock().now().toLocalTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        // Dates are compared as text, so the stored one must have the same day/month/year form, in
        // local time. A user reminded today goes to the main tabs; one reminded yesterday, or not
        // yet, goes to the benefit page.
        if (!lastRemind.isEmpty() && lastRemind == today)
            navigator->toMainTabBar();
        else
            toBenefit();
    } else {
        navigator->toMainTabBar();
    }
    // Reached after either navigation, but not after a failed load, which returns above.
    TrackingService::shared().trackFirebaseEvent(QStringLiteral("key_login_succeed"));
}

QCoro::Task<> LoginChangeNotifier::requestLoginWithBiometric(bool isUserAction)
{
    if (!isUserAction) {
        // Set before the first wait, so a second automatic request that arrives while the first is
        // still reading the cache ends here. Requests by the user neither test nor set the flag.
        if (m_hasAutoBiometricRequest)
            co_return;
        m_hasAutoBiometricRequest = true;
    }
    const QPointer<LoginChangeNotifier> self(this);
    NavigationServiceType &nav = navigation();
    const auto biometrics = m_deps.biometrics;
    CacheService &cache = CacheService::shared();

    const bool enabled = co_await cache.getEnabledBiometric();
    const std::optional<QString> storedPassword = co_await cache.getCachePassword();
    // No stored password and an empty one are treated alike from here on.
    const QString password = storedPassword.value_or(QString());
    const QString email = co_await cache.getCacheEmail();
    const QString token = co_await cache.getProviderToken();
    const QString channel = co_await cache.getProviderChannel();
    if (!self)
        co_return;

    // Stored credentials are used only for the address in the field, or if no address is
    // remembered. With A remembered and B typed, the method goes on to the message at its end
    // instead.
    if (enabled && (email.isEmpty() || email == m_emailText)) {
        if (!email.isEmpty() && !password.isEmpty()) {
            // login() takes its credentials from the members, so the stored password must be put
            // there first. The e-mail needs no such step: the condition above has shown that the
            // field already holds it.
            setPasswordText(password);
            const bool passed = co_await biometrics->authenticate(i18n("account.disclosure"));
            // The prompt can outlast the page, so self is tested again after it.
            if (passed && self)
                co_await self->login();
        } else if (!token.isEmpty()) {
            const bool passed = co_await biometrics->authenticate(i18n("account.disclosure"));
            if (passed && self)
                co_await self->loginWithProvider(channel, token);
        } else if (password.isEmpty() && isUserAction) {
            nav.showSimpleAlertDialog(i18n("app_name"), i18n("to_active_biometric_message"),
                                      i18n("ok"), [&nav] { nav.pop(); });
        }
        co_return;
    }
    // An automatic request ends silently, so opening the page does not bring up a message nobody
    // asked for.
    if (isUserAction) {
        nav.showSimpleAlertDialog(i18n("app_name"), i18n("account_disabled_biometric_message"),
                                  i18n("skip"), [&nav] { nav.pop(); });
    }
}

QCoro::Task<> LoginChangeNotifier::loginWithProvider(QString channel, QString providerToken)
{
    const QPointer<LoginChangeNotifier> self(this);
    NavigationServiceType &nav = navigation();
    const auto repository = m_deps.userRepository;
    const auto authentication = m_deps.authenticationRepository;
    CacheService &cache = CacheService::shared();

    account::WalkThroughTracking::trackSignInChannel();
    nav.showLoading();
    // Without a token there is nothing to exchange, so the attempt ends with the loading display
    // hidden and no error shown.
    if (providerToken.isEmpty()) {
        nav.hideLoading();
        co_return;
    }
    std::exception_ptr error;
    try {
        // Signing in takes two steps: the repository exchanges the provider's token for a custom
        // token, and the authentication repository signs in with that one.
        const QString customToken =
            co_await repository->signInWithProvider(channel, providerToken, std::nullopt);
        (void)co_await authentication->logInWithCustomToken(customToken);
        lastSignInType = SignInType::login;
        // Stored after both steps have succeeded, so requestLoginWithBiometric() later finds a
        // token and channel that have worked together. The original provider token is kept, not
        // the custom one, because this method starts from it again.
        co_await cache.cacheProviderToken(providerToken);
        co_await cache.cacheProviderChannel(channel);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        debugLog(QStringLiteral("login with provider: ") + exceptionText(error));
        nav.hideLoading();
        nav.showExceptionDialog(error);
        co_return;
    }
    if (!self)
        co_return;
    // As in login(), the loading display is already up and the load goes on under it.
    co_await fetchUserData(false);
}

} // namespace tovra::authentication
