#include "sandbox_bench_client.h"
#include "sandbox_server.h"

#include "core/json/json_reader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QNetworkAccessManager>
#include <QWebSocket>
#include <QWebSocketServer>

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

// The floor of the fan-out above: a bare Qt WebSocket server sends the same frame (the changed
// 2,000-entry document) to as many clients on the same thread, and waits until all have it.
void bareBroadcast(benchmark::State &state)
{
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
    for (int i = 0; i < kListeners; ++i) {
        auto socket = std::make_unique<QWebSocket>();
        QObject::connect(socket.get(), &QWebSocket::textMessageReceived, socket.get(),
                         [&](const QString &) { ++delivered; });
        socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(server.serverPort())));
        clients.push_back(std::move(socket));
    }
    benchSpinUntil([&] { return int(serverSide.size()) >= kListeners; });

    const std::string name = "projects/tovra/databases/(default)/documents/users/u/prices/board";
    const QString frame = QString::fromStdString(
        tovra::json::write(Json{{"documentChange",
                                 {{"document",
                                   {{"name", name},
                                    {"fields", benchPriceFields(2000)},
                                    {"createTime", "2026-12-15T06:00:00.000000Z"},
                                    {"updateTime", "2026-12-15T06:00:00.000000Z"}}},
                                  {"targetIds", Json::array({1})}}}}));
    const auto broadcast = [&] {
        const int expected = delivered + kListeners;
        for (QWebSocket *socket : serverSide)
            socket->sendTextMessage(frame);
        benchSpinUntil([&] { return delivered >= expected; });
    };
    for (int i = 0; i < kWarmUpRounds; ++i)
        broadcast();
    delivered = 0;
    for (auto _ : state)
        broadcast();
    state.counters["deliveries"] =
        benchmark::Counter(double(delivered), benchmark::Counter::kIsRate);
    for (auto &socket : clients)
        socket->close();
}
BENCHMARK(bareBroadcast)
    ->Name("listen_fan_out~bare_broadcast")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
