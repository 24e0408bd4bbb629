/*
 * Serves the risk quiz from a JSON fixture and turns a set of answers into a risk profile. The
 * questions route hands out the fixture's "questions"; the answers route adds up a score, compares
 * it with the "profiles" bands of the same file and answers the chosen band. Nothing is written to
 * the account. The fixture is read anew for each request, so an edited file takes effect without a
 * restart.
 */
#include "sandbox_backend_api.h"
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_quiz.h"
#include "sandbox_request_body.h"
#include "sandbox_route_table.h"

#include <QDateTime>
#include <QFile>

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

namespace {

using Json = nlohmann::ordered_json;

// Gives null when the file can't be opened, isn't a JSON object or lacks the key. Parsing runs
// with exceptions off, so broken JSON yields a discarded value that fails the is_object test.
// Callers check the type before use.
Json quizFixture(const SandboxContext &context, const char *key)
{
    QFile file(context.fixturesDir + QStringLiteral("/quiz.json"));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const Json all = Json::parse(file.readAll().toStdString(), nullptr, false);
    return all.is_object() && all.contains(key) ? all[key] : Json(nullptr);
}

// The rule the sandbox picks: the scores of the risk and strategy answers, plus one point under
// thirty years of age and one for an income score of 3 or more, against the fixture's bands.
HttpResponse quizAnswers(SandboxContext &context, const HttpRequest &request, SandboxAccount &)
{
    const Json body = RequestBody(request).json();
    if (!body.is_object() || !body.contains("data") || !body["data"].is_array())
        return backendFail(400, "Dữ liệu khảo sát không hợp lệ");
    qint64 score = 0;
    int answered = 0;
    for (const Json &entry : body["data"]) {
        if (!entry.is_object() || !entry.contains("question_type") ||
            !entry["question_type"].is_string())
            return backendFail(400, "Dữ liệu khảo sát không hợp lệ");
        const std::string kind = entry["question_type"].get<std::string>();
        const Json answer = entry.value("answer", Json(nullptr));
        if (kind == "info") {
            if (!answer.is_object())
                return backendFail(400, "Thông tin cá nhân không hợp lệ");
            const RequestBody info(answer);
            if (RequestBody(entry).text("question") == "Năm sinh") {
                // A text that isn't a number becomes year 0, which the 1900 bound keeps from
                // scoring. Only calendar years count: someone born 29 years before the current
                // year gets the point, 30 years before doesn't.
                const int year = QString::fromStdString(info.text("text")).toInt();
                const int now = QDateTime::fromMSecsSinceEpoch(context.nowMs()).date().year();
                if (year > 1900 && now - year < 30)
                    score += 1;
            } else if (info.integer("score") >= 3) {
                // Reached by an info entry with any other question than the birth year; it adds
                // one point whatever the size of its own score.
                score += 1;
            }
            continue;
        }
        if (!answer.is_object() || !answer.contains("score") ||
            !answer["score"].is_number_integer())
            return backendFail(400, "Vui lòng trả lời tất cả câu hỏi");
        score += answer["score"].get<qint64>();
        ++answered;
    }
    // Info entries don't count as answered, so an empty list or one holding only personal details
    // is refused.
    if (answered == 0)
        return backendFail(400, "Vui lòng trả lời tất cả câu hỏi");
    const Json bands = quizFixture(context, "profiles");
    Json chosen = nullptr;
    // There is no early exit: the last band whose minimum is reached wins, so the fixture must
    // list bands by rising min_score. With minimums 0, 5 and 10, a score of 7 passes the first two
    // and keeps the one at 5.
    if (bands.is_array())
        for (const Json &band : bands)
            if (score >= band.value("min_score", qint64(0)))
                chosen = band;
    // Without a readable fixture, or with a score below each minimum, the answer is still a
    // success, with a moderate profile and no stocks.
    if (!chosen.is_object())
        return backendOk(
            Json{{"risk_appetite", "moderate"}, {"stock_recommendations", Json::array()}});
    return backendOk(
        Json{{"risk_appetite", chosen.value("risk_appetite", std::string("moderate"))},
             {"stock_recommendations", chosen.value("stock_recommendations", Json::array())}});
}

} // namespace

void addQuizRoutes(SandboxRouteTable &table)
{
    table.add("GET", QStringLiteral("/api/ekyc/quiz/risk-appetite/questions"),
              signedInRoute([](SandboxContext &context, const HttpRequest &, SandboxAccount &) {
                  // A missing or malformed question list is answered as an empty array, so the
                  // client gets a list either way.
                  const Json questions = quizFixture(context, "questions");
                  return backendOk(questions.is_array() ? questions : Json::array());
              }));
    table.add("POST", QStringLiteral("/api/ekyc/quiz/risk-appetite/answers"),
              signedInRoute(quizAnswers));
}

} // namespace tovra::sandbox
