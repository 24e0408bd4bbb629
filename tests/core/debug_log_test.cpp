#include "core/debug_log.h"
#include "core/tracking_service.h"

#include <gtest/gtest.h>

namespace tovra {
namespace {

struct RedactionCase
{
    const char *input;
    const char *secret;
};

class DebugLogRedaction : public ::testing::TestWithParam<RedactionCase>
{};

TEST_P(DebugLogRedaction, TheSecretNeverReachesTheLog)
{
    QStringList lines;
    const auto previous = setLogSink([&](const QString &line) { lines << line; });
    debugLog(QString::fromUtf8(GetParam().input));
    setLogSink(previous);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_FALSE(lines.first().contains(QString::fromUtf8(GetParam().secret)))
        << lines.first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Secrets, DebugLogRedaction,
    ::testing::Values(
        RedactionCase{R"(curl -X POST -d '{"email":"a@b.vn","password":"S3cret!pw"}')",
                      "S3cret!pw"},
        RedactionCase{R"({"data":{"secret":"GEZDGNBVGY3TQOJQ","qr":"x"}})", "GEZDGNBVGY3TQOJQ"},
        RedactionCase{R"({"pin":"$2b$10$abcdefghijklmnopqrstuv"})", "abcdefghijklmnopqrstuv"},
        RedactionCase{R"({"otp_code": 123456})", "123456"},
        RedactionCase{R"({"code":"654321","email":"a@b.vn"})", "654321"},
        RedactionCase{R"({"refreshToken":"AMf-vBx_refresh"})", "AMf-vBx_refresh"},
        RedactionCase{R"({"transaction_token":"tx-abc-123"})", "tx-abc-123"},
        RedactionCase{"-H \"authorization: Bearer eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ1In0.c2ln\"",
                      "eyJhbGciOiJIUzI1NiJ9"},
        RedactionCase{"authorization: rawtoken123", "rawtoken123"},
        RedactionCase{"GET /v1/token?grant_type=refresh_token&refresh_token=RT-777&x=1", "RT-777"},
        RedactionCase{R"({\"password\":\"inner-pw\"})", "inner-pw"},
        RedactionCase{R"({"postBody":"id_token=idp-secret-1&providerId=google.com"})",
                      "idp-secret-1"}));

TEST(DebugLog, OrdinaryTextPassesUnchanged)
{
    const QString line =
        QStringLiteral(R"(GET /api/stock-pricing?symbol=FPT&page=1& {"status":200,"code":"FPT"})");
    EXPECT_EQ(redactSecrets(line), line);
}

TEST(TrackingService, EventWithoutParametersLogsNullAndInstanceIsShared)
{
    QStringList lines;
    const auto previous = setLogSink([&](const QString &line) { lines << line; });
    TrackingService::shared().trackFirebaseEvent(QStringLiteral("market_view"));
    TrackingService::shared().trackFirebaseEvent(QStringLiteral("buy"),
                                                 QVariantMap{{"symbol", "FPT"}});
    setLogSink(previous);
    EXPECT_EQ(lines, (QStringList{"ANALYTICS_FIREBASE_EVENT: market_view null",
                                  "ANALYTICS_FIREBASE_EVENT: buy {symbol: FPT}"}));
    EXPECT_EQ(&TrackingService::shared(), &TrackingService::shared());
}

} // namespace
} // namespace tovra
