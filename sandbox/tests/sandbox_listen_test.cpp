/*
 * Drives the sandbox's `/listen` WebSocket as a client would and checks which messages come back,
 * in what order and, in one test, with which bytes. A Listener opens the socket and appends each
 * incoming text to its vectors; the tests read those vectors directly or through the listener's
 * helpers. Writes do not go over the socket but over HTTP through the fixture's client. The usual
 * order is therefore: add a target, wait for its CURRENT marker, write, wait for one more marker,
 * then look at the messages. Messages arrive through Qt's event loop, so looking without waiting
 * first would find them missing.
 */
#include "sandbox_test_client.h"

#include <QNetworkRequest>
#include <QWebSocket>

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

/// A listen socket that collects every message it receives.
struct Listener
{
    QWebSocket socket;
    // Parsed messages in order of arrival. The same handler fills this vector and `texts`, so
    // equal indexes in the two mean the same message.
    std::vector<Json> messages;
    /// The messages as they came, byte for byte.
    std::vector<QString> texts;

    Listener(const QString &baseUrl, const QByteArray &headerToken)
    {
        // The handler captures `this`, so a Listener has to stay where it was built. The
        // QWebSocket member, being a QObject, already rules out copying and moving.
        QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket,
                         [this](const QString &text) {
                             texts.push_back(text);
                             messages.push_back(tovra::json::parse(text.toUtf8()));
                         });
        QString url = baseUrl;
        url.replace(QStringLiteral("http://"), QStringLiteral("ws://"));
        QNetworkRequest request(QUrl(url + QStringLiteral("/listen")));
        // With an empty token the header is left out altogether, which gives the tests a socket
        // that opens without a signed-in user.
        if (!headerToken.isEmpty())
            request.setRawHeader("authorization", "Bearer " + headerToken);
        socket.open(request);
        // open() returns before the handshake is done, and a message sent too early would be lost,
        // so the constructor holds the test back until the socket is connected. EXPECT is used
        // because googletest's ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(
            waitUntil([this] { return socket.state() == QAbstractSocket::ConnectedState; }));
    }
    void send(const Json &message)
    {
        socket.sendTextMessage(QString::fromStdString(tovra::json::write(message)));
    }
    /// Waits until `count` CURRENT markers arrived in total.
    bool waitForCurrent(size_t count)
    {
        // Counts from the first message on each time and consumes nothing, so a caller passes the
        // running total: 1 after the snapshot, 2 after the first write, and so on. Passing 1 again
        // after a write would return at once on the old marker.
        return waitUntil([this, count] {
            size_t seen = 0;
            for (const auto &m : messages)
                seen += m.contains("targetChange") &&
                        m["targetChange"]["targetChangeType"] == "CURRENT";
            return seen >= count;
        });
    }
    // Reduces each message to one short string so that a whole conversation can be compared as a
    // list. Target changes give their type, documents give "change:" or "delete:" with their path,
    // and anything else gives its first key, such as "auth" or "error".
    std::vector<std::string> kinds() const
    {
        std::vector<std::string> out;
        // The `+ 1` in the substr calls drops the slash after kDocName, so a name of kDocName +
        // "/users/x" becomes "users/x".
        for (const auto &m : messages) {
            if (m.contains("targetChange"))
                out.push_back(m["targetChange"]["targetChangeType"]);
            else if (m.contains("documentChange"))
                out.push_back("change:" +
                              m["documentChange"]["document"]["name"].get<std::string>().substr(
                                  kDocName.size() + 1));
            else if (m.contains("documentDelete"))
                out.push_back("delete:" + m["documentDelete"]["document"].get<std::string>().substr(
                                              kDocName.size() + 1));
            else
                out.push_back(m.begin().key());
        }
        return out;
    }
};

TEST(SandboxListen, DocumentTargetGetsTheSnapshotThenEachChange)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    Listener listener(f.client->baseUrl(), token);
    const std::string path = std::string("users/") + kDemoUid;
    listener.send(Json{
        {"addTarget",
         {{"targetId", 7}, {"documents", {{"documents", Json::array({kDocName + "/" + path})}}}}}});
    // The snapshot ends with CURRENT, so once this returns, index 1 can be read without a further
    // size check: 0 is ADD, 1 the document, 2 CURRENT.
    ASSERT_TRUE(listener.waitForCurrent(1));
    EXPECT_EQ(listener.kinds(), (std::vector<std::string>{"ADD", "change:" + path, "CURRENT"}));
    EXPECT_EQ(listener.messages[1]["documentChange"]["targetIds"], Json::array({7}));

    const Reply patched = f.client->send(
        "PATCH",
        kDocs + QStringLiteral("/") + QString::fromStdString(path) +
            QStringLiteral("?updateMask.fieldPaths=avatar_url"),
        tovra::json::writeBytes(Json{{"fields", {{"avatar_url", {{"stringValue", "a.png"}}}}}}),
        {{"authorization", "Bearer " + token}});
    ASSERT_EQ(patched.status, 200);
    // The second marker closes the messages for the PATCH. They follow the three of the snapshot,
    // so the changed document is at index 3 and its CURRENT at index 4.
    ASSERT_TRUE(listener.waitForCurrent(2));
    EXPECT_EQ(
        listener.messages[3]["documentChange"]["document"]["fields"]["avatar_url"]["stringValue"],
        "a.png");

    listener.send(Json{{"removeTarget", 7}});
    // REMOVE has to be in before the messages are counted; otherwise it could arrive later and
    // look like a change sent to a removed target.
    ASSERT_TRUE(waitUntil([&] { return listener.kinds().back() == "REMOVE"; }));
    const size_t before = listener.messages.size();
    (void)f.client->send(
        "PATCH",
        kDocs + QStringLiteral("/") + QString::fromStdString(path) +
            QStringLiteral("?updateMask.fieldPaths=avatar_url"),
        tovra::json::writeBytes(Json{{"fields", {{"avatar_url", {{"stringValue", "b.png"}}}}}}),
        {{"authorization", "Bearer " + token}});
    // The condition never holds, so this lets the full wait of 200 run out while the event loop
    // can still deliver a stray message. The false result is expected and ignored.
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(listener.messages.size(), before);
}

TEST(SandboxListen, ListenersOfOneDocumentGetTheSameBytesTheRestAnswerHolds)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    const std::string path = std::string("users/") + kDemoUid + "/prices/board";
    const QString url = kDocs + QStringLiteral("/") + QString::fromStdString(path);
    const QList<QPair<QByteArray, QByteArray>> auth = {{"authorization", "Bearer " + token}};
    // These values make the serialised text matter: quotes, non-ASCII letters and a control
    // character need escaping or encoding, 0.1 depends on number formatting, and the map and array
    // add nesting.
    const Json fields = {
        {"FPT", {{"mapValue", {{"fields", {{"price", {{"integerValue", "98500"}}}}}}}}},
        {"change", {{"doubleValue", 0.1}}},
        {"note", {{"stringValue", "Giá \"trần\" \u0001"}}},
        {"tags", {{"arrayValue", {{"values", Json::array({{{"booleanValue", true}}})}}}}}};
    ASSERT_EQ(f.client->send("PATCH", url, tovra::json::writeBytes(Json{{"fields", fields}}), auth)
                  .status,
              200);

    Listener first(f.client->baseUrl(), token);
    Listener second(f.client->baseUrl(), token);
    // Both listeners use target id 3 because the id is part of the messages; different ids would
    // make the texts differ even for the same document.
    for (Listener *listener : {&first, &second}) {
        listener->send(
            Json{{"addTarget",
                  {{"targetId", 3},
                   {"documents", {{"documents", Json::array({kDocName + "/" + path})}}}}}});
        ASSERT_TRUE(listener->waitForCurrent(1));
    }
    ASSERT_EQ(
        f.client
            ->send(
                "PATCH", url + QStringLiteral("?updateMask.fieldPaths=FPT.price"),
                tovra::json::writeBytes(Json{
                    {"fields",
                     {{"FPT",
                       {{"mapValue", {{"fields", {{"price", {{"integerValue", "99000"}}}}}}}}}}}}),
                auth)
            .status,
        200);
    ASSERT_TRUE(first.waitForCurrent(2) && second.waitForCurrent(2));

    // Compares the raw texts of the whole conversation, not the parsed values, so a difference in
    // key order or spacing fails too.
    EXPECT_EQ(first.texts, second.texts);
    const QByteArray document = f.client->get(url, token).body;
    // The five texts are ADD, the document, CURRENT, the changed document and CURRENT. The size is
    // asserted first because index 3 is read next.
    ASSERT_EQ(first.texts.size(), 5u);
    // The envelope is spelled out by hand around the body of the GET, so the document inside the
    // message has to match that answer byte for byte.
    EXPECT_EQ(first.texts[3], QString::fromUtf8("{\"documentChange\":{\"document\":" + document +
                                                ",\"targetIds\":[3]}}"));
}

TEST(SandboxListen, QueryTargetFollowsAddsChangesAndDeletesWithMessageAuth)
{
    SandboxFixture f;
    const Json created =
        f.client->signUp(QStringLiteral("q@tovra.vn"), QStringLiteral("Secret#123"));
    const QByteArray token = QByteArray::fromStdString(created["idToken"].get<std::string>());
    const std::string uid = created["localId"];
    const QString collection = kDocs + QStringLiteral("/users/") + QString::fromStdString(uid) +
                               QStringLiteral("/notification");
    (void)f.client->postJson(collection + QStringLiteral("?documentId=n1"),
                             Json{{"fields", {{"read", {{"booleanValue", false}}}}}}, token);

    Listener listener(f.client->baseUrl(), {});
    // This socket was opened without a header, so it signs in by message. The test waits for the
    // answer before it adds the target, which puts "auth" at index 0 of kinds().
    listener.send(Json{{"auth", {{"idToken", token.toStdString()}}}});
    ASSERT_TRUE(waitUntil([&] { return !listener.messages.empty(); }));
    EXPECT_EQ(listener.messages[0]["auth"]["uid"], uid);
    listener.send(Json{{"addTarget",
                        {{"targetId", 1},
                         {"query",
                          {{"parent", kDocName + "/users/" + uid},
                           {"structuredQuery",
                            {{"from", Json::array({{{"collectionId", "notification"}}})},
                             {"where",
                              {{"fieldFilter",
                                {{"field", {{"fieldPath", "read"}}},
                                 {"op", "EQUAL"},
                                 {"value", {{"booleanValue", false}}}}}}}}}}}}}});
    ASSERT_TRUE(listener.waitForCurrent(1));
    const std::string n1 = "users/" + uid + "/notification/n1";
    const std::string n2 = "users/" + uid + "/notification/n2";
    EXPECT_EQ(listener.kinds(),
              (std::vector<std::string>{"auth", "ADD", "change:" + n1, "CURRENT"}));

    (void)f.client->postJson(collection + QStringLiteral("?documentId=n2"),
                             Json{{"fields", {{"read", {{"booleanValue", false}}}}}}, token);
    // Waiting for one more marker after each write keeps the writes apart, so the order in the
    // final list is fixed and does not depend on timing.
    ASSERT_TRUE(listener.waitForCurrent(2));
    // Marking n1 read takes it out of the result.
    (void)f.client->send(
        "PATCH", collection + QStringLiteral("/n1"),
        tovra::json::writeBytes(Json{{"fields", {{"read", {{"booleanValue", true}}}}}}),
        {{"authorization", "Bearer " + token}});
    ASSERT_TRUE(listener.waitForCurrent(3));
    (void)f.client->send("DELETE", collection + QStringLiteral("/n2"), {},
                         {{"authorization", "Bearer " + token}});
    ASSERT_TRUE(listener.waitForCurrent(4));
    // n1 is reported as deleted although its document was only changed: with `read` true it no
    // longer meets the filter `read == false`. n2 gives the same kind of message after a real
    // DELETE.
    EXPECT_EQ(listener.kinds(), (std::vector<std::string>{"auth", "ADD", "change:" + n1, "CURRENT",
                                                          "change:" + n2, "CURRENT", "delete:" + n1,
                                                          "CURRENT", "delete:" + n2, "CURRENT"}));
}

TEST(SandboxListen, RefusesOtherUsersTargetsAndUnauthenticatedSockets)
{
    SandboxFixture f;
    const QByteArray token =
        f.client->idToken(QStringLiteral("new@tovra.vn"), QStringLiteral("Tovra@2026"));
    Listener listener(f.client->baseUrl(), token);
    listener.send(
        Json{{"addTarget",
              {{"targetId", 3},
               {"documents", {{"documents", Json::array({kDocName + "/users/" + kDemoUid})}}}}}});
    ASSERT_TRUE(waitUntil([&] { return !listener.messages.empty(); }));
    // A refused target is answered with a REMOVE that carries a cause, and no ADD comes before it.
    EXPECT_EQ(listener.messages[0]["targetChange"]["targetChangeType"], "REMOVE");
    EXPECT_EQ(listener.messages[0]["targetChange"]["cause"]["code"], 7);

    Listener anonymous(f.client->baseUrl(), {});
    anonymous.send(
        Json{{"addTarget",
              {{"targetId", 1},
               {"documents", {{"documents", Json::array({kDocName + "/stocks/FPT"})}}}}}});
    ASSERT_TRUE(waitUntil([&] { return !anonymous.messages.empty(); }));
    // Here the refusal is a top-level error, not a target change. The test below reads the same
    // stocks/FPT document with a signed-in user, so the missing sign-in is what makes the
    // difference.
    EXPECT_EQ(anonymous.messages[0]["error"]["code"], 401);
}

TEST(SandboxListen, SocketsCloseWhenTheUserIsDisabledOrTheTokenNoLongerHolds)
{
    SandboxFixture f;
    const Json stock = {
        {"addTarget",
         {{"targetId", 1},
          {"documents", {{"documents", Json::array({kDocName + "/stocks/FPT"})}}}}}};
    // Waits for the close first and then requires the error to be the last message received. The
    // order of the && terms matters: back() may only be called once the vector is known not to be
    // empty.
    const auto closedWith401 = [](Listener &listener) {
        return waitUntil(
                   [&] { return listener.socket.state() == QAbstractSocket::UnconnectedState; }) &&
               !listener.messages.empty() && listener.messages.back().contains("error") &&
               listener.messages.back()["error"]["code"] == 401;
    };

    // A token that expired since the socket opened is refused at the next target.
    const QByteArray token =
        f.client->idToken(QStringLiteral("new@tovra.vn"), QStringLiteral("Tovra@2026"));
    Listener expiring(f.client->baseUrl(), token);
    expiring.send(stock);
    ASSERT_TRUE(expiring.waitForCurrent(1));
    // 3601 * 1000 is 3601000, one second more than an hour in milliseconds.
    f.client->shiftClock(3601 * 1000);
    expiring.send(stock);
    EXPECT_TRUE(closedWith401(expiring)) << "expired token";
    // Moves the clock back by the same amount, so the tokens fetched for the next two cases start
    // from the earlier time. It has to come after the check above.
    f.client->shiftClock(-3601 * 1000);

    // A disabled user's open socket closes at once.
    const QByteArray demo =
        f.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    Listener disabled(f.client->baseUrl(), demo);
    disabled.send(stock);
    ASSERT_TRUE(disabled.waitForCurrent(1));
    // The listener sends nothing after this call, so the close has to come from the server by
    // itself. The account stays deactivated, and the last case signs up a user of its own.
    ASSERT_EQ(f.client->api("POST", QStringLiteral("ekyc/users/account/deactivate"), demo).status,
              200);
    EXPECT_TRUE(closedWith401(disabled)) << "disabled user";

    // So does a deleted one's, before its documents reach it.
    const Json signedUp =
        f.client->signUp(QStringLiteral("gone@tovra.vn"), QStringLiteral("Tovra@2026"));
    const std::string uid = signedUp["localId"];
    const QByteArray gone = QByteArray::fromStdString(signedUp["idToken"].get<std::string>());
    Listener deleted(f.client->baseUrl(), gone);
    const Json from = Json::array({Json{{"collectionId", "notification"}}});
    const Json query = {{"parent", kDocName + "/users/" + uid},
                        {"structuredQuery", Json{{"from", from}}}};
    deleted.send(Json{{"addTarget", Json{{"targetId", 1}, {"query", query}}}});
    ASSERT_TRUE(deleted.waitForCurrent(1));
    // The account to delete is named by the ID token in the body, the same token the open socket
    // was authenticated with.
    const Json remove = {{"idToken", gone.toStdString()}};
    ASSERT_EQ(
        f.client
            ->postJson(QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:delete"), remove)
            .status,
        200);
    EXPECT_TRUE(closedWith401(deleted)) << "deleted user";
}

} // namespace
} // namespace tovra::sandbox::test
