/*
 * Checks the app's configuration: flavor, addresses, settings, price steps, feature switches and
 * property flags. A setting is taken from the environment first, then from the settings file, then
 * from the built-in default. The port, backend address and idle timeout variables are seen on the
 * next read, while the settings file case calls reloadSettings(). This state belongs to the
 * process and parts of it can be set only once, so cases check what is already set and put back
 * the variables, settings and switches they change.
 */
#include "core/i18n.h"
#include "shared/config/config.h"
#include "shared/config/decoration_default.h"
#include "shared/config/flavor.h"
#include "shared/config/property_keys.h"
#include "shared/config/trading_config.h"
#include "support/shown_language.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QTemporaryDir>

#include <stdexcept>

namespace tovra {
namespace {

// CTest runs every case in its own process; the guards keep a whole-binary run working too.
void ensureFlavor()
{
    // setAppFlavor() throws on a second call, so it may only run while no flavor is set.
    if (!appFlavor())
        setAppFlavor(FlavorType::prod);
}

TEST(Flavor, IsWrittenOnceAndRequiredByTheBaseUrl)
{
    // The failure without a flavor can be seen only if no earlier case in the process has set one.
    if (!appFlavor()) {
        EXPECT_THROW((void)Config::baseUrl(), std::logic_error);
        setAppFlavor(FlavorType::prod);
    }
    EXPECT_EQ(appFlavor(), FlavorType::prod);
    // Setting the flavor again throws even when the value is the same.
    EXPECT_THROW(setAppFlavor(FlavorType::prod), std::logic_error);
    EXPECT_EQ(flavorTypeText(FlavorType::prod), QStringLiteral("FlavorType.prod"));
    EXPECT_EQ(Config::baseUrl(), QStringLiteral("http://127.0.0.1:8787/api/"));
}

TEST(Config, DefaultsPointAtTheSandbox)
{
    // Unlike baseUrl(), these addresses are read without a flavor being set first.
    EXPECT_EQ(Config::identityUrl(),
              QStringLiteral("http://127.0.0.1:8787/identitytoolkit.googleapis.com/v1/"));
    EXPECT_EQ(Config::secureTokenUrl(),
              QStringLiteral("http://127.0.0.1:8787/securetoken.googleapis.com/v1/token"));
    EXPECT_EQ(
        Config::documentsUrl(),
        QStringLiteral("http://127.0.0.1:8787/v1/projects/tovra/databases/(default)/documents/"));
    EXPECT_EQ(Config::documentsListenUrl(), QStringLiteral("ws://127.0.0.1:8787/listen"));
    EXPECT_EQ(Config::storageUrl(),
              QStringLiteral("http://127.0.0.1:8787/v0/b/tovra.appspot.com/o"));
    EXPECT_EQ(Config::projectId(), QStringLiteral("tovra"));
    EXPECT_EQ(Config::storageBucket(), QStringLiteral("tovra.appspot.com"));
    EXPECT_EQ(Config::webApiKey(), QStringLiteral("sandbox-key"));
    EXPECT_EQ(Config::ntpHost(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Config::ntpPort(), 8787);
    EXPECT_EQ(Config::totpTermsUrl(),
              QStringLiteral("http://127.0.0.1:8787/public/smart_otp_terms.pdf"));
}

TEST(Config, TheSandboxPortMovesEveryDefaultAddress)
{
    // Needed because this case reads baseUrl(), which throws without a flavor.
    ensureFlavor();
    qputenv("TOVRA_SANDBOX_PORT", "9911");
    EXPECT_EQ(Config::baseUrl(), QStringLiteral("http://127.0.0.1:9911/api/"));
    EXPECT_EQ(Config::identityUrl(),
              QStringLiteral("http://127.0.0.1:9911/identitytoolkit.googleapis.com/v1/"));
    EXPECT_EQ(Config::documentsListenUrl(), QStringLiteral("ws://127.0.0.1:9911/listen"));
    EXPECT_EQ(Config::storageUrl(),
              QStringLiteral("http://127.0.0.1:9911/v0/b/tovra.appspot.com/o"));
    EXPECT_EQ(Config::totpTermsUrl(),
              QStringLiteral("http://127.0.0.1:9911/public/smart_otp_terms.pdf"));
    // The time server's port follows the same variable as the web addresses.
    EXPECT_EQ(Config::ntpPort(), 9911);
    qputenv("TOVRA_BACKEND_URL", "http://example.test/api/");
    EXPECT_EQ(Config::baseUrl(), QStringLiteral("http://example.test/api/"))
        << "an address set on its own still wins";
    // The checks above are EXPECTs, which do not leave the case on failure, so the variables are
    // removed in either event.
    qunsetenv("TOVRA_BACKEND_URL");
    qunsetenv("TOVRA_SANDBOX_PORT");
}

TEST(Config, EnvironmentWinsOverTheSettingsFileWhichWinsOverDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tovra.ini"));
    {
        // The inner scope closes the file, which writes out its buffer before reloadSettings()
        // reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The address is written without its final slash to show that one is added. `web_api_key`
        // is also set in the environment below, so the two sources compete for it.
        file.write("backend_url=http://example.test/api\nntp_port=9999\nweb_api_key=from-file\n");
    }
    qputenv("TOVRA_SETTINGS_FILE", path.toUtf8());
    qputenv("TOVRA_WEB_API_KEY", "from-env");
    Config::reloadSettings();
    ensureFlavor();

    EXPECT_EQ(Config::baseUrl(), QStringLiteral("http://example.test/api/")); // "/" appended
    EXPECT_EQ(Config::ntpPort(), 9999);
    EXPECT_EQ(Config::webApiKey(), QStringLiteral("from-env"));
    // Set neither in the environment nor in the file, so the default remains.
    EXPECT_EQ(Config::projectId(), QStringLiteral("tovra"));
    qunsetenv("TOVRA_SETTINGS_FILE");
    qunsetenv("TOVRA_WEB_API_KEY");
    // Reloading after the variables are gone drops the values read from the temporary file.
    Config::reloadSettings();
}

TEST(Config, TheBackendIdleTimeoutIsTheTransportsUnlessAPositiveNumberIsSet)
{
    using namespace std::chrono_literals;
    EXPECT_EQ(Config::backendIdleTimeout(), std::nullopt);
    // Zero, a negative number and text that is not a number are all treated as if nothing were
    // set, and none of them throws.
    for (const char *unusable : {"0", "-5", "soon"}) {
        qputenv("TOVRA_BACKEND_IDLE_TIMEOUT_MS", unusable);
        EXPECT_EQ(Config::backendIdleTimeout(), std::nullopt) << unusable;
    }
    qputenv("TOVRA_BACKEND_IDLE_TIMEOUT_MS", "1500");
    EXPECT_EQ(Config::backendIdleTimeout(), 1500ms);
    qunsetenv("TOVRA_BACKEND_IDLE_TIMEOUT_MS");
}

TEST(Config, VersionAndBuildNumberAreSetOnceAndTheBuildNumberIsDecimal)
{
    // A build number of 0 means not set yet. Both values can be written only once, so the case
    // cannot repeat in the same process.
    if (Config::appBuildNumber() != 0)
        GTEST_SKIP() << "already set in this process";
    // A rejected text does not use up the single write: the next call still succeeds.
    EXPECT_THROW(Config::setAppBuildNumber(QStringLiteral("12a")), std::invalid_argument);
    Config::setAppBuildNumber(QStringLiteral("42"));
    EXPECT_EQ(Config::appBuildNumber(), 42);
    Config::setAppVersion(QStringLiteral("1.2.3"));
    EXPECT_EQ(Config::appVersion(), QStringLiteral("1.2.3"));
    // A second write is a logic_error, whereas a malformed number is an invalid_argument.
    EXPECT_THROW(Config::setAppVersion(QStringLiteral("1.2.4")), std::logic_error);
    EXPECT_THROW(Config::setAppBuildNumber(QStringLiteral("43")), std::logic_error);
}

TEST(Config, TheInvitationStepsSpeakTheChosenLanguage)
{
    ASSERT_TRUE(loadTranslations(QStringLiteral("en")));
    for (const QString &step : Config::invitationSteps())
        EXPECT_FALSE(test::looksVietnamese(step)) << step.toStdString();
    // The steps are asked for again after the switch, which shows that they follow the loaded
    // language and are not fixed at first use.
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    EXPECT_EQ(Config::invitationSteps(),
              (QStringList{QStringLiteral("Tải app, đăng ký, nhập mã giới thiệu"),
                           QStringLiteral("Xác minh định danh eKYC"),
                           QStringLiteral("Nạp tiền vào tài khoản Tovra*"),
                           QStringLiteral("Thực hiện giao dịch mua đầu tiên*")}));
}

TEST(Config, FeesAndStaticTables)
{
    EXPECT_EQ(Config::transactionBuyFee(), 0.0015);
    EXPECT_EQ(Config::listQuickInput(), (QList<int>{50000, 100000, 200000}));
    EXPECT_EQ(Config::invitationSteps().size(), 4);
    // A const JSON value's operator[] requires the key to exist, so the keys read below have to
    // stay in the table.
    const auto &benefit = Config::benefitInvestment();
    EXPECT_EQ(benefit["min"].get<int>(), 1000000);
    EXPECT_EQ(benefit["data"]["VCB"]["percents"]["5"].get<double>(), 1.5220348478);
    EXPECT_EQ(benefit["data"]["HPG"]["company_name"].get<std::string>(), "CTCP Tập đoàn Hòa Phát");
    // The fallback is true, so a missing "withdraw" entry fails the check just as an enabled one
    // would.
    EXPECT_EQ(TradingConfig::defaultFunctions().value(QStringLiteral("withdraw"), true), false);
    EXPECT_EQ(TradingConfig::defaultSuggestions().first(), QStringLiteral("Chứng quyền"));

    const auto shadows = decoration_default::boxShadowDefault();
    // Fatal on purpose, as first() must not be called on an empty list.
    ASSERT_EQ(shadows.size(), 1);
    // The layout is alpha, red, green, blue: black with an alpha of 10 out of 255.
    EXPECT_EQ(shadows.first().color.rgba(), 0x0A000000u);
    EXPECT_EQ(shadows.first().offset, QPointF(0, 4));
}

TEST(Config, PriceStepBandsIncludeTheirLowerBound)
{
    EXPECT_EQ(Config::stepPricesFor(QStringLiteral("HOSE")).size(), 3);
    EXPECT_TRUE(Config::stepPricesFor(QStringLiteral("NYSE")).isEmpty());

    // On HOSE the step is 10 below 10000, 50 from 10000 up to but not including 50000, and 100
    // from 50000 on; the prices sit on both sides of each border. The exchange name is matched
    // without regard to case or outer spaces, and an exchange with no bands gets a step of 1.
    const struct
    {
        const char *exchange;
        double price;
        int step;
    } cases[] = {
        {"HOSE", 0, 10},     {"HOSE", 9990, 10},   {"HOSE", 10000, 50},   {"HOSE", 10010, 50},
        {"HOSE", 49950, 50}, {"HOSE", 50000, 100}, {"HOSE", 120000, 100}, {" hose ", 10000, 50},
        {"HNX", 15300, 100}, {"UPCOM", 1, 100},    {"ETF", 18000, 10},    {"NYSE", 10000, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Config::stepPriceFor(QLatin1String(c.exchange), c.price), c.step)
            << c.exchange << " " << c.price;
}

TEST(Config, FeatureSwitchModes)
{
    EXPECT_TRUE(Config::isEnableLimitOrder());
    EXPECT_TRUE(Config::isEnablePremium());

    // features() gives access to the shared table itself, so this write changes what later calls
    // see.
    Config::features()[QStringLiteral("limit_order")] = QStringLiteral("trial");
    EXPECT_FALSE(Config::isEnableLimitOrder()); // empty trial list
    Config::userEnableTrialFeature().append(QStringLiteral("limit_order"));
    EXPECT_TRUE(Config::isEnableLimitOrder());

    Config::features()[QStringLiteral("premium")] = QStringLiteral("cancel");
    EXPECT_FALSE(Config::isEnablePremium());
    Config::features().remove(QStringLiteral("premium")); // a name without a switch
    EXPECT_FALSE(Config::isEnablePremium());
    // A mode that is not known counts as off, like a missing switch.
    Config::features()[QStringLiteral("premium")] = QStringLiteral("beta");
    EXPECT_FALSE(Config::isEnablePremium());

    // Both switches go back to on and the trial list is emptied, because later cases in the same
    // process read the same tables.
    Config::features()[QStringLiteral("premium")] = QStringLiteral("all");
    Config::features()[QStringLiteral("limit_order")] = QStringLiteral("all");
    Config::userEnableTrialFeature().clear();
}

TEST(PropertyKeys, GroupsVariantAndTovraTurnFlagsOn)
{
    ensureFlavor();

    // Two different values turn a flag on here: "variant" for the chat bot and "tovra" for the
    // 1000 quantity trade.
    property_keys::initUserProperty(nlohmann::ordered_json{
        {"chat_bot", "variant"}, {"trade_1000_qty", "tovra"}, {"post_cm_group", "variant"}});
    EXPECT_TRUE(property_keys::isChatBotActive());
    EXPECT_TRUE(property_keys::isTrade1000QtyActive());
    EXPECT_FALSE(property_keys::isMxStatisticProfileActive());

    // The outer braces hold one pair that starts with a string, which nlohmann::json reads as an
    // object with one member. The value "control" switches an active flag off again.
    property_keys::initUserProperty(nlohmann::ordered_json{{"chat_bot", "control"}});
    EXPECT_FALSE(property_keys::isChatBotActive());
    EXPECT_TRUE(property_keys::isTrade1000QtyActive()); // missing property keeps its flag
}

} // namespace
} // namespace tovra
