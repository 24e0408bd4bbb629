#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace tovra {

/// Where a launched link opens.
enum class UrlLaunchMode { inAppWebView, externalApplication, externalNonBrowserApplication };

/// The platform's link launcher.
class UrlLauncher
{
public:
    virtual ~UrlLauncher() = default;

    [[nodiscard]] virtual bool canLaunch(const QUrl &url) const = 0;
    /// False when the link could not be opened.
    virtual bool launch(const QUrl &url, UrlLaunchMode mode) = 0;
};

/// The desktop launcher: the system's handlers through QDesktopServices, for web, mail and
/// telephone links only; links from outside with any other scheme (file:, custom app schemes)
/// are refused rather than handed to whatever program claims them.
class DesktopUrlLauncher final : public UrlLauncher
{
public:
    [[nodiscard]] bool canLaunch(const QUrl &url) const override;
    bool launch(const QUrl &url, UrlLaunchMode mode) override;

    [[nodiscard]] static bool isAllowedScheme(const QUrl &url);
};

/// Deployment settings of the links.
struct UrlAppSettings
{
    /// The short-link domain of the hosted forms service.
    QString formsShortDomain = QStringLiteral("forms.gle");
    QString facebookDomain = QStringLiteral("facebook.com");
    QString facebookShortDomain = QStringLiteral("fb.com");
    /// The maker's page by id and by name, without a trailing "/".
    QString facebookPageIdUrl = QStringLiteral("https://www.facebook.com/100089145626301");
    QString facebookPageNameUrl = QStringLiteral("https://www.facebook.com/tovra.vn");
    QString facebookPageId = QStringLiteral("100089145626301");
    QString messengerUrl = QStringLiteral("https://m.me/tovra.vn");
    QString supportEmail = QStringLiteral("support@tovra.vn");

    /// The defaults, each overridden by its environment variable or settings-file key
    /// (TOVRA_SETTINGS_FILE): TOVRA_FORMS_SHORT_DOMAIN / forms_short_domain,
    /// TOVRA_FACEBOOK_DOMAIN / facebook_domain, TOVRA_FACEBOOK_SHORT_DOMAIN /
    /// facebook_short_domain, TOVRA_FACEBOOK_PAGE_ID_URL / facebook_page_id_url,
    /// TOVRA_FACEBOOK_PAGE_NAME_URL / facebook_page_name_url, TOVRA_FACEBOOK_PAGE_ID /
    /// facebook_page_id, TOVRA_MESSENGER_URL / messenger_url, TOVRA_SUPPORT_EMAIL / support_email.
    [[nodiscard]] static UrlAppSettings fromEnvironment();
};

/// Opens links: web pages, forms in the browser, the social network's app, the chat app and
/// the support e-mail.
class UrlAppHelper
{
public:
    /// What becomes of a link that does not parse or that the launcher cannot take; `title`
    /// when given. The desktop has no web view of its own for such a link: start-up installs a
    /// message that it cannot be opened.
    using WebViewOpener =
        std::function<void(const QString &url, const std::optional<QString> &title)>;

    UrlAppHelper() = delete;

    /// Opens a launchable link: forms in the browser, anything else in the web view (the
    /// desktop's is the system browser). Any other link goes to the web view opener.
    [[nodiscard]] static QCoro::Task<> open(QString url,
                                            std::optional<QString> title = std::nullopt);
    [[nodiscard]] static bool isGoogleForm(const QString &url);
    [[nodiscard]] static bool isFacebookUrl(const QString &url);
    /// The social network's app link of a web link (the non-iOS forms).
    [[nodiscard]] static QString facebookAppLink(QString url);
    /// Launches the app link; when that fails, opens the web link instead.
    [[nodiscard]] static QCoro::Task<> openFacebook(QString url);
    static void openMessager();
    /// A "mailto" link to support, without subject or body.
    static void sendEmail();

    /// Replaces the launcher (the desktop's by default); tests install a fake.
    static void setLauncher(std::unique_ptr<UrlLauncher> launcher);
    static void setSettings(UrlAppSettings settings);
    [[nodiscard]] static const UrlAppSettings &settings();
    /// Start-up installs the opener; without one the fallback does nothing.
    static void setWebViewOpener(WebViewOpener opener);

private:
    static void openCustomWebView(const QString &url, const std::optional<QString> &title);
    [[nodiscard]] static UrlLauncher &launcher();
};

} // namespace tovra
