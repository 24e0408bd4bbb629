#pragma once

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <optional>

namespace tovra {

/// One band of the limit-order price step (tick size), in đồng.
struct StepPriceLO
{
    int from = 0;
    int to = 0;
    int step = 0;

    bool operator==(const StepPriceLO &) const = default;
};

/// Process-wide configuration. Addresses and the hosted project's identifiers are settings:
/// an environment variable wins, then the INI file named by TOVRA_SETTINGS_FILE (keys below),
/// then the compiled-in default pointing at the local sandbox.
class Config
{
public:
    // Set once per process by init(); a second assignment throws std::logic_error.
    [[nodiscard]] static QString appVersion();
    [[nodiscard]] static int appBuildNumber();
    static void setAppVersion(const QString &version);
    /// Throws std::invalid_argument unless `buildNumber` is a decimal integer.
    static void setAppBuildNumber(const QString &buildNumber);

    /// Reads the package's version and build number, then starts the time-offset request.
    [[nodiscard]] static QCoro::Task<> init();

    // Settings (env / settings-file key / default).
    /// TOVRA_BACKEND_URL / backend_url; always ends with "/". Requires the flavour to be set.
    /// The local sandbox's port ("8787" unless TOVRA_SANDBOX_PORT says otherwise) and address;
    /// every default service address points there, so the one setting moves them all.
    [[nodiscard]] static QString sandboxPort();
    [[nodiscard]] static QString sandboxOrigin();
    [[nodiscard]] static QString baseUrl();
    /// TOVRA_IDENTITY_URL / identity_url
    [[nodiscard]] static QString identityUrl();
    /// TOVRA_SECURETOKEN_URL / securetoken_url
    [[nodiscard]] static QString secureTokenUrl();
    /// TOVRA_DOCUMENTS_URL / documents_url
    [[nodiscard]] static QString documentsUrl();
    /// TOVRA_LISTEN_URL / listen_url
    [[nodiscard]] static QString documentsListenUrl();
    /// TOVRA_STORAGE_URL / storage_url
    [[nodiscard]] static QString storageUrl();
    /// TOVRA_PROJECT_ID / project_id
    [[nodiscard]] static QString projectId();
    /// TOVRA_STORAGE_BUCKET / storage_bucket
    [[nodiscard]] static QString storageBucket();
    /// TOVRA_WEB_API_KEY / web_api_key
    [[nodiscard]] static QString webApiKey();
    /// TOVRA_NTP_HOST / ntp_host
    [[nodiscard]] static QString ntpHost();
    /// TOVRA_NTP_PORT / ntp_port
    [[nodiscard]] static quint16 ntpPort();
    /// TOVRA_TOTP_TERMS_URL / totp_terms_url: the Smart OTP terms document (a PDF).
    [[nodiscard]] static QString totpTermsUrl();
    /// TOVRA_MOX_RULES_URL / mox_rules_url: the trading contest's rules page.
    [[nodiscard]] static QString moxRulesUrl();
    /// TOVRA_BLOG_URL / blog_url: the blog service's host, without a path.
    [[nodiscard]] static QString blogUrl();
    /// TOVRA_BLOG_API_KEY / blog_api_key: the blog service's key; none is built in (empty).
    [[nodiscard]] static QString blogApiKey();
    /// TOVRA_SUPPORT_CHAT_URL / support_chat_url: the support chat service's host, without a path.
    [[nodiscard]] static QString supportChatUrl();
    /// TOVRA_SUPPORT_CHAT_KEY / support_chat_key: the support chat's channel key; none is built
    /// in (empty).
    [[nodiscard]] static QString supportChatChannelKey();
    /// TOVRA_GIF_SEARCH_URL / gif_search_url: the GIF search's root ("…/gifs/v1/").
    [[nodiscard]] static QString gifSearchUrl();
    /// TOVRA_GIF_API_KEY / gif_api_key: the GIF search's key; none is built in (empty).
    [[nodiscard]] static QString gifApiKey();
    /// TOVRA_BLOG_TAG_IDS / blog_tag_ids: the blog home's four tag ids, comma-separated.
    [[nodiscard]] static QStringList blogTagIds();
    /// TOVRA_DAILY_CHALLENGE_CAMPAIGN_ID / daily_challenge_campaign_id: the challenge's campaign.
    [[nodiscard]] static QString dailyChallengeCampaignId();
    /// TOVRA_WEBSITE_URL / website_url: the maker's public website, without a trailing "/".
    [[nodiscard]] static QString websiteUrl();
    /// TOVRA_BACKEND_IDLE_TIMEOUT_MS / backend_idle_timeout_ms: how long a backend request waits
    /// without a byte before it gives up; none (the transport's own) unless a positive number.
    [[nodiscard]] static std::optional<std::chrono::milliseconds> backendIdleTimeout();
    /// Forgets the settings file read so far (it is read once, at the first setting asked for).
    static void reloadSettings();

    /// Milliseconds to add to the device clock; 0 until the time server answered.
    [[nodiscard]] static qint64 timeOffset();
    static void setTimeOffset(qint64 offsetMs);
    /// Starts a time-server request without waiting for it; a request still in flight is not
    /// doubled. Failures keep the previous offset and are not reported.
    static void initTimeOffset();
    /// The request behind initTimeOffset(), for callers that want to wait for it. Never throws.
    [[nodiscard]] static QCoro::Task<> refreshTimeOffset();

    static constexpr double transactionFee = 0.0025;
    static constexpr double taxFee = 0.001;
    [[nodiscard]] static double transactionBuyFee();

    /// Price-step bands keyed by the exchange code in capitals.
    [[nodiscard]] static const QMap<QString, QList<StepPriceLO>> &stepPriceOrderLO();
    /// The bands of the trimmed, upper-cased exchange code; empty for an unknown code.
    [[nodiscard]] static QList<StepPriceLO> stepPricesFor(const QString &exchange);
    /// The step of the first band with from <= price < to, or whose from equals its to (it takes
    /// every price no earlier band took); 1 when none matches.
    [[nodiscard]] static int stepPriceFor(const QString &exchange, double price);
    /// The same rule over bands already looked up.
    [[nodiscard]] static int stepPriceIn(const QList<StepPriceLO> &bands, double price);

    [[nodiscard]] static const QList<int> &listQuickInput();
    /// The built-in profit-simulator data ("min", "max", "symbols", "periods", "data").
    [[nodiscard]] static const nlohmann::ordered_json &benefitInvestment();
    [[nodiscard]] static QStringList invitationSteps();

    /// Feature name -> mode ("all", "cancel" or "trial").
    [[nodiscard]] static QMap<QString, QString> &features();
    /// Names for which a "trial" feature is on; nothing fills it.
    [[nodiscard]] static QStringList &userEnableTrialFeature();
    [[nodiscard]] static bool isEnableLimitOrder();
    [[nodiscard]] static bool isEnablePremium();

private:
    [[nodiscard]] static bool checkIsEnableFeature(const QString &name);
};

} // namespace tovra
