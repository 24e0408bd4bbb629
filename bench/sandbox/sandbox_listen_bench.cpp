/*
 * Measures how long a changed document of 2,000 entries takes to reach 20 listeners. One benchmark
 * runs the whole sandbox in-process: sign up, write the document, open the listeners, then patch
 * one price per iteration and wait until the change has come in 20 times. The other two send a
 * frame of the same size from a bare fan-out server, for comparison. In both, socket callbacks
 * raise a counter, and each round waits for that counter to grow by the number of listeners, so
 * rounds never overlap.
 */
#include "sandbox_bench_client.h"
#include "sandbox_bench_fan_out.h"
#include "sandbox_server.h"
#include "sandbox_websocket_frames.h"

#include "core/json/json_reader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QNetworkAccessManager>
#include <QTcpSocket>
#include <QWebSocket>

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

// Builds a map with one entry per symbol, in Firestore's typed JSON, where integers travel as
// strings. Entry 3, for example, is "S3" with price "10150", ref "10000", change 0.53 and volume
// "3000".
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

    // The socket callbacks hold references to both counters, so they are declared before the
    // sockets and outlive them.
    int delivered = 0;
    int current = 0;
    std::vector<std::unique_ptr<QWebSocket>> sockets;
    const std::string name =
        "projects/tovra/databases/(default)/documents/users/" + uid + "/prices/board";
    for (int i = 0; i < kListeners; ++i) {
        sockets.push_back(
            benchListener(server.baseUrl(), token, {{1, name}}, [&](const QString &text) {
                // The kind is read from the start of the text, so a large document is not
                // searched; only other messages are scanned for CURRENT.
                if (text.startsWith(QLatin1String("{\"documentChange\"")))
                    ++delivered;
                else if (text.contains(QLatin1String("\"CURRENT\"")))
                    ++current;
            }));
    }
    // Writing starts only once 20 CURRENT messages are in, which keeps the listeners' setup out of
    // the measured rounds.
    benchSpinUntil([&] { return current >= kListeners; });

    int round = 0;
    const auto write = [&] {
        ++round;
        // Round 1 patches S1 to 20001 and round 2000 wraps to S0 with 22000. The price rises with
        // every round, so a symbol never gets the same patched price twice.
        const std::string symbol = "S" + std::to_string(round % 2000);
        const Json body = {
            {"fields",
             {{symbol,
               {{"mapValue",
                 {{"fields", {{"price", {{"integerValue", std::to_string(20000 + round)}}}}}}}}}}}};
        // Taken before the request goes out, so that deliveries arriving while it is being
        // answered still count. With 40 delivered so far, the round ends at 60. The mask in the
        // URL names only the symbol's price, so the rest of the document stays and is sent again
        // in full.
        const int expected = delivered + kListeners;
        (void)benchSend(network, "PATCH",
                        documentUrl + QStringLiteral("?updateMask.fieldPaths=") +
                            QString::fromStdString(symbol) + QStringLiteral(".price"),
                        tovra::json::writeBytes(body), token);
        benchSpinUntil([&] { return delivered >= expected; });
    };
    for (int i = 0; i < kWarmUpRounds; ++i)
        write();
    // Drops the warm-up deliveries from the rate. The reset is harmless to write(), which works
    // out its target from the current value; round runs on.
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
// Wall time is what counts here, since an iteration largely waits for socket traffic.
BENCHMARK(listenFanOut)->Name("listen_fan_out")->Unit(benchmark::kMillisecond)->UseRealTime();

// Peers of the fan-out above: a bare Qt WebSocket server sends the same frame (the changed
// 2,000-entry document) to as many clients on the same thread, and waits until all have it. The
// plain peer sends it through each socket, which converts and copies the text per client; the
// framed one writes one prepared frame to every connection, as the sandbox does, and so is the
// floor.
void broadcast(benchmark::State &state, bool framed)
{
    int delivered = 0;
    BenchBareFanOut fanOut(kListeners, [&](const QString &) { ++delivered; });
    if (!fanOut.errorString().isEmpty()) {
        state.SkipWithError(fanOut.errorString().toStdString().c_str());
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
    // Both forms of the message are prepared once, outside the loop, so building the JSON is not
    // timed.
    const QString message = QString::fromUtf8(text);
    const QByteArray frame = tovra::sandbox::webSocketTextFrame(text);
    const auto send = [&] {
        const int expected = delivered + kListeners;
        if (framed) {
            // Goes past the WebSocket layer: the bytes already carry their frame header, so they
            // are written straight to each TCP connection.
            for (QTcpSocket *transport : fanOut.transports())
                tovra::sandbox::writeWebSocketFrames(*transport, frame);
        } else {
            fanOut.sendToAll(message);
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
}
// Both variants share one body and differ only in the flag, so the gap between them is the cost of
// sending per socket.
BENCHMARK_CAPTURE(broadcast, plain, false)
    ->Name("listen_fan_out~bare_broadcast")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(broadcast, framed, true)
    ->Name("listen_fan_out~framed_broadcast")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
