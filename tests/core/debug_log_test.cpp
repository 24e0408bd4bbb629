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
        // The first name meets no colon; the second does, past spaces.
        RedactionCase{"secrets are kept; x_api_key :  key-4242", "key-4242"},
        RedactionCase{"GET /v1/token?grant_type=refresh_token&refresh_token=RT-777&x=1", "RT-777"},
        RedactionCase{R"({\"password\":\"inner-pw\"})", "inner-pw"},
        RedactionCase{R"({"postBody":"id_token=idp-secret-1&providerId=google.com"})",
                      "idp-secret-1"},
        // A body cut off by the log's length limit in the middle of the secret.
        RedactionCase{R"(--data-raw '{"email":"a@b.vn","password":"S3cret!pw-cut)", "S3cret!pw"},
        RedactionCase{R"({\"password\":\"inner-pw-cut)", "inner-pw"},
        RedactionCase{R"({"password":"ab\"cd-after-quote"})", "cd-after-quote"},
        RedactionCase{R"({"pwd":"hunter22"})", "hunter22"},
        RedactionCase{"login?user=a&pwd=hunter22", "hunter22"},
        RedactionCase{"GET /callback?code=4/0AeaYSHB-oauth-code&state=s1", "4/0AeaYSHB"},
        RedactionCase{"grant_type=authorization_code&code_verifier=dBjftJeZ4CVP-mB92K27uhbU",
                      "dBjftJeZ4CVP"},
        RedactionCase{R"({"code":"4/0AeaYSHBx3Zk9mN2pQ7rT5vW8","state":"s"})", "4/0AeaYSHB"},
        RedactionCase{R"({"code_verifier":"dBjftJeZ4CVP-mB92K27uhbUJU1p1r"})", "dBjftJeZ4CVP"},
        RedactionCase{R"({"status":200,"data":"GEZDGNBVGY3TQOJQGEZDGNBV"})", "GEZDGNBVGY3TQOJQ"},
        // A token cut off by the log's length limit past its first dot.
        RedactionCase{R"({"note":"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ1In0)", "eyJzdWIiOiJ1In0"},
        RedactionCase{R"(config password: "hunter22")", "hunter22"}));

// Every secret name is found wherever it sits in a field's name, however it is cased, in JSON,
// in query pairs and in header lines.
TEST(DebugLog, EverySecretNameIsFoundInEveryShape)
{
    const char *names[] = {"password",      "passwd",     "pass_word",   "pwd",           "pin",
                           "otp",           "secret",     "token",       "authorization", "oobcode",
                           "code_verifier", "credential", "private_key", "api_key",       "apikey",
                           "salt",          "hash_code"};
    for (const char *name : names) {
        const QString plain = QString::fromLatin1(name);
        const QStringList fields = {plain, plain.toUpper(),
                                    QStringLiteral("my_") + plain + QStringLiteral("_2")};
        for (const QString &field : fields) {
            const QStringList lines = {
                QStringLiteral(R"({"id":1,")") + field + QStringLiteral(R"(":"v4lue-x"})"),
                QStringLiteral("GET /a?x=1&") + field + QStringLiteral("=v4lue-x&y=2"),
                field + QStringLiteral(": v4lue-x")};
            for (const QString &line : lines) {
                const QString redacted = redactSecrets(line);
                EXPECT_FALSE(redacted.contains(QStringLiteral("v4lue-x"))) << line.toStdString();
                EXPECT_TRUE(redacted.contains(field)) << redacted.toStdString();
            }
        }
    }
}

TEST(DebugLog, OrdinaryTextPassesUnchanged)
{
    const QString line = QStringLiteral(
        R"(GET /api/stock-pricing?symbol=FPT&page=1& {"status":200,"code":"FPT","data":"SUCCESS",)"
        R"("contract":{"code":"contract_code_preview_saving"}})");
    EXPECT_EQ(redactSecrets(line), line);
    // An answer cut off in the middle of a price.
    const QString prices = QStringLiteral(
        R"({"symbol":"ABB","name":"Ngân hàng","close_price":[{"timeline":1796803200,"price":7.)");
    EXPECT_EQ(redactSecrets(prices), prices);
    // A C++ scope is no header line, even when a secret's name is part of it.
    const QString scope = QStringLiteral("[DISPOSE]: tovra::totp::TotpGenerateNotifier");
    EXPECT_EQ(redactSecrets(scope), scope);
    const QString warning = QStringLiteral(
        "WARNING: No system keyring: secrets are kept in /home/u/.local/share/Tovra only "
        "obfuscated; whoever can read the user's files can read them.");
    EXPECT_EQ(redactSecrets(warning), warning);
}

TEST(DebugLog, AnEmptySinkTurnsTheLogOff)
{
    QStringList lines;
    const LogSink previous = setLogSink({});
    EXPECT_FALSE(debugLogEnabled());
    debugLog(QStringLiteral("dropped"));
    setLogSink([&lines](const QString &line) { lines.append(line); });
    EXPECT_TRUE(debugLogEnabled());
    debugLog(QStringLiteral("password=hunter2"));
    setLogSink(previous);
    EXPECT_EQ(lines, QStringList{QStringLiteral("password=***")});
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
