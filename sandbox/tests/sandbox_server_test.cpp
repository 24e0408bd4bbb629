/*
 * Runs the sandbox server as a whole and checks what lies outside single features: scripted
 * faults, restarting on the same data folder, folder permissions, the host names it answers to,
 * the reset and the network time service. Most tests use a fixture with the test controls, which
 * are the routes under /__sandbox. The restart and permission tests build the server themselves
 * from options, because they need a folder they can inspect and, in one case, a second server on
 * it. The time test speaks raw UDP packets to the port the server reports.
 */
#include "sandbox_test_client.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

TEST(SandboxServer, ScriptedFaultsAreServedAsAsked)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    const QString path = QStringLiteral("/api/ekyc/v2/user/info");
    struct Case
    {
        const char *what;
        Json script;
        int httpStatus;
        QByteArray body;
        QByteArray contentType;
    };
    // The first case differs from the second in kind: an envelope status keeps HTTP 200 and puts
    // 4001 inside the JSON body, while an HTTP status changes the response itself. The last body
    // is cut off on purpose and must come through byte for byte.
    const std::vector<Case> cases = {
        {"expired envelope",
         {{"envelopeStatus", 4001}},
         200,
         R"({"status":4001,"data":null,"message":"scripted"})",
         "application/json"},
        {"plain 500",
         {{"httpStatus", 500}, {"body", "Internal Server Error"}},
         500,
         "Internal Server Error",
         "text/plain"},
        {"html",
         {{"body", "<html><body>Bad gateway</body></html>"}, {"contentType", "text/html"}},
         200,
         "<html><body>Bad gateway</body></html>",
         "text/html"},
        {"malformed json",
         {{"body", "{\"status\":200,"}, {"contentType", "application/json"}},
         200,
         "{\"status\":200,",
         "application/json"},
    };
    for (const auto &c : cases) {
        // A copy, since the cases are const and the method and path are added here to aim the
        // script at one route.
        Json script = c.script;
        script["method"] = "GET";
        script["path"] = path.toStdString();
        ASSERT_EQ(f.client->postJson(QStringLiteral("/__sandbox/script"), script).status, 200);
        const Reply reply = f.client->get(path, token);
        EXPECT_EQ(reply.status, c.httpStatus) << c.what;
        EXPECT_EQ(reply.body, c.body) << c.what;
        // Compares the start only, so a charset after the type is accepted.
        EXPECT_TRUE(reply.contentType.startsWith(c.contentType))
            << c.what << " " << reply.contentType.toStdString();
        // Served once, then the real answer again.
        EXPECT_EQ(f.client->get(path, token).json()["status"], 200) << c.what;
    }

    // No body and no status: the script just delays, and the real answer still arrives both times.
    ASSERT_EQ(f.client
                  ->postJson(QStringLiteral("/__sandbox/script"),
                             Json{{"path", path.toStdString()}, {"delayMs", 300}, {"times", 2}})
                  .status,
              200);
    for (int i = 0; i < 2; ++i) {
        QElapsedTimer timer;
        timer.start();
        const Reply delayed = f.client->get(path, token);
        // 10 ms under the scripted delay, to leave room for timer granularity.
        EXPECT_GE(timer.elapsed(), 290);
        EXPECT_EQ(delayed.json()["status"], 200);
    }
}

TEST(SandboxServer, RestartKeepsWhatWasWrittenAndTheKey)
{
    QTemporaryDir dir;
    SandboxOptions options;
    options.dataDir = dir.path();
    std::string uid;
    QByteArray token;
    {
        // The inner block destroys this server before another one opens the same folder.
        SandboxServer server(options);
        ASSERT_TRUE(server.start()) << server.errorString().toStdString();
        TestClient client(server.baseUrl());
        const Json created =
            client.signUp(QStringLiteral("keep@tovra.vn"), QStringLiteral("Secret#123"));
        uid = created["localId"];
        token = QByteArray::fromStdString(created["idToken"].get<std::string>());
        const Reply written = client.send(
            "PATCH", kDocs + QStringLiteral("/users/") + QString::fromStdString(uid),
            tovra::json::writeBytes(Json{{"fields", {{"uid", {{"stringValue", uid}}}}}}),
            {{"authorization", "Bearer " + token}});
        ASSERT_EQ(written.status, 200);
        EXPECT_EQ(client.get(QStringLiteral("/__sandbox/outbox")).status, 404)
            << "controls are off by default";
    }
    // Owner and others as Qt spells them; the key file must be 0600.
    const auto permissions = QFile::permissions(dir.filePath(QStringLiteral("jwt.key")));
    // Qt reports owner, current user, group and others in four hex digits. The mask 0x7077 drops
    // the second, the current user's, which repeats rights already shown under another digit. What
    // is left must be 0x6000: the owner reads and writes, nobody else has any right.
    EXPECT_EQ(int(permissions & 0x7077), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    SandboxServer again(options);
    ASSERT_TRUE(again.start());
    TestClient client(again.baseUrl());
    // The old token still verifies: same key, same account.
    const Reply read =
        client.get(kDocs + QStringLiteral("/users/") + QString::fromStdString(uid), token);
    ASSERT_EQ(read.status, 200) << read.body.toStdString();
    EXPECT_EQ(read.json()["fields"]["uid"]["stringValue"], uid);
    EXPECT_EQ(
        client.signIn(QStringLiteral("keep@tovra.vn"), QStringLiteral("Secret#123"))["localId"],
        uid);
}

// Other users of the machine and pages of other sites reach nothing: the data folder is the
// owner's whoever made it, and only the loopback names are answered.
TEST(SandboxServer, TheDataFolderIsTheOwnersAndOnlyLoopbackNamesAreAnswered)
{
    QTemporaryDir dir;
    // Readable and enterable by everyone, like mode 0755, and set before the start: the server has
    // to tighten a folder it did not create.
    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), open));
    SandboxOptions options;
    options.dataDir = dir.path();
    SandboxServer server(options);
    ASSERT_TRUE(server.start()) << server.errorString().toStdString();
    EXPECT_EQ(int(QFile::permissions(dir.path()) & 0x7077),
              int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    TestClient client(server.baseUrl());
    const QByteArray port = QByteArray::number(server.port());
    const auto statusFor = [&](const char *host) {
        // Fills in the port this server really got, so "localhost:PORT" becomes a complete Host
        // header.
        const QByteArray value = QByteArray(host).replace("PORT", port);
        return client.send("GET", QStringLiteral("/mailbox"), {}, {{"host", value}}).status;
    };
    // Case does not matter, and neither does the port: a name without one and [::1] with port 1
    // are both answered.
    for (const char *host : {"127.0.0.1:PORT", "localhost:PORT", "LOCALHOST", "[::1]:1"})
        EXPECT_EQ(statusFor(host), 200) << host;
    // These include names that merely begin with a loopback name, so a prefix comparison would let
    // them in. The answer is 421.
    for (const char *host : {"rebound.example:PORT", "127.0.0.1.x:PORT", "localhost.example"})
        EXPECT_EQ(statusFor(host), 421) << host;
}

TEST(SandboxServer, ResetReturnsToTheSeed)
{
    SandboxFixture f;
    (void)f.client->signUp(QStringLiteral("gone@tovra.vn"), QStringLiteral("Secret#123"));
    ASSERT_EQ(f.client->postJson(QStringLiteral("/__sandbox/reset"), Json::object()).status, 200);
    // The account made before the reset must be unknown, which is a different error from a wrong
    // password. The seeded demo user has to work again.
    EXPECT_EQ(f.client->signIn(QStringLiteral("gone@tovra.vn"),
                               QStringLiteral("Secret#123"))["error"]["message"],
              "EMAIL_NOT_FOUND");
    EXPECT_TRUE(f.client->signIn(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"))
                    .contains("idToken"));
}

TEST(SandboxServer, AnswersSntpWithTheSandboxClock)
{
    SandboxFixture f;
    // A fixed date, so an answer taken from the machine's own clock does not match.
    const qint64 target = QDateTime::fromString(QStringLiteral("2027-01-02T03:04:05Z"), Qt::ISODate)
                              .toMSecsSinceEpoch();
    ASSERT_EQ(
        f.client->postJson(QStringLiteral("/__sandbox/clock"), Json{{"nowMs", target}}).status,
        200);

    QUdpSocket socket;
    // An SNTP packet without extensions is 48 bytes long.
    QByteArray request(48, '\0');
    // The version sits above the three mode bits: (4 << 3) | 3 is 35, or 0x23.
    request[0] = char((4 << 3) | 3); // version 4, client
    // Marks the last byte of the transmit timestamp, bytes 40 to 47, so that the echo checked
    // below is not a comparison of zeros.
    request[47] = 0x2a;
    socket.writeDatagram(request, QHostAddress::LocalHost, f.server->ntpPort());
    ASSERT_TRUE(waitUntil([&] { return socket.hasPendingDatagrams(); }));
    QByteArray answer(48, '\0');
    ASSERT_EQ(socket.readDatagram(answer.data(), answer.size()), 48);
    // The low three bits are the mode, and 4 means server. The next byte is the stratum, where 1
    // is a primary source.
    EXPECT_EQ(answer[0] & 0x7, 4);
    EXPECT_EQ(answer[1], 1);
    // The server copies the client's transmit time into the originate field at bytes 24 to 31;
    // clients use it to match an answer to their request.
    EXPECT_EQ(answer.mid(24, 8), request.mid(40, 8));
    quint64 seconds = 0;
    // Big-endian seconds of the transmit timestamp. The cast to quint8 matters because a plain
    // char may be negative and would fill the upper bits with ones.
    for (int i = 40; i < 44; ++i)
        seconds = (seconds << 8) | quint8(answer[i]);
    // NTP counts from 1900 and Unix from 1970, which is 2,208,988,800 seconds later. The target,
    // 1,798,859,045 in Unix time, travels as 4,007,847,845 and still fits the 32 bits.
    const qint64 unix = qint64(seconds) - 2208988800LL;
    // Five seconds leave room for the time that passes between setting the clock and the answer.
    EXPECT_NEAR(double(unix), double(target / 1000), 5.0);

    QByteArray notClient = request;
    // Mode 4 marks a server's packet. It must get no reply, as two servers answering each other's
    // answers would never stop.
    notClient[0] = char((4 << 3) | 4);
    socket.writeDatagram(notClient, QHostAddress::LocalHost, f.server->ntpPort());
    // Nothing arriving can only be shown by waiting, here for 300 ms.
    EXPECT_FALSE(waitUntil([&] { return socket.hasPendingDatagrams(); }, 300));
}

} // namespace
} // namespace tovra::sandbox::test
