#include "sandbox_bench_client.h"
#include "sandbox_server.h"
#include "sandbox_websocket_frames.h"

#include "core/json/json_reader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;
using namespace tovra::sandbox::bench;

const QString kBenchDocs = QStringLiteral("/v1/projects/tovra/databases/(default)/documents");
constexpr int kListeners = 20;
// Rounds before the clock starts, in both benchmarks: fresh connections and buffers make the first
// large frames far slower than the rest.
constexpr int kWarmUpRounds = 5;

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
    tovra::sandbox::SandboxServer server({});
    if (!server.start()) {
        state.SkipWithError(server.errorString().toStdString().c_str());
        return;
    }
    QNetworkAccessManager network;
    const Json created =
        benchIdentity(network, server.baseUrl(), QStringLiteral("accounts:signUp"),
                      QStringLiteral("bench@tovra.vn"), QStringLiteral("Bench#2026"));
    const QByteArray token = QByteArray::fromStdString(created["idToken"].get<std::string>());
    const std::string uid = created["localId"];
    const QString documentUrl = server.baseUrl() + kBenchDocs + QStringLiteral("/users/") +
                                QString::fromStdString(uid) + QStringLiteral("/prices/board");
    (void)benchSend(network, "PATCH", documentUrl,
                    tovra::json::writeBytes(Json{{"fields", benchPriceFields(2000)}}), token);

    int delivered = 0;
    int current = 0;
    std::vector<std::unique_ptr<QWebSocket>> sockets;
    const std::string name =
        "projects/tovra/databases/(default)/documents/users/" + uid + "/prices/board";
    for (int i = 0; i < kListeners; ++i) {
        sockets.push_back(
            benchListener(server.baseUrl(), token, {{1, name}}, [&](const QString &text) {
                if (text.startsWith(QLatin1String("{\"documentChange\"")))
                    ++delivered;
                else if (text.contains(QLatin1String("\"CURRENT\"")))
                    ++current;
            }));
    }
    benchSpinUntil([&] { return current >= kListeners; });

    int round = 0;
    const auto write = [&] {
        ++round;
        const std::string symbol = "S" + std::to_string(round % 2000);
        const Json body = {
            {"fields",
             {{symbol,
               {{"mapValue",
                 {{"fields", {{"price", {{"integerValue", std::to_string(20000 + round)}}}}}}}}}}}};
        const int expected = delivered + kListeners;
        (void)benchSend(network, "PATCH",
                        documentUrl + QStringLiteral("?updateMask.fieldPaths=") +
                            QString::fromStdString(symbol) + QStringLiteral(".price"),
                        tovra::json::writeBytes(body), token);
        benchSpinUntil([&] { return delivered >= expected; });
    };
    for (int i = 0; i < kWarmUpRounds; ++i)
        write();
    delivered = 0;
    for (auto _ : state)
        write();
    state.counters["deliveries"] =
        benchmark::Counter(double(delivered), benchmark::Counter::kIsRate);
    state.counters["writes"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    for (auto &socket : sockets)
        socket->close();
    server.stop();
}
BENCHMARK(listenFanOut)->Name("listen_fan_out")->Unit(benchmark::kMillisecond)->UseRealTime();

// Peers of the fan-out above: a bare Qt WebSocket server sends the same frame (the changed
// 2,000-entry document) to as many clients on the same thread, and waits until all have it. The
// plain peer sends it through each socket, which converts and copies the text per client; the
// framed one writes one prepared frame to every connection, as the sandbox does, and so is the
// floor.
void broadcast(benchmark::State &state, bool framed)
{
    QTcpServer tcp;
    QWebSocketServer server(QStringLiteral("bench"), QWebSocketServer::NonSecureMode);
    if (!tcp.listen(QHostAddress::LocalHost)) {
        state.SkipWithError("cannot listen");
        return;
    }
    // Upgraded connections by the client's port, as the sandbox keeps them.
    QHash<quint16, QTcpSocket *> upgraded;
    QObject::connect(&tcp, &QTcpServer::newConnection, &tcp, [&] {
        while (QTcpSocket *transport = tcp.nextPendingConnection()) {
            upgraded.insert(transport->peerPort(), transport);
            server.handleConnection(transport);
        }
    });
    std::vector<QWebSocket *> serverSide;
    std::vector<QTcpSocket *> transports;
    QObject::connect(&server, &QWebSocketServer::newConnection, &server, [&] {
        while (QWebSocket *socket = server.nextPendingConnection()) {
            serverSide.push_back(socket);
            transports.push_back(upgraded.value(socket->peerPort()));
        }
    });
    int delivered = 0;
    std::vector<std::unique_ptr<QWebSocket>> clients;
    for (int i = 0; i < kListeners; ++i) {
        auto socket = std::make_unique<QWebSocket>();
        QObject::connect(socket.get(), &QWebSocket::textMessageReceived, socket.get(),
                         [&](const QString &) { ++delivered; });
        socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(tcp.serverPort())));
        clients.push_back(std::move(socket));
    }
    benchSpinUntil([&] { return int(serverSide.size()) >= kListeners; });
    if (framed && std::count(transports.begin(), transports.end(), nullptr) > 0) {
        state.SkipWithError("an upgraded connection is out of reach");
        return;
    }

    const std::string name = "projects/tovra/databases/(default)/documents/users/u/prices/board";
    const QByteArray text =
        tovra::json::writeBytes(Json{{"documentChange",
                                      {{"document",
                                        {{"name", name},
                                         {"fields", benchPriceFields(2000)},
                                         {"createTime", "2026-12-15T06:00:00.000000Z"},
                                         {"updateTime", "2026-12-15T06:00:00.000000Z"}}},
                                       {"targetIds", Json::array({1})}}}});
    const QString message = QString::fromUtf8(text);
    const QByteArray frame = tovra::sandbox::webSocketTextFrame(text);
    const auto send = [&] {
        const int expected = delivered + kListeners;
        for (size_t i = 0; i < serverSide.size(); ++i) {
            if (framed) {
                transports[i]->write(frame);
                transports[i]->flush();
            } else {
                serverSide[i]->sendTextMessage(message);
            }
        }
        benchSpinUntil([&] { return delivered >= expected; });
    };
    for (int i = 0; i < kWarmUpRounds; ++i)
        send();
    delivered = 0;
    for (auto _ : state)
        send();
    state.counters["deliveries"] =
        benchmark::Counter(double(delivered), benchmark::Counter::kIsRate);
    for (auto &socket : clients)
        socket->close();
}
BENCHMARK_CAPTURE(broadcast, plain, false)
    ->Name("listen_fan_out~bare_broadcast")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(broadcast, framed, true)
    ->Name("listen_fan_out~framed_broadcast")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
