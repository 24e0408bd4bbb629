#include "sandbox_request_replay.h"

#include "sandbox_context.h"
#include "sandbox_jwt.h"
#include "sandbox_unit_of_work.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace tovra::sandbox {

namespace {

using Json = nlohmann::ordered_json;

// Longer keys are no id a client made.
constexpr qsizetype kMaxKeyLength = 200;

bool replayWrites(const QByteArray &method)
{
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
}

HttpResponse replayRefusal(int status, const char *text)
{
    return HttpResponse::json(status, Json{{"status", status}, {"data", text}, {"message", text}});
}

// The user a request speaks for: its ID token's, or that of a confirmation the sandbox signed
// (a withdrawal is sent with the token its e-mail code gave).
std::optional<QString> replayUser(const SandboxContext &context, const HttpRequest &request)
{
    QByteArray token = request.bearerToken();
    if (token.startsWith("Firebase "))
        token = token.mid(9).trimmed(); // the hosted storage's scheme
    const SandboxAuth auth = context.verifyIdToken(token);
    if (auth.ok())
        return auth.uid;
    const auto claims = verifyJwt(token, context.jwtKey);
    if (!claims || !(*claims)["exp"].is_number_integer() ||
        (*claims)["exp"].get<qint64>() <= context.nowMs() / 1000)
        return std::nullopt;
    const QString uid = QString::fromStdString(claims->value("sub", ""));
    if (uid.isEmpty())
        return std::nullopt;
    return uid;
}

struct StoredAnswer
{
    QByteArray method;
    QString path;
    HttpResponse response;
};

std::optional<StoredAnswer> storedAnswer(const SandboxContext &context, const QString &uid,
                                         const QString &id)
{
    auto &statement = context.store.cached(
        "SELECT method, path, status, content_type, headers, body, secret FROM request_replays "
        "WHERE uid = ? AND request_key = ?");
    statement.bind(1, uid).bind(2, id);
    if (!statement.step())
        return std::nullopt;
    StoredAnswer stored{statement.text(0).toLatin1(), statement.text(1), {}};
    stored.response.status = int(statement.integer(2));
    stored.response.contentType = statement.text(3).toLatin1();
    const Json headers = Json::parse(statement.text(4).toStdString(), nullptr, false);
    // Read field by field: a stored header of another shape is left out, never thrown on.
    const auto textOf = [](const Json &header, const char *key) {
        const auto field = header.find(key);
        return field != header.end() && field->is_string()
                   ? QByteArray::fromStdString(field->get<std::string>())
                   : QByteArray();
    };
    if (headers.is_array()) {
        for (const Json &header : headers) {
            if (header.is_object())
                stored.response.headers.append({textOf(header, "name"), textOf(header, "value")});
        }
    }
    stored.response.body = statement.blob(5);
    stored.response.secretBody = statement.integer(6) != 0;
    statement.reset();
    return stored;
}

void storeAnswer(SandboxContext &context, const QString &uid, const QString &id,
                 const HttpRequest &request, const HttpResponse &response)
{
    Json headers = Json::array();
    for (const auto &[name, value] : response.headers)
        headers.push_back({{"name", name.toStdString()}, {"value", value.toStdString()}});
    context.store
        .cached("INSERT OR REPLACE INTO request_replays(uid, request_key, method, path, status, "
                "content_type, headers, body, secret, created_ms) "
                "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bind(1, uid)
        .bind(2, id)
        .bind(3, QString::fromLatin1(request.method))
        .bind(4, request.path)
        .bind(5, qint64(response.status))
        .bind(6, QString::fromLatin1(response.contentType))
        .bind(7, QString::fromStdString(headers.dump()))
        .bind(8, response.body)
        .bind(9, qint64(response.secretBody ? 1 : 0))
        .bind(10, context.nowMs())
        .run();
}

} // namespace

SandboxRequestReplay::SandboxRequestReplay(SandboxContext &context) : m_context(context) {}

HttpResponse SandboxRequestReplay::run(const HttpRequest &request,
                                       const std::function<HttpResponse()> &handler)
{
    const QString id = QString::fromUtf8(request.header("idempotency-key")).trimmed();
    if (id.isEmpty() || !replayWrites(request.method))
        return handler();
    const std::optional<QString> uid = replayUser(m_context, request);
    if (!uid)
        return handler(); // the route refuses or serves whom it will; nothing to tie the id to
    if (id.size() > kMaxKeyLength)
        return replayRefusal(400, "Mã yêu cầu không hợp lệ.");

    const Key key{*uid, id};
    const QString runningKey = key.uid + QLatin1Char('\n') + key.id;
    if (const auto running = m_running.constFind(runningKey); running != m_running.cend()) {
        if (!running->isFinished())
            return replayRefusal(409,
                                 "Yêu cầu này đang được xử lý, vui lòng thử lại sau giây lát.");
        m_running.erase(running);
    }
    if (const auto stored = storedAnswer(m_context, key.uid, key.id)) {
        if (stored->method != request.method || stored->path != request.path)
            return replayRefusal(422, "Mã yêu cầu này đã được dùng cho một yêu cầu khác.");
        return stored->response;
    }
    return runFirst(key, request, handler);
}

HttpResponse SandboxRequestReplay::runFirst(const Key &key, const HttpRequest &request,
                                            const std::function<HttpResponse()> &handler)
{
    // The answer and what the request wrote land together: a stop leaves both or neither.
    SandboxUnitOfWork work(m_context);
    HttpResponse response = handler();
    if (response.later) {
        // What the route wrote before it deferred is kept; the answer is stored once ready.
        work.commit();
        response.later = std::make_shared<QFuture<HttpResponse>>(
            response.later->then(&m_serverThread, [this, key, request](HttpResponse ready) {
                if (ready.status < 400 && !ready.later)
                    storeAnswer(m_context, key.uid, key.id, request, ready);
                return ready;
            }));
        m_running.insert(key.uid + QLatin1Char('\n') + key.id, *response.later);
        return response;
    }
    // A refusal moved nothing the route did not mean to keep (a spent try): kept, not stored.
    if (response.status < 400)
        storeAnswer(m_context, key.uid, key.id, request, response);
    work.commit();
    return response;
}

} // namespace tovra::sandbox
