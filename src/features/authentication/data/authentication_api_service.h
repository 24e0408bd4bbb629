#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace tovra::authentication {

/// The backend operations of registration. Backend errors reach the caller unchanged.
class AuthenticationApiService
{
public:
    virtual ~AuthenticationApiService() = default;

    /// POST ekyc/users without a token; the custom sign-in token of the new account.
    [[nodiscard]] virtual QCoro::Task<QString> register_(QString email, QString password) = 0;
    /// POST ekyc/user/register-providers with the provider's token as bearer; "Raw-Nonce" only
    /// when a nonce is given. The custom sign-in token.
    [[nodiscard]] virtual QCoro::Task<QString> signUpWithProvider(QString provider,
                                                                  QString providerToken,
                                                                  std::optional<QString> rawNonce,
                                                                  QString referralCode) = 0;
    /// PUT ekyc/users/email-verification-otps with the code answer's token as bearer.
    [[nodiscard]] virtual QCoro::Task<QString> verifyRegisterOtp(QString otpToken,
                                                                 QString code) = 0;
    /// POST ekyc/users/referral-codes with the user's token.
    [[nodiscard]] virtual QCoro::Task<QString> verifyReferralCode(QString code) = 0;
};

/// Sends them through `ApiManagerV2::shared()` to `Config::baseUrl()` + "ekyc/" (read once).
class AuthenticationApiServiceImpl final : public AuthenticationApiService
{
public:
    AuthenticationApiServiceImpl();
    /// `baseUrl` ends with "/"; `pathPrefix` is "ekyc/" in the application.
    AuthenticationApiServiceImpl(QString baseUrl, QString pathPrefix);

    [[nodiscard]] QCoro::Task<QString> register_(QString email, QString password) override;
    [[nodiscard]] QCoro::Task<QString> signUpWithProvider(QString provider, QString providerToken,
                                                          std::optional<QString> rawNonce,
                                                          QString referralCode) override;
    [[nodiscard]] QCoro::Task<QString> verifyRegisterOtp(QString otpToken, QString code) override;
    [[nodiscard]] QCoro::Task<QString> verifyReferralCode(QString code) override;

private:
    [[nodiscard]] QString urlWithoutVersion(const QString &path) const;

    QString m_baseUrl;
    QString m_pathPrefix;
};

} // namespace tovra::authentication
