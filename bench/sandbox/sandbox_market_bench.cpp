#include "sandbox_bench_client.h"
#include "sandbox_bench_fan_out.h"
#include "sandbox_market.h"
#include "sandbox_server.h"
#include "sandbox_websocket_frames.h"

#include "core/json/json_reader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QTcpSocket>
#include <QTimeZone>
#include <QWebSocket>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;
using namespace tovra::sandbox::bench;

constexpr int kListeners = 20;
// Where a change message names its document.
constexpr qsizetype kNameSpan = 200;
// Ticks whose frames the floor replays: more than one periodic snapshot's worth.
constexpr int kRecordedTicks = 60;

/// What the listeners received, by kind.
struct MarketDeliveries
{
    int changes = 0;
    int snapshots = 0;
    int current = 0;

    void count(const QString &text)
    {
        // A change names its document first: searching the whole snapshot for the name would
        // time the benchmark's own reading.
        const QStringView head = QStringView(text).left(kNameSpan);
        if (head.startsWith(u"{\"documentChange\""))
            ++(head.contains(u"/changed_stocks\"") ? changes : snapshots);
        else if (text.contains(u"\"CURRENT\""))
            ++current;
    }
};

/// A sandbox on a trading morning with `listeners` sockets on the two live-price documents.
/// The first socket can keep what it receives, for the floor to replay.
struct MarketBenchRig
{
    tovra::sandbox::SandboxServer server{{.port = 0, .ntpPort = 0, .testControls = true}};
    QNetworkAccessManager network;
    std::vector<std::unique_ptr<QWebSocket>> sockets;
    MarketDeliveries received;
    QStringList *recorded = nullptr;

    bool open(int listeners)
    {
        if (!server.start())
            return false;
        const QDateTime morning(QDate(2026, 12, 15), QTime(10, 0), QTimeZone(7 * 3600));
        (void)control(QStringLiteral("/__sandbox/clock"),
                      Json{{"nowMs", morning.toMSecsSinceEpoch()}});
        (void)control(QStringLiteral("/__sandbox/market"), Json{{"restart", true}});
        const Json created =
            benchIdentity(network, server.baseUrl(), QStringLiteral("accounts:signUp"),
                          QStringLiteral("market.bench@tovra.vn"), QStringLiteral("Bench#2026"));
        const QByteArray token = QByteArray::fromStdString(created["idToken"].get<std::string>());
        const std::string root = "projects/tovra/databases/(default)/documents/live_stocks/";
        for (int i = 0; i < listeners; ++i) {
            sockets.push_back(benchListener(
                server.baseUrl(), token, {{1, root + "all_stocks"}, {2, root + "changed_stocks"}},
                [this, first = i == 0](const QString &text) {
                    if (first && recorded)
                        recorded->append(text);
                    received.count(text);
                }));
        }
        benchSpinUntil([&] { return received.current >= 2 * listeners; });
        return true;
    }
    Json control(const QString &path, const Json &body)
    {
        return tovra::json::parse(
            benchSend(network, "POST", server.baseUrl() + path, tovra::json::writeBytes(body)));
    }
    void close()
    {
        for (auto &socket : sockets)
            socket->close();
        server.stop();
    }
};

/// Steps the market in-process once per iteration (a control request would time the HTTP round
/// trip too) and waits until every listener has the document the step rewrote (`received`
/// counts them).
void marketFanOut(benchmark::State &state,
                  const std::function<void(tovra::sandbox::SandboxMarket &)> &step,
                  int MarketDeliveries::*received, int listeners = kListeners)
{
    MarketBenchRig rig;
    if (!rig.open(listeners)) {
        state.SkipWithError(rig.server.errorString().toStdString().c_str());
        return;
    }
    tovra::sandbox::SandboxMarket &market = *rig.server.market();
    for (auto _ : state) {
        const int expected = rig.received.*received + listeners;
        step(market);
        benchSpinUntil([&] { return rig.received.*received >= expected; });
    }
    state.counters["listeners"] = listeners;
    rig.close();
}

void marketTick(tovra::sandbox::SandboxMarket &market)
{
    market.step();
}

// One market tick: the changes written once and delivered to every listener of
// "live_stocks/changed_stocks".
void marketTickFanOut(benchmark::State &state)
{
    marketFanOut(state, marketTick, &MarketDeliveries::changes);
}
BENCHMARK(marketTickFanOut)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same ticks with nobody listening: the simulator and the store alone.
void marketTickAlone(benchmark::State &state)
{
    marketFanOut(state, marketTick, &MarketDeliveries::changes, 0);
}
BENCHMARK(marketTickAlone)
    ->Name("marketTickFanOut~no_listeners")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor of the tick's fan-out: what the sandbox's first listener received for each of a run
// of ticks, framed again and written to as many bare connections, which read it as the
// listeners do.
void marketTickFloor(benchmark::State &state)
{
    QStringList texts;
    std::vector<QByteArray> ticks;
    {
        MarketBenchRig rig;
        if (!rig.open(kListeners)) {
            state.SkipWithError(rig.server.errorString().toStdString().c_str());
            return;
        }
        rig.recorded = &texts;
        for (int i = 0; i < kRecordedTicks; ++i) {
            const int expected = rig.received.changes + kListeners;
            rig.server.market()->step();
            benchSpinUntil([&] { return rig.received.changes >= expected; });
            QByteArray frames;
            for (const QString &text : texts)
                frames += tovra::sandbox::webSocketTextFrame(text.toUtf8());
            ticks.push_back(frames);
            texts.clear();
        }
        rig.close();
    }
    MarketDeliveries received;
    BenchBareFanOut fanOut(kListeners, [&](const QString &text) { received.count(text); });
    if (!fanOut.errorString().isEmpty()) {
        state.SkipWithError(fanOut.errorString().toStdString().c_str());
        return;
    }
    size_t tick = 0;
    for (auto _ : state) {
        const int expected = received.changes + kListeners;
        const QByteArray &frames = ticks[tick++ % ticks.size()];
        for (QTcpSocket *transport : fanOut.transports())
            tovra::sandbox::writeWebSocketFrames(*transport, frames);
        benchSpinUntil([&] { return received.changes >= expected; });
    }
    state.counters["listeners"] = kListeners;
}
BENCHMARK(marketTickFloor)
    ->Name("marketTickFanOut~framed_floor")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The full snapshot of every quote rewritten and delivered to every listener of
// "live_stocks/all_stocks".
void marketSnapshotFanOut(benchmark::State &state)
{
    marketFanOut(
        state, [](tovra::sandbox::SandboxMarket &market) { market.restart(market.seed()); },
        &MarketDeliveries::snapshots);
}
BENCHMARK(marketSnapshotFanOut)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
