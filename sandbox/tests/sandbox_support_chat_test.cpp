/*
 * Drives the support chat through its HTTP routes as two signed-in users, and checks the choice of
 * reply directly. The fixture starts a sandbox, signs both users in and sets the channel key in
 * the environment; its helpers then build the requests. A conversation is opened first, which
 * stores the greeting, and messages are then posted and read back by sequence number. Replies
 * become visible with time, so the test moves the sandbox clock instead of sleeping.
 */
#include "sandbox_support_chat_replies.h"
#include "sandbox_test_client.h"

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

constexpr const char *kChannelKey = "3f6b2a90-5d1e-4c7a-9b8e-0a1c2d3e4f56";

struct SupportChatFixture : ::testing::Test
{
    // Members are built before this body runs, so the sandbox is already up when the key is set.
    // That works because the setting is looked up on later calls, as the refusal after unsetting
    // it shows.
    SupportChatFixture() { qputenv("TOVRA_SUPPORT_CHAT_KEY", kChannelKey); }
    // The environment belongs to the whole process, so the key is removed to keep it from reaching
    // other tests.
    ~SupportChatFixture() override { qunsetenv("TOVRA_SUPPORT_CHAT_KEY"); }

    // An empty `key` leaves the header out altogether, which is a different case from sending a
    // wrong one. The defaults make a properly authorised call with no body.
    Reply call(const QByteArray &method, const QString &path, const QByteArray &token,
               const QByteArray &key = kChannelKey, const QByteArray &body = {})
    {
        QList<QPair<QByteArray, QByteArray>> headers{{"authorization", "Bearer " + token}};
        if (!key.isEmpty())
            headers.append({"x-support-channel-key", key});
        return sandbox.client->send(method, QStringLiteral("/support-chat/v1/") + path, body,
                                    headers);
    }
    Json say(const QByteArray &token, const std::string &text)
    {
        const Reply reply = call("POST", QStringLiteral("conversation/messages"), token,
                                 kChannelKey, json::writeBytes(Json{{"text", text}}));
        // `EXPECT` rather than `ASSERT`, since a fatal assertion can only be used in a function
        // returning void.
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
        return reply.json()["message"];
    }
    // Returns the messages numbered above `after`, so 0 gives the whole visible conversation.
    Json messagesAfter(const QByteArray &token, int after)
    {
        return call("GET", QStringLiteral("conversation/messages?after=") + QString::number(after),
                    token)
            .json()["messages"];
    }

    // Must stay ahead of the two tokens: members are initialised in declaration order, and both
    // sign-ins go through this client.
    SandboxFixture sandbox;
    QByteArray demo =
        sandbox.client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
    QByteArray newcomer =
        sandbox.client->idToken(QStringLiteral("new@tovra.vn"), QStringLiteral("Tovra@2026"));
};

TEST_F(SupportChatFixture, ACallWithoutTheChannelKeyOrASignedInUserIsRefused)
{
    EXPECT_EQ(call("POST", QStringLiteral("conversation"), demo, {}).status, 401);
    EXPECT_EQ(call("POST", QStringLiteral("conversation"), demo, "wrong-key").status, 401);
    // Here the channel key is right and only the user token is bad, so each of the two checks is
    // shown to refuse by itself.
    EXPECT_EQ(call("POST", QStringLiteral("conversation"), "not-a-token").status, 401);
    qunsetenv("TOVRA_SUPPORT_CHAT_KEY");
    EXPECT_EQ(call("POST", QStringLiteral("conversation"), demo).status, 401)
        << "no key is built in: without the setting every call is refused";
}

TEST_F(SupportChatFixture, TheDeskGreetsOnceAndAnswersAfterAMomentInEachUsersOwnConversation)
{
    const Json opened = call("POST", QStringLiteral("conversation"), demo).json();
    ASSERT_EQ(opened["messages"].size(), 1U);
    EXPECT_EQ(opened["messages"][0]["author"], "agent");
    EXPECT_EQ(opened["messages"][0]["text"],
              "Xin chào Nguyễn Văn Demo! Tovra có thể giúp gì cho bạn?");
    EXPECT_EQ(call("POST", QStringLiteral("conversation"), demo).json()["messages"].size(), 1U)
        << "opened again: the same conversation, greeted once";

    // The greeting holds number 1, so this message gets 2. The spaces around the text are trimmed
    // before it is stored.
    const Json mine = say(demo, "  Làm sao để nạp tiền?  ");
    EXPECT_EQ(mine["seq"], 2);
    EXPECT_EQ(mine["text"], "Làm sao để nạp tiền?");
    const Json second = say(demo, "Cảm ơn");
    // Number 3 is already reserved for the reply to the first message, although that reply is not
    // visible yet; this message therefore gets 4 and its own reply 5.
    EXPECT_EQ(second["seq"], 4);
    EXPECT_EQ(messagesAfter(demo, 1).size(), 1U)
        << "the reply being typed holds back the message after it, so no number is skipped";

    // Both messages were sent before the shift, so moving the clock by the full delay makes both
    // replies due. Reading after 1 then gives 2, 3, 4 and 5, with the replies at indexes 1 and 3.
    sandbox.client->shiftClock(kSupportChatReplyDelayMs);
    const Json later = messagesAfter(demo, 1);
    ASSERT_EQ(later.size(), 4U);
    EXPECT_EQ(later[1]["author"], "agent");
    // The full question gets the same reply as the bare topic, so the topic is found inside a
    // longer sentence.
    EXPECT_EQ(later[1]["text"], supportChatReply(QStringLiteral("nạp tiền")).toStdString());
    EXPECT_EQ(later[3]["seq"], 5);

    const Json other = call("POST", QStringLiteral("conversation"), newcomer).json();
    ASSERT_EQ(other["messages"].size(), 1U) << "another user sees only their own greeting";
    EXPECT_EQ(other["messages"][0]["text"], "Xin chào bạn! Tovra có thể giúp gì cho bạn?");
}

TEST_F(SupportChatFixture, AnEmptyOrOverlongMessageOrABadNumberIsRefused)
{
    // Opening stores the greeting, the one message that should remain at the end.
    ASSERT_EQ(call("POST", QStringLiteral("conversation"), demo).status, 200);
    // In turn: text that is empty once trimmed, text that is not a string, a body that is not
    // JSON, and 1001 characters.
    for (const QByteArray &body :
         {QByteArray("{\"text\":\"   \"}"), QByteArray("{\"text\":5}"), QByteArray("not json"),
          json::writeBytes(Json{{"text", std::string(1001, 'a')}})})
        EXPECT_EQ(
            call("POST", QStringLiteral("conversation/messages"), demo, kChannelKey, body).status,
            400)
            << body.left(20).toStdString();
    EXPECT_EQ(call("GET", QStringLiteral("conversation/messages?after=x"), demo).status, 400);
    EXPECT_EQ(messagesAfter(demo, 0).size(), 1U) << "nothing refused was stored";
}

TEST(SandboxSupportChatReplies, TheAnswerFollowsTheTopicWithOrWithoutAccents)
{
    // Letter case is ignored as well as accents, and the topic may stand in the middle of a
    // sentence.
    EXPECT_EQ(supportChatReply(QStringLiteral("quen mat khau")),
              supportChatReply(QStringLiteral("Tôi quên MẬT KHẨU")));
    // Guards against the equalities passing merely because every question gets one and the same
    // answer.
    EXPECT_NE(supportChatReply(QStringLiteral("rút tiền")),
              supportChatReply(QStringLiteral("đặt lệnh")));
    EXPECT_EQ(supportChatReply(QStringLiteral("xin chào")),
              supportChatReply(QStringLiteral("hello")))
        << "anything else gets the default answer";
}

} // namespace
} // namespace tovra::sandbox::test
