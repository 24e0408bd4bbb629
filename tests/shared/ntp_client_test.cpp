/*
 * Runs the NTP client, and the Config refresh built on it, against a UDP responder on loopback
 * that answers, holds back, garbles or ignores requests. Client timeouts follow the fake clock,
 * while datagrams need the real event loop to turn. The timeout tests therefore wait until the
 * responder has counted the request, then advance the clock, drain events and only then check the
 * result.
 */
#include "shared/config/config.h"
#include "shared/datetime/ntp_client.h"

#include "core/clock.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QList>
#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>
#include <QtEndian>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace tovra {
namespace {

using namespace std::chrono_literals;

// Loopback answers in well under a millisecond; a loaded machine may still take a while, so
// waits for an answer are bounded far above anything a healthy run needs.
constexpr auto kAnswerBound = 10000ms;

/// Lets the event loop run until `done` holds or the bound passes.
bool ntpWaitUntil(const std::function<bool()> &done)
{
    // qWaitFor processes events between checks and returns false once the bound, in real time, has
    // passed.
    return QTest::qWaitFor(done, int(kAnswerBound.count()));
}

/// What a request ended with, once it has.
struct NtpOutcome
{
    // Set on success and on failure alike, so a waiting test polls this one flag. Afterwards
    // either offset or error tells which it was.
    bool done = false;
    std::optional<qint64> offset;
    std::string error;
};

// Takes the task by value so that it lives in the coroutine's own frame. The outcome is held by
// reference across the suspension, so the caller must declare it before the returned task and keep
// it alive.
QCoro::Task<> ntpRecord(QCoro::Task<qint64> request, NtpOutcome &outcome)
{
    try {
        outcome.offset = co_await std::move(request);
    } catch (const std::runtime_error &error) {
        outcome.error = error.what();
    }
    outcome.done = true;
}

/// A time server on loopback whose clock runs `offsetMs` ahead of tovra::clock().
class NtpResponder
{
public:
    /// `late` keeps its answers until `answerLate`.
    enum class Mode { answer, late, malformed, silent };

    explicit NtpResponder(Mode mode, qint64 offsetMs = 0) : m_mode(mode), m_offset(offsetMs)
    {
        // Port 0 lets the system pick a free port, which port() then reports, so parallel runs do
        // not collide.
        EXPECT_TRUE(m_socket.bind(QHostAddress::LocalHost, 0));
        QObject::connect(&m_socket, &QUdpSocket::readyRead, &m_socket, [this] { onRequest(); });
    }

    [[nodiscard]] quint16 port() const { return m_socket.localPort(); }
    [[nodiscard]] int requests() const { return m_requests; }
    void answerLate()
    {
        // The exchange empties the list, so a second call would not send the same replies again.
        for (const QNetworkDatagram &reply : std::exchange(m_held, {}))
            m_socket.writeDatagram(reply);
    }

private:
    void onRequest()
    {
        // One readyRead can stand for several datagrams, so the queue is read until it is empty.
        while (m_socket.hasPendingDatagrams()) {
            const QNetworkDatagram request = m_socket.receiveDatagram();
            // Counted before the mode is looked at, so tests can wait for a request that gets no
            // answer.
            ++m_requests;
            if (m_mode == Mode::silent)
                continue;
            if (m_mode == Mode::malformed) {
                // The first byte equals that of a good answer; at 10 bytes instead of 48 the
                // packet is too short to hold the timestamps.
                m_socket.writeDatagram(request.makeReply(QByteArray(10, '\x24')));
                continue;
            }
            QByteArray packet(48, '\0');
            // Leap bits 0, version 4 shifted by three and mode 4 give 32 + 4 = 0x24.
            packet[0] = char(0x24); // version 4, mode 4 (server)
            packet[1] = 1;
            const QByteArray sent = request.data();
            // Echoes the client's transmit timestamp, bytes 40 to 47, as the originate timestamp,
            // bytes 24 to 31, which lets a client match the reply to its request. This relies on
            // the request carrying the full 48-byte header.
            std::copy(sent.begin() + 40, sent.begin() + 48, packet.begin() + 24);
            // Used for both the receive and the transmit timestamp, so the server seems to spend
            // no time. With a standing clock and an offset of 120000, both differences are 120000
            // and so is their mean.
            const quint64 serverNow = NtpClient::toNtpTimestamp(clock().nowMs() + m_offset);
            // NTP fields travel in big-endian order, whatever the host uses.
            qToBigEndian<quint64>(serverNow, reinterpret_cast<uchar *>(packet.data()) + 32);
            qToBigEndian<quint64>(serverNow, reinterpret_cast<uchar *>(packet.data()) + 40);
            const QNetworkDatagram reply = request.makeReply(packet);
            if (m_mode == Mode::late)
                m_held.push_back(reply);
            else
                m_socket.writeDatagram(reply);
        }
    }

    Mode m_mode;
    qint64 m_offset;
    int m_requests = 0;
    QList<QNetworkDatagram> m_held;
    // Declared last and so destroyed first: its handler, which uses the members above, is gone
    // before they are.
    QUdpSocket m_socket;
};

TEST(NtpClient, TimestampsRoundTrip)
{
    // 999 ms has no exact 32-bit binary fraction. Cutting off the remainder in both directions
    // would return 998, so the conversions have to round somewhere.
    for (const qint64 ms : {0LL, 1700000000000LL, 1700000000999LL, 1234LL})
        EXPECT_EQ(NtpClient::fromNtpTimestamp(NtpClient::toNtpTimestamp(ms)), ms) << ms;
    // The upper half holds whole seconds since 1900; this is the distance from there to 1970.
    EXPECT_EQ(NtpClient::toNtpTimestamp(0) >> 32, 2208988800ULL);
}

TEST(NtpClient, MeasuresTheOffsetOfTheServerClock)
{
    // With the clock standing still the trip measures as zero, which allows an exact comparison
    // below.
    test::FakeClock fakeClock;
    NtpResponder responder(NtpResponder::Mode::answer, 120000);
    const qint64 offset = test::runTask(
        NtpClient::getNtpOffset(QStringLiteral("127.0.0.1"), responder.port(), kAnswerBound));
    EXPECT_EQ(offset, 120000);
    EXPECT_EQ(responder.requests(), 1);
}

TEST(NtpClient, ALateAnswerIsATimeOut)
{
    test::FakeClock fakeClock;
    NtpResponder responder(NtpResponder::Mode::late, 5000);
    NtpOutcome outcome;
    auto running = ntpRecord(
        NtpClient::getNtpOffset(QStringLiteral("127.0.0.1"), responder.port(), 150ms), outcome);
    // Time moves only after the request has arrived, so the client is known to be waiting for its
    // answer.
    ASSERT_TRUE(ntpWaitUntil([&] { return responder.requests() == 1; }));
    // One millisecond short of the 150 ms limit; the next step of 1 ms reaches it.
    fakeClock.advance(149ms);
    test::drainEvents();
    EXPECT_FALSE(outcome.done) << "timed out early";
    fakeClock.advance(1ms);
    ASSERT_TRUE(ntpWaitUntil([&] { return outcome.done; }));
    EXPECT_EQ(outcome.error, "Time-server request timed out.");
    EXPECT_FALSE(outcome.offset.has_value());
    responder.answerLate(); // the late datagram finds no socket waiting
}

TEST(NtpClient, AMalformedPacketFails)
{
    NtpResponder responder(NtpResponder::Mode::malformed);
    try {
        (void)test::runTask(
            NtpClient::getNtpOffset(QStringLiteral("127.0.0.1"), responder.port(), kAnswerBound));
        FAIL() << "expected a failure";
    } catch (const std::runtime_error &error) {
        // A timeout throws the same type, so only the text shows that the packet itself was
        // rejected.
        EXPECT_STRNE(error.what(), "Time-server request timed out.");
    }
}

TEST(NtpClient, AnUnresolvableHostFailsWithItsName)
{
    // The .invalid domain is reserved and does not resolve, so the request ends before the port
    // matters.
    try {
        (void)test::runTask(NtpClient::getNtpOffset(QStringLiteral("no-such-host.invalid"), 123));
        FAIL() << "expected a failure";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "Could not resolve address for no-such-host.invalid.");
    }
}

// Config finds its server through two environment variables, so point() must run before a refresh.
// They and the offset are process-wide, hence the cleanup after each test.
class ConfigTimeOffset : public ::testing::Test
{
protected:
    void point(const NtpResponder &responder)
    {
        qputenv("TOVRA_NTP_HOST", "127.0.0.1");
        qputenv("TOVRA_NTP_PORT", QByteArray::number(responder.port()));
    }
    void TearDown() override
    {
        qunsetenv("TOVRA_NTP_HOST");
        qunsetenv("TOVRA_NTP_PORT");
        Config::setTimeOffset(0);
    }
};

TEST_F(ConfigTimeOffset, AnAnswerReplacesTheOffset)
{
    test::FakeClock fakeClock;
    NtpResponder responder(NtpResponder::Mode::answer, -45000);
    point(responder);
    // A nonzero start tells replacing from adding: a sum would give -44993.
    Config::setTimeOffset(7);
    test::runTask(Config::refreshTimeOffset());
    EXPECT_EQ(Config::timeOffset(), -45000);
}

TEST_F(ConfigTimeOffset, AMalformedAnswerKeepsThePreviousOffset)
{
    NtpResponder responder(NtpResponder::Mode::malformed);
    point(responder);
    Config::setTimeOffset(5000);
    // The refresh itself ends normally; the client's failure does not reach the caller.
    test::runTask(Config::refreshTimeOffset());
    EXPECT_EQ(Config::timeOffset(), 5000);
}

TEST_F(ConfigTimeOffset, ASilentServerTimesOutAndLeavesNothingPending)
{
    test::FakeClock fakeClock;
    NtpResponder responder(NtpResponder::Mode::silent);
    point(responder);
    Config::setTimeOffset(5000);

    Config::initTimeOffset();
    Config::initTimeOffset(); // a resume while the first request is in flight
    ASSERT_TRUE(ntpWaitUntil([&] { return responder.requests() == 1; }));
    // Ends the first request. The count staying at 1 shows that the second call sent nothing of
    // its own.
    fakeClock.advance(NtpClient::kDefaultTimeout);
    test::drainEvents();
    EXPECT_EQ(responder.requests(), 1);
    EXPECT_EQ(Config::timeOffset(), 5000);

    Config::initTimeOffset(); // the timed-out request no longer blocks a new one
    EXPECT_TRUE(ntpWaitUntil([&] { return responder.requests() == 2; }));
    fakeClock.advance(NtpClient::kDefaultTimeout); // and it ends before the clock goes
    test::drainEvents();
}

} // namespace
} // namespace tovra
