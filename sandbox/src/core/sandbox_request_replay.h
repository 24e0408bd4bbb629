#pragma once

#include "sandbox_http.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

namespace tovra::sandbox {

class SandboxContext;

/// One request id, one effect: a writing request (POST, PUT, PATCH, DELETE) from a signed-in
/// user that carries "Idempotency-Key" runs once. Its successful answer is stored in the same
/// transaction as its writes, and a repeat of the key by that user is answered with it without
/// running again; the same key for another method or path is refused. A request whose answer
/// is still being worked out (`HttpResponse::later`) stores it once ready, and a repeat
/// meanwhile is told to come back (409). Refusals are not stored: they moved nothing.
class SandboxRequestReplay
{
public:
    explicit SandboxRequestReplay(SandboxContext &context);

    [[nodiscard]] HttpResponse run(const HttpRequest &request,
                                   const std::function<HttpResponse()> &handler);

private:
    struct Key
    {
        QString uid;
        QString id;
    };
    [[nodiscard]] HttpResponse runFirst(const Key &key, const HttpRequest &request,
                                        const std::function<HttpResponse()> &handler);

    SandboxContext &m_context;
    /// Continuations that store a later answer run on the server thread, in this object.
    QObject m_serverThread;
    /// The later answers being worked out, by user and key: finished once stored.
    QHash<QString, QFuture<HttpResponse>> m_running;
};

} // namespace tovra::sandbox
