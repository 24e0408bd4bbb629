#pragma once

#include "core/bases/core_change_notifier.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace tovra {
class NavigationServiceType;
namespace account {
struct UserInfoV2;
enum class Providers;
} // namespace account
} // namespace tovra

namespace tovra::authentication {

class AuthenticationUserRepository;
class RegisterNavigator;

/// State holder of the registration page: the two fields, the e-mail sign-up, the social
/// sign-ups and the completion that signs the new user in and opens the referral step.
class RegisterChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    struct Deps
    {
        std::shared_ptr<AuthenticationUserRepository> repository;
        RegisterNavigator *navigator = nullptr;
        NavigationServiceType *navigation = nullptr;
        /// The provider's token for "google" or "facebook"; "" when the user cancelled.
        std::function<QCoro::Task<QString>(QString provider)> providerToken;
        /// Remembers the provider token for the biometric re-sign-in.
        std::function<QCoro::Task<>(QString token)> cacheProviderToken;
        /// Forgets the remembered password and the shown guides of the previous user.
        std::function<void()> clearPreviousUserData;
        /// Writes the signed-in user's document.
        std::function<QCoro::Task<>()> createUserFirestore;
        /// Reloads the identity record.
        std::function<QCoro::Task<>()> loadUserBackend;
        std::function<QCoro::Task<account::UserInfoV2>()> getUserInfo;
        /// Hands the user information to the application state, the community and contest users.
        std::function<void(const account::UserInfoV2 &)> publishUserInfo;
    };

    RegisterChangeNotifier(Deps deps, QString referralCode, QObject *parent = nullptr);
    ~RegisterChangeNotifier() override;

    [[nodiscard]] const QString &emailText() const { return m_email; }
    void setEmailText(const QString &text);
    [[nodiscard]] const QString &passwordText() const { return m_password; }
    void setPasswordText(const QString &text);
    [[nodiscard]] bool isDisabledButton() const { return m_disabledButton; }
    /// Notifies on every call.
    void setDisabledButton(bool disabled);
    void setNewValueIsDisableButton();
    [[nodiscard]] static bool isValidPassword(const QString &text);
    [[nodiscard]] bool isAllFieldValid() const;
    [[nodiscard]] const QString &referralCode() const { return m_referralCode; }
    [[nodiscard]] RegisterNavigator *navigator() const { return m_deps.navigator; }
    [[nodiscard]] NavigationServiceType *navigation() const { return m_deps.navigation; }

    void registerAccount();
    void signUpWithFacebook();
    void signUpWithGoogle();
    void signUpWithPhoneNumber();

    /// Attempts of the user document between which 500 ms pass.
    static constexpr int kUserDocumentAttempts = 3;

private:
    void signUpWithProvider(account::Providers provider, QString name);
    [[nodiscard]] QCoro::Task<> socialSignUp(QString name);
    void onComplete(QString customToken);
    [[nodiscard]] QCoro::Task<> complete(QString customToken);
    [[nodiscard]] QCoro::Task<> createUserFirestore(int attempts);
    void showCompletionFailure(std::exception_ptr error, QString customToken);

    Deps m_deps;
    QString m_referralCode;
    QString m_email;
    QString m_password;
    bool m_disabledButton = true;
    bool m_loadingShown = false;
};

} // namespace tovra::authentication
