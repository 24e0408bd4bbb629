/*
 * Works out where a provider's sign-in goes and builds the object that runs it.
 * socialSignInSettings() looks up both endpoints and the client id one by one, so a single
 * override can be mixed with sandbox defaults. The createSocialSignIn() that takes a name passes
 * these settings to the one that takes settings, which checks the provider again because it can
 * also be called directly.
 */
#include "platform/social/social_sign_in.h"

#include "platform/social/oauth_social_sign_in.h"
#include "shared/config/config.h"

#include <QSettings>

#include <stdexcept>

namespace tovra {

namespace {

/// The same order as the application's other settings: environment, settings file, default.
QString socialSetting(const QString &provider, const char *name, const QString &fallback)
{
    // For provider `google` and name `auth_url` this gives TOVRA_GOOGLE_AUTH_URL, while the key in
    // the file stays google_auth_url.
    const QString env = QStringLiteral("TOVRA_") + provider.toUpper() + QLatin1Char('_') +
                        QString::fromLatin1(name).toUpper();
    const QString fromEnv = qEnvironmentVariable(env.toLatin1().constData());
    // A variable that is set but empty counts as unset and lets the file or the default decide.
    if (!fromEnv.isEmpty())
        return fromEnv;
    const QString file = qEnvironmentVariable("TOVRA_SETTINGS_FILE");
    if (!file.isEmpty()) {
        const QSettings settings(file, QSettings::IniFormat);
        const QString fromFile =
            settings.value(provider + QLatin1Char('_') + QString::fromLatin1(name)).toString();
        if (!fromFile.isEmpty())
            return fromFile;
    }
    return fallback;
}

} // namespace

// The text is stored as UTF-8 and message() reads it back as UTF-8, so characters outside ASCII
// survive the trip through what().
SocialSignInException::SocialSignInException(const QString &message)
    : std::runtime_error(message.toStdString())
{}

QString SocialSignInException::message() const
{
    return QString::fromStdString(what());
}

SocialSignInSettings socialSignInSettings(const QString &provider)
{
    // The comparison is case-sensitive: `Google` is refused.
    const bool google = provider == QLatin1String(kSocialProviderGoogle);
    if (!google && provider != QLatin1String(kSocialProviderFacebook))
        throw std::invalid_argument("No social sign-in on this system for the provider: " +
                                    provider.toStdString());
    const QString sandbox = Config::sandboxOrigin() + QStringLiteral("/oauth/") + provider;
    SocialSignInSettings settings;
    settings.provider = provider;
    settings.authorizationUrl =
        QUrl(socialSetting(provider, "auth_url", sandbox + QStringLiteral("/authorize")));
    settings.tokenUrl =
        QUrl(socialSetting(provider, "token_url", sandbox + QStringLiteral("/token")));
    settings.clientId = socialSetting(provider, "client_id", QStringLiteral("tovra-desktop"));
    // Google: the standard sign-in (an ID token with the e-mail); Facebook: the default
    // permissions.
    settings.scope =
        google ? QStringLiteral("openid email profile") : QStringLiteral("public_profile email");
    return settings;
}

std::unique_ptr<SocialSignIn> createSocialSignIn(const QString &provider,
                                                 SocialSignInOptions options)
{
    return createSocialSignIn(socialSignInSettings(provider), std::move(options));
}

std::unique_ptr<SocialSignIn> createSocialSignIn(SocialSignInSettings settings,
                                                 SocialSignInOptions options)
{
    if (settings.provider != QLatin1String(kSocialProviderGoogle) &&
        settings.provider != QLatin1String(kSocialProviderFacebook))
        throw std::invalid_argument("No social sign-in on this system for the provider: " +
                                    settings.provider.toStdString());
    // isValid() is also false for an empty address, so settings left unfilled are refused here,
    // before a server or browser is opened.
    if (!settings.authorizationUrl.isValid() || !settings.tokenUrl.isValid() ||
        settings.clientId.isEmpty())
        throw std::invalid_argument("Incomplete social sign-in settings for " +
                                    settings.provider.toStdString());
    return std::make_unique<OAuthSocialSignIn>(std::move(settings), std::move(options));
}

} // namespace tovra
