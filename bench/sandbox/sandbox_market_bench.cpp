#include "sandbox_server.h"

#include "core/debug_log.h"
#include "core/json/json_reader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimeZone>
#include <QWebSocket>

#include <memory>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

constexpr int kListeners = 20;

QByteArray marketBenchSend(QNetworkAccessManager &network, const QString &url, const Json &body)
{
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("content-type", "application/json");
    QNetworkReply *reply = network.post(request, tovra::json::writeBytes(body));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray answer = reply->readAll();
    reply->deleteLater();
    return answer;
}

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
        const Json created = tovra::json::parse(marketBenchSend(
            network,
            server.baseUrl() +
                QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:signUp?key=bench"),
            Json{{"email", "market.bench@tovra.vn"},
                 {"password", "Bench#2026"},
                 {"returnSecureToken", true}}));
        const QByteArray token = QByteArray::fromStdString(created["idToken"].get<std::string>());
        QString url = server.baseUrl();
        url.replace(QStringLiteral("http://"), QStringLiteral("ws://"));
        const std::string root = "projects/tovra/databases/(default)/documents/live_stocks/";
        for (int i = 0; i < kListeners; ++i) {
            auto socket = std::make_unique<QWebSocket>();
            QWebSocket *raw = socket.get();
            QObject::connect(raw, &QWebSocket::textMessageReceived, raw, [this](const QString &t) {
                if (t.startsWith(QLatin1String("{\"documentChange\"")))
                    ++(t.contains(QLatin1String("/changed_stocks\"")) ? changes : snapshots);
                else if (t.contains(QLatin1String("\"CURRENT\"")))
                    ++current;
            });
            QObject::connect(raw, &QWebSocket::connected, raw, [raw, root] {
                for (const auto &[id, name] :
                     {std::pair(1, "all_stocks"), std::pair(2, "changed_stocks")}) {
                    raw->sendTextMessage(QString::fromStdString(tovra::json::write(
                        Json{{"addTarget",
                              {{"targetId", id},
                               {"documents", {{"documents", Json::array({root + name})}}}}}})));
                }
            });
            QNetworkRequest request{QUrl(url + QStringLiteral("/listen"))};
            request.setRawHeader("authorization", "Bearer " + token);
            raw->open(request);
            sockets.push_back(std::move(socket));
        }
        while (current < 2 * kListeners)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return true;
    }
    Json control(const QString &path, const Json &body)
    {
        return tovra::json::parse(marketBenchSend(network, server.baseUrl() + path, body));
    }
    void close()
    {
        for (auto &socket : sockets)
            socket->close();
        server.stop();
    }
};

// One market tick stepped through the test control: the changes written once and delivered to
// every listener of "live_stocks/changed_stocks".
void marketTickFanOut(benchmark::State &state)
{
    MarketBenchRig rig;
    if (!rig.open()) {
        state.SkipWithError(rig.server.errorString().toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        const int expected = rig.changes + kListeners;
        (void)rig.control(QStringLiteral("/__sandbox/market"), Json{{"steps", 1}});
        while (rig.changes < expected)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    state.counters["listeners"] = kListeners;
    rig.close();
}
BENCHMARK(marketTickFanOut)->Unit(benchmark::kMillisecond)->UseRealTime();

// The full snapshot of every quote rewritten and delivered to every listener of
// "live_stocks/all_stocks".
void marketSnapshotFanOut(benchmark::State &state)
{
    MarketBenchRig rig;
    if (!rig.open()) {
        state.SkipWithError(rig.server.errorString().toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        const int expected = rig.snapshots + kListeners;
        (void)rig.control(QStringLiteral("/__sandbox/market"), Json{{"restart", true}});
        while (rig.snapshots < expected)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    state.counters["listeners"] = kListeners;
    rig.close();
}
BENCHMARK(marketSnapshotFanOut)->Unit(benchmark::kMillisecond)->UseRealTime();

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
