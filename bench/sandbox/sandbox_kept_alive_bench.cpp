#include "sandbox_bench_client.h"
#include "sandbox_bench_process.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSemaphore>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

using tovra::sandbox::bench::BenchAnswerReader;
using tovra::sandbox::bench::BenchSandboxProcess;

constexpr int kWarmUpMs = 500;
// Each row is the median of three ten-second windows: a shared machine's bursts fall in one.
constexpr int kWindowMs = 10'000;
constexpr int kRounds = 3;
// Long enough for the write-ahead log to fill and start over many times.
constexpr int kSustainedWindowMs = 60'000;

const QByteArray kMarketList = "/api/stock-pricing/companies?limit=15";
const QByteArray kSmallDocument = "/v1/projects/tovra/databases/(default)/documents/stocks/FPT";
const QByteArray kWrittenDocuments =
    "/v1/projects/tovra/databases/(default)/documents/users/demo0000000000000000000001/bench/";

struct LoadClient
{
    QTcpSocket socket;
    BenchAnswerReader reader;
    QElapsedTimer sent;
};

struct LoadFigures
{
    double requestsPerSecond = 0;
    double p99Ms = 0;
    double windowSeconds = 0;
    qint64 answered = 0;
    /// The server's CPU time per answer.
    double serverCpuUs = 0;
    qint64 failed = 0;
};

/// One kept-alive client per request in `requests`, each sending its request again as soon as
/// its answer is in; counted over a window after a warm-up.
LoadFigures keptAliveLoad(quint16 port, const std::vector<QByteArray> &requests,
                          const std::function<qint64()> &serverCpuNs, int windowMs = kWindowMs)
{
    std::vector<std::unique_ptr<LoadClient>> clients;
    std::vector<qint64> latencies;
    qint64 failed = 0;
    bool counting = false;
    for (const QByteArray &request : requests) {
        auto client = std::make_unique<LoadClient>();
        LoadClient *raw = client.get();
        QObject::connect(&raw->socket, &QTcpSocket::readyRead, &raw->socket, [&, raw] {
            raw->reader.buffer += raw->socket.readAll();
            while (const int status = raw->reader.take()) {
                if (counting) {
                    latencies.push_back(raw->sent.nsecsElapsed());
                    failed += status != 200;
                }
                raw->sent.start();
                raw->socket.write(request);
            }
        });
        QObject::connect(&raw->socket, &QTcpSocket::connected, &raw->socket, [raw, &request] {
            raw->socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
            raw->sent.start();
            raw->socket.write(request);
        });
        raw->socket.connectToHost(QHostAddress::LocalHost, port);
        clients.push_back(std::move(client));
    }
    QElapsedTimer window;
    window.start();
    while (window.elapsed() < kWarmUpMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    counting = true;
    const qint64 cpuBefore = serverCpuNs();
    window.start();
    while (window.elapsed() < windowMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    counting = false;
    LoadFigures figures;
    figures.windowSeconds = double(window.nsecsElapsed()) / 1e9;
    const qint64 cpuNs = serverCpuNs() - cpuBefore;
    for (auto &client : clients)
        client->socket.abort();
    std::sort(latencies.begin(), latencies.end());
    figures.answered = qint64(latencies.size());
    figures.requestsPerSecond = double(latencies.size()) / figures.windowSeconds;
    figures.p99Ms = latencies.empty() ? 0.0 : double(latencies[latencies.size() * 99 / 100]) / 1e6;
    figures.serverCpuUs = latencies.empty() ? 0.0 : double(cpuNs) / 1e3 / double(latencies.size());
    figures.failed = failed;
    return figures;
}

/// Every row of the program carries the same counters, failed ones too: the CSV's columns are
/// fixed at its first row. A unit counter of -1 says the row's figure is not in that unit.
void declareCounters(benchmark::State &state)
{
    state.counters["failed"] = 0;
    state.counters["unit:ms"] = -1;
    state.counters["unit:MB"] = -1;
}

/// The rate is the row's figure (answers per second of the window); the p99 goes in the label.
void reportLoad(benchmark::State &state, const LoadFigures &figures)
{
    state.SetIterationTime(figures.windowSeconds);
    state.SetItemsProcessed(figures.answered);
    state.counters["failed"] = double(figures.failed);
    state.SetLabel(QStringLiteral("p99 %1 ms, %2 us server CPU each")
                       .arg(figures.p99Ms, 0, 'f', 1)
                       .arg(figures.serverCpuUs, 0, 'f', 1)
                       .toStdString());
    if (figures.failed > 0)
        state.SkipWithError("some answers were not 200");
}

/// The round of the median rate as the row's figure; every round's rate and p99 in the label.
void reportRounds(benchmark::State &state, std::vector<LoadFigures> rounds)
{
    if (rounds.empty()) {
        state.SkipWithError("no window was measured");
        return;
    }
    QStringList rates;
    QStringList p99s;
    qint64 failed = 0;
    for (const LoadFigures &round : rounds) {
        rates << QString::number(round.requestsPerSecond, 'f', 0);
        p99s << QString::number(round.p99Ms, 'f', 1);
        failed += round.failed;
    }
    std::sort(rounds.begin(), rounds.end(), [](const LoadFigures &a, const LoadFigures &b) {
        return a.requestsPerSecond < b.requestsPerSecond;
    });
    const LoadFigures &median = rounds[rounds.size() / 2];
    state.SetIterationTime(median.windowSeconds);
    state.SetItemsProcessed(median.answered);
    state.counters["failed"] = double(failed);
    state.SetLabel(QStringLiteral("p99 %1 ms, %2 us server CPU each; median of %3 %4-s windows "
                                  "(%5 /s; p99 %6 ms)")
                       .arg(median.p99Ms, 0, 'f', 1)
                       .arg(median.serverCpuUs, 0, 'f', 1)
                       .arg(rounds.size())
                       .arg(kWindowMs / 1000)
                       .arg(rates.join(QLatin1Char(' ')), p99s.join(QLatin1Char(' ')))
                       .toStdString());
    if (failed > 0)
        state.SkipWithError("some answers were not 200");
}

QByteArray readRequest(const QByteArray &target, const QByteArray &token)
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
           "\r\n\r\n";
}

QByteArray writeRequest(const QByteArray &target, const QByteArray &token)
{
    const QByteArray body = R"({"fields":{"note":{"stringValue":"a bench write"},)"
                            R"("count":{"integerValue":"7"}}})";
    return "PATCH " + target +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
           "Authorization: Bearer " + token +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

/// The standalone sandbox under `clients` kept-alive clients; `request(i, token)` is what
/// client i sends.
void standaloneLoad(benchmark::State &state, int clients,
                    const std::function<QByteArray(int, const QByteArray &)> &request)
{
    declareCounters(state);
    BenchSandboxProcess sandbox;
    if (!sandbox.errorString().isEmpty()) {
        state.SkipWithError(qPrintable(sandbox.errorString()));
        return;
    }
    const QByteArray token = sandbox.demoIdToken();
    std::vector<QByteArray> requests;
    for (int i = 0; i < clients; ++i)
        requests.push_back(request(i, token));
    for (auto _ : state) {
        std::vector<LoadFigures> rounds;
        for (int round = 0; round < kRounds; ++round)
            rounds.push_back(
                keptAliveLoad(sandbox.port(), requests, [&] { return sandbox.cpuNs(); }));
        reportRounds(state, std::move(rounds));
    }
}

/// Answers every request head it reads with the same bytes: the floor a Qt server reaches.
class BareResponderThread final : public QThread
{
public:
    explicit BareResponderThread(QByteArray answer) : m_answer(std::move(answer)) {}

    quint16 port = 0;
    QSemaphore ready;

    /// The CPU time the thread has used so far, read on the thread itself.
    qint64 cpuNs()
    {
        qint64 ns = 0;
        QMetaObject::invokeMethod(
            m_probe,
            [&ns] {
                timespec now{};
                clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
                ns = qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
            },
            Qt::BlockingQueuedConnection);
        return ns;
    }

protected:
    void run() override
    {
        QObject probe;
        m_probe = &probe;
        QTcpServer server;
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, buffer, this] {
                    *buffer += socket->readAll();
                    qsizetype end = 0;
                    while ((end = buffer->indexOf("\r\n\r\n")) >= 0) {
                        buffer->remove(0, end + 4);
                        socket->write(m_answer);
                    }
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        if (server.listen(QHostAddress::LocalHost))
            port = server.serverPort();
        ready.release();
        exec();
        m_probe = nullptr;
    }

private:
    QByteArray m_answer;
    QObject *m_probe = nullptr;
};

/// One answer of the sandbox to `request`, head and body, as it went over the wire.
QByteArray rawAnswer(quint16 port, const QByteArray &request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return {};
    socket.write(request);
    BenchAnswerReader reader;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000 && socket.waitForReadyRead(1000)) {
        reader.buffer += socket.readAll();
        const QByteArray whole = reader.buffer;
        if (reader.take())
            return whole.left(whole.size() - reader.buffer.size());
    }
    return {};
}

struct MarketListPair
{
    std::vector<LoadFigures> sandbox;
    std::vector<LoadFigures> bare;
    QString error;
};

// The market list under 50 clients, from the standalone sandbox and from a bare Qt responder
// writing the sandbox's own answer (the floor of the sandbox's row), in turn: the responder
// first in even rounds, so that a change in the machine's load falls on both.
const MarketListPair &marketListPair()
{
    static const MarketListPair measured = [] {
        MarketListPair result;
        BenchSandboxProcess sandbox;
        if (!sandbox.errorString().isEmpty()) {
            result.error = sandbox.errorString();
            return result;
        }
        const QByteArray request = readRequest(kMarketList, sandbox.demoIdToken());
        BareResponderThread responder(rawAnswer(sandbox.port(), request));
        responder.start();
        responder.ready.acquire();
        if (responder.port == 0) {
            result.error = QStringLiteral("the bare responder did not start");
        } else {
            const std::vector<QByteArray> requests(50, request);
            for (int round = 0; round < kRounds; ++round)
                for (const bool bareTurn : {round % 2 == 0, round % 2 != 0}) {
                    if (bareTurn)
                        result.bare.push_back(keptAliveLoad(responder.port, requests,
                                                            [&] { return responder.cpuNs(); }));
                    else
                        result.sandbox.push_back(keptAliveLoad(sandbox.port(), requests,
                                                               [&] { return sandbox.cpuNs(); }));
                }
        }
        responder.quit();
        responder.wait();
        return result;
    }();
    return measured;
}

void marketListBare(benchmark::State &state)
{
    declareCounters(state);
    const MarketListPair &measured = marketListPair();
    if (!measured.error.isEmpty()) {
        state.SkipWithError(qPrintable(measured.error));
        return;
    }
    for (auto _ : state)
        reportRounds(state, measured.bare);
}

void marketList(benchmark::State &state)
{
    declareCounters(state);
    const MarketListPair &measured = marketListPair();
    if (!measured.error.isEmpty()) {
        state.SkipWithError(qPrintable(measured.error));
        return;
    }
    for (auto _ : state)
        reportRounds(state, measured.sandbox);
}

QByteArray marketListRequest(int, const QByteArray &token)
{
    return readRequest(kMarketList, token);
}

void marketListOneClient(benchmark::State &state)
{
    standaloneLoad(state, 1, marketListRequest);
}

void smallDocument(benchmark::State &state)
{
    standaloneLoad(state, 50,
                   [](int, const QByteArray &token) { return readRequest(kSmallDocument, token); });
}

QByteArray documentWriteRequest(int client, const QByteArray &token)
{
    return writeRequest(kWrittenDocuments + "client" + QByteArray::number(client), token);
}

// Each client rewrites a document of its own: one commit per request.
void documentWrites(benchmark::State &state)
{
    standaloneLoad(state, 20, documentWriteRequest);
}

struct SustainedWrites
{
    LoadFigures figures;
    /// The write-ahead log's file at the end, in MB.
    double logMb = 0;
    QString error;
};

/// The same writes for a minute, run once for the three rows that report them.
const SustainedWrites &sustainedWrites()
{
    static const SustainedWrites measured = [] {
        SustainedWrites result;
        BenchSandboxProcess sandbox;
        if (!sandbox.errorString().isEmpty()) {
            result.error = sandbox.errorString();
            return result;
        }
        const QByteArray token = sandbox.demoIdToken();
        std::vector<QByteArray> requests;
        for (int i = 0; i < 20; ++i)
            requests.push_back(documentWriteRequest(i, token));
        result.figures = keptAliveLoad(
            sandbox.port(), requests, [&] { return sandbox.cpuNs(); }, kSustainedWindowMs);
        const QFileInfo log(sandbox.dataFolder() + QStringLiteral("/sandbox.sqlite-wal"));
        result.logMb = double(log.size()) / 1e6;
        return result;
    }();
    return measured;
}

void sustainedWriteRate(benchmark::State &state)
{
    declareCounters(state);
    const SustainedWrites &measured = sustainedWrites();
    if (!measured.error.isEmpty()) {
        state.SkipWithError(qPrintable(measured.error));
        return;
    }
    for (auto _ : state)
        reportLoad(state, measured.figures);
}

// The minute's 99th percentile as a figure of its own, in milliseconds.
void sustainedWriteP99(benchmark::State &state)
{
    declareCounters(state);
    const SustainedWrites &measured = sustainedWrites();
    if (!measured.error.isEmpty()) {
        state.SkipWithError(qPrintable(measured.error));
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(measured.figures.windowSeconds);
    state.counters["unit:ms"] = measured.figures.p99Ms;
}

// What the write-ahead log's file holds on disk after the minute, in MB.
void sustainedWriteLog(benchmark::State &state)
{
    declareCounters(state);
    const SustainedWrites &measured = sustainedWrites();
    if (!measured.error.isEmpty()) {
        state.SkipWithError(qPrintable(measured.error));
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(measured.figures.windowSeconds);
    state.counters["unit:MB"] = measured.logMb;
}

BENCHMARK(marketListBare)
    ->Name("kept_alive_market_list~bare_qt_responder")
    ->Iterations(1)
    ->UseManualTime();
BENCHMARK(marketList)->Name("kept_alive_market_list")->Iterations(1)->UseManualTime();
BENCHMARK(marketListOneClient)
    ->Name("kept_alive_market_list_one_client")
    ->Iterations(1)
    ->UseManualTime();
BENCHMARK(smallDocument)->Name("kept_alive_small_document")->Iterations(1)->UseManualTime();
BENCHMARK(documentWrites)->Name("document_writes_20_clients")->Iterations(1)->UseManualTime();
BENCHMARK(sustainedWriteRate)
    ->Name("document_writes_20_clients_60s")
    ->Iterations(1)
    ->UseManualTime();
BENCHMARK(sustainedWriteP99)
    ->Name("document_writes_20_clients_60s_p99")
    ->Iterations(1)
    ->UseManualTime();
BENCHMARK(sustainedWriteLog)
    ->Name("document_writes_20_clients_60s_log_size")
    ->Iterations(1)
    ->UseManualTime();

} // namespace
