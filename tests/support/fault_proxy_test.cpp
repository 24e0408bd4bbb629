/*
 * Tests the fault proxy end to end, with the real HTTP transport or a WebSocket client on one side
 * and a small local server on the other. The server logs the request lines it receives and the
 * proxy logs the requests it sees, so comparing the two shows whether a fault struck before or
 * after forwarding. The parameterised tests run once with Content-Length answers and once with
 * chunked ones. Client, proxy and server share one event loop, so a test has to keep it running
 * while it waits.
 */
#include "support/fault_proxy.h"

#include "platform/api/network_exception.h"
#include "platform/net/http_transport.h"
#include "support/run_task.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace tovra::test {
namespace {

/// A kept-alive server that answers every request with `body`, whole or in chunks, and counts
/// what reached it.
class AnsweringServer
{
public:
    AnsweringServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++connections;
                // One buffer per connection, shared with the read handler so that a partial
                // request survives from one read to the next.
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    buffer->append(socket->readAll());
                    answerWhole(socket, *buffer);
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    [[nodiscard]] quint16 port() const { return m_server.serverPort(); }

    QByteArray body = R"({"status":200,"data":{"amount":1250000,"note":"đủ"}})";
    bool chunked = false;
    int connections = 0;
    QList<QByteArray> requestLines;

private:
    void answerWhole(QTcpSocket *socket, QByteArray &buffer)
    {
        // A read may bring part of a request or several at once: complete ones are answered in
        // turn, and a remainder waits for more bytes.
        while (true) {
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = buffer.left(end).toLower();
            const qsizetype at = head.indexOf("content-length:");
            // The 15 is the length of "content-length:". A request without that header counts as
            // having no body.
            const qsizetype length =
                at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toInt();
            // The 4 is the blank line's "\r\n\r\n": with end at 100 and a 30-byte body, 134 bytes
            // must be there before the request is complete.
            if (buffer.size() < end + 4 + length)
                return;
            requestLines.append(buffer.left(buffer.indexOf("\r\n")));
            buffer.remove(0, end + 4 + length);
            QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
            if (chunked) {
                // Chunk sizes are hexadecimal: 55 bytes go out as 1b (27) and 1c (28). The second
                // carries an extension, ";x=1", which the proxy has to skip when it reads the
                // size.
                const qsizetype half = body.size() / 2;
                answer += "Transfer-Encoding: chunked\r\n\r\n" + QByteArray::number(half, 16) +
                          "\r\n" + body.left(half) + "\r\n" +
                          QByteArray::number(body.size() - half, 16) + ";x=1\r\n" + body.mid(half) +
                          "\r\n0\r\n\r\n";
            } else {
                answer += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
            }
            socket->write(answer);
        }
    }

    QTcpServer m_server;
};

class FaultProxyTest : public ::testing::TestWithParam<bool>
{
protected:
    net::HttpAnswer send(const QByteArray &method, const QString &target,
                         const QByteArray &body = {})
    {
        net::HttpRequest request;
        request.method = method;
        request.url = QUrl(m_proxy.baseUrl() + target);
        // The key depends on the target alone, so repeated sends to one target carry the same key.
        request.headers = {{QStringLiteral("content-type"), QStringLiteral("application/json")},
                           {QStringLiteral("Idempotency-Key"), QStringLiteral("key-") + target}};
        if (!body.isEmpty())
            request.body = body;
        return runTask(net::send(std::move(request)));
    }

    // Must be declared before the proxy, whose initialiser asks it for its port.
    AnsweringServer m_upstream;
    FaultProxy m_proxy{m_upstream.port()};
};

TEST_P(FaultProxyTest, ForwardsKeptAliveExchangesAndRecordsThem)
{
    m_upstream.chunked = GetParam();
    const QByteArray posted = R"({"symbol":"FPT","quantity":100})";
    EXPECT_EQ(send("POST", QStringLiteral("/api/orders"), posted).body, m_upstream.body);
    EXPECT_EQ(send("GET", QStringLiteral("/api/orders?page=2")).body, m_upstream.body);
    EXPECT_EQ(send("GET", QStringLiteral("/api/orders")).body, m_upstream.body);

    EXPECT_EQ(m_upstream.connections, 1) << "a kept-alive connection stays one through the proxy";
    // The second request keeps its query on the way to the server.
    EXPECT_EQ(m_upstream.requestLines.value(1), "GET /api/orders?page=2 HTTP/1.1");
    // Counting goes by path without the query, so "/api/orders?page=2" and "/api/orders" both
    // count.
    EXPECT_EQ(m_proxy.count("GET", "/api/orders"), 2);
    const QList<FaultProxy::Request> posts = m_proxy.requests("POST", "/api/orders");
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].body, posted);
    // Looked up in lower case although it was sent as "Idempotency-Key", which shows that case is
    // ignored.
    EXPECT_EQ(posts[0].header("idempotency-key"), "key-/api/orders");
    EXPECT_TRUE(posts[0].forwarded);
}

TEST_P(FaultProxyTest, EachFaultBreaksOneExchangeAsArmed)
{
    m_upstream.chunked = GetParam();
    const auto status = [](const net::HttpAnswer &answer) {
        // Gives undefined when the field is absent, which sets a missing status apart from one of
        // the wrong type.
        return QJsonDocument::fromJson(answer.body).object().value(QStringLiteral("status"));
    };
    struct Case
    {
        const char *name;
        FaultProxy::Fault fault;
        /// Null: the exchange fails on the transport.
        std::function<void(const net::HttpAnswer &)> check;
        // Whether the server should log the request: a refusal stops it at the proxy, while the
        // other faults act on the answer.
        bool reachesServer;
    };
    const QList<Case> cases{
        {"cut answer", FaultProxy::Fault::cutAnswer(), nullptr, true},
        {"close after sending", FaultProxy::Fault::closeAfterSending(), nullptr, true},
        {"refused", FaultProxy::Fault::refuseConnection(), nullptr, false},
        {"malformed body", FaultProxy::Fault::malformedBody(),
         [](const net::HttpAnswer &answer) {
             EXPECT_EQ(answer.body, R"({"status":200,"data":{"amount":12)");
         },
         true},
        {"status as text", FaultProxy::Fault::wrongEnvelope(),
         [&](const net::HttpAnswer &answer) {
             // Compared as a JSON value, so a numeric 200 would fail here.
             EXPECT_EQ(status(answer), QJsonValue(QStringLiteral("200")));
             EXPECT_TRUE(answer.body.contains("1250000")) << "the data stays";
         },
         true},
        {"status absent", FaultProxy::Fault::wrongEnvelope(true),
         [&](const net::HttpAnswer &answer) { EXPECT_TRUE(status(answer).isUndefined()); }, true},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        m_proxy.arm("POST", QStringLiteral("/api/money/"), each.fault);
        // Both logs keep growing from case to case, so each case measures from where they stood
        // before its own send.
        const qsizetype reachedBefore = m_upstream.requestLines.size();
        const qsizetype seenBefore = m_proxy.requests().size();
        if (each.check) {
            each.check(send("POST", QStringLiteral("/api/money/deposit"), "{}"));
        } else {
            EXPECT_THROW(send("POST", QStringLiteral("/api/money/deposit"), "{}"),
                         NetworkException);
        }
        // The network layer may resend a request closed on unanswered: each try is seen.
        const QList<FaultProxy::Request> tries = m_proxy.requests().mid(seenBefore);
        ASSERT_FALSE(tries.isEmpty());
        EXPECT_FALSE(tries[0].resent);
        // Counts tries, not sends: a request closed on after forwarding and then resent reaches
        // the server twice, while a refused one adds nothing however often it is tried.
        EXPECT_EQ(m_upstream.requestLines.size() - reachedBefore,
                  each.reachesServer ? tries.size() : 0);
        EXPECT_EQ(tries.last().forwarded, each.reachesServer);
        // Zero even after a resend, because the repeat meets the same fault without spending a
        // second count.
        EXPECT_EQ(m_proxy.faultsLeft(), 0);
        // The same request now gets the untouched answer, which also leaves no fault behind for
        // the next case.
        EXPECT_EQ(send("POST", QStringLiteral("/api/money/deposit"), "{}").body, m_upstream.body)
            << "a rule fires once";
    }
}

INSTANTIATE_TEST_SUITE_P(WholeAndChunked, FaultProxyTest, ::testing::Bool());

TEST(FaultProxy, HoldsAnAnswerAsLongAsAsked)
{
    AnsweringServer upstream;
    FaultProxy proxy(upstream.port());
    // The request below leaves its method at the default, which has to be GET for this rule to
    // catch it.
    proxy.arm("GET", QStringLiteral("/api/home"), FaultProxy::Fault::delayAnswer(400));
    net::HttpRequest request;
    request.url = QUrl(proxy.baseUrl() + QStringLiteral("/api/home"));
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(runTask(net::send(request)).body, upstream.body);
    // Just a lower bound, as a busy machine may take longer than the 400 ms asked for.
    EXPECT_GE(elapsed.elapsed(), 400);
    EXPECT_EQ(upstream.requestLines.size(), 1) << "the request went at once; the answer waited";
}

TEST(FaultProxy, MatchesByMethodPrefixOrPatternAndCount)
{
    AnsweringServer upstream;
    FaultProxy proxy(upstream.port());
    // Anchored at both ends and good for two firings: the GET fails on the method and
    // "/cancel/all" on the "$", so neither spends a count. Orders 7 and 8 use up both, and order 9
    // passes.
    proxy.arm("POST", QRegularExpression(QStringLiteral(R"(^/api/orders/\d+/cancel$)")),
              FaultProxy::Fault::refuseConnection(), 2);
    proxy.arm({}, QStringLiteral("/api/watch"), FaultProxy::Fault::malformedBody("x"));
    const auto bodyOf = [&](const QByteArray &method, const QString &target) {
        net::HttpRequest request;
        request.method = method;
        request.url = QUrl(proxy.baseUrl() + target);
        if (method == "POST")
            request.body = "{}";
        // Turns a transport failure into the text "refused", so each outcome below can be checked
        // as a plain body.
        try {
            return runTask(net::send(std::move(request))).body;
        } catch (const NetworkException &) {
            return QByteArray("refused");
        }
    };
    EXPECT_EQ(bodyOf("GET", QStringLiteral("/api/orders/7/cancel")), upstream.body);
    EXPECT_EQ(bodyOf("POST", QStringLiteral("/api/orders/7/cancel/all")), upstream.body);
    EXPECT_EQ(bodyOf("POST", QStringLiteral("/api/orders/7/cancel")), "refused");
    // The prefix has no boundary after it, so "/api/watch" also catches "/api/watch_list?x=1".
    EXPECT_EQ(bodyOf("GET", QStringLiteral("/api/watch_list?x=1")), "x") << "any method";
    EXPECT_EQ(bodyOf("POST", QStringLiteral("/api/orders/8/cancel")), "refused");
    EXPECT_EQ(bodyOf("POST", QStringLiteral("/api/orders/9/cancel")), upstream.body);
    EXPECT_EQ(proxy.faultsLeft(), 0);
    // Holds one entry, or more if the network layer resent the request; none of them may have been
    // forwarded, and the first must not be marked as a resend.
    const QList<FaultProxy::Request> refused = proxy.requests("POST", "/api/orders/8/cancel");
    EXPECT_TRUE(std::all_of(refused.begin(), refused.end(),
                            [](const FaultProxy::Request &each) { return !each.forwarded; }));
    EXPECT_FALSE(refused.front().resent);
}

TEST(FaultProxy, PassesAWebSocketThroughUntouched)
{
    QWebSocketServer upstream(QStringLiteral("echo"), QWebSocketServer::NonSecureMode);
    ASSERT_TRUE(upstream.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&upstream, &QWebSocketServer::newConnection, &upstream, [&] {
        QWebSocket *socket = upstream.nextPendingConnection();
        // The added "!" proves that a text went through the server and back.
        QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                         [socket](const QString &text) { socket->sendTextMessage(text + "!"); });
    });
    FaultProxy proxy(upstream.serverPort());
    // A fault other than a refusal has no answer to break here.
    proxy.arm("GET", QStringLiteral("/listen"), FaultProxy::Fault::cutAnswer());

    QWebSocket client;
    QStringList echoes;
    QObject::connect(&client, &QWebSocket::textMessageReceived,
                     [&](const QString &text) { echoes.append(text); });
    // Sends as soon as the handshake is done, so the proxy must already be passing raw bytes in
    // both directions by then.
    QObject::connect(&client, &QWebSocket::connected, [&] {
        client.sendTextMessage(QStringLiteral("giá FPT"));
        // 70,000 bytes is more than the 65,535 a WebSocket frame can state in its 16-bit length,
        // so the long form of the header is covered too.
        client.sendTextMessage(QString(70'000, QLatin1Char('x')));
    });
    client.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/listen").arg(proxy.port())));
    // Runs the event loop while it waits, which lets client, proxy and server make progress; it
    // gives up after 5 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return echoes.size() == 2; }, 5'000));
    EXPECT_EQ(echoes[0], QStringLiteral("giá FPT!"));
    EXPECT_EQ(echoes[1].size(), 70'001);
    EXPECT_EQ(proxy.count("GET", "/listen"), 1);
    // The cut is still armed: take() passes over rules other than refusals for an upgrade and
    // leaves their count alone.
    EXPECT_EQ(proxy.faultsLeft(), 1);
}

} // namespace
} // namespace tovra::test
