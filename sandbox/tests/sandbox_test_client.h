#pragma once

#include "sandbox_server.h"

#include "core/json/json_reader.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>

class QNetworkAccessManager;

namespace tovra::sandbox::test {

using Json = nlohmann::ordered_json;

struct Reply
{
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    QList<QPair<QByteArray, QByteArray>> headers;
    [[nodiscard]] Json json() const;
    /// The answer's header of that name, compared without case; empty when absent.
    [[nodiscard]] QByteArray header(const QByteArray &name) const;
};

/// A blocking HTTP client for the tests: each call spins the event loop until the answer arrives.
class TestClient
{
public:
    explicit TestClient(QString baseUrl);
    ~TestClient();

    Reply send(const QByteArray &method, const QString &path, const QByteArray &body = {},
               const QList<QPair<QByteArray, QByteArray>> &headers = {});
    Reply postJson(const QString &path, const Json &body, const QByteArray &token = {});
    Reply get(const QString &path, const QByteArray &token = {});

    // Identity helpers
    Json signUp(const QString &email, const QString &password);
    Json signIn(const QString &email, const QString &password);
    QByteArray idToken(const QString &email, const QString &password);

    // Backend helpers ("Bearer <token>")
    Reply api(const QByteArray &method, const QString &route, const QByteArray &token,
              const Json *body = nullptr);

    // Test controls
    QString lastCode(const QString &email);
    void shiftClock(qint64 ms);

    [[nodiscard]] const QString &baseUrl() const { return m_baseUrl; }

private:
    QString m_baseUrl;
    std::unique_ptr<QNetworkAccessManager> m_network;
};

/// A started in-process sandbox with test controls on a free port, plus a client for it.
struct SandboxFixture
{
    /// With `dataDir` the sandbox keeps its data there, across `restart()`.
    explicit SandboxFixture(const QString &dataDir = {});
    /// Stops the sandbox and starts it again (on a new port) with a new client.
    void restart();
    SandboxOptions options;
    std::unique_ptr<SandboxServer> server;
    std::unique_ptr<TestClient> client;
};

inline const char *kDemoUid = "demo0000000000000000000001";
inline const char *kNewUid = "new00000000000000000000001";
inline const QString kDocs = QStringLiteral("/v1/projects/tovra/databases/(default)/documents");
inline const std::string kDocName = "projects/tovra/databases/(default)/documents";

/// Spins the event loop until `done()` or the time-out; true when done.
bool waitUntil(const std::function<bool()> &done, int timeoutMs = 5000);

} // namespace tovra::sandbox::test
