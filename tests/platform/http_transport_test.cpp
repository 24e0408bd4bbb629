/*
 * Runs net::send against a loopback server that plays back timed writes, and checks how cut,
 * silent, refused and slow answers reach the caller. Two helpers run a request to its end and turn
 * the NetworkException into a value, so that the tests can compare its code or ask whether the
 * request had gone out. The last test sends the same truncated answer through DocumentDownloads
 * and looks at the file it would have left on disk.
 */
#include "platform/api/network_exception.h"
#include "platform/downloads/document_downloads.h"
#include "platform/net/http_transport.h"

#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <memory>

namespace tovra {
namespace {

using namespace std::chrono_literals;

/// A loopback server that answers every request with a scripted sequence of writes: each step
/// waits, then writes its bytes; after the last step the connection is closed, or left open.
class ScriptedServer
{
public:
    struct Step
    {
        // Counted from the step before, not from the request: serve() adds the delays up.
        int delayMs = 0;
        QByteArray bytes;
    };

    ScriptedServer(QList<Step> steps, bool closeAtEnd) : ScriptedServer()
    {
        setScript(std::move(steps), closeAtEnd);
    }
    ScriptedServer()
    {
        // Port 0 lets the system pick a free port, which url() reads back.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket, m_steps, m_closeAtEnd);
        });
    }

    // Reaches only connections accepted afterwards, because serve() takes its own copy of the
    // steps for each socket.
    void setScript(QList<Step> steps, bool closeAtEnd)
    {
        m_steps = std::move(steps);
        m_closeAtEnd = closeAtEnd;
    }

    [[nodiscard]] QUrl url() const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/file.pdf").arg(m_server.serverPort()));
    }

private:
    static void serve(QTcpSocket *socket, QList<Step> steps, bool closeAtEnd)
    {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, steps, closeAtEnd] {
            socket->readAll();
            // A request may arrive in several reads; the property keeps the script from being
            // played once per read.
            if (socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            // Precise timers keep their order: a coarse one may fire 5% early, and the close
            // would overtake the last write.
            int at = 0;
            for (const Step &step : steps) {
                at += step.delayMs;
                // The socket is the timer's context, so a write still pending is dropped if the
                // socket is destroyed first.
                QTimer::singleShot(at, Qt::PreciseTimer, socket,
                                   [socket, bytes = step.bytes] { socket->write(bytes); });
            }
            // With steps at 0 and 10 ms the close comes at 30 ms, after the last write.
            if (closeAtEnd)
                QTimer::singleShot(at + 20, Qt::PreciseTimer, socket,
                                   [socket] { socket->disconnectFromHost(); });
        });
    }

    QList<Step> m_steps;
    bool m_closeAtEnd = true;
    QTcpServer m_server;
};

// The length is only a promise: a test may announce more bytes than its steps write, which is how
// a cut body is made.
QByteArray head(qint64 contentLength)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nConnection: close\r\n"
           "Content-Length: " +
           QByteArray::number(contentLength) + "\r\n\r\n";
}

// NoError means that the whole answer arrived; exceptions of another type pass through to the
// test.
QNetworkReply::NetworkError sendAndCatch(net::HttpRequest request)
{
    try {
        (void)test::runTask(net::send(std::move(request)));
    } catch (const NetworkException &error) {
        return error.error();
    }
    return QNetworkReply::NoError;
}

TEST(HttpTransport, ABodyCutOffAfterTheHeadersIsANetworkError)
{
    // 5,000 of 100,009 promised bytes, then the connection drops.
    ScriptedServer server({{0, head(100009)}, {10, QByteArray(5000, 'x')}}, true);
    net::HttpRequest request;
    request.url = server.url();
    const auto error = sendAndCatch(request);
    EXPECT_NE(error, QNetworkReply::NoError);
    // Rebuilt from the code alone, since sendAndCatch() keeps nothing else of the failure.
    NetworkException exception(error, {});
    EXPECT_TRUE(exception.isSocketError()) << "the dialog shows its network text";
}

// Returns the exception itself, because afterSending() cannot be told from the error code.
NetworkException failureOf(net::HttpRequest request)
{
    try {
        (void)test::runTask(net::send(std::move(request)));
    } catch (const NetworkException &error) {
        return error;
    }
    return NetworkException(QNetworkReply::NoError, QStringLiteral("answered"));
}

// Only a failure once the request went out may hide an effect on the server.
TEST(HttpTransport, AFailureSaysWhetherTheRequestWentOut)
{
    // With no steps and no close, the request is accepted and never answered.
    ScriptedServer silent({}, false);
    net::HttpRequest request;
    request.method = "POST";
    request.body = QByteArray("{}");
    request.url = silent.url();
    request.connectTimeout = 300ms;
    const NetworkException unanswered = failureOf(request);
    EXPECT_EQ(unanswered.error(), QNetworkReply::TimeoutError);
    EXPECT_TRUE(unanswered.afterSending());

    ScriptedServer cut({{0, head(100)}, {10, QByteArray(5, 'x')}}, true);
    request.url = cut.url();
    EXPECT_TRUE(failureOf(request).afterSending()) << "a body cut short";

    // Nothing is expected to listen on port 1, so the connection is refused before a byte of the
    // request leaves.
    request.url = QUrl(QStringLiteral("http://127.0.0.1:1/x"));
    const NetworkException refused = failureOf(request);
    EXPECT_EQ(refused.error(), QNetworkReply::ConnectionRefusedError);
    EXPECT_FALSE(refused.afterSending());
}

TEST(HttpTransport, TheIdleTimerRestartsOnEveryByteAndFiresOnASilence)
{
    // A byte every 300 ms for 1.8 s outlives a 1.5 s idle limit; then the silence trips it.
    QList<ScriptedServer::Step> trickle{{0, head(100)}};
    // Six steps bring 30 of the 100 promised bytes by 1,800 ms. A total limit of 1.5 s would give
    // the same time-out, so the second half is needed to tell the two apart.
    for (int i = 0; i < 6; ++i)
        trickle.append({300, QByteArray(5, 'x')});
    {
        ScriptedServer server(trickle, false);
        net::HttpRequest request;
        request.url = server.url();
        request.idleTimeout = 1500ms;
        EXPECT_EQ(sendAndCatch(request), QNetworkReply::TimeoutError);
    }
    // Completes the 100 bytes at 2,100 ms, past the idle limit as a total but never 1.5 s after
    // the previous write.
    trickle.append({300, QByteArray(70, 'x')});
    ScriptedServer complete(trickle, true);
    net::HttpRequest request;
    request.url = complete.url();
    request.idleTimeout = 1500ms;
    const net::HttpAnswer answer = test::runTask(net::send(request));
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body.size(), 100);
}

TEST(HttpTransport, EveryClientGivesUpAfterThirtySilentSeconds)
{
    EXPECT_EQ(net::HttpRequest().idleTimeout, 30s);
    EXPECT_FALSE(net::HttpRequest().timeout.has_value()) << "no total limit";
}

TEST(DocumentDownloads, ATruncatedDocumentIsNeverStoredAndTheNextTryFetchesAgain)
{
    QTemporaryDir folder;
    const DocumentDownloads downloads(folder.path() + QStringLiteral("/documents"));
    ScriptedServer server({{0, head(100009)}, {10, QByteArray(5000, 'x')}}, true);
    const QString address = server.url().toString();
    EXPECT_THROW((void)test::runTask(downloads.download(address)), NetworkException);
    EXPECT_FALSE(QFileInfo::exists(downloads.localPath(address)));

    // The same server keeps the address, and so the local path, unchanged; only the answer
    // differs. The six promised bytes match the six written.
    server.setScript({{0, head(6)}, {10, "%PDF-1"}}, true);
    const QString path = test::runTask(downloads.download(address));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "%PDF-1");
}

} // namespace
} // namespace tovra
