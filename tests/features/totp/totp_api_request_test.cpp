/*
 * Calls the TOTP service's requests one after another against a local HTTP server and compares
 * what the server recorded with an expected table. Each answer is set just before the call that
 * reads it, so results and requests are checked in one run. The backend address comes from an
 * environment variable, which is followed by a reload of Config both when it is set and when it is
 * removed.
 */
#include "features/totp/data/totp_api_service.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"
#include "shared/config/flavor.h"
#include "support/http_capture_server.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace tovra::totp {
namespace {

TEST(TotpApi, PathsAndBodies)
{
    tovra::test::HttpCaptureServer server;
    if (!appFlavor())
        setAppFlavor(FlavorType::prod);
    qputenv("TOVRA_BACKEND_URL", server.baseUrl().toUtf8());
    Config::reloadSettings();
    ApiManagerV2::shared().setEnvironment(
        ApiEnvironment{[](bool) -> QCoro::Task<QString> { co_return QStringLiteral("t"); },
                       [] { return QString(); }, QStringLiteral("1.0.0"), 1});
    TotpApiServiceImpl api;

    // The empty object carries no fields, so the expected {false, true, false} is what the service
    // fills in by itself.
    server.answerData("{}");
    EXPECT_EQ(tovra::test::runTask(api.checkRegistration(QString())),
              (TotpResponse{false, true, false}));
    server.answerData("\"SECRETBASE32\"");
    EXPECT_EQ(tovra::test::runTask(
                  api.totpRegister(QStringLiteral("111222"), QStringLiteral("$2b$10$hash"))),
              QStringLiteral("SECRETBASE32"));
    // The second argument picks the path: true goes to verify/first and false to verify, with the
    // same body.
    server.answerData("true");
    (void)tovra::test::runTask(api.verifyTotp(QStringLiteral("123456"), true));
    server.answerData("\"tx\"");
    (void)tovra::test::runTask(api.verifyTotp(QStringLiteral("123456"), false));
    server.answerData("false");
    EXPECT_FALSE(tovra::test::runTask(api.verifyPin(QStringLiteral("$2b$10$hash"))));
    server.answerData("null");
    tovra::test::runTask(api.blockPinCode());

    qunsetenv("TOVRA_BACKEND_URL");
    Config::reloadSettings();

    // Rows stand in call order, because the comparison below goes by index.
    const QList<std::pair<QByteArray, QByteArray>> expected = {
        {"POST /api/ekyc/totp/check/registration HTTP/1.1", R"({"device_id":""})"},
        {"POST /api/ekyc/totp/verify/registration HTTP/1.1",
         R"({"email_otp":"111222","pin":"$2b$10$hash","device_id":"","action":"register-totp-pin"})"},
        {"POST /api/ekyc/totp/verify/first HTTP/1.1", R"({"otp":"123456"})"},
        {"POST /api/ekyc/totp/verify HTTP/1.1", R"({"otp":"123456"})"},
        {"POST /api/ekyc/totp/verify/pin HTTP/1.1", R"({"pin":"$2b$10$hash"})"},
        {"POST /api/ekyc/totp/block HTTP/1.1", ""},
    };
    // ASSERT leaves the test on a count mismatch, so the loop can't index past the recorded
    // requests.
    ASSERT_EQ(server.requests.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(server.requests[i].requestLine, expected[i].first);
        EXPECT_EQ(server.requests[i].body, expected[i].second) << expected[i].first.toStdString();
    }
}

} // namespace
} // namespace tovra::totp
