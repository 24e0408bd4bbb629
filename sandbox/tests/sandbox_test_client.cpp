#include "sandbox_test_client.h"

#include "core/json/json_reader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace tovra::sandbox::test {

Json Reply::json() const
{
    return tovra::json::parse(body);
}

QByteArray Reply::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

TestClient::TestClient(QString baseUrl)
    : m_baseUrl(std::move(baseUrl)), m_network(std::make_unique<QNetworkAccessManager>())
{}

TestClient::~TestClient() = default;

Reply TestClient::send(const QByteArray &method, const QString &path, const QByteArray &body,
                       const QList<QPair<QByteArray, QByteArray>> &headers)
{
    QNetworkRequest request(QUrl(m_baseUrl + path, QUrl::StrictMode));
    bool hasType = false;
    for (const auto &[name, value] : headers) {
        request.setRawHeader(name, value);
        hasType = hasType || name.toLower() == "content-type";
    }
    if (!hasType)
        request.setRawHeader("content-type", "application/json");
    QNetworkReply *reply = m_network->sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    Reply out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = reply->readAll();
    out.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    out.headers = reply->rawHeaderPairs();
    reply->deleteLater();
    return out;
}

Reply TestClient::postJson(const QString &path, const Json &body, const QByteArray &token)
{
    QList<QPair<QByteArray, QByteArray>> headers;
    if (!token.isEmpty())
        headers.append({"authorization", "Bearer " + token});
    return send("POST", path, tovra::json::writeBytes(body), headers);
}

Reply TestClient::get(const QString &path, const QByteArray &token)
{
    QList<QPair<QByteArray, QByteArray>> headers;
    if (!token.isEmpty())
        headers.append({"authorization", "Bearer " + token});
    return send("GET", path, {}, headers);
}

Json TestClient::signUp(const QString &email, const QString &password)
{
    return postJson(QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:signUp?key=test"),
                    Json{{"email", email.toStdString()},
                         {"password", password.toStdString()},
                         {"returnSecureToken", true}})
        .json();
}

Json TestClient::signIn(const QString &email, const QString &password)
{
    return postJson(QStringLiteral(
                        "/identitytoolkit.googleapis.com/v1/accounts:signInWithPassword?key=test"),
                    Json{{"email", email.toStdString()},
                         {"password", password.toStdString()},
                         {"returnSecureToken", true}})
        .json();
}

QByteArray TestClient::idToken(const QString &email, const QString &password)
{
    const Json answer = signIn(email, password);
    return QByteArray::fromStdString(answer.value("idToken", ""));
}

Reply TestClient::api(const QByteArray &method, const QString &route, const QByteArray &token,
                      const Json *body)
{
    QList<QPair<QByteArray, QByteArray>> headers;
    if (!token.isEmpty())
        headers.append({"authorization", "Bearer " + token});
    return send(method, QStringLiteral("/api/") + route,
                body ? tovra::json::writeBytes(*body) : QByteArray(), headers);
}

QString TestClient::lastCode(const QString &email)
{
    const Json mails = get(QStringLiteral("/__sandbox/outbox?email=") +
                           QString::fromLatin1(QUrl::toPercentEncoding(email)))
                           .json()["mails"];
    return mails.empty() ? QString()
                         : QString::fromStdString(mails.back()["code"].get<std::string>());
}

void TestClient::shiftClock(qint64 ms)
{
    (void)postJson(QStringLiteral("/__sandbox/clock"), Json{{"shiftMs", ms}});
}

SandboxFixture::SandboxFixture(const QString &dataDir)
{
    options.testControls = true;
    options.dataDir = dataDir;
    restart();
}

void SandboxFixture::restart()
{
    client.reset();
    if (server)
        server->stop();
    server = std::make_unique<SandboxServer>(options);
    if (!server->start())
        ADD_FAILURE() << server->errorString().toStdString();
    client = std::make_unique<TestClient>(server->baseUrl());
}

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace tovra::sandbox::test
