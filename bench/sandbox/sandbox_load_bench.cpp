#include "sandbox_bench_client.h"
#include "sandbox_server.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;
using tovra::sandbox::bench::benchIdentity;

constexpr int kLoadClients = 200;
constexpr qint64 kUploadChunk = 1024 * 1024;
constexpr int kUploadPauseMs = 25;

/// A server on a thread of its own, whose CPU time can be read while it serves: a figure that
/// holds on a busy machine, unlike a rate.
class ServerThread : public QThread
{
public:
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
    /// Announces the server (listening or not) and serves until the thread quits.
    void serve()
    {
        QObject probe;
        m_probe = &probe;
        ready.release();
        exec();
        m_probe = nullptr;
    }

private:
    QObject *m_probe = nullptr;
};

/// The sandbox on a thread of its own, as when it runs as its own process.
class LoadServerThread final : public ServerThread
{
protected:
    void run() override
    {
        tovra::sandbox::SandboxServer server({});
        if (server.start())
            port = server.port();
        serve();
        server.stop();
    }
};

QByteArray loadIdToken(quint16 port)
{
    QNetworkAccessManager network;
    const Json answer =
        benchIdentity(network, QStringLiteral("http://127.0.0.1:%1").arg(port),
                      QStringLiteral("accounts:signInWithPassword"),
                      QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    return QByteArray::fromStdString(answer.value("idToken", ""));
}

/// Reads one HTTP answer at a time off a kept-alive socket.
struct LoadAnswerReader
{
    QByteArray buffer;
    /// Takes one complete answer off the buffer; its status, or 0 while incomplete.
    int take()
    {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return 0;
        const QByteArray head = buffer.left(headEnd).toLower();
        const qsizetype at = head.indexOf("content-length:");
        const qint64 length =
            at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
        if (buffer.size() < headEnd + 4 + length)
            return 0;
        const int status = buffer.mid(9, 3).toInt();
        buffer.remove(0, headEnd + 4 + length);
        return status;
    }
};

struct LoadClient
{
    QTcpSocket socket;
    LoadAnswerReader reader;
    QElapsedTimer sent;
};

// 200 clients read a document over and over while one client uploads slowly; reports the rate of
// the others' requests and their worst latency until the upload is answered. 60 MB is more than an
// object may hold (its arrival is measured, then it is refused); 32 MiB is the largest object, so
// it is also hashed and written.
void sandboxLoad(benchmark::State &state)
{
    const qint64 uploadBytes = state.range(0);
    LoadServerThread thread;
    thread.start();
    thread.ready.acquire();
    if (thread.port == 0) {
        state.SkipWithError("the sandbox did not start");
        thread.quit();
        thread.wait();
        return;
    }
    const QByteArray token = loadIdToken(thread.port);
    const QByteArray read = "GET /v1/projects/tovra/databases/(default)/documents/stocks/FPT "
                            "HTTP/1.1\r\nHost: bench\r\nAuthorization: Bearer " +
                            token + "\r\n\r\n";

    for (auto _ : state) {
        std::vector<std::unique_ptr<LoadClient>> clients;
        qint64 answered = 0, failed = 0, worstNs = 0;
        std::vector<qint64> latencies;
        bool uploading = true;
        for (int i = 0; i < kLoadClients; ++i) {
            auto client = std::make_unique<LoadClient>();
            LoadClient *raw = client.get();
            QObject::connect(&raw->socket, &QTcpSocket::readyRead, &raw->socket, [&, raw, read] {
                raw->reader.buffer += raw->socket.readAll();
                while (const int status = raw->reader.take()) {
                    const qint64 ns = raw->sent.nsecsElapsed();
                    if (uploading) {
                        ++answered;
                        failed += status != 200;
                        worstNs = std::max(worstNs, ns);
                        latencies.push_back(ns);
                    }
                    raw->sent.start();
                    raw->socket.write(read);
                }
            });
            QObject::connect(&raw->socket, &QTcpSocket::connected, &raw->socket, [raw, read] {
                raw->sent.start();
                raw->socket.write(read);
            });
            raw->socket.connectToHost(QHostAddress::LocalHost, thread.port);
            clients.push_back(std::move(client));
        }

        QTcpSocket upload;
        LoadAnswerReader uploadReader;
        int uploadStatus = 0;
        qint64 uploadSent = 0;
        QElapsedTimer window;
        QTimer pump;
        QObject::connect(&upload, &QTcpSocket::connected, &upload, [&] {
            upload.write("POST /v0/b/tovra.appspot.com/o?name=users%2Fdemo0000000000000000000001"
                         "%2Fload.bin HTTP/1.1\r\nHost: bench\r\nContent-Type: "
                         "application/octet-stream\r\nAuthorization: Bearer " +
                         token + "\r\nContent-Length: " + QByteArray::number(uploadBytes) +
                         "\r\n\r\n");
            window.start();
            pump.start(kUploadPauseMs);
        });
        const QByteArray chunk(kUploadChunk, 'u');
        QObject::connect(&pump, &QTimer::timeout, &upload, [&] {
            // Slow: the next megabyte only once the last one left.
            if (upload.bytesToWrite() > 0)
                return;
            const qint64 size = std::min(kUploadChunk, uploadBytes - uploadSent);
            upload.write(chunk.left(size));
            uploadSent += size;
            if (uploadSent >= uploadBytes)
                pump.stop();
        });
        QObject::connect(&upload, &QTcpSocket::readyRead, &upload, [&] {
            uploadReader.buffer += upload.readAll();
            if (const int status = uploadReader.take())
                uploadStatus = status;
        });
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 500) // every client connected and busy
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        answered = failed = worstNs = 0;
        latencies.clear();
        upload.connectToHost(QHostAddress::LocalHost, thread.port);
        while (uploadStatus == 0 && upload.state() != QAbstractSocket::UnconnectedState)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        uploading = false;
        const double seconds = double(window.nsecsElapsed()) / 1e9;
        std::sort(latencies.begin(), latencies.end());
        state.counters["requests_per_s"] = double(answered) / seconds;
        state.counters["worst_ms"] = double(worstNs) / 1e6;
        state.counters["p99_ms"] =
            latencies.empty() ? 0.0 : double(latencies[latencies.size() * 99 / 100]) / 1e6;
        state.counters["upload_s"] = seconds;
        state.counters["upload_status"] = uploadStatus;
        state.counters["failed"] = double(failed);
        for (auto &client : clients)
            client->socket.abort();
    }
    thread.quit();
    thread.wait();
}
BENCHMARK(sandboxLoad)
    ->Arg(60LL * 1024 * 1024)
    ->Arg(32LL * 1024 * 1024)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

constexpr int kKeptAliveClients = 50;
constexpr int kKeptAliveMs = 3000;

/// Answers every request head it reads with the same bytes: the floor a Qt server reaches.
class BareResponderThread final : public ServerThread
{
public:
    explicit BareResponderThread(QByteArray answer) : m_answer(std::move(answer)) {}

protected:
    void run() override
    {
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
        serve();
    }

private:
    QByteArray m_answer;
};

struct KeptAliveFigures
{
    double requestsPerSecond = 0;
    double p99Ms = 0;
    /// The server thread's CPU time per answer.
    double serverCpuUs = 0;
    qint64 failed = 0;
};

/// `kKeptAliveClients` kept-alive clients sending `request` to `server` again as soon as each
/// answer is in.
KeptAliveFigures keptAliveLoad(ServerThread &server, const QByteArray &request)
{
    const quint16 port = server.port;
    std::vector<std::unique_ptr<LoadClient>> clients;
    std::vector<qint64> latencies;
    qint64 failed = 0;
    bool counting = false;
    for (int i = 0; i < kKeptAliveClients; ++i) {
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
    while (window.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    counting = true;
    const qint64 cpuBefore = server.cpuNs();
    window.start();
    while (window.elapsed() < kKeptAliveMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    counting = false;
    const double seconds = double(window.nsecsElapsed()) / 1e9;
    const qint64 cpuNs = server.cpuNs() - cpuBefore;
    for (auto &client : clients)
        client->socket.abort();
    std::sort(latencies.begin(), latencies.end());
    KeptAliveFigures figures;
    figures.requestsPerSecond = double(latencies.size()) / seconds;
    figures.p99Ms = latencies.empty() ? 0.0 : double(latencies[latencies.size() * 99 / 100]) / 1e6;
    figures.serverCpuUs = latencies.empty() ? 0.0 : double(cpuNs) / 1e3 / double(latencies.size());
    figures.failed = failed;
    return figures;
}

/// One answer of the sandbox to `request`, head and body, as it went over the wire.
QByteArray rawAnswer(quint16 port, const QByteArray &request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return {};
    socket.write(request);
    LoadAnswerReader reader;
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

void reportKeptAlive(benchmark::State &state, const KeptAliveFigures &figures, const char *goal)
{
    state.SetIterationTime(figures.p99Ms / 1000.0);
    state.counters["requests_per_s"] = figures.requestsPerSecond;
    state.counters["failed"] = double(figures.failed);
    state.SetLabel(QStringLiteral("p99; %1 req/s, %2 us server CPU each%3")
                       .arg(figures.requestsPerSecond, 0, 'f', 0)
                       .arg(figures.serverCpuUs, 0, 'f', 1)
                       .arg(QLatin1String(goal))
                       .toStdString());
}

QByteArray keptAliveRequest(const QByteArray &target, const QByteArray &token)
{
    return "GET " + target + " HTTP/1.1\r\nHost: bench\r\nAuthorization: Bearer " + token +
           "\r\n\r\n";
}

const QByteArray kMarketList = "/api/stock-pricing/companies?limit=15";
const QByteArray kSmallDocument = "/v1/projects/tovra/databases/(default)/documents/stocks/FPT";

// 50 kept-alive clients on one route of the sandbox; the figure is the p99 latency, the label
// gives the rate and the server's CPU time per answer. `bare` measures a bare Qt responder
// writing the sandbox's answer instead.
void keptAlive(benchmark::State &state, const QByteArray &target, bool bare, const char *goal)
{
    LoadServerThread thread;
    thread.start();
    thread.ready.acquire();
    if (thread.port == 0) {
        state.SkipWithError("the sandbox did not start");
        thread.quit();
        thread.wait();
        return;
    }
    const QByteArray request = keptAliveRequest(target, loadIdToken(thread.port));
    std::unique_ptr<BareResponderThread> responder;
    ServerThread *server = &thread;
    if (bare) {
        const QByteArray answer = rawAnswer(thread.port, request);
        responder = std::make_unique<BareResponderThread>(answer);
        responder->start();
        responder->ready.acquire();
        server = responder.get();
        if (answer.isEmpty() || responder->port == 0)
            state.SkipWithError("the bare responder did not start");
    }
    for (auto _ : state)
        reportKeptAlive(state, keptAliveLoad(*server, request), goal);
    if (responder) {
        responder->quit();
        responder->wait();
    }
    thread.quit();
    thread.wait();
}

void keptAliveMarketListBare(benchmark::State &state)
{
    keptAlive(state, kMarketList, true, "");
}
void keptAliveMarketList(benchmark::State &state)
{
    keptAlive(state, kMarketList, false, "; goal >= 10000 req/s, p99 < 20 ms");
}
void keptAliveSmallDocument(benchmark::State &state)
{
    keptAlive(state, kSmallDocument, false, "");
}
BENCHMARK(keptAliveMarketListBare)
    ->Name("kept_alive_market_list~bare_qt_responder")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(keptAliveMarketList)
    ->Name("kept_alive_market_list")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(keptAliveSmallDocument)
    ->Name("kept_alive_small_document")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace
