#include "sandbox_server.h"

#include "core/debug_log.h"
#include "core/json/json_reader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QWebSocket>
#include <QWebSocketServer>

#include <memory>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

const QString kBenchDocs = QStringLiteral("/v1/projects/tovra/databases/(default)/documents");

QByteArray benchSend(QNetworkAccessManager &network, const QByteArray &method, const QString &url,
                     const QByteArray &body, const QByteArray &token = {})
{
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("content-type", "application/json");
    if (!token.isEmpty())
        request.setRawHeader("authorization", "Bearer " + token);
    QNetworkReply *reply = network.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray answer = reply->readAll();
    reply->deleteLater();
    return answer;
}

Json benchPriceFields(int symbols)
{
    Json fields = Json::object();
    for (int i = 0; i < symbols; ++i) {
        const Json stock = {{"price", {{"integerValue", std::to_string(10000 + i * 50)}}},
                            {"ref", {{"integerValue", "10000"}}},
                            {"change", {{"doubleValue", 0.5 + i * 0.01}}},
                            {"volume", {{"integerValue", std::to_string(1000 * i)}}}};
        fields["S" + std::to_string(i)] = {{"mapValue", {{"fields", stock}}}};
    }
    return fields;
}

// One writer changes one price of a 2,000-entry document per iteration; every one of the listeners
// must receive the whole changed document before the next write.
void listenFanOut(benchmark::State &state)
{
    const int listeners = int(state.range(0));
    tovra::sandbox::SandboxServer server({});
    if (!server.start()) {
        state.SkipWithError(server.errorString().toStdString().c_str());
        return;
    }
    QNetworkAccessManager network;
    const Json created = tovra::json::parse(benchSend(
        network, "POST",
        server.baseUrl() +
            QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:signUp?key=bench"),
        tovra::json::writeBytes(Json{{"email", "bench@tovra.vn"},
                                     {"password", "Bench#2026"},
                                     {"returnSecureToken", true}})));
    const QByteArray token = QByteArray::fromStdString(created["idToken"].get<std::string>());
    const std::string uid = created["localId"];
    const QString documentUrl = server.baseUrl() + kBenchDocs + QStringLiteral("/users/") +
                                QString::fromStdString(uid) + QStringLiteral("/prices/board");
    (void)benchSend(network, "PATCH", documentUrl,
                    tovra::json::writeBytes(Json{{"fields", benchPriceFields(2000)}}), token);

    int delivered = 0;
    int current = 0;
    std::vector<std::unique_ptr<QWebSocket>> sockets;
    QString wsUrl = server.baseUrl();
    wsUrl.replace(QStringLiteral("http://"), QStringLiteral("ws://"));
    const std::string name =
        "projects/tovra/databases/(default)/documents/users/" + uid + "/prices/board";
    for (int i = 0; i < listeners; ++i) {
        auto socket = std::make_unique<QWebSocket>();
        QObject::connect(socket.get(), &QWebSocket::textMessageReceived, socket.get(),
                         [&](const QString &text) {
                             if (text.startsWith(QLatin1String("{\"documentChange\"")))
                                 ++delivered;
                             else if (text.contains(QLatin1String("\"CURRENT\"")))
                                 ++current;
                         });
        QNetworkRequest request{QUrl(wsUrl + QStringLiteral("/listen"))};
        request.setRawHeader("authorization", "Bearer " + token);
        socket->open(request);
        QWebSocket *raw = socket.get();
        QObject::connect(raw, &QWebSocket::connected, raw, [raw, name] {
            raw->sendTextMessage(QString::fromStdString(tovra::json::write(
                Json{{"addTarget",
                      {{"targetId", 1}, {"documents", {{"documents", Json::array({name})}}}}}})));
        });
        sockets.push_back(std::move(socket));
    }
    while (current < listeners)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    int round = 0;
    delivered = 0;
    for (auto _ : state) {
        ++round;
        const std::string symbol = "S" + std::to_string(round % 2000);
        const Json body = {
            {"fields",
             {{symbol,
               {{"mapValue",
                 {{"fields", {{"price", {{"integerValue", std::to_string(20000 + round)}}}}}}}}}}}};
        const int expected = delivered + listeners;
        (void)benchSend(network, "PATCH",
                        documentUrl + QStringLiteral("?updateMask.fieldPaths=") +
                            QString::fromStdString(symbol) + QStringLiteral(".price"),
                        tovra::json::writeBytes(body), token);
        while (delivered < expected)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    state.counters["deliveries"] =
        benchmark::Counter(double(delivered), benchmark::Counter::kIsRate);
    state.counters["writes"] = benchmark::Counter(double(round), benchmark::Counter::kIsRate);
    for (auto &socket : sockets)
        socket->close();
    server.stop();
}
BENCHMARK(listenFanOut)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of the fan-out above: a bare Qt WebSocket server sends the same frame (the changed
// 2,000-entry document) to as many clients on the same thread, and waits until all have it.
void bareBroadcast(benchmark::State &state)
{
    const int listeners = int(state.range(0));
    QWebSocketServer server(QStringLiteral("bench"), QWebSocketServer::NonSecureMode);
    if (!server.listen(QHostAddress::LocalHost)) {
        state.SkipWithError("cannot listen");
        return;
    }
    std::vector<QWebSocket *> serverSide;
    QObject::connect(&server, &QWebSocketServer::newConnection, &server, [&] {
        while (QWebSocket *socket = server.nextPendingConnection())
            serverSide.push_back(socket);
    });
    int delivered = 0;
    std::vector<std::unique_ptr<QWebSocket>> clients;
    for (int i = 0; i < listeners; ++i) {
        auto socket = std::make_unique<QWebSocket>();
        QObject::connect(socket.get(), &QWebSocket::textMessageReceived, socket.get(),
                         [&](const QString &) { ++delivered; });
        socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(server.serverPort())));
        clients.push_back(std::move(socket));
    }
    while (int(serverSide.size()) < listeners)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    const std::string name = "projects/tovra/databases/(default)/documents/users/u/prices/board";
    const QString frame = QString::fromStdString(
        tovra::json::write(Json{{"documentChange",
                                 {{"document",
                                   {{"name", name},
                                    {"fields", benchPriceFields(2000)},
                                    {"createTime", "2026-12-15T06:00:00.000000Z"},
                                    {"updateTime", "2026-12-15T06:00:00.000000Z"}}},
                                  {"targetIds", Json::array({1})}}}}));
    delivered = 0;
    for (auto _ : state) {
        const int expected = delivered + listeners;
        for (QWebSocket *socket : serverSide)
            socket->sendTextMessage(frame);
        while (delivered < expected)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    state.counters["deliveries"] =
        benchmark::Counter(double(delivered), benchmark::Counter::kIsRate);
    for (auto &socket : clients)
        socket->close();
}
BENCHMARK(bareBroadcast)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    tovra::setLogSink([](const QString &) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
