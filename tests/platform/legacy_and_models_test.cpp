/*
 * Checks the older HTTP client, its result and header types, and the user models read from JSON.
 * The client is used in two ways: fetch() wraps the outcome in a result object with a status,
 * while exchange() returns an optional answer that can be marked unconfirmed. Capture servers show
 * what was sent or give broken answers, and a log sink set for the length of a call shows what was
 * written to the log.
 */
#include "platform_fixture.h"

#include "core/debug_log.h"
#include "incomplete_answers.h"
#include "platform/legacy/legacy_http_client.h"
#include "platform/models/risk_appetite.h"
#include "platform/models/user_firestore.h"
#include "support/http_capture_server.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace tovra {
namespace {

using Json = nlohmann::ordered_json;

TEST(BaseResponseTest, SuccessAndFailureForms)
{
    // Stands for no answer at all; -1 keeps it apart from any HTTP status.
    const DataFailed<QString> noAnswer(std::nullopt);
    EXPECT_EQ(noAnswer.statusCode(), -1);
    EXPECT_FALSE(noAnswer.data().has_value());

    const DataSuccess<QString> success(QStringLiteral("ok"));
    // errorMessage() is a variant: a success holds a plain string and a failure an optional one.
    // Asking std::get for the other alternative would throw.
    EXPECT_EQ(std::get<QString>(success.errorMessage()), QStringLiteral("Unknow error"));

    const DataFailed<QString> failed(LegacyAnswer{500, {}, {}, "Internal Server Error"});
    EXPECT_EQ(failed.statusCode(), 500);
    EXPECT_EQ(std::get<std::optional<QString>>(failed.errorMessage()),
              QStringLiteral("Internal Server Error"));

    // A body that is no JSON leaves a JSON result without data; building it does not fail.
    const DataFailed<Json> html(LegacyAnswer{502, {}, {}, "<html>"});
    EXPECT_FALSE(html.data().has_value());
}

TEST(LegacyHttpClientTest, BareTokenHeadersAndQuietLog)
{
    test::HttpCaptureServer capture;
    QStringList lines;
    // The sink is global and refers to a local list. It is put back right after the call, before
    // the first ASSERT can leave the test and the list goes out of scope.
    const LogSink previous = setLogSink([&lines](const QString &line) { lines.append(line); });
    LegacyHttpClient client(
        capture.baseUrl(),
        []() -> QCoro::Task<QString> { co_return QStringLiteral("bare-token-123"); },
        HeaderInterceptor([] { return QStringLiteral("dev-9"); },
                          [] { return QStringLiteral("2.0.0"); }));
    const auto result =
        test::runTask(client.fetch("POST", QStringLiteral("portfolio/list"), Json{{"page", 1}}));
    setLogSink(previous);

    EXPECT_EQ(result.statusCode(), 200);
    ASSERT_EQ(capture.requests.size(), 1);
    const auto &request = capture.requests.front();
    EXPECT_EQ(request.path, QByteArray("/api/portfolio/list"));
    // The token stands alone, without a "Bearer " prefix.
    EXPECT_EQ(request.headers.value("authorization"), QByteArray("bare-token-123"));
    EXPECT_EQ(request.headers.value("content-type"), QByteArray("application/json"));
    EXPECT_EQ(request.headers.value("device-id"), QByteArray("dev-9"));
    EXPECT_EQ(request.headers.value("app-version"), QByteArray("2.0.0"));
    EXPECT_FALSE(request.headers.contains("build-number"));
    EXPECT_EQ(request.body, QByteArray(R"({"page":1})"));
    const QString all = lines.join(QLatin1Char('\n'));
    // Shows that the request was logged; otherwise an empty log would pass the next check.
    EXPECT_TRUE(all.contains(QLatin1String("curl --location --request POST")));
    EXPECT_FALSE(all.contains(QLatin1String("bare-token-123")));
}

TEST(LegacyHttpClientTest, OrderConfirmationTokenNeverReachesTheLog)
{
    test::HttpCaptureServer capture;
    capture.answerData(R"("order-1")");
    QStringList lines;
    const LogSink previous = setLogSink([&lines](const QString &line) { lines.append(line); });
    LegacyHttpClient client(
        capture.baseUrl(), []() -> QCoro::Task<QString> { co_return QString(); },
        HeaderInterceptor({}, {}));
    // Not JWT-shaped, so only the field name can give it away.
    const Json order{
        {"stock_symbol", "FPT"}, {"otp_token", "opaque-confirmation-7781"}, {"quantity", 100.0}};
    // The token is passed with the call here, while the client's own token function returns an
    // empty string.
    const auto answer = test::runTask(client.exchange("POST", QStringLiteral("/stock-orders"),
                                                      order, QStringLiteral("bare-id-token")));
    setLogSink(previous);

    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->statusCode, 200);
    ASSERT_EQ(capture.requests.size(), 1);
    // The path's leading "/" meets the base address's last one.
    EXPECT_EQ(capture.requests.front().path, QByteArray("/api/stock-orders"));
    // The server must still receive the confirmation token; only the log may leave it out. Finding
    // "FPT" in the log shows that the body was written there and just this field was held back.
    EXPECT_TRUE(capture.requests.front().body.contains("opaque-confirmation-7781"));
    const QString all = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QLatin1String("FPT")));
    EXPECT_FALSE(all.contains(QLatin1String("opaque-confirmation-7781"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QLatin1String("bare-id-token")));
}

TEST(LegacyHttpClientTest, NoAnswerIsAFailureWithoutStatus)
{
    LegacyHttpClient client(
        QStringLiteral("http://127.0.0.1:1/api/"),
        []() -> QCoro::Task<QString> { co_return QStringLiteral("t"); }, HeaderInterceptor({}, {}));
    // The connection is refused, and fetch() reports it as a result instead of throwing.
    const auto result = test::runTask(client.fetch("GET", QStringLiteral("x")));
    EXPECT_EQ(result.statusCode(), -1);
    EXPECT_FALSE(result.data().has_value());
}

// With a request id, an answer lost after sending or no readable envelope is unconfirmed (a
// bare object is an answer: some of this client's routes answer so); without one the client
// reports as before: no answer, or the answer as it came.
TEST(LegacyHttpClientTest, AnAnswerNotWholeIsUnconfirmedOnlyWithARequestId)
{
    // The base address is empty because each round has a new server on its own port; exchange() is
    // given the full address instead.
    LegacyHttpClient client(
        QString(), []() -> QCoro::Task<QString> { co_return QString(); },
        HeaderInterceptor({}, {}));
    for (const test::IncompleteAnswer &c : test::incompleteAnswers()) {
        // The legacy client waits 15 s for a silent server; the transport's own test covers it.
        if (c.raw.end == test::HttpCaptureServer::RawAnswer::End::silent)
            continue;
        for (const bool withId : {false, true}) {
            const std::string what = std::string(c.name) + (withId ? ", with id" : ", no id");
            test::HttpCaptureServer capture;
            capture.respondRaw = [&c](const auto &) { return c.raw; };
            const std::optional<QString> id =
                withId ? std::optional(QStringLiteral("o-1")) : std::nullopt;
            const auto answer =
                test::runTask(client.exchange("POST", capture.baseUrl() + QStringLiteral("orders"),
                                              Json{{"quantity", 100}}, std::nullopt, id));
            // With an id, everything but the bare object is unconfirmed and has status 0. The bare
            // object is also marked unreadable, so with an id it falls to the next branch and
            // counts as an answer with status 200.
            if (withId && !c.bareObject) {
                ASSERT_TRUE(answer) << what;
                EXPECT_TRUE(answer->unconfirmed) << what;
                EXPECT_EQ(answer->statusCode, 0) << what;
            } else if (c.unreadable) {
                // The bytes came whole, so the answer is passed on as it came, with its 200. For
                // example, "[200]" gets here without an id, but is unconfirmed with one.
                ASSERT_TRUE(answer) << what;
                EXPECT_FALSE(answer->unconfirmed) << what;
                EXPECT_EQ(answer->statusCode, 200) << what;
            } else {
                // What remains is a broken transfer without an id, such as a body shorter than its
                // Content-Length: no answer.
                EXPECT_FALSE(answer) << what;
            }
            // The client must not repeat the POST by itself: the server may have acted on the
            // first one, and a second could place the order twice.
            EXPECT_EQ(capture.requests.size(), 1) << what << ": sent once";
        }
    }
}

TEST(LegacyHttpClientTest, ARefusedConnectionIsNoAnswerEvenWithARequestId)
{
    LegacyHttpClient client(
        QStringLiteral("http://127.0.0.1:1/api/"),
        []() -> QCoro::Task<QString> { co_return QString(); }, HeaderInterceptor({}, {}));
    // Nothing was sent, so the order cannot have taken effect. The result is therefore empty and
    // not an unconfirmed answer, although an id is given.
    const auto answer = test::runTask(client.exchange("POST", QStringLiteral("orders"), Json{},
                                                      std::nullopt, QStringLiteral("o-2")));
    EXPECT_FALSE(answer);
}

TEST(HeaderInterceptorTest, ReplacesAnEarlierContentType)
{
    LegacyRequest request;
    request.headers = {{QStringLiteral("Content-Type"), QStringLiteral("text/plain")}};
    HeaderInterceptor({}, {}).onRequest(request);
    // The content type is replaced in its place and two headers are added; appending a second
    // content type would make four.
    ASSERT_EQ(request.headers.size(), 3);
    EXPECT_EQ(request.headers[0].second, QStringLiteral("application/json"));
}

TEST(UserFirestoreTest, ReadsDefaultsAndWritesOnlyPresentFields)
{
    // Fields that are absent take defaults, but source stays empty so that "not given" can be told
    // from "given".
    const UserFirestore bare = UserFirestore::fromMap(Json{{"uid", "u1"}});
    EXPECT_EQ(bare.firstTimeStep, FirstTimeUserStep::ekyc);
    EXPECT_EQ(bare.followingCompanies, QStringList());
    EXPECT_EQ(bare.avatarUrl, QString());
    EXPECT_EQ(bare.sumTotalValue, 0);
    EXPECT_EQ(bare.seenNewFeature, Json::object());
    EXPECT_FALSE(bare.source.has_value());

    const UserFirestore full = UserFirestore::fromMap(
        Json{{"uid", "u1"},
             {"first_time_step", "deposit"},
             {"tx_summary", {{"sum_total_value", 7}}},
             {"source", {{"ekyc_status", "complete"}, {"deeplink", Json::object()}}}});
    EXPECT_EQ(full.firstTimeStep, FirstTimeUserStep::deposit);
    EXPECT_EQ(full.sumTotalValue, 7);
    ASSERT_TRUE(full.source.has_value());
    // A completed status is not enough: with an empty deeplink the source is not stable, with one
    // entry in it it is.
    EXPECT_FALSE(full.source->isStable());
    EXPECT_TRUE(UserSource::fromJson(Json{{"ekyc_status", "complete"}, {"deeplink", {{"a", 1}}}})
                    .isStable());
    EXPECT_FALSE(UserSource::fromJson(Json::object()).ekycStatus.has_value());
    // A missing status is accepted, an unknown one is not. The same holds for first_time_step,
    // where absence means ekyc and "later" throws.
    EXPECT_THROW(UserSource::fromJson(Json{{"ekyc_status", "weird"}}), std::invalid_argument);
    EXPECT_THROW(UserFirestore::fromMap(Json{{"uid", "u1"}, {"first_time_step", "later"}}),
                 std::invalid_argument);
    // The uid is the one field here without a default.
    EXPECT_THROW(UserFirestore::fromMap(Json::object()), std::exception);

    UserFirestore avatarOnly;
    avatarOnly.uid = QStringLiteral("u1");
    avatarOnly.avatarUrl = QStringLiteral("https://img/a.png");
    // The fields left unset are not written, while updated_at is added without being set. The
    // exact list of keys can be compared because ordered_json keeps them in insertion order.
    const Json written = avatarOnly.toMap();
    QStringList keys;
    for (const auto &[key, value] : written.items())
        keys << QString::fromStdString(key);
    EXPECT_EQ(keys, (QStringList{"uid", "updated_at", "avatar_url"}));
    EXPECT_EQ(text(RiskAppetite::none), QStringLiteral("--"));
    EXPECT_EQ(text(RiskAppetite::moderately_aggressive), QStringLiteral("moderately_aggressive"));
}

} // namespace
} // namespace tovra
