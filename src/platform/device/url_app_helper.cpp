/*
 * Decides how a link is opened and hands it to a replaceable launcher. The launcher, the settings
 * and the web view opener live in one shared state, so what a setter stores applies to later
 * calls. open gives the launcher the links it accepts and sends the others to the web view opener,
 * while openFacebook tries an app link first and falls back to open. Settings not set by hand are
 * read on first use.
 */
#include "platform/device/url_app_helper.h"

#include "core/launch.h"

#include <QDesktopServices>
#include <QSettings>

namespace tovra {

namespace {

struct UrlAppState
{
    std::unique_ptr<UrlLauncher> launcher = std::make_unique<DesktopUrlLauncher>();
    // Empty until settings() is first called; a setSettings before that means the environment is
    // not read at all.
    std::optional<UrlAppSettings> settings;
    UrlAppHelper::WebViewOpener webView;
};

UrlAppState &urlAppState()
{
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static UrlAppState state;
    return state;
}

// Looks in the environment variable first, then in the INI file named by TOVRA_SETTINGS_FILE, then
// takes the fallback. An empty value counts as not set in both places, so it cannot blank out a
// default.
QString urlAppSetting(const char *env, const char *fileKey, const QString &fallback)
{
    const QString fromEnv = qEnvironmentVariable(env);
    if (!fromEnv.isEmpty())
        return fromEnv;
    const QString path = qEnvironmentVariable("TOVRA_SETTINGS_FILE");
    if (!path.isEmpty()) {
        const QSettings file(path, QSettings::IniFormat);
        const QString value = file.value(QString::fromLatin1(fileKey)).toString();
        if (!value.isEmpty())
            return value;
    }
    return fallback;
}

// The marker must occur in the url, which callers check first: a missing one gives index -1 and a
// wrong cut. With "/groups/", a link ending in "/groups/12" gives "12".
QString urlAfter(const QString &url, const QString &marker)
{
    return url.mid(url.indexOf(marker) + marker.size());
}

QString urlWithoutTrailingSlash(QString url)
{
    if (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

} // namespace

bool DesktopUrlLauncher::isAllowedScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // Web links need a host, while mailto and tel links have none by nature and pass on their
    // scheme alone.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    return scheme == QLatin1String("mailto") || scheme == QLatin1String("tel");
}

bool DesktopUrlLauncher::canLaunch(const QUrl &url) const
{
    return url.isValid() && isAllowedScheme(url);
}

bool DesktopUrlLauncher::launch(const QUrl &url, UrlLaunchMode)
{
    // The desktop has no in-app web view and no app of the social network: every mode opens
    // the system's handler for the link.
    if (!canLaunch(url))
        return false;
    return QDesktopServices::openUrl(url);
}

UrlAppSettings UrlAppSettings::fromEnvironment()
{
    // A fresh object carries the defaults, and each field passes its own as the fallback.
    UrlAppSettings s;
    s.formsShortDomain =
        urlAppSetting("TOVRA_FORMS_SHORT_DOMAIN", "forms_short_domain", s.formsShortDomain);
    s.facebookDomain = urlAppSetting("TOVRA_FACEBOOK_DOMAIN", "facebook_domain", s.facebookDomain);
    s.facebookShortDomain = urlAppSetting("TOVRA_FACEBOOK_SHORT_DOMAIN", "facebook_short_domain",
                                          s.facebookShortDomain);
    s.facebookPageIdUrl =
        urlAppSetting("TOVRA_FACEBOOK_PAGE_ID_URL", "facebook_page_id_url", s.facebookPageIdUrl);
    s.facebookPageNameUrl = urlAppSetting("TOVRA_FACEBOOK_PAGE_NAME_URL", "facebook_page_name_url",
                                          s.facebookPageNameUrl);
    s.facebookPageId =
        urlAppSetting("TOVRA_FACEBOOK_PAGE_ID", "facebook_page_id", s.facebookPageId);
    s.messengerUrl = urlAppSetting("TOVRA_MESSENGER_URL", "messenger_url", s.messengerUrl);
    s.supportEmail = urlAppSetting("TOVRA_SUPPORT_EMAIL", "support_email", s.supportEmail);
    return s;
}

void UrlAppHelper::setLauncher(std::unique_ptr<UrlLauncher> launcher)
{
    // A null launcher brings the desktop one back, so launcher() can dereference the pointer
    // unchecked.
    urlAppState().launcher =
        launcher ? std::move(launcher) : std::make_unique<DesktopUrlLauncher>();
}

void UrlAppHelper::setSettings(UrlAppSettings settings)
{
    urlAppState().settings = std::move(settings);
}

const UrlAppSettings &UrlAppHelper::settings()
{
    UrlAppState &state = urlAppState();
    if (!state.settings)
        state.settings = UrlAppSettings::fromEnvironment();
    return *state.settings;
}

void UrlAppHelper::setWebViewOpener(WebViewOpener opener)
{
    urlAppState().webView = std::move(opener);
}

UrlLauncher &UrlAppHelper::launcher()
{
    return *urlAppState().launcher;
}

void UrlAppHelper::openCustomWebView(const QString &url, const std::optional<QString> &title)
{
    // Does nothing while no opener is stored.
    if (urlAppState().webView)
        urlAppState().webView(url, title);
}

QCoro::Task<> UrlAppHelper::open(QString url, std::optional<QString> title)
{
    // Strict mode makes a malformed link invalid instead of letting QUrl correct it. The title is
    // used only on the web view path.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid()) {
        openCustomWebView(url, title);
        co_return;
    }
    if (!launcher().canLaunch(parsed)) {
        // Said, not swallowed: the user tapped something.
        openCustomWebView(url, title);
        co_return;
    }
    launcher().launch(parsed, isGoogleForm(url) ? UrlLaunchMode::externalApplication
                                                : UrlLaunchMode::inAppWebView);
}

bool UrlAppHelper::isGoogleForm(const QString &url)
{
    return url.contains(settings().formsShortDomain);
}

bool UrlAppHelper::isFacebookUrl(const QString &url)
{
    // The slash after the domain keeps longer names out: "fb.test/" is not found in "fb.tests/x".
    return url.contains(QLatin1String("fb://profile/")) ||
           url.contains(QLatin1String("fb://page/")) ||
           url.contains(settings().facebookDomain + QLatin1Char('/')) ||
           url.contains(settings().facebookShortDomain + QLatin1Char('/'));
}

QString UrlAppHelper::facebookAppLink(QString url)
{
    url = urlWithoutTrailingSlash(url);
    const QString webModal = QStringLiteral("fb://facewebmodal/f?href=") + url;
    if (url.contains(QLatin1String("/posts/")) || url.contains(QLatin1String("/photos/")))
        return webModal;
    if (url.contains(QLatin1String("/groups/")))
        return QStringLiteral("fb://group/") + urlAfter(url, QStringLiteral("/groups/"));
    if (url.contains(QLatin1String("/videos/")))
        return webModal;
    if (url.contains(QLatin1String("/events/")))
        return QStringLiteral("fb://event/") + urlAfter(url, QStringLiteral("/events/"));
    const UrlAppSettings &s = settings();
    // Both sides lose a trailing slash, so the page is recognised whether or not the setting has
    // one.
    if (url == urlWithoutTrailingSlash(s.facebookPageIdUrl) ||
        url == urlWithoutTrailingSlash(s.facebookPageNameUrl))
        return QStringLiteral("fb://page/") + s.facebookPageId;
    return webModal;
}

QCoro::Task<> UrlAppHelper::openFacebook(QString url)
{
    const QString webLink = urlWithoutTrailingSlash(url);
    const QUrl appLink(facebookAppLink(webLink));
    bool launched = false;
    // A launcher that throws is treated like one that returns false, so the web link still gets
    // its turn.
    try {
        launched = launcher().launch(appLink, UrlLaunchMode::externalApplication);
    } catch (...) {
        launched = false;
    }
    // DesktopUrlLauncher refuses the fb scheme, so with it this branch is always taken. The
    // fallback is not awaited here: this task can end before open does.
    if (!launched)
        launch(nullptr, open(webLink));
    co_return;
}

void UrlAppHelper::openMessager()
{
    launcher().launch(QUrl(settings().messengerUrl), UrlLaunchMode::externalNonBrowserApplication);
}

void UrlAppHelper::sendEmail()
{
    // Built from parts, the address becomes the path of a mailto link, which passes the scheme
    // check without a host.
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(settings().supportEmail);
    launcher().launch(mail, UrlLaunchMode::externalApplication);
}

} // namespace tovra
