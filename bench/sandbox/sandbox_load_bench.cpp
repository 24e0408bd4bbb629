/*
 * Measures how well a separate sandbox process keeps answering small reads while it takes in one
 * large upload. Everything on the client side runs on one thread through Qt's event loop: 200
 * connections each send their next read as soon as the last is answered, and a timer feeds the
 * upload piece by piece. The reads first run alone for half a second, then the figures are cleared
 * and the upload starts. Counting ends when the upload is answered or its connection drops, and
 * the results go out as counters.
 */
#include "sandbox_bench_client.h"
#include "sandbox_bench_process.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using tovra::sandbox::bench::BenchAnswerReader;
using tovra::sandbox::bench::BenchSandboxProcess;

// Each client has one request in flight at a time, so this is also the most reads the server faces
// at once.
constexpr int kLoadClients = 200;
// One chunk per timer tick caps the upload at about 40 MiB per second: 32 MiB needs at least 0.8 s
// and 60 MiB at least 1.5 s.
constexpr qint64 kUploadChunk = 1024 * 1024;
constexpr int kUploadPauseMs = 25;

// One connection of the read load. The reader keeps the bytes of an unfinished answer between
// readyRead signals, and the timer restarts with each request.
struct LoadClient
{
    QTcpSocket socket;
    BenchAnswerReader reader;
    QElapsedTimer sent;
};

// The standalone sandbox, as scripts/run starts it: 200 clients read a document over and over
// while one client uploads slowly; reports the rate of
// the others' requests and their worst latency until the upload is answered. 60 MB is more than an
// object may hold (its arrival is measured, then it is refused); 32 MiB is the largest object, so
// it is also hashed and written.
void sandboxLoad(benchmark::State &state)
{
    const qint64 uploadBytes = state.range(0);
    BenchSandboxProcess sandbox;
    if (!sandbox.errorString().isEmpty()) {
        state.SkipWithError(qPrintable(sandbox.errorString()));
        return;
    }
    const QByteArray token = sandbox.demoIdToken();
    const QByteArray read = "GET /v1/projects/tovra/databases/(default)/documents/stocks/FPT "
                            "HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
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
                // A status of 0 means no complete answer is buffered yet; the loop then ends and
                // the next readyRead goes on from there.
                while (const int status = raw->reader.take()) {
                    const qint64 ns = raw->sent.nsecsElapsed();
                    if (uploading) {
                        ++answered;
                        // Adds one for any status but 200. Such an answer still counts in the rate
                        // and the latencies.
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
            raw->socket.connectToHost(QHostAddress::LocalHost, sandbox.port());
            clients.push_back(std::move(client));
        }

        QTcpSocket upload;
        BenchAnswerReader uploadReader;
        int uploadStatus = 0;
        qint64 uploadSent = 0;
        QElapsedTimer window;
        QTimer pump;
        QObject::connect(&upload, &QTcpSocket::connected, &upload, [&] {
            upload.write("POST /v0/b/tovra.appspot.com/o?name=users%2Fdemo0000000000000000000001"
                         "%2Fload.bin HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                         "application/octet-stream\r\nAuthorization: Bearer " +
                         token + "\r\nContent-Length: " + QByteArray::number(uploadBytes) +
                         "\r\n\r\n");
            // Starts once the connection is up, so upload_s leaves out connecting and the settling
            // time before it.
            window.start();
            pump.start(kUploadPauseMs);
        });
        const QByteArray chunk(kUploadChunk, 'u');
        QObject::connect(&pump, &QTimer::timeout, &upload, [&] {
            // Slow: the next megabyte only once the last one left.
            if (upload.bytesToWrite() > 0)
                return;
            // The last piece may be shorter: 2.5 MiB would go out as 1, 1 and 0.5 MiB.
            const qint64 size = std::min(kUploadChunk, uploadBytes - uploadSent);
            upload.write(chunk.left(size));
            uploadSent += size;
            if (uploadSent >= uploadBytes)
                pump.stop();
        });
        QObject::connect(&upload, &QTcpSocket::readyRead, &upload, [&] {
            uploadReader.buffer += upload.readAll();
            // Any answer ends the wait, even a refusal that comes before the whole body was sent.
            if (const int status = uploadReader.take())
                uploadStatus = status;
        });
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 500) // every client connected and busy
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Discards what was counted while settling. A read already in flight here is counted with
        // its full latency when its answer arrives.
        answered = failed = worstNs = 0;
        latencies.clear();
        upload.connectToHost(QHostAddress::LocalHost, sandbox.port());
        // The state check keeps a dropped connection from hanging the loop; upload_status is then
        // reported as 0.
        while (uploadStatus == 0 && upload.state() != QAbstractSocket::UnconnectedState)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        uploading = false;
        const double seconds = double(window.nsecsElapsed()) / 1e9;
        std::sort(latencies.begin(), latencies.end());
        state.counters["requests_per_s"] = double(answered) / seconds;
        state.counters["worst_ms"] = double(worstNs) / 1e6;
        // Needs the sorted list. With 1,000 latencies it takes index 990; the index stays below
        // the size for any non-empty list, and an empty one gives 0.
        state.counters["p99_ms"] =
            latencies.empty() ? 0.0 : double(latencies[latencies.size() * 99 / 100]) / 1e6;
        state.counters["upload_s"] = seconds;
        state.counters["upload_status"] = uploadStatus;
        state.counters["failed"] = double(failed);
        // Cuts the connections while the counters their callbacks write to still exist, since
        // clients was declared first and is destroyed last.
        for (auto &client : clients)
            client->socket.abort();
    }
}
// The argument is the upload size in bytes. Each pass overwrites the counters, hence a single
// iteration. The benchmark's own time includes connecting and settling, so upload_s is the figure
// for the upload.
BENCHMARK(sandboxLoad)
    ->Arg(60LL * 1024 * 1024)
    ->Arg(32LL * 1024 * 1024)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
