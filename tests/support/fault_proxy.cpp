/*
 * Relays HTTP between a local client and a local server and spoils the exchanges that armed rules
 * pick out. Each accepted connection gets a Link, which frames one whole request, passes it to
 * take() to be recorded and matched, and forwards the original bytes. The answer streams straight
 * back, or is held until complete and handed to deliver() when a fault applies; answered() then
 * moves on to the next buffered request. Rules, the request log and the last unanswered request
 * belong to the proxy, so a resend is recognised even on a new connection.
 */
#include "support/fault_proxy.h"

#include "support/http_framing.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>

#include <stdexcept>
#include <utility>

namespace tovra::test {

namespace {

/// `head` with `body` in place of the one it came with, its length given.
QByteArray withBody(const HttpHead &head, const QByteArray &body, qsizetype declaredLength)
{
    QByteArray wire = head.startLine + "\r\n";
    // Both framing headers go because the body given here is already unchunked and may have
    // changed size; the single Content-Length added below replaces them.
    for (const auto &[name, value] : head.headers) {
        if (name.compare("content-length", Qt::CaseInsensitive) != 0 &&
            name.compare("transfer-encoding", Qt::CaseInsensitive) != 0)
            wire += name + ": " + value + "\r\n";
    }
    // The declared length may exceed the bytes that follow: a 55-byte body that is cut sends 27
    // bytes under a length of 55, so the client can tell the answer is incomplete.
    wire += "Content-Length: " + QByteArray::number(declaredLength) + "\r\n\r\n" + body;
    return wire;
}

/// The envelope `body` with its "status" a text, or without it.
QByteArray wrongEnvelope(const QByteArray &body, bool statusAbsent)
{
    QJsonObject envelope = QJsonDocument::fromJson(body).object();
    // A body that is no JSON object parses to an empty one. The null "data" keeps the result an
    // envelope with a field in it even when "status" is left out.
    if (envelope.isEmpty())
        envelope.insert(QStringLiteral("data"), QJsonValue::Null);
    const QJsonValue status = envelope.value(QStringLiteral("status"));
    // A numeric 200 becomes "200"; a status that is missing or not a number also becomes "200".
    if (statusAbsent)
        envelope.remove(QStringLiteral("status"));
    else
        envelope.insert(QStringLiteral("status"),
                        QString::number(status.isDouble() ? status.toInt() : 200));
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

} // namespace

/// One client connection and the server connection it is forwarded on, an exchange at a time.
class FaultProxy::Link : public QObject
{
public:
    // The listening server is the parent, so links still open are destroyed along with it. The
    // client socket is moved under the link and shares its lifetime.
    Link(FaultProxy &proxy, QTcpSocket *client) : QObject(&proxy.m_server), m_proxy(proxy)
    {
        m_client = client;
        client->setParent(this);
        connect(client, &QTcpSocket::readyRead, this, &Link::readClient);
        connect(client, &QTcpSocket::disconnected, this, [this] {
            if (m_server)
                m_server->abort();
            // Deletion is deferred because this runs inside a signal of a socket the link owns.
            deleteLater();
        });
    }

    ~Link() override
    {
        // The sockets are children and outlive this body. Cutting their signals first keeps a late
        // disconnected from calling into a link that is half destroyed.
        m_client->disconnect(this);
        if (m_server)
            m_server->disconnect(this);
    }

private:
    QTcpSocket &server()
    {
        // Connects on first use, so a request refused on a new link opens no server connection at
        // all. Bytes written before the connection is up are queued by the socket.
        if (!m_server) {
            m_server = new QTcpSocket(this);
            connect(m_server, &QTcpSocket::readyRead, this, &Link::readServer);
            connect(m_server, &QTcpSocket::disconnected, this, &Link::serverClosed);
            // A failed connect emits no disconnected, so it has to be reported from here;
            // serverClosed ignores a second call.
            connect(m_server, &QTcpSocket::errorOccurred, this, [this] {
                if (m_server->state() != QAbstractSocket::ConnectedState)
                    serverClosed();
            });
            m_server->connectToHost(QHostAddress::LocalHost, m_proxy.m_serverPort);
        }
        return *m_server;
    }

    void readClient()
    {
        m_fromClient += m_client->readAll();
        if (m_tunnel) {
            server().write(std::exchange(m_fromClient, {}));
            return;
        }
        nextRequest();
    }

    void nextRequest()
    {
        // One exchange at a time: bytes that arrive during another wait in m_fromClient until
        // answered() calls back here.
        if (m_stage != Stage::idle || m_tunnel || m_closing)
            return;
        const std::optional<HttpHead> head = readHttpHead(m_fromClient);
        if (!head)
            return;
        const std::optional<HttpFrame> frame =
            frameHttpMessage(m_fromClient, *head, HttpBody::request, false);
        // An incomplete request stays in the buffer untouched and is tried again on the next read,
        // so take() sees a request just once.
        if (!frame)
            return;
        const QByteArray wire = m_fromClient.left(frame->length);
        m_fromClient.remove(0, frame->length);

        const QList<QByteArray> start = head->startLine.split(' ');
        Request request;
        request.method = start.value(0);
        request.target = start.value(1);
        const qsizetype query = request.target.indexOf('?');
        request.path = query < 0 ? request.target : request.target.left(query);
        request.headers = head->headers;
        request.body = frame->body;
        const bool upgrade =
            head->hasToken("connection", "upgrade") && !head->header("upgrade").isEmpty();
        const std::optional<Fault> fault = m_proxy.take(std::move(request), upgrade);
        if (fault && fault->kind == Fault::Kind::refuseConnection) {
            close();
            return;
        }
        if (upgrade) {
            // From here on the connection speaks another protocol: bytes pass as they come.
            m_tunnel = true;
            // Bytes that arrived behind the upgrade request already belong to the new protocol and
            // must follow it in order.
            server().write(wire + std::exchange(m_fromClient, {}));
            return;
        }
        m_fault = fault;
        m_toHead = start.value(0) == "HEAD";
        m_clientCloses = head->hasToken("connection", "close");
        m_stage = Stage::atServer;
        server().write(wire);
    }

    void readServer()
    {
        const QByteArray arrived = m_server->readAll();
        if (m_tunnel || m_stage != Stage::atServer) {
            m_client->write(arrived);
            return;
        }
        // An answer nobody breaks streams on as it comes; a broken one is held whole.
        if (!m_fault)
            m_client->write(arrived);
        // Kept even when already streamed to the client, since settleAnswer needs the bytes to
        // find where the answer ends.
        m_fromServer += arrived;
        settleAnswer();
    }

    void settleAnswer()
    {
        while (m_stage == Stage::atServer) {
            const std::optional<HttpHead> head = readHttpHead(m_fromServer);
            if (!head)
                return;
            if (head->status() == 101) {
                m_tunnel = true;
                m_stage = Stage::idle;
                // Without a fault readServer has already written these bytes; writing them again
                // would duplicate them.
                if (m_fault)
                    m_client->write(std::exchange(m_fromServer, {}));
                return;
            }
            // An answer to HEAD has no body whatever its Content-Length says, so the framing must
            // know the request's method.
            const std::optional<HttpFrame> frame = frameHttpMessage(
                m_fromServer, *head, m_toHead ? HttpBody::answerToHead : HttpBody::answer,
                m_serverClosed);
            if (!frame)
                return;
            const QByteArray wire = m_fromServer.left(frame->length);
            m_fromServer.remove(0, frame->length);
            // An interim answer such as 100 is passed on and the loop continues; the fault waits
            // for the final one.
            if (head->status() < 200) {
                if (m_fault)
                    m_client->write(wire);
                continue;
            }
            const bool lastOnConnection =
                m_clientCloses || m_serverClosed || head->hasToken("connection", "close");
            deliver(wire, *head, frame->body, lastOnConnection);
        }
    }

    void deliver(const QByteArray &wire, const HttpHead &head, const QByteArray &body,
                 bool lastOnConnection)
    {
        // Taken out of the member so that the next exchange on this link starts without it.
        const std::optional<Fault> fault = std::exchange(m_fault, std::nullopt);
        if (!fault) {
            answered(lastOnConnection);
            return;
        }
        switch (fault->kind) {
        case Fault::Kind::cutAnswer:
            m_client->write(withBody(head, body.left(body.size() / 2), body.size()));
            close();
            return;
        case Fault::Kind::closeAfterSending:
            close();
            return;
        case Fault::Kind::malformedBody:
            m_client->write(withBody(head, fault->body, fault->body.size()));
            break;
        case Fault::Kind::statusAsText:
        case Fault::Kind::statusAbsent: {
            const QByteArray broken = wrongEnvelope(body, fault->kind == Fault::Kind::statusAbsent);
            m_client->write(withBody(head, broken, broken.size()));
            break;
        }
        case Fault::Kind::delayAnswer:
            m_stage = Stage::holding;
            // The link is the timer's context, so nothing fires once it is gone. The holding stage
            // keeps later requests queued and stops serverClosed from closing early, which is why
            // m_serverClosed is looked at again afterwards.
            QTimer::singleShot(fault->delayMs, this, [this, wire, lastOnConnection] {
                m_client->write(wire);
                answered(lastOnConnection || m_serverClosed);
            });
            return;
        // Already dealt with in nextRequest, before anything was forwarded.
        case Fault::Kind::refuseConnection:
            break;
        }
        answered(lastOnConnection);
    }

    void answered(bool lastOnConnection)
    {
        m_stage = Stage::idle;
        if (lastOnConnection)
            close();
        else
            nextRequest();
    }

    void serverClosed()
    {
        if (m_serverClosed)
            return;
        m_serverClosed = true;
        if (m_stage == Stage::atServer && !m_tunnel) {
            // Picks up bytes not yet read, then settles once more with m_serverClosed set, as an
            // answer without a stated length ends at the close.
            if (m_server->isOpen())
                m_fromServer += m_server->readAll();
            settleAnswer();
        }
        // A kept-alive connection the server ends ends for the client too.
        if (m_stage != Stage::holding)
            close();
    }

    /// Ends both connections once what is written has gone.
    void close()
    {
        // Blocks nextRequest while the sockets are still flushing, so requests left in the buffer
        // are not forwarded.
        m_closing = true;
        m_client->disconnectFromHost();
        if (m_server)
            m_server->disconnectFromHost();
    }

    enum class Stage {
        idle,
        /// A request is at the server.
        atServer,
        /// Its answer is held back.
        holding,
    };

    FaultProxy &m_proxy;
    QTcpSocket *m_client = nullptr;
    QTcpSocket *m_server = nullptr;
    QByteArray m_fromClient;
    QByteArray m_fromServer;
    Stage m_stage = Stage::idle;
    std::optional<Fault> m_fault;
    bool m_toHead = false;
    bool m_clientCloses = false;
    bool m_serverClosed = false;
    bool m_tunnel = false;
    bool m_closing = false;
};

QByteArray FaultProxy::Request::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool FaultProxy::Rule::matches(const Request &request) const
{
    if (!method.isEmpty() && method != request.method)
        return false;
    // Matching uses the target with its query. A pattern may match anywhere in it unless anchored,
    // while a prefix must match from the start.
    const QString target = QString::fromUtf8(request.target);
    return pathPattern ? pathPattern->match(target).hasMatch() : target.startsWith(pathPrefix);
}

FaultProxy::FaultProxy(quint16 serverPort) : m_serverPort(serverPort)
{
    // Port 0 lets the system choose a free port, which port() reports afterwards.
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the fault proxy cannot listen: " +
                                 m_server.errorString().toStdString());
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        while (QTcpSocket *client = m_server.nextPendingConnection())
            new Link(*this, client);
    });
}

FaultProxy::~FaultProxy()
{
    m_server.close();
}

quint16 FaultProxy::port() const
{
    return m_server.serverPort();
}

QString FaultProxy::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void FaultProxy::arm(const QByteArray &method, const QString &pathPrefix, Fault fault, int times)
{
    m_rules.append(Rule{method, pathPrefix, std::nullopt, std::move(fault), times});
}

void FaultProxy::arm(const QByteArray &method, const QRegularExpression &pathPattern, Fault fault,
                     int times)
{
    m_rules.append(Rule{method, {}, pathPattern, std::move(fault), times});
}

int FaultProxy::faultsLeft() const
{
    int left = 0;
    for (const Rule &rule : m_rules)
        left += rule.times;
    return left;
}

void FaultProxy::disarm()
{
    m_rules.clear();
}

QList<FaultProxy::Request> FaultProxy::requests(const QByteArray &method,
                                                const QByteArray &path) const
{
    QList<Request> matching;
    for (const Request &request : m_requests) {
        if (request.method == method && request.path == path)
            matching.append(request);
    }
    return matching;
}

int FaultProxy::count(const QByteArray &method, const QByteArray &path) const
{
    return int(requests(method, path).size());
}

std::optional<FaultProxy::Fault> FaultProxy::take(Request request, bool upgrade)
{
    std::optional<Fault> fault;
    // The exchange empties m_unanswered whatever the outcome, so just the very next request, on
    // any link, can count as the resend. It must also be identical and come in under 1,000 ms.
    if (const std::optional<Unanswered> last = std::exchange(m_unanswered, std::nullopt);
        last && last->since.elapsed() < 1'000 && last->request.method == request.method &&
        last->request.target == request.target && last->request.headers == request.headers &&
        last->request.body == request.body) {
        fault = last->fault;
        request.resent = true;
    }
    // A resend skips the rules: it already carries its fault and must not use up another count.
    for (auto rule = m_rules.begin(); !request.resent && rule != m_rules.end(); ++rule) {
        // An upgrade can only be refused: what follows it is no HTTP answer to break.
        if (!rule->matches(request) ||
            (upgrade && rule->fault.kind != Fault::Kind::refuseConnection))
            continue;
        fault = rule->fault;
        // A rule armed for 2 goes to 1, then to 0 and is removed. Erasing invalidates the
        // iterator, so the loop has to end here.
        if (--rule->times <= 0)
            m_rules.erase(rule);
        break;
    }
    request.forwarded = !(fault && fault->kind == Fault::Kind::refuseConnection);
    const bool unanswered = fault && (fault->kind == Fault::Kind::refuseConnection ||
                                      fault->kind == Fault::Kind::closeAfterSending);
    // A resend is not remembered in turn, so a third identical request is matched against the
    // rules as a new one.
    if (unanswered && !request.resent) {
        m_unanswered = Unanswered{request, *fault, {}};
        m_unanswered->since.start();
    }
    m_requests.append(std::move(request));
    return fault;
}

} // namespace tovra::test
