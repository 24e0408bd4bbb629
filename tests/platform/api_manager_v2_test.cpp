/*
 * Drives the shared API client through whole requests and checks what goes out and what comes
 * back. A capture server keeps the raw request, for tests about the query, the headers and broken
 * answers, while the sandbox replays scripted answers for tests about statuses, retries and
 * logging. The client is one object for the whole process, so a test that sends first installs its
 * own environment, whose token callback counts how often it is asked. Requests are coroutines:
 * runTask drives one to its end and lets its exception reach the test.
 */
#include "platform_fixture.h"

#include "core/debug_log.h"
#include "core/i18n.h"
#include "incomplete_answers.h"
#include "platform/api/api_exception.h"
#include "platform/api/api_manager_v2.h"
#include "platform/api/network_exception.h"
#include "support/http_capture_server.h"
#include "support/run_task.h"

#include <QTimeZone>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace tovra {
namespace {

using Json = nlohmann::ordered_json;

// Shared by the test and the token callback. It is held by shared_ptr because the client keeps the
// environment, and with it the callback, after the test that installed it has ended.
struct TokenCounter
{
    int calls = 0;
    // A subset of calls: one plain ask followed by three forced ones leaves calls at 4 and forced
    // at 3.
    int forced = 0;
};

// Builds an environment with fixed values, so that header tests can compare exact text. The token
// callback has no await, so it uses the captured counter before the call returns; one that
// suspended would also need its closure to stay alive.
ApiEnvironment testEnvironment(std::shared_ptr<TokenCounter> counter)
{
    return ApiEnvironment{
        [counter](bool force) -> QCoro::Task<QString> {
            ++counter->calls;
            if (force)
                ++counter->forced;
            // A forced refresh gives the same text as a plain ask, so only the counter can tell
            // the two apart.
            co_return QStringLiteral("user-token");
        },
        [] { return QStringLiteral("dev-1"); },
        QStringLiteral("1.2.3"),
        45,
    };
}

// Pins the exact query text. Pairs keep the order they were written in, each pair ends with "&",
// the last one too, and without pairs there is not even a "?".
TEST(APIInputTest, QueryTextFollowsInsertionOrderAndEncodesValues)
{
    // 08:30 at seven hours ahead of UTC is 01:30 UTC, which is the time the date row expects.
    QDateTime vietnam(QDate(2024, 5, 1), QTime(8, 30), QTimeZone(7 * 3600));
    struct Case
    {
        const char *name;
        std::optional<APIInput::Parameters> parameters;
        QString query;
    };
    // In "a&b=c+d#" each of the four special characters would change the meaning of the query if
    // sent bare, so they become %26, %3D, %2B and %23. An empty parameter list and an absent one
    // must give the same address.
    const QList<Case> cases = {
        {"page and size", APIInput::Parameters{{"page", 1}, {"size", 15}}, "?page=1&size=15&"},
        {"date-time in UTC", APIInput::Parameters{{"from", vietnam}},
         "?from=2024-05-01T01%3A30%3A00.000Z&"},
        {"ampersand stays in its value",
         APIInput::Parameters{{"keyword", QStringLiteral("a&b=c+d#")}},
         "?keyword=a%26b%3Dc%2Bd%23&"},
        {"non-ASCII", APIInput::Parameters{{"q", QStringLiteral("Vàng")}}, "?q=V%C3%A0ng&"},
        {"double", APIInput::Parameters{{"rate", 1.5}}, "?rate=1.5&"},
        {"empty", APIInput::Parameters{}, ""},
        {"absent", std::nullopt, ""},
    };
    for (const Case &c : cases) {
        APIInput input(QStringLiteral("http://h/api/x"), HTTPMethodAPI::get,
                       {.parameters = c.parameters});
        EXPECT_EQ(input.queryParams(), c.query) << c.name;
        // Building the QUrl must leave the encoded text alone: a second encoding would turn %26
        // into %2526, and a decoding would split the value.
        EXPECT_EQ(input.requestUrl().toString(QUrl::FullyEncoded),
                  QStringLiteral("http://h/api/x") + c.query)
            << c.name;
    }
}

// Looks at the bytes the server received, then reads them back as a server would, so a change made
// by Qt's network layer on the way would show up here.
TEST(ApiManagerV2Test, QueryArrivesAsSentAndAValueWithAmpersandStaysOne)
{
    test::HttpCaptureServer capture;
    auto counter = std::make_shared<TokenCounter>();
    ApiManagerV2::shared().setEnvironment(testEnvironment(counter));
    APIInput input(
        capture.baseUrl() + QStringLiteral("search"), HTTPMethodAPI::get,
        {.parameters = APIInput::Parameters{{"keyword", QStringLiteral("Tôm & Cá")}, {"page", 1}}});
    test::runTask(ApiManagerV2::shared().request(input));
    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_EQ(capture.requests.size(), 1);
    const QByteArray target = capture.requests.front().path;
    EXPECT_EQ(target, QByteArray("/api/search?keyword=T%C3%B4m%20%26%20C%C3%A1&page=1&"));
    // The query is split while still encoded and only the value is decoded. Decoded first, "Tôm &
    // Cá" would break at its own ampersand and the keyword would come back cut short.
    const QUrlQuery query(QUrl(QString::fromLatin1(target)).query(QUrl::FullyEncoded));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded),
              QStringLiteral("Tôm & Cá"));
}

// Shows which source of a header wins. A row lists just the headers it is about; the others are
// left unchecked.
TEST(ApiManagerV2Test, HeadersDefaultsCustomAndToken)
{
    struct Case
    {
        const char *name;
        APIInput::Options options;
        QList<QPair<QByteArray, QByteArray>> expected;
        // Whether the header is present at all, which the list of expected values cannot express
        // for the row without a token.
        bool authorization;
    };
    // The order of strength, from weakest to strongest: the environment's defaults, the custom
    // headers, the user's token, the token given with the request. Turning requireAccessToken off
    // beats them all, so even a given token stays out.
    const QList<Case> cases = {
        {"defaults and the user's token",
         {},
         {{"content-type", "application/json"},
          {"device-id", "dev-1"},
          {"app-version", "1.2.3"},
          {"build-number", "45"},
          {"platform", ""},
          {"authorization", "Bearer user-token"}},
         true},
        {"a custom header replaces a default",
         {.customHeaders = {{"content-type", "text/plain"}, {"x-extra", "1"}}},
         {{"content-type", "text/plain"}, {"x-extra", "1"}},
         true},
        {"the token replaces a custom authorization",
         {.customHeaders = {{"authorization", "Basic abc"}}},
         {{"authorization", "Bearer user-token"}},
         true},
        {"a given token replaces the user's",
         {.accessToken = QStringLiteral("step-token")},
         {{"authorization", "Bearer step-token"}},
         true},
        {"no token when not required",
         {.requireAccessToken = false, .accessToken = QStringLiteral("step-token")},
         {},
         false},
    };
    for (const Case &c : cases) {
        // A new server for each row, so that the count of one request and front() belong to this
        // row alone.
        test::HttpCaptureServer capture;
        auto counter = std::make_shared<TokenCounter>();
        ApiManagerV2::shared().setEnvironment(testEnvironment(counter));
        test::runTask(ApiManagerV2::shared().request(
            APIInput(capture.baseUrl() + QStringLiteral("h"), HTTPMethodAPI::post, c.options)));
        ASSERT_EQ(capture.requests.size(), 1) << c.name;
        const auto &request = capture.requests.front();
        for (const auto &[name, value] : c.expected)
            EXPECT_EQ(request.headers.value(name), value) << c.name << " " << name.constData();
        EXPECT_EQ(request.headers.contains("authorization"), c.authorization) << c.name;
        EXPECT_EQ(request.body, QByteArray()) << c.name; // no body given
    }
}

// A refused connection is the one failure where even a money request is known not to have
// happened, so the caller may treat it as undone.
TEST(ApiManagerV2Test, ARefusedConnectionIsANetworkExceptionThatSentNothing)
{
    auto counter = std::make_shared<TokenCounter>();
    ApiManagerV2::shared().setEnvironment(testEnvironment(counter));
    // Both rounds carry a request id and only the money flag changes; neither may turn a refusal
    // into an undecided result.
    for (const bool money : {false, true}) {
        try {
            test::runTask(ApiManagerV2::shared().request(
                APIInput(QStringLiteral("http://127.0.0.1:1/api/x"), HTTPMethodAPI::post,
                         {.movesMoney = money, .requestId = QStringLiteral("r-1")})));
            FAIL() << "no exception";
        } catch (const NetworkException &error) {
            EXPECT_EQ(error.error(), QNetworkReply::ConnectionRefusedError);
            EXPECT_TRUE(error.isSocketError());
            EXPECT_FALSE(error.afterSending());
            EXPECT_FALSE(error.mayHaveGoneThrough()) << "nothing reached the server";
        }
    }
}

// Every answer that did not arrive whole leaves a money request undecided; any other request
// fails as the network or with our unreadable-answer text, never with the bytes that came.
TEST(ApiManagerV2Test, AnAnswerNotWholeMayHaveGoneThroughOnlyForMoney)
{
    // Shortens the client's idle wait to 400 ms, so that an answer that stops halfway fails soon
    // instead of holding up the whole table.
    qputenv("TOVRA_BACKEND_IDLE_TIMEOUT_MS", "400");
    auto counter = std::make_shared<TokenCounter>();
    ApiManagerV2::shared().setEnvironment(testEnvironment(counter));
    const QString unreadable = i18n(QStringLiteral("error_answer_unreadable"));
    struct Kind
    {
        const char *name;
        APIInput::Options options;
        // True when the request must be reported as possibly done. The money flag or a request id
        // is enough on its own, as the last two kinds show.
        bool guarded;
    };
    const Json withdrawal{{"account_id", 1001}, {"amount", 2'000'000}};
    const Kind kinds[] = {
        {"plain", {.body = withdrawal}, false},
        {"moves money", {.body = withdrawal, .movesMoney = true}, true},
        {"carries a request id", {.body = withdrawal, .requestId = QStringLiteral("w-7")}, true},
    };
    // Runs every broken answer against every kind of request, since the same bytes must lead to
    // different exceptions depending on the kind.
    for (const test::IncompleteAnswer &c : test::incompleteAnswers()) {
        for (const Kind &kind : kinds) {
            const std::string what = std::string(c.name) + ", " + kind.name;
            test::HttpCaptureServer capture;
            capture.respondRaw = [&c](const auto &) { return c.raw; };
            try {
                test::runTask(ApiManagerV2::shared().request(
                    APIInput(capture.baseUrl() + QStringLiteral("withdraw"), HTTPMethodAPI::post,
                             kind.options)));
                // Records the failure without leaving the test, so the remaining combinations
                // still run.
                ADD_FAILURE() << what << ": no exception";
            } catch (const NetworkException &error) {
                EXPECT_EQ(error.mayHaveGoneThrough(), kind.guarded) << what;
                // Reads as "if not guarded, then": a plain request ends as a network failure only
                // when the answer was not of the unreadable sort. A guarded one ends here in both
                // cases.
                EXPECT_TRUE(kind.guarded || !c.unreadable) << what << ": " << error.what();
                EXPECT_TRUE(kind.guarded || error.afterSending()) << what;
            } catch (const ApiException &error) {
                // An ApiException would tell the caller that the server had decided, so a guarded
                // request must not end here.
                EXPECT_FALSE(kind.guarded) << what;
                EXPECT_TRUE(c.unreadable) << what;
                EXPECT_EQ(error.message(), unreadable) << what;
            }
            // Qt sends again on its own when the connection closes before the answer.
            EXPECT_EQ(capture.requests.size(), 1) << what << ": sent once";
        }
    }
    // The variable belongs to the process, so it would otherwise shorten the wait of later tests
    // too.
    qunsetenv("TOVRA_BACKEND_IDLE_TIMEOUT_MS");
}

// Sends to one scripted path of the sandbox. GoogleTest builds a new fixture for each test, so the
// counter starts at zero and exact counts can be compared.
class ApiAnswerTest : public ::testing::Test
{
protected:
    void SetUp() override { ApiManagerV2::shared().setEnvironment(testEnvironment(counter)); }

    QCoro::Task<Json> send()
    {
        return ApiManagerV2::shared().request(APIInput(sandbox.url(kPath), HTTPMethodAPI::get));
    }

    // Used both in the scripts and in send(); the two must agree, or the request would not meet
    // its scripted answer.
    static inline const QString kPath = QStringLiteral("/api/test/answer");
    test::SandboxFixture sandbox;
    std::shared_ptr<TokenCounter> counter = std::make_shared<TokenCounter>();
};

// Maps failed answers to exception type, status and text. The server's own words are shown only
// when data is text or an object with a message; otherwise the user reads the general
// unreadable-answer text.
TEST_F(ApiAnswerTest, AnswerPathsTable)
{
    const QString unreadable = i18n(QStringLiteral("error_answer_unreadable"));
    struct Case
    {
        const char *name;
        Json script;
        int status;
        QString message;
        // Tells which of the two catch blocks below the row must reach.
        bool dataException;
    };
    // The status in the body matters as well as the HTTP one: JSON sent with HTTP 200 but no
    // status field counts as 500, while HTML sent with HTTP 200 keeps 200 and still fails.
    const QList<Case> cases = {
        {"200 without status is 500",
         {{"httpStatus", 200}, {"body", R"({"data":1})"}, {"contentType", "application/json"}},
         500,
         unreadable,
         false},
        {"500 with a text body",
         {{"httpStatus", 500}, {"body", "Internal Server Error"}},
         500,
         unreadable,
         false},
        {"200 with HTML",
         {{"httpStatus", 200},
          {"body", "<html><body>oops</body></html>"},
          {"contentType", "text/html"}},
         200,
         unreadable,
         false},
        {"400 whose data is a number",
         {{"httpStatus", 400},
          {"body", R"({"status":400,"data":12})"},
          {"contentType", "application/json"}},
         400,
         unreadable,
         false},
        {"400 with a text data, UTF-8 without charset",
         {{"httpStatus", 400},
          {"body", R"({"status":400,"data":"Mã giới thiệu không hợp lệ"})"},
          {"contentType", "application/json"}},
         400,
         "Mã giới thiệu không hợp lệ",
         false},
        {"400 with a data object",
         {{"httpStatus", 400},
          {"body", R"({"status":400,"data":{"ID":"7","message":"Yêu cầu đã tồn tại"}})"},
          {"contentType", "application/json"}},
         400,
         "Yêu cầu đã tồn tại",
         true},
    };
    for (const Case &c : cases) {
        Json script = c.script;
        script["path"] = kPath.toStdString();
        sandbox.script(script);
        try {
            test::runTask(send());
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const DataApiException &error) {
            EXPECT_TRUE(c.dataException) << c.name;
            EXPECT_EQ(error.statusCode(), c.status) << c.name;
            EXPECT_EQ(error.message(), c.message) << c.name;
            // The whole data object travels with the exception, not just its message, so a caller
            // can still read the ID.
            EXPECT_EQ(error.data().value("ID", ""), "7") << c.name;
        } catch (const ApiException &error) {
            EXPECT_FALSE(c.dataException) << c.name;
            EXPECT_EQ(error.statusCode(), c.status) << c.name;
            EXPECT_EQ(error.message(), c.message) << c.name;
        }
    }
}

// A success whose envelope has no data field gives a null value rather than an exception.
TEST_F(ApiAnswerTest, SuccessWithoutDataCompletesWithNothing)
{
    sandbox.script({{"path", kPath.toStdString()},
                    {"body", R"({"status":200,"message":"ok"})"},
                    {"contentType", "application/json"}});
    EXPECT_TRUE(test::runTask(send()).is_null());
    EXPECT_EQ(counter->forced, 0);
}

// Status 4001 inside the envelope makes the client ask for a new token and send again. The first
// send uses a plain token and the three after it forced ones, hence 4 calls and 3 forced, after
// which the error reaches the caller.
TEST_F(ApiAnswerTest, ExpiredTokenIsSentFourTimesWithForcedRefreshes)
{
    // Five scripted answers: the client must use exactly four of them.
    sandbox.script({{"path", kPath.toStdString()}, {"times", 5}, {"envelopeStatus", 4001}});
    try {
        test::runTask(send());
        FAIL() << "no exception";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.statusCode(), 4001);
        EXPECT_FALSE(error.errorCode().has_value());
    }
    EXPECT_EQ(counter->calls, 4);
    EXPECT_EQ(counter->forced, 3);

    // The fifth answer is still waiting; a fresh request spends it and then three real ones.
    APIInput once(sandbox.url(kPath), HTTPMethodAPI::get);
    once.setRetryCount(0);
    EXPECT_THROW(test::runTask(ApiManagerV2::shared().request(once)), ApiException);
    // The caller's input is unchanged by the request: the count set to 0 still reads 0 after the
    // failure.
    EXPECT_EQ(once.retryCount(), 0);
}

// An HTTP 401 differs from 4001 in the envelope: it fails at once. Two answers are scripted so
// that a second send would also get a 401 and be seen as a second token call.
TEST_F(ApiAnswerTest, Http401IsNotRetried)
{
    sandbox.script({{"path", kPath.toStdString()}, {"times", 2}, {"httpStatus", 401}});
    try {
        test::runTask(send());
        FAIL() << "no exception";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.statusCode(), 401);
    }
    EXPECT_EQ(counter->calls, 1);
    EXPECT_EQ(counter->forced, 0);
}

// Covers secrets in three places: the request body, the answer's data and the authorization
// header.
TEST_F(ApiAnswerTest, LogHoldsNoPasswordNorTotpSecret)
{
    QStringList lines;
    // The in-process sandbox logs through the same sink; only the client's own lines count here.
    const LogSink previous = setLogSink([&lines](const QString &line) {
        if (!line.startsWith(QLatin1String("sandbox ")))
            lines.append(line);
    });
    const QString secret = QStringLiteral("JBMRJ6EKCWZR0FQOGWITP2VPTILP1DCI");
    sandbox.script(
        {{"path", "/api/ekyc/totp/verify/registration"},
         {"body", R"({"status":200,"data":")" + secret.toStdString() + R"(","message":"ok"})"},
         {"contentType", "application/json"}});
    const Json data = test::runTask(ApiManagerV2::shared().request(APIInput(
        sandbox.url(QStringLiteral("/api/ekyc/totp/verify/registration")), HTTPMethodAPI::post,
        {.body = Json{{"email_otp", "123456"},
                      {"pin", "246810"},
                      {"device_id", ""},
                      {"action", "register"}}})));
    // Masking touches the log alone; the caller still receives the real value.
    EXPECT_EQ(data, secret.toStdString());

    try {
        test::runTask(ApiManagerV2::shared().request(
            APIInput(sandbox.url(QStringLiteral("/api/ekyc/users")), HTTPMethodAPI::post,
                     {.body = Json{{"email", "reg.test@tovra.vn"}, {"password", "Pa55-word!Reg"}},
                      .requireAccessToken = false})));
    } catch (const std::exception &) {
        // Only the log matters here.
    }
    // The sink writes to the local list by reference, so the earlier sink must be back before the
    // list goes out of scope.
    setLogSink(previous);

    const QString all = lines.join(QLatin1Char('\n'));
    // Shows that the client's lines were really captured. With an empty log, the checks for
    // missing secrets below would pass without proving anything.
    EXPECT_TRUE(all.contains(QLatin1String("curl --location --request POST")));
    EXPECT_TRUE(all.contains(QLatin1String("reg.test@tovra.vn")));
    for (const QString &secretText :
         {secret, QStringLiteral("Pa55-word!Reg"), QStringLiteral("246810"),
          QStringLiteral("123456"), QStringLiteral("user-token")})
        for (const QString &line : lines)
            EXPECT_FALSE(line.contains(secretText))
                << secretText.toStdString() << " in: " << line.toStdString();
}

// Here the answer's data is ordinary-looking text, so masking by the shape of the value would let
// it through.
TEST_F(ApiAnswerTest, EmailConfirmationTokenNeverReachesTheLog)
{
    QStringList lines;
    const LogSink previous = setLogSink([&lines](const QString &line) {
        if (!line.startsWith(QLatin1String("sandbox ")))
            lines.append(line);
    });
    const QString route = QStringLiteral("/api/ekyc/v1/user/email/verify/otp");
    // Not JWT-shaped, so only the route can give it away.
    sandbox.script({{"path", route.toStdString()},
                    {"body", R"({"status":200,"data":"opaque-order-confirmation-55"})"},
                    {"contentType", "application/json"}});
    const Json data = test::runTask(ApiManagerV2::shared().request(
        APIInput(sandbox.url(route), HTTPMethodAPI::post,
                 {.body = Json{{"otp", "135790"}, {"unique_key", "ab12"}}})));
    setLogSink(previous);

    EXPECT_EQ(data, "opaque-order-confirmation-55");
    // An empty list would make the loop below pass without checking a line.
    ASSERT_FALSE(lines.isEmpty());
    for (const QString &line : lines) {
        EXPECT_FALSE(line.contains(QLatin1String("opaque-order-confirmation-55")))
            << line.toStdString();
        EXPECT_FALSE(line.contains(QLatin1String("135790"))) << line.toStdString();
    }
}

} // namespace
} // namespace tovra
