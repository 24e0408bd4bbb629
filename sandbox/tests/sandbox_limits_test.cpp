/*
 * Checks how the sandbox's server holds to its limits: body sizes, time-outs, connection counts,
 * bytes of arriving bodies and depth of nesting, and also how it reads request heads and logs
 * requests. Whole requests go through TestClient, while RawClient writes bytes to a socket itself
 * so that a request can be cut short or sent slowly. SmallLimits starts a server whose limits are
 * reached within seconds, and a test can adjust them before the start. Many tests end with a
 * normal request, to show that the server still serves others.
 */
#include "sandbox_test_client.h"

#include "core/debug_log.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

/// A raw HTTP client socket: sends what a test says, bytes by bytes if need be.
struct RawClient
{
    // Destroying a RawClient destroys its socket and so closes the connection; clearing a list of
    // clients frees their places on the server this way.
    QTcpSocket socket;
    // Everything received so far, in order. It is kept after the connection closes, so a status
    // can be read afterwards.
    QByteArray received;

    // Returns once connected, or with a failed check. The slot captures this, so a RawClient has
    // to stay at its address; tests with several of them hold each by unique_ptr.
    explicit RawClient(quint16 port)
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, &socket,
                         [this] { received += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, port);
        EXPECT_TRUE(
            waitUntil([this] { return socket.state() == QAbstractSocket::ConnectedState; }));
    }
    void write(const QByteArray &bytes)
    {
        socket.write(bytes);
        // Sends what it can at once, so that single bytes leave one by one and do not gather in
        // Qt's buffer.
        socket.flush();
    }
    // Returns false if the connection is still open at the time-out. With a short time-out it also
    // serves as the pause between two writes.
    bool waitClosed(int timeoutMs = 5000)
    {
        return waitUntil([this] { return socket.state() == QAbstractSocket::UnconnectedState; },
                         timeoutMs);
    }
    [[nodiscard]] int status() const
    {
        // The start of the status line is 9 characters long, so the three digits of the status
        // begin at offset 9. 0 means that no answer has begun.
        return received.startsWith("HTTP/1.1 ") ? received.mid(9, 3).toInt() : 0;
    }
};

/// The Host a client of the sandbox on `port` sends.
QByteArray limitsHost(quint16 port)
{
    return "127.0.0.1:" + QByteArray::number(port);
}

// Announces length bytes but adds none of them: the caller appends as much of the body as its test
// needs, often less than announced.
QByteArray limitsUploadHead(const QByteArray &token, qint64 length, quint16 port)
{
    return "POST /v0/b/tovra.appspot.com/o?name=users%2F" + QByteArray(kDemoUid) +
           "%2Fbig.bin HTTP/1.1\r\nHost: " + limitsHost(port) +
           "\r\nContent-Type: application/octet-stream\r\n"
           "Authorization: Bearer " +
           token + "\r\nContent-Length: " + QByteArray::number(length) + "\r\n\r\n";
}

// A running server with low limits, a client for it and a token of the demo account. Members are
// destroyed in reverse order, so the client goes before the server it talks to.
struct SmallLimits
{
    explicit SmallLimits(const std::function<void(SandboxLimits &)> &tweak = {})
    {
        SandboxOptions options;
        options.testControls = true;
        // An upload may have 200,000 bytes and another body 2,000. The 300,000 for all arriving
        // bodies together leave room for one upload of full size but not for two.
        options.limits.maxUploadBytes = 200'000;
        options.limits.maxBodyBytes = 2'000;
        options.limits.maxPendingBodyBytes = 300'000;
        options.limits.maxConnections = 8;
        options.limits.idleTimeoutMs = 400;
        options.limits.headerTimeoutMs = 400;
        options.limits.requestTimeoutMs = 400;
        // Longer than the 400 ms allowed for a pause, so a stalled body and one that keeps
        // trickling run into different limits.
        options.limits.bodyTimeoutMs = 1'500;
        // Runs after the low values are set and before the server takes the options, so a test
        // changes just what it names. The default argument is an empty function, which would throw
        // if called.
        if (tweak)
            tweak(options.limits);
        server = std::make_unique<SandboxServer>(options);
        EXPECT_TRUE(server->start());
        client = std::make_unique<TestClient>(server->baseUrl());
        token = client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    }
    std::unique_ptr<SandboxServer> server;
    std::unique_ptr<TestClient> client;
    QByteArray token;
};

TEST(SandboxLimits, BodiesAboveTheirLimitAre413AndUploadsHaveTheirOwn)
{
    SmallLimits f;
    const Json small = {{"email", "x@tovra.vn"}, {"pad", std::string(1'000, 'a')}};
    // Only the size is in question here; whatever else the endpoint answers to this body is fine.
    EXPECT_NE(f.client->postJson(QStringLiteral("/api/ekyc/users"), small).status, 413);
    const Json large = {{"email", "x@tovra.vn"}, {"pad", std::string(3'000, 'a')}};
    EXPECT_EQ(f.client->postJson(QStringLiteral("/api/ekyc/users"), large).status, 413);

    // An upload far above the JSON limit fits its own.
    const QString path = QStringLiteral("/v0/b/tovra.appspot.com/o?name=users%2F") +
                         QLatin1String(kDemoUid) + QStringLiteral("%2Fphoto.jpg");
    const QList<QPair<QByteArray, QByteArray>> headers = {{"authorization", "Bearer " + f.token},
                                                          {"content-type", "image/jpeg"}};
    EXPECT_EQ(f.client->send("POST", path, QByteArray(150'000, 'p'), headers).status, 200);
    EXPECT_EQ(f.client->send("POST", path, QByteArray(250'000, 'p'), headers).status, 413);
}

TEST(SandboxLimits, TheDefaultLimitsTakeAStorageUploadButNotAHugeJsonBody)
{
    SandboxFixture f;
    // 11 * 1024 * 1024 = 11,534,336 bytes of padding are too many for JSON, while the upload of 20
    // MiB below has to pass.
    const Json huge = {{"email", "x@tovra.vn"}, {"pad", std::string(11 * 1024 * 1024, 'a')}};
    EXPECT_EQ(f.client->postJson(QStringLiteral("/api/ekyc/users"), huge).status, 413);
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    const QString path = QStringLiteral("/v0/b/tovra.appspot.com/o?name=users%2F") +
                         QLatin1String(kDemoUid) + QStringLiteral("%2Fscan.png");
    const Reply uploaded =
        f.client->send("POST", path, QByteArray(20 * 1024 * 1024, 's'),
                       {{"authorization", "Bearer " + token}, {"content-type", "image/png"}});
    EXPECT_EQ(uploaded.status, 200);
    // The size comes back as a string, here 20971520, so it is compared with one.
    EXPECT_EQ(uploaded.json()["size"], std::to_string(20 * 1024 * 1024));
}

// Four connections that the server has to end by itself: a silent one, half a head, a head that
// trickles in and half a body. The two that stall midway are told 408.
TEST(SandboxLimits, IdleAndUnfinishedConnectionsAreClosed)
{
    SmallLimits f;
    RawClient idle(f.server->port());
    EXPECT_TRUE(idle.waitClosed());

    RawClient halfHead(f.server->port());
    halfHead.write("GET /api/ekyc/v2/user/info HTTP/1.1\r\nHost: x\r\n");
    EXPECT_TRUE(halfHead.waitClosed());
    EXPECT_EQ(halfHead.status(), 408);

    // A head sent a byte at a time may not stretch for ever.
    RawClient trickle(f.server->port());
    // The empty line that ends a head is missing, so the head stays unfinished even when all these
    // bytes are sent.
    const QByteArray head =
        "GET /api/ekyc/v2/user/info HTTP/1.1\r\nHost: x\r\nX-Pad: abcdefghij\r\n";
    bool closed = false;
    for (qsizetype i = 0; i < head.size() && !closed; ++i) {
        trickle.write(head.mid(i, 1));
        // Each pause is at most 100 ms, well under the 400 ms limits, so a time-out that started
        // anew with each byte would not close this connection.
        closed = trickle.waitClosed(100);
    }
    EXPECT_TRUE(closed || trickle.waitClosed());

    RawClient halfBody(f.server->port());
    // 100,000 bytes are announced and 10,000 sent, so the server is left waiting for the other
    // 90,000.
    halfBody.write(limitsUploadHead(f.token, 100'000, f.server->port()) + QByteArray(10'000, 'b'));
    EXPECT_TRUE(halfBody.waitClosed());
    EXPECT_EQ(halfBody.status(), 408);
}

TEST(SandboxLimits, ABodyTrickledInTimesOutAtItsTotalDeadline)
{
    SmallLimits f;
    RawClient trickle(f.server->port());
    trickle.write("POST /api/ekyc/users HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                  "Content-Length: 100\r\n\r\n");
    // Each byte comes well within the pause allowed; the whole never comes within the deadline.
    QElapsedTimer elapsed;
    elapsed.start();
    bool closed = false;
    // At 200 ms a byte the 100 bytes would take 20 seconds. The deadline of 1,500 ms has to come
    // first; after 6,000 ms the test gives up.
    for (int i = 0; i < 100 && !closed && elapsed.elapsed() < 6'000; ++i) {
        trickle.write(" ");
        closed = trickle.waitClosed(200);
    }
    EXPECT_TRUE(closed);
    EXPECT_EQ(trickle.status(), 408);
}

/// A listen socket on the sandbox, not signed in; check its state for a refusal.
std::unique_ptr<QWebSocket> limitsListen(const SandboxServer &server)
{
    auto socket = std::make_unique<QWebSocket>();
    QString url = server.baseUrl();
    url.replace(QStringLiteral("http://"), QStringLiteral("ws://"));
    // open only starts the connection. The wait below gives the handshake up to a second to
    // succeed or be refused before a caller reads the state.
    socket->open(QUrl(url + QStringLiteral("/listen")));
    (void)waitUntil([&] { return socket->state() == QAbstractSocket::ConnectedState; }, 1000);
    return socket;
}

// Sockets that connect and send no auth message have to count as connections and be closed after a
// while, or they could hold the places for good.
TEST(SandboxLimits, ListenSocketsNotSignedInCountTowardTheCapAndTimeOut)
{
    SmallLimits f;
    std::vector<std::unique_ptr<QWebSocket>> anonymous;
    // The cap is 8 connections; the test client may hold one of them.
    for (int i = 0; i < 9; ++i) {
        auto socket = limitsListen(*f.server);
        // The first refusal ends the loop, so the size of the list is the number of places that
        // were free.
        if (socket->state() != QAbstractSocket::ConnectedState)
            break;
        anonymous.push_back(std::move(socket));
    }
    // Seven if the test client holds a place and eight if it does not; the ninth socket has to be
    // refused either way.
    EXPECT_GE(anonymous.size(), 7u);
    EXPECT_LE(anonymous.size(), 8u);
    EXPECT_TRUE(waitUntil([&] {
        // all_of is true for an empty list too, so the count checked above is what shows that
        // there were sockets to close.
        return std::all_of(anonymous.begin(), anonymous.end(), [](const auto &socket) {
            return socket->state() == QAbstractSocket::UnconnectedState;
        });
    }));
    EXPECT_EQ(f.client->get(QStringLiteral("/api/ekyc/v2/user/info"), f.token).status, 200);
}

// Sends a message of over 100,000 characters where bodies may have 2,000. The socket has to close
// with the code for too much data.
TEST(SandboxLimits, AListenMessageAboveTheBodyLimitClosesTheSocketUnread)
{
    SmallLimits f;
    auto socket = limitsListen(*f.server);
    ASSERT_EQ(socket->state(), QAbstractSocket::ConnectedState);
    QStringList received;
    QObject::connect(socket.get(), &QWebSocket::textMessageReceived, socket.get(),
                     [&](const QString &text) { received.append(text); });
    const QString name =
        QStringLiteral("projects/tovra/databases/(default)/documents/") + QString(100'000, u'x');
    // Signs the socket in. The long message waits until this one has been answered, so that its
    // size is what closes the socket and not a missing sign-in.
    socket->sendTextMessage(QString::fromStdString(
        tovra::json::write(Json{{"auth", {{"idToken", f.token.toStdString()}}}})));
    ASSERT_TRUE(waitUntil([&] { return !received.isEmpty(); }));
    socket->sendTextMessage(QString::fromStdString(tovra::json::write(Json{
        {"addTarget", {{"targetId", 1}, {"documents", {{"documents", {name.toStdString()}}}}}}})));
    EXPECT_TRUE(waitUntil([&] { return socket->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(socket->closeCode(), QWebSocketProtocol::CloseCodeTooMuchData);
    // A reply that repeated the name would have more than 100,000 characters, so none below 2,000
    // can contain it.
    for (const QString &text : received)
        EXPECT_LT(text.size(), 2'000);
}

TEST(SandboxLimits, OthersAreServedWhileUploadsArriveAndTheirBytesAreCapped)
{
    SmallLimits f;
    RawClient first(f.server->port());
    first.write(limitsUploadHead(f.token, 150'000, f.server->port()) + QByteArray(50'000, 'a'));
    // Both together would hold more than the server keeps for arriving bodies.
    RawClient second(f.server->port());
    // 150,000 and 190,000 bytes each fit the upload limit, but together they make 340,000, more
    // than the 300,000 for arriving bodies. No body follows this head, so the refusal has to rest
    // on the announced length.
    second.write(limitsUploadHead(f.token, 190'000, f.server->port()));
    // The first may pause no longer than the request time-out.
    ASSERT_TRUE(waitUntil([&] { return second.status() != 0; }));
    EXPECT_EQ(second.status(), 503);

    const Reply info = f.client->get(QStringLiteral("/api/ekyc/v2/user/info"), f.token);
    // This is the status field inside the JSON answer, not the HTTP status.
    EXPECT_EQ(info.json()["status"], 200) << "served while the upload is half sent";

    // With the 50,000 bytes sent along with the head this makes the 150,000 announced, so the
    // upload can finish.
    first.write(QByteArray(100'000, 'a'));
    ASSERT_TRUE(waitUntil([&] { return first.received.contains("\"size\""); }));
    EXPECT_EQ(first.status(), 200);
    EXPECT_TRUE(first.received.contains("\"size\":\"150000\"")) << first.received.toStdString();
}

TEST(SandboxLimits, ConnectionsAboveTheCapAreRefusedWhenEveryPlaceIsAtWork)
{
    // Bodies on their way hold their places; the rate floor would cut them only later.
    SmallLimits f([](SandboxLimits &limits) {
        // Raised because opening the eight uploads takes about 8 * 100 = 800 ms, twice the 400 ms
        // that SmallLimits allows; the first would time out before the last is there.
        limits.headerTimeoutMs = limits.requestTimeoutMs = 5'000;
        limits.bodyTimeoutMs = 10'000;
    });
    std::vector<std::unique_ptr<RawClient>> open;
    // Eight uploads match the cap of 8. Each has sent 3 of its 1,000 bytes, so none can finish and
    // give up its place.
    for (int i = 0; i < 8; ++i) {
        open.push_back(std::make_unique<RawClient>(f.server->port()));
        open.back()->write(limitsUploadHead(f.token, 1'000, f.server->port()) + "abc");
        // Read by the server before the next comes: a head still on its way may make room.
        (void)waitUntil([] { return false; }, 100);
    }
    RawClient extra(f.server->port());
    EXPECT_TRUE(extra.waitClosed());
    EXPECT_EQ(extra.status(), 503);
    // 0 means unanswered: the newcomer was turned away, and no upload at work was ended to let it
    // in.
    for (const auto &working : open)
        EXPECT_EQ(working->status(), 0) << "still receiving";
    open.clear();
    // The closed ones free their places.
    EXPECT_TRUE(waitUntil([&] {
        // Asked again until it succeeds, as the server needs a moment to notice the closed
        // sockets.
        return f.client->get(QStringLiteral("/api/ekyc/v2/user/info"), f.token).status == 200;
    }));
}

/// A request a client sends in one go, answered and closed.
int limitsNormalRequest(quint16 port, const QByteArray &token)
{
    RawClient client(port);
    // Connection: close makes the server end the connection after its answer, so waiting for the
    // close is also waiting for the whole answer. Returns 0 if no answer came.
    client.write("GET /api/ekyc/v2/user/info HTTP/1.1\r\nHost: " + limitsHost(port) +
                 "\r\nAuthorization: Bearer " + token + "\r\nConnection: close\r\n\r\n");
    (void)client.waitClosed();
    return client.status();
}

TEST(SandboxLimits, SlowClientsCannotTakeThePlacesOfTheOthers)
{
    // The slow ones outlive the test's requests: only the making of room lets these in.
    SmallLimits f([](SandboxLimits &limits) {
        limits.idleTimeoutMs = limits.requestTimeoutMs = limits.bodyTimeoutMs = 60'000;
        limits.headerTimeoutMs = 20'000;
    });
    std::vector<std::unique_ptr<RawClient>> slow;
    // Thirty clients for 8 places: fifteen send half a head and fifteen stay silent, so the
    // requests below find the server crowded by both kinds.
    for (int i = 0; i < 30; ++i) {
        slow.push_back(std::make_unique<RawClient>(f.server->port()));
        if (i % 2 == 0) // the others open and send nothing
            slow.back()->write("GET /api/ekyc/v2/user/info HTTP/1.1\r\nHo");
    }
    QTimer trickle;
    QObject::connect(&trickle, &QTimer::timeout, &trickle, [&slow] {
        // The step of 2 picks the clients that began a head, so the silent ones stay silent. The
        // list is captured by reference, which holds because the timer is declared after it and so
        // is destroyed first.
        for (std::size_t i = 0; i < slow.size(); i += 2)
            slow[i]->write("x");
    });
    // Each tick adds a byte to a header line that has no end, so these clients stay active without
    // completing a request.
    trickle.start(20);
    // Each request opens a connection of its own, so the server has to find a place for a newcomer
    // twenty times.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(limitsNormalRequest(f.server->port(), f.token), 200) << "request " << i;
    EXPECT_EQ(f.client->get(QStringLiteral("/api/ekyc/v2/user/info"), f.token).status, 200);
}

TEST(SandboxLimits, ASlowClientIsClosedAtItsHeadOrBodyTimeOut)
{
    SmallLimits f([](SandboxLimits &limits) {
        // With these three at a minute, a close within the three seconds checked below has to come
        // from the 300 ms for a head or from the floor of 1,000 bytes a second for a body.
        limits.idleTimeoutMs = limits.requestTimeoutMs = limits.bodyTimeoutMs = 60'000;
        limits.headerTimeoutMs = 300;
        limits.minBodyBytesPerSecond = 1'000;
    });
    struct Case
    {
        const char *what;
        QByteArray first; // sent at once
        int status;       // what it is answered, 0: closed without an answer
    };
    // The silent client has sent nothing that could be answered, so it is closed without a status;
    // the other two have begun a request and get 408.
    const std::vector<Case> cases = {
        {"silent since the accept", {}, 0},
        {"a head a byte at a time", "GET /api/ekyc/v2/user/info HTTP/1.1\r\nHost: x\r\n", 408},
        {"a body a byte at a time",
         "POST /api/ekyc/users HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
         "Content-Length: 1000\r\n\r\n",
         408},
    };
    for (const Case &c : cases) {
        RawClient client(f.server->port());
        QElapsedTimer elapsed;
        elapsed.start();
        client.write(c.first);
        // 20 bytes a second keep each pause short and the body far below its floor.
        bool closed = false;
        while (!closed && client.status() == 0 && elapsed.elapsed() < 10'000) {
            // A single byte would turn the silent client into one with a begun head.
            if (!c.first.isEmpty())
                client.write(" ");
            closed = client.waitClosed(50);
        }
        EXPECT_LT(elapsed.elapsed(), 3'000) << c.what;
        EXPECT_EQ(client.status(), c.status) << c.what << ": " << client.received.toStdString();
        // The loop may end on the answer, before the connection is closed, so the close is waited
        // for separately.
        EXPECT_TRUE(client.waitClosed()) << c.what;
    }
}

// Nesting 17,000 levels deep could exhaust the stack of a parser that calls itself for each level.
// Each endpoint has to answer 400, and the server has to be up afterwards.
TEST(SandboxLimits, DeeplyNestedBodiesAreRefusedEverywhere)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    const QByteArray deep = QByteArray(17'000, '[') + QByteArray(17'000, ']');
    // The bare array could be refused for its type alone, so the same nesting is also sent inside
    // an object with a fields member, the form a document has.
    const QByteArray deepObject =
        "{\"fields\":{\"a\":" + QByteArray(17'000, '[') + QByteArray(17'000, ']') + "}}";
    // Sent with each request, so that a missing sign-in is not what gets refused.
    const QList<QPair<QByteArray, QByteArray>> auth = {{"authorization", "Bearer " + token}};
    const std::vector<std::pair<QByteArray, QString>> targets = {
        {"POST", QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:signUp?key=k")},
        {"POST", QStringLiteral("/api/ekyc/v1/update_info")},
        {"PATCH", kDocs + QStringLiteral("/users/") + QLatin1String(kDemoUid)},
        {"POST", kDocs + QStringLiteral(":runQuery")},
        {"POST", QStringLiteral("/__sandbox/script")},
    };
    for (const auto &[method, path] : targets) {
        EXPECT_EQ(f.client->send(method, path, deep, auth).status, 400) << path.toStdString();
        EXPECT_EQ(f.client->send(method, path, deepObject, auth).status, 400) << path.toStdString();
    }
    EXPECT_EQ(f.client->get(QStringLiteral("/api/ekyc/v2/user/info"), token).status, 200)
        << "still up";
}

TEST(SandboxLimits, DocumentsNestAtMostTwentyMapsDeep)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    // Wraps the integer 1 in the given number of maps, from the inside out: nested(2) makes top a
    // map whose m is a map whose m is 1.
    const auto nested = [](int levels) {
        Json value = {{"integerValue", "1"}};
        for (int i = 0; i < levels; ++i)
            value = {{"mapValue", {{"fields", {{"m", value}}}}}};
        return Json{{"fields", {{"top", value}}}};
    };
    const QString path =
        kDocs + QStringLiteral("/users/") + QLatin1String(kDemoUid) + QStringLiteral("/notes/deep");
    const QList<QPair<QByteArray, QByteArray>> auth = {{"authorization", "Bearer " + token}};
    // Twenty levels pass and twenty-one fail on the same path with the same token, which pins the
    // limit to the exact level.
    EXPECT_EQ(f.client->send("PATCH", path, tovra::json::writeBytes(nested(20)), auth).status, 200);
    const Reply tooDeep = f.client->send("PATCH", path, tovra::json::writeBytes(nested(21)), auth);
    EXPECT_EQ(tooDeep.status, 400);
    EXPECT_EQ(tooDeep.json()["error"]["status"], "INVALID_ARGUMENT");
}

TEST(SandboxLimits, TheRequestLogKeepsEncodedPathsAsSent)
{
    SandboxFixture f;
    QStringList lines;
    // The new sink holds a reference to a local list, so the previous one is put back before the
    // first ASSERT, which could leave the test early.
    const LogSink previous = setLogSink([&lines](const QString &line) { lines.append(line); });
    // The encoded slashes belong to the object's name. Decoded in the log, they could not be told
    // from those that separate the path's parts.
    const QString path = QStringLiteral("/v0/b/tovra.appspot.com/o/users%2Fnobody%2Fa%2Fb.png");
    (void)f.client->get(path);
    setLogSink(previous);
    const auto line = std::find_if(lines.cbegin(), lines.cend(), [](const QString &l) {
        return l.startsWith(QStringLiteral("sandbox GET /v0/b/"));
    });
    // An ASSERT, because the end iterator must not be dereferenced below.
    ASSERT_NE(line, lines.cend());
    EXPECT_TRUE(line->startsWith(QStringLiteral("sandbox GET ") + path + QStringLiteral(" ")))
        << line->toStdString();
    EXPECT_TRUE(line->contains(QRegularExpression(QStringLiteral(" -> [1-5][0-9][0-9] "))))
        << line->toStdString();
}

// The log line of a long answer gives its size and no more of it than a head.
TEST(SandboxLimits, TheRequestLogGivesABodysSizeAndOnlyItsHead)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    QStringList lines;
    const LogSink previous = setLogSink([&lines](const QString &line) { lines.append(line); });
    const Reply list =
        f.client->get(QStringLiteral("/api/stock-pricing/companies?limit=15"), token);
    setLogSink(previous);
    ASSERT_EQ(list.status, 200);
    // The body has to be far longer than the 1,200 characters allowed for the log line, or a short
    // line would prove nothing.
    ASSERT_GT(list.body.size(), 4000);
    const auto line = std::find_if(lines.cbegin(), lines.cend(), [](const QString &l) {
        return l.startsWith(QStringLiteral("sandbox GET /api/stock-pricing/companies"));
    });
    ASSERT_NE(line, lines.cend());
    // Expects 0 bytes for the request, then the status and true size of the answer, then the start
    // of its JSON.
    EXPECT_TRUE(line->contains(
        QStringLiteral(R"( (0 bytes) -> 200 (%1 bytes) {"status":200)").arg(list.body.size())))
        << line->left(300).toStdString();
    EXPECT_LT(line->size(), 1200);
}

// A head is read as written however its parts are cased or spaced; a request line of other than
// three parts is refused; query pairs are decoded, "+" as a space; HTTP/1.0 closes after it.
TEST(SandboxHttpHead, HeadsAreReadAsWrittenAndBadRequestLinesRefused)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    // The double space leaves an empty part between method and path, the second line lacks the
    // version, and the third has a fourth word.
    for (const QByteArray &line : {QByteArray("GET  /api/ekyc/v2/user/info HTTP/1.1"),
                                   QByteArray("GET /api/ekyc/v2/user/info"),
                                   QByteArray("GET /api/ekyc/v2/user/info HTTP/1.1 more")}) {
        RawClient raw(f.server->port());
        raw.write(line + "\r\nHost: x\r\n\r\n");
        EXPECT_TRUE(waitUntil([&raw] { return raw.received.endsWith("bad request line"); }))
            << line.constData();
        EXPECT_EQ(raw.status(), 400) << line.constData();
    }

    RawClient raw(f.server->port());
    // Mixes a lower-case method, odd casing and blanks around a header, an empty pair between the
    // two & signs and an x without a value. The codes %56%4E%4D spell VNM, and the + before fpt
    // becomes a space.
    raw.write("get /api/stock-pricing/companies?symbol=+fpt&&symbol=%56%4E%4D&x HTTP/1.0\r\n"
              "host: " +
              limitsHost(f.server->port()) + "\r\n  AUTHORIZATION :\t Bearer " + token +
              "  \r\n\r\n");
    // The request did not ask for a close, so the close has to follow from HTTP/1.0.
    EXPECT_TRUE(raw.waitClosed());
    ASSERT_EQ(raw.status(), 200) << raw.received.constData();
    EXPECT_TRUE(raw.received.contains("\r\nConnection: close\r\n"));
    // The body starts after the four bytes that end the head, and it is complete because the
    // connection has closed.
    const Json answer = json::parse(raw.received.mid(raw.received.indexOf("\r\n\r\n") + 4));
    // The repeated symbol key has to select both companies, not just the last one. The first was
    // sent in lower case with a space before it and is still found as FPT.
    ASSERT_EQ(answer["data"]["companies"].size(), 2u) << answer.dump();
    EXPECT_EQ(answer["data"]["companies"][0]["symbol"], "FPT");
    EXPECT_EQ(answer["data"]["companies"][1]["symbol"], "VNM");
}

} // namespace
} // namespace tovra::sandbox::test
