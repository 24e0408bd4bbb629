/*
 * Covers the support chat from its client to its window. The first tests run the real client
 * against a sandbox session; the others use a scripted client, so that a test decides what each
 * poll brings. There, time moves only through the fake clock: advancing it makes a poll due, and
 * `processEvents()` then lets the answer reach the notifier and the window.
 */
#include "features/support_chat/data/support_chat_client.h"
#include "features/support_chat/ui/support_chat_notifier.h"
#include "features/support_chat/ui/support_chat_window.h"
#include "platform/api/api_exception.h"
#include "support/fake_clock.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

namespace tovra::support_chat {
namespace {

using namespace std::chrono_literals;

const QString kKey = QStringLiteral("7c1e9a44-2b6d-4f80-a3c5-91d0e8f2b6a7");

// The time is left invalid; the scripted tests go by number, sender and text.
SupportChatMessage message(qint64 seq, bool fromAgent, const QString &text)
{
    return {.seq = seq, .fromAgent = fromAgent, .text = text, .createdAt = QDateTime()};
}

class SupportChatSandbox : public ::testing::Test
{
protected:
    // This body runs once `session` has been constructed, and the destructor's body removes the
    // variable before the session is torn down.
    SupportChatSandbox() { qputenv("TOVRA_SUPPORT_CHAT_KEY", kKey.toUtf8()); }
    ~SupportChatSandbox() override { qunsetenv("TOVRA_SUPPORT_CHAT_KEY"); }

    SupportChatClientImpl client()
    {
        // The client is given a function and not a token, so the token is asked for when it is
        // needed; the function holds its own copy of the getter.
        return SupportChatClientImpl(session.baseUrl(),
                                     [token = session.idToken()] { return token(false); });
    }

    test::SandboxSession session;
};

TEST_F(SupportChatSandbox, TheClientOpensTheConversationSendsAndReadsTheDesksAnswer)
{
    session.signIn(QStringLiteral("demo@tovra.vn"));
    SupportChatClientImpl chat = client();
    test::runTask(chat.initialize(kKey));
    EXPECT_EQ(chat.channelKey(), kKey);
    // Numbers start at 1, so asking after 0 brings the whole conversation, here the desk's
    // greeting.
    const QList<SupportChatMessage> greeting = test::runTask(chat.messagesAfter(0));
    ASSERT_EQ(greeting.size(), 1);
    EXPECT_TRUE(greeting.front().fromAgent);
    EXPECT_TRUE(greeting.front().createdAt.isValid());

    const SupportChatMessage sent = test::runTask(chat.send(QStringLiteral("Đổi mật khẩu ở đâu?")));
    // The greeting was 1, so this message is 2. Its own `createdAt` is put into the expected
    // value, which leaves the time out of the comparison.
    EXPECT_EQ(sent, (SupportChatMessage{2, false, QStringLiteral("Đổi mật khẩu ở đâu?"),
                                        sent.createdAt}));
    session.shiftClock(1500);
    // Asking after 1 brings back the user's own message 2 together with the desk's answer. A
    // reader of this list has to expect messages it has sent itself.
    const QList<SupportChatMessage> later = test::runTask(chat.messagesAfter(1));
    ASSERT_EQ(later.size(), 2);
    EXPECT_TRUE(later.back().fromAgent);
    EXPECT_TRUE(later.back().text.contains(QStringLiteral("Đổi mật khẩu")))
        << later.back().text.toStdString();
}

TEST_F(SupportChatSandbox, AMissingOrWrongKeyFailsWithTheServicesText)
{
    session.signIn(QStringLiteral("demo@tovra.vn"));
    SupportChatClientImpl chat = client();
    EXPECT_THROW(test::runTask(chat.initialize(QString())), ApiException)
        << "no key: nothing is asked";
    // Caught by hand because the status and the text are checked as well, which EXPECT_THROW does
    // not allow.
    try {
        test::runTask(chat.initialize(QStringLiteral("wrong")));
        FAIL() << "a wrong key was taken";
    } catch (const ApiException &error) {
        EXPECT_EQ(error.statusCode(), 401);
        EXPECT_EQ(error.message(), QStringLiteral("The channel key is missing or wrong"));
    }
    EXPECT_THROW(test::runTask(chat.messagesAfter(0)), ApiException)
        << "later calls carry the same wrong key";
}

/// A client whose answers the test queues; an empty queue answers nothing new.
class ScriptedChatClient final : public SupportChatClient
{
public:
    QCoro::Task<> initialize(QString channelKey) override
    {
        initialized.append(channelKey);
        m_key = channelKey;
        co_return;
    }
    QString channelKey() const override { return m_key; }
    QCoro::Task<QList<SupportChatMessage>> messagesAfter(qint64 seq) override
    {
        // Noted before a failure is thrown, so failed polls count too.
        asked.append(seq);
        if (failNext) {
            // Fails a single call; the queued answers are left alone for the next one.
            failNext = false;
            throw std::runtime_error("the desk is away");
        }
        QList<SupportChatMessage> next;
        // Each call takes one queued list, whatever number it asked after, so the tests check
        // `asked` separately.
        if (!answers.empty()) {
            next = answers.front();
            answers.pop_front();
        }
        co_return next;
    }
    QCoro::Task<SupportChatMessage> send(QString text) override
    {
        sent.append(text);
        co_return message(nextSendSeq, false, text);
    }

    std::deque<QList<SupportChatMessage>> answers;
    QList<qint64> asked;
    QStringList initialized;
    QStringList sent;
    // Not raised by `send()`: a test sets it to fit the numbers in its script.
    qint64 nextSendSeq = 2;
    bool failNext = false;

private:
    // Set from the start, so a notifier can read the key from a client that was never initialised.
    QString m_key = kKey;
};

TEST(SupportChatNotifier, PollsFromTheLastAnsweredNumberAndWaitsForTheDesksReply)
{
    test::FakeClock clock;
    ScriptedChatClient client;
    client.answers = {{message(1, true, QStringLiteral("Xin chào"))}};
    SupportChatNotifier notifier(client, {});
    notifier.start();
    QCoreApplication::processEvents();
    EXPECT_EQ(notifier.status(), SupportChatNotifier::Status::ready);
    ASSERT_EQ(notifier.messages().size(), 1);

    notifier.send(QStringLiteral("   "));
    EXPECT_TRUE(client.sent.isEmpty()) << "blank text sends nothing";
    notifier.send(QStringLiteral("  Cần hỗ trợ nạp tiền "));
    QCoreApplication::processEvents();
    // The blanks around the text are cut off before it is sent.
    EXPECT_EQ(client.sent, QStringList{QStringLiteral("Cần hỗ trợ nạp tiền")});
    EXPECT_TRUE(notifier.isAwaitingReply());

    // The next poll still asks after 1: the sent message is not a polled one.
    client.answers = {{message(2, false, QStringLiteral("Cần hỗ trợ nạp tiền")),
                       message(3, true, QStringLiteral("Bạn nạp tiền tại …"))}};
    clock.advance(SupportChatNotifier::kPollInterval);
    QCoreApplication::processEvents();
    // The sent message has number 2, but had the poll asked after 2, a desk message numbered below
    // it could be missed. Message 2 comes back from the poll and is recognised by its number, so
    // 1, 2 and 3 make three.
    EXPECT_EQ(client.asked, (QList<qint64>{0, 1}));
    ASSERT_EQ(notifier.messages().size(), 3) << "the sent message is held once";
    EXPECT_TRUE(notifier.messages().back().fromAgent);
    EXPECT_FALSE(notifier.isAwaitingReply());

    clock.advance(SupportChatNotifier::kPollInterval);
    QCoreApplication::processEvents();
    // Polled messages do move the mark: 3 was the highest of the last answer.
    EXPECT_EQ(client.asked.back(), 3);
    notifier.dispose();
    // Time for three more polls passes, yet `asked` stays at 0, 1 and 3.
    clock.advance(SupportChatNotifier::kPollInterval * 3);
    EXPECT_EQ(client.asked.size(), 3) << "no polls once disposed";
}

TEST(SupportChatNotifier, AFailedFirstLoadOffersARetryWithTheSameKey)
{
    test::FakeClock clock;
    ScriptedChatClient client;
    client.failNext = true;
    SupportChatNotifier notifier(client, {});
    notifier.start();
    QCoreApplication::processEvents();
    EXPECT_EQ(notifier.status(), SupportChatNotifier::Status::failed);
    clock.advance(SupportChatNotifier::kPollInterval * 2);
    // The one request is the failed first load. After that, polling rests until `retry()` is
    // called.
    EXPECT_EQ(client.asked.size(), 1) << "a failed conversation is not polled";

    client.answers = {{message(1, true, QStringLiteral("Xin chào"))}};
    notifier.retry();
    QCoreApplication::processEvents();
    // Starting did not initialise the client, so this single entry comes from the retry, which
    // used the key the client already held.
    EXPECT_EQ(client.initialized, QStringList{kKey});
    EXPECT_EQ(notifier.status(), SupportChatNotifier::Status::ready);
    EXPECT_EQ(notifier.messages().size(), 1);

    // A later failing poll keeps what is shown.
    client.failNext = true;
    clock.advance(SupportChatNotifier::kPollInterval);
    QCoreApplication::processEvents();
    // A failure turns the status to failed only when there is no conversation yet; with messages
    // on screen it is passed over.
    EXPECT_EQ(notifier.status(), SupportChatNotifier::Status::ready);
    EXPECT_EQ(notifier.messages().size(), 1);
    notifier.dispose();
}

TEST(SupportChatWindow, ShowsTheConversationInOrderAndSendsWhatIsTyped)
{
    test::FakeClock clock;
    ScriptedChatClient client;
    client.answers = {{message(1, true, QStringLiteral("Xin chào")),
                       message(3, true, QStringLiteral("Một câu trả lời"))}};
    // The script uses 1 and 3 and leaves 2 for a message that arrives late, so the sent one gets
    // 4.
    client.nextSendSeq = 4;
    // The window takes over the notifier, which in turn uses `client`; the client is declared
    // earlier and so outlives both.
    SupportChatWindow window(std::make_unique<SupportChatNotifier>(client, nullptr), [] {});
    window.resize(390, 700);
    window.show();
    QCoreApplication::processEvents();

    auto *send = window.findChild<QAbstractButton *>(QStringLiteral("supportChatSend"));
    auto *input = window.findChild<QLineEdit *>(QStringLiteral("supportChatInput"));
    ASSERT_TRUE(send && input);
    EXPECT_FALSE(send->isEnabled()) << "nothing typed";
    input->setText(QStringLiteral("Cảm ơn"));
    EXPECT_TRUE(send->isEnabled());
    // Return in the field sends just as the button would, and the field is then emptied for the
    // next message.
    QTest::keyClick(input, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(client.sent, QStringList{QStringLiteral("Cảm ơn")});
    EXPECT_TRUE(input->text().isEmpty());
    EXPECT_TRUE(window.findChild<QLabel *>(QStringLiteral("supportChatTyping"))->isVisible());

    // A message that lands between shown ones: the window redraws them in the desk's order.
    client.answers = {{message(2, false, QStringLiteral("Câu hỏi trước"))}};
    clock.advance(SupportChatNotifier::kPollInterval);
    QCoreApplication::processEvents();
    QStringList shown;
    // `findChildren` follows the order of the object tree, not the position on screen, so the
    // labels have to be created in conversation order too.
    for (const QLabel *text :
         window.findChildren<QLabel *>(QStringLiteral("supportChatMessageText")))
        shown.append(text->text());
    // Message 2 arrives after 1, 3 and 4 are shown and must go between the first two, giving 1, 2,
    // 3, 4.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Xin chào"), QStringLiteral("Câu hỏi trước"),
                                  QStringLiteral("Một câu trả lời"), QStringLiteral("Cảm ơn")}));
    // Message 2 is the user's own and older than 4, so it does not count as the awaited reply.
    EXPECT_TRUE(window.findChild<QLabel *>(QStringLiteral("supportChatTyping"))->isVisible())
        << "no answer after the last sent message yet";
}

} // namespace
} // namespace tovra::support_chat
