/*
 * Checks how the shared AuthService gets an access token and how the claims and expiry of a JWT
 * are read. The service cases plug in a fake token source that records what it was asked, so they
 * can check the calls behind a token as well as the token itself. The JWT cases build tokens from
 * raw JSON and move a fake clock, which lets expiry be tested to the millisecond.
 */
#include "shared/auth/auth_service.h"
#include "shared/auth/id_token_source.h"
#include "shared/auth/jwt.h"

#include "core/json/json_reader.h"
#include "shared/config/config.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tovra {
namespace {

class FakeIdTokenSource final : public IdTokenSource
{
public:
    bool hasCurrentUser() const override { return signedIn; }
    void reloadCurrentUser() override { ++reloads; }
    QCoro::Task<QString> idToken(bool forceRefresh) override
    {
        lastForce = forceRefresh;
        // The function is a coroutine, so the exception is kept in the task and reaches the caller
        // when the result is awaited.
        if (failure)
            throw std::runtime_error(failure);
        // The two tokens differ so that the returned text shows which kind of request arrived.
        co_return forceRefresh ? QStringLiteral("fresh-token") : QStringLiteral("cached-token");
    }

    bool signedIn = true;
    int reloads = 0;
    bool lastForce = false;
    // Null means success; otherwise it is the message of the exception to throw.
    const char *failure = nullptr;
};

class AuthServiceTest : public ::testing::Test
{
protected:
    // The service is shared by the process and is handed a plain pointer to a fixture member, so
    // TearDown() has to clear it before that member is destroyed.
    void SetUp() override { AuthService::shared().setTokenSource(&m_source); }
    void TearDown() override { AuthService::shared().setTokenSource(nullptr); }

    FakeIdTokenSource m_source;
};

TEST_F(AuthServiceTest, ReloadsTheUserAndHandsOutItsToken)
{
    EXPECT_EQ(test::runTask(AuthService::shared().getAccessToken()),
              QStringLiteral("cached-token"));
    EXPECT_EQ(m_source.reloads, 1);
    EXPECT_FALSE(m_source.lastForce);
    EXPECT_EQ(test::runTask(AuthService::shared().getAccessToken(true)),
              QStringLiteral("fresh-token"));
    EXPECT_TRUE(m_source.lastForce);
}

TEST_F(AuthServiceTest, WithoutASignedInUserItFails)
{
    m_source.signedIn = false;
    try {
        (void)test::runTask(AuthService::shared().getAccessToken());
        FAIL() << "expected a failure";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "Account disabled or locked by Admin");
    }
    // The check for a user comes before the reload, so a signed-out request never touches the
    // source's user.
    EXPECT_EQ(m_source.reloads, 0);

    // With no source at all the request fails with the same exception type as for a signed-out
    // user.
    AuthService::shared().setTokenSource(nullptr);
    EXPECT_THROW((void)test::runTask(AuthService::shared().getAccessToken()), std::runtime_error);
}

TEST_F(AuthServiceTest, IdentityErrorsPassThrough)
{
    m_source.failure = "TOKEN_EXPIRED";
    try {
        (void)test::runTask(AuthService::shared().getAccessToken(true));
        FAIL() << "expected a failure";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "TOKEN_EXPIRED");
    }
    // dispose() has to complete after a failed request too; an exception from it would fail the
    // case.
    test::runTask(AuthService::shared().dispose());
}

// Encodes as JWT parts require: "-" and "_" in place of "+" and "/", and no "=" at the end.
QString base64Url(const QByteArray &json)
{
    return QString::fromLatin1(
        json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Only the middle part varies; the first and last parts are fixed text that completes the
// three-part form.
QString tokenWith(const QByteArray &payload)
{
    return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.") + base64Url(payload) + QStringLiteral(".sig");
}

TEST(Jwt, ReadsTheClaimsAndTheirExpiry)
{
    const auto claims = Jwt::parseJwt(tokenWith(R"({"exp":1700000000,"id":"u1","name":"Hòa"})"));
    EXPECT_EQ(claims["id"].get<std::string>(), "u1");
    EXPECT_EQ(claims["name"].get<std::string>(), "Hòa");
    const auto expiry = Jwt::getExpiryDateFromPayload(claims);
    ASSERT_TRUE(expiry);
    EXPECT_EQ(*expiry, QDateTime(QDate(2023, 11, 14), QTime(22, 13, 20), Qt::UTC));

    // The claim is in seconds and the clock in milliseconds. At exactly 1700000000000 the token is
    // still valid, and one millisecond later it has expired.
    test::FakeClock clock(1700000000000);
    EXPECT_FALSE(Jwt::isExpiredFromPayload(claims));
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(Jwt::isExpiredFromPayload(claims));
    // Without an "exp" claim there is no expiry date, and the token counts as not expired.
    EXPECT_FALSE(Jwt::isExpiredFromPayload(nlohmann::ordered_json::object()));
    EXPECT_FALSE(Jwt::getExpiryDateFromPayload(nlohmann::ordered_json::object()));
}

TEST(Jwt, ExpiryIsJudgedOnTheTimeServersClock)
{
    // "exp" is 1700000000 on the server's clock; the device's is five hours off either way.
    const auto claims = Jwt::parseJwt(tokenWith(R"({"exp":1700000000})"));
    const qint64 expiryMs = 1700000000000;
    const qint64 fiveHours = 5LL * 3600 * 1000;
    for (const qint64 deviceSkew : {-fiveHours, fiveHours}) {
        SCOPED_TRACE(deviceSkew);
        // The offset cancels the device's error. With the device 18000000 ms ahead, the corrected
        // time starts 1000 ms before the expiry, and the advance of 1001 ms takes it 1 ms past.
        Config::setTimeOffset(-deviceSkew);
        test::FakeClock clock(expiryMs - 1000 + deviceSkew);
        EXPECT_FALSE(Jwt::isExpiredFromPayload(claims));
        clock.advance(std::chrono::milliseconds(1001));
        EXPECT_TRUE(Jwt::isExpiredFromPayload(claims));
    }
    // The offset is shared by the process, so it is put back for cases that run later.
    Config::setTimeOffset(0);
}

TEST(Jwt, MalformedTokensFailWithTheirMessages)
{
    // Two and four parts break the three-part form, and an array is valid JSON but not an object
    // of claims. Five characters leave a remainder of 1 when divided by 4, a length no base64 text
    // can have.
    const struct
    {
        QString token;
        const char *message;
    } cases[] = {
        {QStringLiteral("only.two"), "Invalid token."},
        {QStringLiteral("a.b.c.d"), "Invalid token."},
        {tokenWith("[1,2]"), "Invalid payload."},
        {QStringLiteral("h.") + QString(5, QLatin1Char('A')) + QStringLiteral(".s"),
         "Illegal base64 string."},
    };
    for (const auto &c : cases) {
        try {
            (void)Jwt::parseJwt(c.token);
            ADD_FAILURE() << "no failure for " << c.token.toStdString();
        } catch (const std::exception &error) {
            EXPECT_STREQ(error.what(), c.message) << c.token.toStdString();
        }
    }
    // Text that is not JSON fails with the reader's own exception type, apart from the messages
    // above.
    EXPECT_THROW((void)Jwt::parseJwt(tokenWith("not json")), json::JsonFormatError);
}

TEST(Jwt, PaddingIsRestoredForEveryLength)
{
    // {"a":1} is 7 bytes: 10 characters (4n + 2) without padding; {"ab":1} 11 (4n + 3).
    EXPECT_EQ(base64Url(R"({"a":1})").size() % 4, 2);
    EXPECT_EQ(Jwt::parseJwt(tokenWith(R"({"a":1})"))["a"].get<int>(), 1);
    EXPECT_EQ(base64Url(R"({"ab":1})").size() % 4, 3);
    EXPECT_EQ(Jwt::parseJwt(tokenWith(R"({"ab":1})"))["ab"].get<int>(), 1);
    // A payload whose encoding uses the URL alphabet's "-" or "_".
    const QByteArray payload = R"({"k":"~~~???"})";
    const QString encoded = base64Url(payload);
    EXPECT_TRUE(encoded.contains(QLatin1Char('-')) || encoded.contains(QLatin1Char('_')));
    EXPECT_EQ(Jwt::parseJwt(tokenWith(payload))["k"].get<std::string>(), "~~~???");
}

} // namespace
} // namespace tovra
