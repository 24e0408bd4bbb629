#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/account/data/cm_profile.h"
#include "platform/biometric/biometric_helper.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tovra {
class NavigationServiceType;
class UserRepository;
} // namespace tovra

namespace tovra::authentication {

class AuthenticationUserRepository;
class LoginNavigator;

/// The state of the login page: the typed e-mail and password, the remembered e-mail, the
/// sign-in with e-mail and password, the biometric re-login and the loading of the user data.
class LoginChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    struct Dependencies
    {
        std::shared_ptr<UserRepository> userRepository;
        std::shared_ptr<AuthenticationUserRepository> authenticationRepository;
        LoginNavigator *navigator = nullptr;
        std::shared_ptr<BiometricHelper> biometrics;
        /// The community profile; never fails. Empty: the community registry's repository.
        std::function<QCoro::Task<std::optional<account::CmProfile>>()> myProfile;
        /// The start of identity verification. Empty: the identity registry's navigator.
        std::function<void()> toBenefitInvestment;
    };

    explicit LoginChangeNotifier(Dependencies dependencies, QObject *parent = nullptr);
    /// Built from the registries.
    [[nodiscard]] static std::unique_ptr<LoginChangeNotifier> create();

    [[nodiscard]] const QString &emailText() const { return m_emailText; }
    void setEmailText(const QString &text);
    [[nodiscard]] const QString &passwordText() const { return m_passwordText; }
    void setPasswordText(const QString &text);
    [[nodiscard]] const QString &cachedEmail() const { return m_cachedEmail; }
    [[nodiscard]] bool isDisabledButton() const { return m_isDisabledButton; }
    [[nodiscard]] std::optional<BiometricType> biometricType() const { return m_biometricType; }
    [[nodiscard]] bool hasAutoBiometricRequest() const { return m_hasAutoBiometricRequest; }
    /// The remembered e-mail and the biometric kind have been read.
    [[nodiscard]] bool isStarted() const { return m_cacheRead && m_biometricRead; }

    [[nodiscard]] static bool isValidPassword(const QString &text) { return !text.isEmpty(); }
    [[nodiscard]] bool isAllFieldValid() const;

    /// Sign-in with the typed e-mail and password; `callback` hears true once the identity
    /// service accepted them, false on a failure.
    [[nodiscard]] QCoro::Task<> login(std::function<void(bool)> callback = {});
    [[nodiscard]] QCoro::Task<> requestLoginWithBiometric(bool isUserAction);
    /// Sign-in with a remembered social provider token.
    [[nodiscard]] QCoro::Task<> loginWithProvider(QString channel, QString providerToken);

    [[nodiscard]] NavigationServiceType &navigation() const;
    [[nodiscard]] LoginNavigator &navigator() const { return *m_deps.navigator; }

private:
    [[nodiscard]] QCoro::Task<> getCacheEmail();
    [[nodiscard]] QCoro::Task<> getDeviceBiometricType();
    [[nodiscard]] QCoro::Task<> fetchUserData(bool showLoading);
    void subscribeForceUpdateAvailable();
    void setNewValueIsDisableButton();
    void setDisabledButton(bool disabled);
    void toNextRoute(bool incompleteVerification, const QString &lastRemind);

    Dependencies m_deps;
    bool m_hasAutoBiometricRequest = false;
    QString m_emailText;
    QString m_cachedEmail;
    QString m_passwordText;
    bool m_isDisabledButton = true;
    std::optional<BiometricType> m_biometricType;
    bool m_cacheRead = false;
    bool m_biometricRead = false;
};

/// Runs the login on the button and the form submission: the success marks the run as a sign-in
/// and records the success events.
void loginPageSuccess(bool success);

} // namespace tovra::authentication
