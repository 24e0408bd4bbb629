#include "sandbox_books.h"
#include "sandbox_context.h"
#include "sandbox_crash_points.h"
#include "sandbox_http.h"
#include "sandbox_ledger.h"
#include "sandbox_market.h"
#include "sandbox_route_table.h"
#include "sandbox_routes.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

HttpResponse controlsOk(const J &data)
{
    return HttpResponse::json(200, data);
}

HttpResponse controlsBad(const std::string &message)
{
    return HttpResponse::json(400, J{{"error", message}});
}

/// Writes a whole shared document from plain JSON fields and tells its listeners, as the
/// sandbox's own writers do.
HttpResponse controlsWriteDocument(SandboxContext &context, const J &body)
{
    const QString path = QString::fromStdString(body.value("path", ""));
    if (!isValidPath(path, true) || !body.contains("fields") || !body["fields"].is_object())
        return controlsBad("a document path and an object of fields are required");
    auto document = std::make_shared<StoredDocument>();
    document->path = path;
    for (const auto &[key, value] : body["fields"].items())
        document->fields[key] = typedFromPlain(value);
    const DocumentPtr before = readDocument(context, path);
    document->updateUs = context.nextMicros();
    document->createUs = before ? before->createUs : document->updateUs;
    writeDocumentAnnounced(context, document);
    return controlsOk(J{{"path", path.toStdString()}});
}

HttpResponse controlsAnswer(SandboxContext &context, const HttpRequest &request)
{
    const QString what = request.param(QStringLiteral("**"));
    if (what == QLatin1String("outbox") && request.method == "GET") {
        const QString email = request.queryValue(QStringLiteral("email")).trimmed();
        J mails = J::array();
        for (const auto &mail : context.outbox) {
            if (!email.isEmpty() && mail.to.compare(email, Qt::CaseInsensitive) != 0)
                continue;
            mails.push_back({{"to", mail.to.toStdString()},
                             {"subject", mail.subject.toStdString()},
                             {"body", mail.body.toStdString()},
                             {"code", mail.code.toStdString()},
                             {"createdAtMs", mail.createdAtMs}});
        }
        HttpResponse response = controlsOk(J{{"mails", mails}});
        response.secretBody = true;
        return response;
    }
    if (what == QLatin1String("clock")) {
        if (request.method == "POST") {
            const J body = request.jsonBody();
            if (body.contains("nowMs") && body["nowMs"].is_number())
                context.clockOffsetMs =
                    body["nowMs"].get<qint64>() - QDateTime::currentMSecsSinceEpoch();
            else if (body.contains("shiftMs") && body["shiftMs"].is_number())
                context.clockOffsetMs += body["shiftMs"].get<qint64>();
            else
                return controlsBad("nowMs or shiftMs is required");
        }
        return controlsOk(J{{"nowMs", context.nowMs()}});
    }
    if (what == QLatin1String("script")) {
        if (request.method == "DELETE") {
            context.scripts.clear();
            return controlsOk(J{{"scripts", 0}});
        }
        if (request.method != "POST")
            return controlsBad("POST or DELETE");
        const J body = request.jsonBody();
        SandboxScript script;
        script.method = QByteArray::fromStdString(body.value("method", "")).toUpper();
        script.path = QString::fromStdString(body.value("path", ""));
        if (!script.path.startsWith(QLatin1Char('/')))
            return controlsBad("path must start with /");
        script.times = body.value("times", 1);
        script.httpStatus = body.value("httpStatus", 0);
        if (body.contains("envelopeStatus") && body["envelopeStatus"].is_number_integer())
            script.envelopeStatus = body["envelopeStatus"].get<int>();
        script.delayMs = body.value("delayMs", 0);
        if (body.contains("body") && body["body"].is_string())
            script.body = QByteArray::fromStdString(body["body"].get<std::string>());
        script.contentType = QByteArray::fromStdString(body.value("contentType", ""));
        if (script.times < 1)
            return controlsBad("times must be at least 1");
        context.scripts.push_back(script);
        return controlsOk(J{{"scripts", context.scripts.size()}});
    }
    if (what == QLatin1String("documents") && request.method == "POST")
        return controlsWriteDocument(context, request.jsonBody());
    if (what == QLatin1String("market"))
        return handleMarketControl(context, request);
    if (what == QLatin1String("ledger"))
        return handleLedgerControl(context, request);
    if (what == QLatin1String("books"))
        return handleBooksControl(context, request);
    if (what == QLatin1String("crash") && request.method == "POST") {
        // The crash tests stop the process between two writes of a route.
        const J body = request.jsonBody();
        if (!body.contains("writes") || !body["writes"].is_number_integer())
            return controlsBad("writes is required");
        armCrashAtWrite(body["writes"].get<int>());
        return controlsOk(J{{"writes", body["writes"]}});
    }
    if (what == QLatin1String("reset") && request.method == "POST") {
        context.resetToSeed();
        return controlsOk(J{{"reset", true}});
    }
    return HttpResponse::json(404, J{{"error", "unknown control"}});
}

} // namespace

void addControlsRoutes(SandboxRouteTable &table)
{
    table.add({}, QStringLiteral("/__sandbox/**"),
              [](SandboxContext &context, const HttpRequest &request) {
                  if (!context.options.testControls)
                      return HttpResponse::raw(404, "not found", "text/plain");
                  try {
                      return controlsAnswer(context, request);
                  } catch (const nlohmann::json::type_error &e) {
                      return controlsBad(e.what()); // a value of the wrong type
                  }
              });
}

} // namespace tovra::sandbox
