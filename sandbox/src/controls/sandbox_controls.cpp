/*
 * Serves the test controls under /__sandbox/: reading sent mails, moving the clock, scripting
 * answers, writing documents, making writes fail and resetting to the seed. A single catch-all
 * route answers 404 unless options.testControls is on, and otherwise lets controlsAnswer pick the
 * control by the rest of the path. The market, ledger and books controls are handed on whole to
 * their own handlers. Several controls change the shared SandboxContext itself, such as
 * clockOffsetMs and scripts, so their effect outlasts the request.
 */
#include "sandbox_controls.h"

#include "sandbox_books.h"
#include "sandbox_context.h"
#include "sandbox_crash_points.h"
#include "sandbox_document_store.h"
#include "sandbox_http.h"
#include "sandbox_ledger.h"
#include "sandbox_market.h"
#include "sandbox_request_body.h"
#include "sandbox_route_table.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

#include <limits>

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
HttpResponse controlsWriteDocument(SandboxContext &context, const RequestBody &body)
{
    const QString path = QString::fromStdString(body.text("path"));
    if (!isValidPath(path, true) || !body.has("fields"))
        return controlsBad("a document path and an object of fields are required");
    auto document = std::make_shared<StoredDocument>();
    document->path = path;
    const RequestBody fields = body.object("fields");
    // Each plain value gets its typed wrapper before it is stored: 3 becomes {"integerValue":
    // "3"}. The document is built from these fields alone, so a field the request leaves out is
    // gone after the write.
    for (const auto &[key, value] : fields.json().items())
        document->fields[key] = typedFromPlain(value);
    // Read before the write for the sake of createUs: a replaced document keeps its creation time,
    // while a new one gets the same stamp for both times.
    const DocumentPtr before = readDocument(context, path);
    document->updateUs = context.nextMicros();
    document->createUs = before ? before->createUs : document->updateUs;
    writeDocumentAnnounced(context, document);
    return controlsOk(J{{"path", path.toStdString()}});
}

// Compares the rest of the path with each control in turn. Where the method is part of the test, a
// wrong method falls through to the 404 at the end, just as an unknown name does; clock and script
// look at the method inside their own branch.
HttpResponse controlsAnswer(SandboxContext &context, const HttpRequest &request)
{
    const QString what = request.param(QStringLiteral("**"));
    if (what == QLatin1String("outbox") && request.method == "GET") {
        const QString email = request.queryValue(QStringLiteral("email")).trimmed();
        J mails = J::array();
        for (const auto &mail : context.outbox) {
            // Without an email, all mails are listed; with one, those sent to it, whatever the
            // letter case.
            if (!email.isEmpty() && mail.to.compare(email, Qt::CaseInsensitive) != 0)
                continue;
            mails.push_back({{"to", mail.to.toStdString()},
                             {"subject", mail.subject.toStdString()},
                             {"body", mail.body.toStdString()},
                             {"code", mail.code.toStdString()},
                             {"createdAtMs", mail.createdAtMs}});
        }
        HttpResponse response = controlsOk(J{{"mails", mails}});
        // The answer carries mail texts and their codes, hence the mark.
        response.secretBody = true;
        return response;
    }
    if (what == QLatin1String("clock")) {
        // Methods other than POST only read the clock. A POST changes it and then gets the new
        // time from the same answer.
        if (request.method == "POST") {
            const J body = RequestBody(request).json();
            // nowMs is stored as a distance from the machine's clock, so time runs on from there:
            // with the machine at 1,000,000 and nowMs 1,600,000 the offset becomes 600,000.
            // shiftMs adds to the present offset, so two shifts of 60,000 make 120,000. If both
            // are given, nowMs counts.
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
        const RequestBody body(request);
        SandboxScript script;
        script.method = QByteArray::fromStdString(body.text("method")).toUpper();
        script.path = QString::fromStdString(body.text("path"));
        if (!script.path.startsWith(QLatin1Char('/')))
            return controlsBad("path must start with /");
        // Read in 64 bits and checked before the casts to int below. Cast unchecked, 4,294,967,297
        // would turn into 1.
        const qint64 times = body.integer("times", 1);
        const qint64 httpStatus = body.integer("httpStatus", 0);
        const qint64 delayMs = body.integer("delayMs", 0);
        // Kept apart from a default value because 0 and negative numbers are accepted here; only a
        // status that was really given is written to the script.
        const std::optional<qint64> envelopeStatus = body.optionalInteger("envelopeStatus");
        constexpr qint64 kLargest = std::numeric_limits<int>::max();
        if (times < 1 || times > kLargest)
            return controlsBad("times must be at least 1");
        if (httpStatus < 0 || httpStatus > 599 || delayMs < 0 || delayMs > kLargest ||
            (envelopeStatus &&
             (*envelopeStatus < std::numeric_limits<int>::min() || *envelopeStatus > kLargest)))
            return controlsBad("httpStatus, envelopeStatus or delayMs out of range");
        script.times = int(times);
        script.httpStatus = int(httpStatus);
        script.delayMs = int(delayMs);
        if (envelopeStatus)
            script.envelopeStatus = int(*envelopeStatus);
        if (const auto text = body.optionalText("body"))
            script.body = QByteArray::fromStdString(*text);
        script.contentType = QByteArray::fromStdString(body.text("contentType"));
        // Appended, so scripts set earlier stay in front of it; DELETE clears them all at once.
        context.scripts.push_back(script);
        return controlsOk(J{{"scripts", context.scripts.size()}});
    }
    if (what == QLatin1String("documents") && request.method == "POST")
        return controlsWriteDocument(context, RequestBody(request));
    // Market, ledger and books take the request whatever its method and leave that choice to their
    // handlers.
    if (what == QLatin1String("market"))
        return handleMarketControl(context, request);
    if (what == QLatin1String("ledger"))
        return handleLedgerControl(context, request);
    if (what == QLatin1String("books"))
        return handleBooksControl(context, request);
    if (what == QLatin1String("crash") && request.method == "POST") {
        // The crash tests stop the process between two writes of a route.
        const std::optional<qint64> writes = RequestBody(request).optionalInteger("writes");
        // The upper limit keeps the cast to int below exact; a missing count and one under 1 get
        // the same message.
        if (!writes || *writes <= 0 || *writes > std::numeric_limits<int>::max())
            return controlsBad("writes is required");
        armCrashAtWrite(static_cast<int>(*writes));
        return controlsOk(J{{"writes", *writes}});
    }
    if (what == QLatin1String("disk") && request.method == "POST") {
        // The disk tests make every write fail as a full disk does, then give room back.
        const RequestBody body(request);
        // Has to be named: a default would leave open whether the request fills the disk or gives
        // room back.
        if (!body.has("full"))
            return controlsBad("full is required");
        const bool full = body.flag("full");
        setStoreFull(full);
        return controlsOk(J{{"full", full}});
    }
    if (what == QLatin1String("reset") && request.method == "POST") {
        // This undoes other controls too: the scripts are cleared, the outbox emptied and the
        // clock offset set to 0.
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
                  // Tested on each request and before anything is read from it, so with the
                  // controls off nothing below runs.
                  if (!context.options.testControls)
                      return HttpResponse::raw(404, "not found", "text/plain");
                  // One handler for all the controls, whose own checks cover missing values and
                  // ranges more than types. Exceptions other than type_error go on to the caller.
                  try {
                      return controlsAnswer(context, request);
                  } catch (const nlohmann::json::type_error &e) {
                      return controlsBad(e.what()); // a value of the wrong type
                  }
              });
}

} // namespace tovra::sandbox
