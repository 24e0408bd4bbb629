#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

namespace tovra {

/// The provider names the backend expects in its "Provider" header.
inline constexpr auto kSocialProviderGoogle = "google";
inline constexpr auto kSocialProviderFacebook = "facebook";

/// What a social sign-in gave.
struct SocialSignInResult
{
    /// Google: the ID token of the chosen account; Facebook: the access token.
    /// Empty when the user cancelled.
    QString token;

    [[nodiscard]] bool isCancelled() const { return token.isEmpty(); }
};

/// A sign-in that could not finish: the provider refused or answered badly, the token exchange
/// failed, the browser could not be opened, or the answer did not belong to this sign-in.
class SocialSignInException : public std::runtime_error
{
public:
    explicit SocialSignInException(const QString &message);
    [[nodiscard]] QString message() const;
};

/// The platform's interactive sign-in with a Google or Facebook account.
class SocialSignIn
{
public:
    virtual ~SocialSignIn() = default;

    /// "google" or "facebook".
    [[nodiscard]] virtual QString provider() const = 0;
    /// Runs the sign-in: the provider token, or a cancelled result when the user closed the
    /// browser (see cancel()) or did not come back in time. Throws `SocialSignInException`.
    /// A second call while one runs throws as well.
    [[nodiscard]] virtual QCoro::Task<SocialSignInResult> signIn() = 0;
    /// Ends a running sign-in as cancelled; nothing happens when none runs.
    virtual void cancel() = 0;
    [[nodiscard]] virtual bool isRunning() const = 0;
};

/// Opens the authorization address in the user's browser; false when it could not.
using SocialUrlOpener = std::function<bool(const QUrl &url)>;

/// Where a provider's authorization and token endpoints are, and who the application is there.
struct SocialSignInSettings
{
    QString provider;
    QUrl authorizationUrl;
    QUrl tokenUrl;
    /// A desktop application is a public client: an identifier, no secret (PKCE stands in).
    QString clientId;
    QString scope;
};

struct SocialSignInOptions
{
    /// Empty: QDesktopServices::openUrl.
    SocialUrlOpener openUrl;
    /// Waiting longer than this for the browser counts as cancelled.
    std::chrono::milliseconds timeout = std::chrono::minutes(5);
};

/// The settings of "google" or "facebook": environment TOVRA_<PROVIDER>_AUTH_URL,
/// TOVRA_<PROVIDER>_TOKEN_URL, TOVRA_<PROVIDER>_CLIENT_ID, then the settings file named by
/// TOVRA_SETTINGS_FILE (<provider>_auth_url, …), then the local sandbox's provider.
/// Throws std::invalid_argument for another name.
[[nodiscard]] SocialSignInSettings socialSignInSettings(const QString &provider);

/// The real provider ("google" or "facebook") with the endpoints of the settings.
/// Throws std::invalid_argument for another name (Apple does not exist on the desktop).
[[nodiscard]] std::unique_ptr<SocialSignIn> createSocialSignIn(const QString &provider,
                                                               SocialSignInOptions options = {});
[[nodiscard]] std::unique_ptr<SocialSignIn> createSocialSignIn(SocialSignInSettings settings,
                                                               SocialSignInOptions options = {});

/// What the pages ask for a provider's sign-in; a registry entry so that tests can swap it.
class SocialSignInFactory
{
public:
    virtual ~SocialSignInFactory() = default;
    [[nodiscard]] virtual std::unique_ptr<SocialSignIn> create(const QString &provider) = 0;
};

/// Builds the real providers through createSocialSignIn.
class SocialSignInFactoryImpl : public SocialSignInFactory
{
public:
    explicit SocialSignInFactoryImpl(SocialSignInOptions options = {})
        : m_options(std::move(options))
    {}
    [[nodiscard]] std::unique_ptr<SocialSignIn> create(const QString &provider) override
    {
        return createSocialSignIn(provider, m_options);
    }

private:
    SocialSignInOptions m_options;
};

} // namespace tovra
