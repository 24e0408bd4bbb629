/*
 * Resolves the process-wide settings and holds the app version, the clock offset, the price-step
 * bands and the feature modes. The service getters go through configSetting, which tries the
 * environment, then the cached settings file, then a default that is often built by sandboxAddress
 * from the sandbox port. init() sets the version and build number once and starts the time
 * request, whose answer later lands in the static that timeOffset() returns. Price steps and
 * feature checks are lookups in function-local statics.
 */
#include "shared/config/config.h"

#include "core/i18n.h"
#include "shared/config/app_links.h"
#include "shared/config/flavor.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/datetime/ntp_client.h"

#include <nlohmann/json.hpp>

#include <QSettings>
#include <QVariantMap>

#include <cmath>
#include <optional>
#include <stdexcept>

namespace tovra {

namespace {

std::optional<QString> s_appVersion;
std::optional<int> s_appBuildNumber;
qint64 s_timeOffset = 0;
bool s_offsetRequestPending = false;
std::optional<QVariantMap> s_settingsFile;

const QVariantMap &configSettingsFile()
{
    if (!s_settingsFile) {
        // The map is created before the path is checked, so an unset variable also counts as
        // loaded and is not looked at again until reloadSettings().
        s_settingsFile.emplace();
        const QString path = qEnvironmentVariable("TOVRA_SETTINGS_FILE");
        if (!path.isEmpty()) {
            QSettings settings(path, QSettings::IniFormat);
            // QSettings returns keys inside an INI section as "section/key", so the plain file
            // keys must stand outside sections or under [General].
            for (const QString &key : settings.allKeys())
                s_settingsFile->insert(key, settings.value(key));
        }
    }
    return *s_settingsFile;
}

// An empty value counts as unset both in the environment and in the file, so neither can blank out
// a non-empty default. The environment is read anew on each call, while the file's values stay
// cached.
QString configSetting(const char *env, const char *fileKey, const QString &fallback)
{
    const QString fromEnv = qEnvironmentVariable(env);
    if (!fromEnv.isEmpty())
        return fromEnv;
    const QString fromFile = configSettingsFile().value(QLatin1String(fileKey)).toString();
    if (!fromFile.isEmpty())
        return fromFile;
    return fallback;
}

// Joins scheme, loopback host, sandbox port and path; an empty path gives an origin without a
// trailing slash. The port is looked up on each call, so these defaults follow TOVRA_SANDBOX_PORT.
QString sandboxAddress(const char *scheme, const char *path)
{
    return QString::fromLatin1(scheme) + QStringLiteral("://127.0.0.1:") + Config::sandboxPort() +
           QString::fromLatin1(path);
}

} // namespace

QString Config::sandboxPort()
{
    const QString port = qEnvironmentVariable("TOVRA_SANDBOX_PORT");
    return port.isEmpty() ? QStringLiteral("8787") : port;
}

QString Config::sandboxOrigin()
{
    return sandboxAddress("http", "");
}

QString Config::appVersion()
{
    return s_appVersion.value_or(QString());
}

int Config::appBuildNumber()
{
    return s_appBuildNumber.value_or(0);
}

void Config::setAppVersion(const QString &version)
{
    if (s_appVersion)
        throw std::logic_error("The application version is already set.");
    s_appVersion = version;
}

void Config::setAppBuildNumber(const QString &buildNumber)
{
    if (s_appBuildNumber)
        throw std::logic_error("The build number is already set.");
    bool ok = false;
    const int number = buildNumber.toInt(&ok, 10);
    if (!ok)
        throw std::invalid_argument("Invalid build number: " + buildNumber.toStdString());
    // Stored only after it parsed, so a refused text leaves the build number unset and a later
    // call may still succeed. "12" is accepted; "1.2", an empty text and numbers beyond int are
    // refused.
    s_appBuildNumber = number;
}

QCoro::Task<> Config::init()
{
    // A second init() throws here, before another time request is started; the exception reaches
    // whoever awaits the task.
    setAppVersion(QStringLiteral(TOVRA_PACKAGE_VERSION));
    setAppBuildNumber(QStringLiteral(TOVRA_PACKAGE_BUILD_NUMBER));
    initTimeOffset();
    co_return;
}

QString Config::baseUrl()
{
    requireAppFlavor();
    QString url =
        configSetting("TOVRA_BACKEND_URL", "backend_url", sandboxAddress("http", "/api/"));
    // Lets relative paths be appended directly: a setting ending in "/api" becomes one ending in
    // "/api/".
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}

QString Config::identityUrl()
{
    return configSetting("TOVRA_IDENTITY_URL", "identity_url",
                         sandboxAddress("http", "/identitytoolkit.googleapis.com/v1/"));
}

QString Config::secureTokenUrl()
{
    return configSetting("TOVRA_SECURETOKEN_URL", "securetoken_url",
                         sandboxAddress("http", "/securetoken.googleapis.com/v1/token"));
}

QString Config::documentsUrl()
{
    return configSetting(
        "TOVRA_DOCUMENTS_URL", "documents_url",
        sandboxAddress("http", "/v1/projects/tovra/databases/(default)/documents/"));
}

QString Config::documentsListenUrl()
{
    return configSetting("TOVRA_LISTEN_URL", "listen_url", sandboxAddress("ws", "/listen"));
}

QString Config::storageUrl()
{
    return configSetting("TOVRA_STORAGE_URL", "storage_url",
                         sandboxAddress("http", "/v0/b/tovra.appspot.com/o"));
}

QString Config::projectId()
{
    return configSetting("TOVRA_PROJECT_ID", "project_id", QStringLiteral("tovra"));
}

QString Config::storageBucket()
{
    return configSetting("TOVRA_STORAGE_BUCKET", "storage_bucket",
                         QStringLiteral("tovra.appspot.com"));
}

QString Config::webApiKey()
{
    return configSetting("TOVRA_WEB_API_KEY", "web_api_key", QStringLiteral("sandbox-key"));
}

QString Config::ntpHost()
{
    return configSetting("TOVRA_NTP_HOST", "ntp_host", QStringLiteral("127.0.0.1"));
}

quint16 Config::ntpPort()
{
    // The sandbox's time server answers on UDP at its own port number.
    bool ok = false;
    const uint port = configSetting("TOVRA_NTP_PORT", "ntp_port", sandboxPort()).toUInt(&ok);
    // Text that is not a number, 0 and values above 65535 give 8787. Without the upper bound the
    // cast would wrap: 65536 would become port 0.
    return ok && port > 0 && port <= 65535 ? quint16(port) : quint16(8787);
}

QString Config::totpTermsUrl()
{
    return configSetting("TOVRA_TOTP_TERMS_URL", "totp_terms_url",
                         sandboxAddress("http", "/public/smart_otp_terms.pdf"));
}

QString Config::moxRulesUrl()
{
    return configSetting("TOVRA_MOX_RULES_URL", "mox_rules_url",
                         sandboxAddress("http", "/public/mox_rules.pdf"));
}

QString Config::blogUrl()
{
    return configSetting("TOVRA_BLOG_URL", "blog_url", sandboxAddress("http", ""));
}

QString Config::blogApiKey()
{
    return configSetting("TOVRA_BLOG_API_KEY", "blog_api_key", QString());
}

QString Config::supportChatUrl()
{
    return configSetting("TOVRA_SUPPORT_CHAT_URL", "support_chat_url", sandboxAddress("http", ""));
}

QString Config::supportChatChannelKey()
{
    return configSetting("TOVRA_SUPPORT_CHAT_KEY", "support_chat_key", QString());
}

QString Config::gifSearchUrl()
{
    return configSetting("TOVRA_GIF_SEARCH_URL", "gif_search_url",
                         sandboxAddress("http", "/gifs/v1/"));
}

QString Config::gifApiKey()
{
    return configSetting("TOVRA_GIF_API_KEY", "gif_api_key", QString());
}

QStringList Config::blogTagIds()
{
    // Empty parts are dropped, so "7,,8," gives the two ids "7" and "8". The number of ids is not
    // checked here.
    return configSetting("TOVRA_BLOG_TAG_IDS", "blog_tag_ids",
                         QStringLiteral("5001001,5001002,5001003,5001004"))
        .split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QString Config::dailyChallengeCampaignId()
{
    return configSetting("TOVRA_DAILY_CHALLENGE_CAMPAIGN_ID", "daily_challenge_campaign_id",
                         QStringLiteral("cmp_daily_challenge"));
}

QString appDownloadUrl()
{
    return configSetting("TOVRA_APP_DOWNLOAD_URL", "app_download_url",
                         QStringLiteral("https://tovra.vn/tai-ung-dung"));
}

QString Config::websiteUrl()
{
    return configSetting("TOVRA_WEBSITE_URL", "website_url", QStringLiteral("https://tovra.vn"));
}

std::optional<std::chrono::milliseconds> Config::backendIdleTimeout()
{
    bool valid = false;
    const qint64 ms =
        configSetting("TOVRA_BACKEND_IDLE_TIMEOUT_MS", "backend_idle_timeout_ms", QString())
            .toLongLong(&valid);
    // "0" and "-5" parse but are refused like text that is no number; "1500" gives a time-out of
    // 1.5 seconds.
    if (!valid || ms <= 0)
        return std::nullopt;
    return std::chrono::milliseconds(ms);
}

void Config::reloadSettings()
{
    s_settingsFile.reset();
}

qint64 Config::timeOffset()
{
    return s_timeOffset;
}

void Config::setTimeOffset(qint64 offsetMs)
{
    s_timeOffset = offsetMs;
}

void Config::initTimeOffset()
{
    // Calling the coroutine runs it up to its first suspension, so the pending flag is already set
    // when the call returns and a second initTimeOffset() sees it. Dropping the returned task does
    // not cancel the request.
    if (!s_offsetRequestPending) {
        // The request ends by itself: it has a time-out.
        [[maybe_unused]] auto detached = refreshTimeOffset();
    }
    // Loads the Vietnam zone now rather than at the first business rule.
    [[maybe_unused]] const auto zone = datetime_helper::locationVN();
}

QCoro::Task<> Config::refreshTimeOffset()
{
    s_offsetRequestPending = true;
    try {
        const qint64 offset = co_await NtpClient::getNtpOffset(ntpHost(), ntpPort());
        s_timeOffset = offset;
    } catch (...) {
        // Silent: the previous offset stays until the next resume asks again.
    }
    // Reached after success and failure alike, because the catch swallows every exception. If the
    // flag stayed true, initTimeOffset() would not ask again.
    s_offsetRequestPending = false;
}

double Config::transactionBuyFee()
{
    // 0.0025 - 0.001 leaves 0.0015, or 1,500 on a purchase of 1,000,000.
    return transactionFee - taxFee;
}

const QMap<QString, QList<StepPriceLO>> &Config::stepPriceOrderLO()
{
    // A band with equal ends takes every price, so it must come last in its list: stepPriceIn
    // stops at the first match and would not reach a band behind it.
    static const QMap<QString, QList<StepPriceLO>> steps{
        {QStringLiteral("HOSE"), {{0, 10000, 10}, {10000, 50000, 50}, {50000, 50000, 100}}},
        {QStringLiteral("HNX"), {{0, 0, 100}}},
        {QStringLiteral("UPCOM"), {{0, 0, 100}}},
        {QStringLiteral("ETF"), {{0, 0, 10}}},
    };
    return steps;
}

QList<StepPriceLO> Config::stepPricesFor(const QString &exchange)
{
    return stepPriceOrderLO().value(exchange.trimmed().toUpper());
}

int Config::stepPriceFor(const QString &exchange, double price)
{
    return stepPriceIn(stepPricesFor(exchange), price);
}

int Config::stepPriceIn(const QList<StepPriceLO> &bands, double price)
{
    // Lower bound inclusive, as the exchanges' tick-size rule reads: 10,000 đ already steps by 50.
    for (const StepPriceLO &band : bands) {
        // With the HOSE bands 9,990 gives 10 and 49,950 gives 50. 50,000 fails the second band's
        // upper bound and falls to the third, whose equal ends match, giving 100.
        if (band.from == band.to || (band.from <= price && price < band.to))
            return band.step;
    }
    return 1;
}

const QList<int> &Config::listQuickInput()
{
    static const QList<int> amounts{50000, 100000, 200000};
    return amounts;
}

const nlohmann::ordered_json &Config::benefitInvestment()
{
    static const nlohmann::ordered_json data = [] {
        nlohmann::ordered_json value;
        value["min"] = 1000000;
        value["max"] = 100000000;
        value["symbols"] = {"MWG", "VCB", "HPG"};
        // The periods are strings because they are also the keys under "percents", just as the
        // symbols are the keys under "data". A new period or symbol needs an entry in both places.
        value["periods"] = {"3", "5"};
        auto company = [](const char *name, double three, double five) {
            nlohmann::ordered_json entry;
            entry["company_name"] = name;
            entry["percents"]["3"] = three;
            entry["percents"]["5"] = five;
            return entry;
        };
        value["data"]["MWG"] = company("Thế giới di động", 1.2925877146, 2.0211134255);
        value["data"]["VCB"] =
            company("Ngân hàng TMCP Ngoại thương Việt Nam", 0.327896749, 1.5220348478);
        value["data"]["HPG"] = company("CTCP Tập đoàn Hòa Phát", 1.1737798278, 2.1292278927);
        return value;
    }();
    return data;
}

QStringList Config::invitationSteps()
{
    return {i18n(QStringLiteral("invitation_step_download")),
            i18n(QStringLiteral("invitation_step_ekyc")),
            i18n(QStringLiteral("invitation_step_deposit")),
            i18n(QStringLiteral("invitation_step_first_buy"))};
}

// Returns a mutable reference to a static, so a caller's change holds for the whole process and
// shows at the next feature check.
QMap<QString, QString> &Config::features()
{
    static QMap<QString, QString> modes{{QStringLiteral("limit_order"), QStringLiteral("all")},
                                        {QStringLiteral("premium"), QStringLiteral("all")},
                                        {QStringLiteral("audio_room"), QStringLiteral("all")}};
    return modes;
}

QStringList &Config::userEnableTrialFeature()
{
    static QStringList names;
    return names;
}

bool Config::isEnableLimitOrder()
{
    return checkIsEnableFeature(QStringLiteral("limit_order"));
}

bool Config::isEnablePremium()
{
    return checkIsEnableFeature(QStringLiteral("premium"));
}

bool Config::checkIsEnableFeature(const QString &name)
{
    // A name missing from the map counts as "cancel". A mode other than "all" or "trial" is off as
    // well, and "trial" is on only for names in the trial list.
    const QString mode = features().value(name, QStringLiteral("cancel"));
    if (mode == QLatin1String("all"))
        return true;
    if (mode == QLatin1String("trial"))
        return userEnableTrialFeature().contains(name);
    return false;
}

} // namespace tovra
