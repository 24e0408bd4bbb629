/*
 * Checks the authentication service's HTTP calls against a local capture server, then the parsing
 * of the OTP answer and the names of the walk-through events. The service tests set the server's
 * next answer, run a call and inspect either its result or the request that arrived. The parsing
 * tests feed JSON with hand-made tokens straight to the reader, and the tracking test listens on
 * the log sink.
 */
#include "auth_core_capture_server.h"
#include "core/debug_log.h"
#include "core/json/json_reader.h"
#include "features/account/data/request_otp_response.h"
#include "features/account/domain/walk_through_tracking.h"
#include "features/authentication/data/authentication_api_service.h"
#include "features/authentication/domain/sign_in_type.h"
#include "platform/api/api_manager_v2.h"
#include "support/run_task.h"

#include <nlohmann/json.hpp>

#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

namespace tovra::authentication {
namespace {

using account::Providers;
using account::RequestOTPResponse;
using account::WalkThroughTracking;

class AuthCoreApiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Replaces the shared manager's environment before each test. The fixed "user-id-token"
        // stands for the signed-in user, so a bearer with that text can be told from one passed in
        // by the caller.
        ApiManagerV2::shared().setEnvironment(ApiEnvironment{
            [](bool) -> QCoro::Task<QString> { co_return QStringLiteral("user-id-token"); },
            [] { return QString(); }, QStringLiteral("1.0.0"), 1});
    }

    test::AuthCaptureServer server;
    // Built from the server's address, so the server has to be declared first. The "ekyc/" prefix
    // reappears in the paths checked below.
    AuthenticationApiServiceImpl service{server.baseUrl(), QStringLiteral("ekyc/")};
};

TEST_F(AuthCoreApiTest, EachOperationSendsItsPathBearerAndHeaders)
{
    // Registration finds its token inside an object, under "custom_token".
    server.answer = R"({"status":200,"data":{"custom_token":"ct-1"},"message":"OK"})";
    EXPECT_EQ(tovra::test::runTask(
                  service.register_(QStringLiteral("a@b.vn"), QStringLiteral("Secret@1"))),
              QStringLiteral("ct-1"));
    // Provider sign-up takes the token directly as the data string. This answer also stays in
    // place for the three calls that follow, whose results are dropped because only their requests
    // matter.
    server.answer = R"({"status":200,"data":"ct-2","message":"OK"})";
    EXPECT_EQ(tovra::test::runTask(
                  service.signUpWithProvider(QStringLiteral("google"), QStringLiteral("g-token"),
                                             std::nullopt, QStringLiteral("REF1"))),
              QStringLiteral("ct-2"));
    (void)tovra::test::runTask(service.signUpWithProvider(QStringLiteral("apple"),
                                                          QStringLiteral("a-token"),
                                                          QStringLiteral("raw-nonce"), QString()));
    (void)tovra::test::runTask(
        service.verifyRegisterOtp(QStringLiteral("otp-token"), QStringLiteral("123456")));
    (void)tovra::test::runTask(service.verifyReferralCode(QStringLiteral("DEMO2026")));

    // Stops the test here if a request is missing, since the code below indexes entries 0 to 4 in
    // the order of the calls.
    ASSERT_EQ(server.requests.size(), 5);
    const auto &registerRequest = server.requests[0];
    EXPECT_EQ(registerRequest.method, "POST");
    EXPECT_EQ(registerRequest.path, "/api/ekyc/users");
    // Registration goes out without a bearer even though the environment could supply one.
    EXPECT_FALSE(registerRequest.headers.contains("authorization"));
    // Bodies are compared as parsed JSON, so spacing does not matter.
    EXPECT_EQ(json::parse(registerRequest.body),
              json::parse(R"({"email":"a@b.vn","password":"Secret@1"})"));

    const auto &google = server.requests[1];
    EXPECT_EQ(google.path, "/api/ekyc/user/register-providers");
    // The provider's token is sent as the bearer, in place of the user's, and the provider is
    // named in its own header.
    EXPECT_EQ(google.headers.value("authorization"), "Bearer g-token");
    EXPECT_EQ(google.headers.value("provider"), "google");
    EXPECT_FALSE(google.headers.contains("raw-nonce")); // absent, not empty
    EXPECT_EQ(json::parse(google.body), json::parse(R"({"referral_code":"REF1"})"));

    const auto &apple = server.requests[2];
    // The nonce was passed this time, so its header is present with the value unchanged.
    EXPECT_EQ(apple.headers.value("raw-nonce"), "raw-nonce");
    EXPECT_EQ(apple.headers.value("authorization"), "Bearer a-token");

    const auto &otp = server.requests[3];
    EXPECT_EQ(otp.method, "PUT");
    EXPECT_EQ(otp.path, "/api/ekyc/users/email-verification-otps");
    // The code is confirmed with the token given to the call, which therefore does not depend on a
    // signed-in user.
    EXPECT_EQ(otp.headers.value("authorization"), "Bearer otp-token");
    EXPECT_EQ(json::parse(otp.body), json::parse(R"({"otp":"123456"})"));

    const auto &referral = server.requests[4];
    EXPECT_EQ(referral.path, "/api/ekyc/users/referral-codes");
    // The call takes no token, so the bearer is the one from the environment.
    EXPECT_EQ(referral.headers.value("authorization"), "Bearer user-id-token");
    EXPECT_EQ(json::parse(referral.body), json::parse(R"({"referral_code":"DEMO2026"})"));
}

TEST_F(AuthCoreApiTest, AnswersOfTheWrongShapeFail)
{
    // All three report status 200, so the failure has to come from the data: a string where an
    // object is expected, a number as the token, and an object without the token.
    const QList<QByteArray> registerAnswers{
        R"({"status":200,"data":"not-an-object","message":"OK"})",
        R"({"status":200,"data":{"custom_token":12},"message":"OK"})",
        R"({"status":200,"data":{},"message":"OK"})",
    };
    for (const QByteArray &answer : registerAnswers) {
        server.answer = answer;
        EXPECT_THROW((void)tovra::test::runTask(
                         service.register_(QStringLiteral("a@b.vn"), QStringLiteral("x"))),
                     json::JsonFormatError)
            << answer.constData();
    }
    // For the referral check the data must be a plain string, so an object is refused even if it
    // contains a token.
    server.answer = R"({"status":200,"data":{"token":"x"},"message":"OK"})";
    EXPECT_THROW((void)tovra::test::runTask(service.verifyReferralCode(QStringLiteral("C"))),
                 json::JsonFormatError);
    // Null counts as a wrong shape too; it does not become an empty token.
    server.answer = R"({"status":200,"data":null,"message":"OK"})";
    EXPECT_THROW((void)tovra::test::runTask(service.signUpWithProvider(
                     QStringLiteral("google"), QStringLiteral("t"), std::nullopt, QString())),
                 json::JsonFormatError);
}

// Header {"alg":"HS256"}; claims as given; an empty signature part.
QString authCoreToken(const char *claims)
{
    // JWT parts use the URL-safe Base64 alphabet without padding. The claims "[1,2]", for example,
    // become "WzEsMl0", where ordinary Base64 would add one "=".
    const QByteArray header =
        QByteArray(R"({"alg":"HS256"})")
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    const QByteArray payload =
        QByteArray(claims).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    // The third part is the fixed text "sig", which gives the token its three parts separated by
    // dots.
    return QString::fromLatin1(header + '.' + payload + ".sig");
}

TEST(AuthCoreRequestOtpResponse, ReadsTheAnswerOrFailsAsTheRecordPromises)
{
    using Json = nlohmann::ordered_json;
    // The one moment that every row below must yield, however its text is written.
    const QDateTime expiry(QDate(2026, 12, 15), QTime(8, 5), Qt::UTC);
    struct Row
    {
        const char *name;
        Json answer;
        QString token;
        QString email;
    };
    const QString withEmail = authCoreToken(R"({"email":"new@tovra.vn","sub":"u1"})");
    const QString withoutEmail = authCoreToken(R"({"sub":"u1","email":null})");
    // A missing token and a null token both read as empty, and so does a null e-mail claim. The
    // last row gives the time as 15:05 at +07:00, which is 08:05 UTC and so the same moment.
    const std::vector<Row> rows{
        {"no token", Json{{"otp_expired_at", "2026-12-15T08:05:00.000Z"}}, QString(), QString()},
        {"null token", Json{{"otp_expired_at", "2026-12-15T08:05:00Z"}, {"token", nullptr}},
         QString(), QString()},
        {"e-mail claim",
         Json{{"otp_expired_at", "2026-12-15T08:05:00.000Z"}, {"token", withEmail.toStdString()}},
         withEmail, QStringLiteral("new@tovra.vn")},
        {"null claim",
         Json{{"otp_expired_at", "2026-12-15T15:05:00+07:00"},
              {"token", withoutEmail.toStdString()}},
         withoutEmail, QString()},
    };
    for (const Row &row : rows) {
        const RequestOTPResponse response = RequestOTPResponse::fromJson(row.answer);
        // Compared in milliseconds since the epoch, so the time zone kept in the parsed value
        // plays no part.
        EXPECT_EQ(response.otpExpiredAt.toMSecsSinceEpoch(), expiry.toMSecsSinceEpoch())
            << row.name;
        EXPECT_EQ(response.token, row.token) << row.name;
        EXPECT_EQ(response.email, row.email) << row.name;
    }

    // Turns the outcome into text: the exception's message, or "no failure" when the answer was
    // accepted. One helper thus serves both the checks for any failure and those for an exact
    // message.
    auto failure = [](const Json &answer) -> std::string {
        try {
            (void)RequestOTPResponse::fromJson(answer);
        } catch (const std::exception &error) {
            return error.what();
        }
        return "no failure";
    };
    // Unlike the token, the expiry is required: a missing, unreadable or null value fails. The
    // wording is left open here.
    EXPECT_NE(failure(Json{{"token", withEmail.toStdString()}}), "no failure");
    EXPECT_NE(failure(Json{{"otp_expired_at", "soon"}}), "no failure");
    EXPECT_NE(failure(Json{{"otp_expired_at", nullptr}}), "no failure");
    // Two parts instead of three are rejected before any claims are read.
    EXPECT_EQ(failure(Json{{"otp_expired_at", "2026-12-15T08:05:00Z"}, {"token", "a.b"}}),
              "Invalid token.");
    // The token has the right form and its claims are valid JSON, but they are a list and not an
    // object, which gives a different message.
    const QString listClaims = authCoreToken("[1,2]");
    EXPECT_EQ(failure(Json{{"otp_expired_at", "2026-12-15T08:05:00Z"},
                           {"token", listClaims.toStdString()}}),
              "Invalid payload.");
}

TEST(AuthCoreTracking, EveryEventButTheSignUpSuccessGoesOutUnderItsNameAndWithV1)
{
    QStringList events;
    // The sink refers to a local list, so it has to be replaced before this function returns.
    const LogSink previous = setLogSink([&events](const QString &line) {
        static const QString prefix = QStringLiteral("ANALYTICS_FIREBASE_EVENT: ");
        // Only the first word after the prefix is kept, which drops the parameters:
        // "walkthrough_view {}" would be stored as "walkthrough_view".
        if (line.startsWith(prefix))
            events << line.mid(prefix.size()).section(QLatin1Char(' '), 0, 0);
    });
    struct Row
    {
        // Holds plain static functions as well as lambdas that supply the provider argument.
        std::function<void()> track;
        QString name;
    };
    // The names are compared letter by letter, including "walkthrough" in the first two rows and
    // "walkthough" in the others. Without a provider the sign-in channel ends in "none".
    const std::vector<Row> rows{
        {&WalkThroughTracking::trackWalkThroughView, QStringLiteral("walkthrough_view")},
        {&WalkThroughTracking::trackWalkThroughSwipeScreen,
         QStringLiteral("walkthrough_swipe_screen")},
        {&WalkThroughTracking::trackSignUpView, QStringLiteral("walkthough_signup_view")},
        {&WalkThroughTracking::trackSignInClick, QStringLiteral("walkthough_signin_click")},
        {&WalkThroughTracking::trackSignInSuccess, QStringLiteral("walkthough_signin_success")},
        {&WalkThroughTracking::trackSignInChannel, QStringLiteral("walkthough_sign_in_none")},
        {[] { WalkThroughTracking::trackSignUpChannel(Providers::google); },
         QStringLiteral("walkthough_sign_up_google")},
        {[] { WalkThroughTracking::trackSignUpChannel(Providers::facebook); },
         QStringLiteral("walkthough_sign_up_facebook")},
        {[] { WalkThroughTracking::trackSignUpChannel(Providers::apple); },
         QStringLiteral("walkthough_sign_up_apple")},
        {[] { WalkThroughTracking::trackSignUpChannel(Providers::phone); },
         QStringLiteral("walkthough_sign_up_phone")},
        {&WalkThroughTracking::trackSendOtpSuccess, QStringLiteral("walkthough_send_otp_success")},
        {&WalkThroughTracking::trackSendOtpFailed, QStringLiteral("walkthough_send_otp_failed")},
    };
    for (const Row &row : rows) {
        events.clear();
        row.track();
        // One call sends two events in this order, for example "walkthrough_view" and then
        // "walkthrough_view_v1".
        EXPECT_EQ(events, (QStringList{row.name, row.name + QStringLiteral("_v1")}))
            << row.name.toStdString();
    }
    events.clear();
    WalkThroughTracking::trackSignUpSuccess();
    // The exception to the pair: only the name with "_v1" is sent.
    EXPECT_EQ(events, QStringList{QStringLiteral("walkthough_signup_success_v1")});
    setLogSink(previous);
}

} // namespace
} // namespace tovra::authentication
