#include "sandbox_bench_client.h"
#include "sandbox_market.h"
#include "sandbox_server.h"

#include "core/json/json_reader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QNetworkAccessManager>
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

/// A sandbox on a trading morning with `kListeners` sockets on the two live-price documents;
/// counts the documents each socket receives.
struct MarketBenchRig
{
    tovra::sandbox::SandboxServer server{{.port = 0, .ntpPort = 0, .testControls = true}};
    QNetworkAccessManager network;
    std::vector<std::unique_ptr<QWebSocket>> sockets;
    int changes = 0;
    int snapshots = 0;
    int current = 0;

    bool open()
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
        for (int i = 0; i < kListeners; ++i) {
            sockets.push_back(benchListener(
                server.baseUrl(), token, {{1, root + "all_stocks"}, {2, root + "changed_stocks"}},
                [this](const QString &text) { count(text); }));
        }
        benchSpinUntil([this] { return current >= 2 * kListeners; });
        return true;
    }
    void count(const QString &text)
    {
        // A change names its document first: searching the whole snapshot for the name would time
        // the benchmark's own reading.
        const QStringView head = QStringView(text).left(kNameSpan);
        if (head.startsWith(u"{\"documentChange\""))
            ++(head.contains(u"/changed_stocks\"") ? changes : snapshots);
        else if (text.contains(u"\"CURRENT\""))
            ++current;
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
/// trip too) and waits until every listener has the document the step rewrote (`received` counts
/// them).
void marketFanOut(benchmark::State &state,
                  const std::function<void(tovra::sandbox::SandboxMarket &)> &step,
                  int MarketBenchRig::*received)
{
    MarketBenchRig rig;
    if (!rig.open()) {
        state.SkipWithError(rig.server.errorString().toStdString().c_str());
        return;
    }
    tovra::sandbox::SandboxMarket &market = *rig.server.market();
    for (auto _ : state) {
        const int expected = rig.*received + kListeners;
        step(market);
        benchSpinUntil([&] { return rig.*received >= expected; });
    }
    state.counters["listeners"] = kListeners;
    rig.close();
}

// One market tick: the changes written once and delivered to every listener of
// "live_stocks/changed_stocks".
void marketTickFanOut(benchmark::State &state)
{
    marketFanOut(
        state, [](tovra::sandbox::SandboxMarket &market) { market.step(); },
        &MarketBenchRig::changes);
}
BENCHMARK(marketTickFanOut)->Unit(benchmark::kMillisecond)->UseRealTime();

// The full snapshot of every quote rewritten and delivered to every listener of
// "live_stocks/all_stocks".
void marketSnapshotFanOut(benchmark::State &state)
{
    marketFanOut(
        state, [](tovra::sandbox::SandboxMarket &market) { market.restart(market.seed()); },
        &MarketBenchRig::snapshots);
}
BENCHMARK(marketSnapshotFanOut)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
