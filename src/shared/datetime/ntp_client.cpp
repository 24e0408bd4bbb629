/*
 * Measures how far the device clock is from a time server with a single UDP exchange. getNtpOffset
 * resolves the host, sends a 48-byte request stamped with the local time, waits for an answer or
 * the time-out, and combines the two server stamps with the two local ones. Failures surface as
 * exceptions from the awaited task. The conversion helpers move between NTP's 64-bit stamps and
 * Unix milliseconds.
 */
#include "shared/datetime/ntp_client.h"

#include "core/clock.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>
#include <QtConcurrent/QtConcurrentRun>
#include <QtEndian>

#include <stdexcept>

namespace tovra {

namespace {

// The span is 25567 days of 86400 seconds.
constexpr qint64 kNtpEraOffsetSeconds = 2208988800LL; // 1900-01-01 to 1970-01-01
constexpr int kNtpPacketSize = 48;

// Reads eight big-endian bytes; the caller has to make sure that the packet reaches offset + 8.
quint64 ntpReadTimestamp(const QByteArray &packet, int offset)
{
    return qFromBigEndian<quint64>(reinterpret_cast<const uchar *>(packet.constData()) + offset);
}

// The host is taken by value so that the coroutine keeps its own copy while suspended. A literal
// address skips the lookup, IPv4 is preferred over IPv6, and none means the lookup gave no
// address.
QCoro::Task<std::optional<QHostAddress>> ntpResolve(QString host)
{
    const QHostAddress literal(host);
    if (!literal.isNull())
        co_return literal;
    // The system resolver blocks; keep it off the UI thread.
    QFuture<QHostInfo> lookup = QtConcurrent::run([host] { return QHostInfo::fromName(host); });
    const QHostInfo info = co_await lookup;
    const auto addresses = info.addresses();
    for (const QHostAddress &address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            co_return address;
    }
    if (!addresses.isEmpty())
        co_return addresses.first();
    co_return std::nullopt;
}

} // namespace

// The high 32 bits hold seconds and the low 32 bits the fraction. For 1 ms the fraction is
// 4294968, which reads back as 1; truncating to 4294967 would read back as 0.
quint64 NtpClient::toNtpTimestamp(qint64 unixMs)
{
    const qint64 seconds = unixMs / 1000 + kNtpEraOffsetSeconds;
    const qint64 millis = unixMs % 1000;
    // Rounded up so that reading the timestamp back gives the same millisecond.
    const quint64 fraction = ((quint64(millis) << 32) + 999) / 1000;
    return (quint64(seconds) << 32) | fraction;
}

qint64 NtpClient::fromNtpTimestamp(quint64 ntpTimestamp)
{
    const qint64 seconds = qint64(ntpTimestamp >> 32) - kNtpEraOffsetSeconds;
    // The fraction is below 2^32, so multiplying it by 1000 first cannot overflow 64 bits.
    const qint64 millis = qint64(((ntpTimestamp & 0xFFFFFFFFULL) * 1000) >> 32);
    return seconds * 1000 + millis;
}

QCoro::Task<qint64> NtpClient::getNtpOffset(QString host, quint16 port,
                                            std::chrono::milliseconds timeout,
                                            std::optional<qint64> localTimeMs)
{
    const auto address = co_await ntpResolve(host);
    if (!address)
        throw std::runtime_error(
            QStringLiteral("Could not resolve address for %1.").arg(host).toStdString());

    QUdpSocket socket;
    // The socket has to be of the same family as the address it sends to. Port 0 lets the system
    // choose a free local port.
    const bool ipv6 = address->protocol() == QAbstractSocket::IPv6Protocol;
    if (!socket.bind(ipv6 ? QHostAddress::AnyIPv6 : QHostAddress::AnyIPv4, 0))
        throw std::runtime_error("Could not open the time-server socket.");

    // Read after the host lookup, so that the time spent resolving does not count as network
    // delay.
    const qint64 originate = localTimeMs.value_or(clock().nowMs());
    QByteArray request(kNtpPacketSize, '\0');
    request[0] = char(0x23); // leap 0, version 4, mode 3 (client)
    // Bytes 40 to 47 are the packet's transmit timestamp.
    qToBigEndian<quint64>(toNtpTimestamp(originate),
                          reinterpret_cast<uchar *>(request.data()) + 40);
    if (socket.writeDatagram(request, *address, port) != kNtpPacketSize)
        throw std::runtime_error("Could not send the time-server request.");

    // An answer that is already here needs no wait.
    if (!socket.hasPendingDatagrams()) {
        // The time-out runs on the project clock, so that a test can move past it.
        QTimer answeredOrLate;
        // This timer is not started here. Either an arriving datagram or the time-out starts it
        // with 0 ms, so one await covers both events.
        answeredOrLate.setSingleShot(true);
        QObject::connect(&socket, &QUdpSocket::readyRead, &answeredOrLate,
                         [&answeredOrLate] { answeredOrLate.start(0); });
        const TimerHandle late =
            clock().singleShot(timeout, [&answeredOrLate] { answeredOrLate.start(0); });
        co_await qCoro(&answeredOrLate, &QTimer::timeout);
        // Both events wake the coroutine in the same way; only a waiting datagram tells an answer
        // from a time-out.
        if (!socket.hasPendingDatagrams())
            throw std::runtime_error("Time-server request timed out.");
    }
    // Taken before the answer is read and checked, so that this work does not add to the measured
    // delay.
    const qint64 arrival = clock().nowMs();
    const QByteArray answer = socket.receiveDatagram().data();
    socket.close();
    if (answer.isEmpty())
        throw std::runtime_error("Received empty response.");
    if (answer.size() < kNtpPacketSize)
        throw std::runtime_error("Received malformed response.");

    const quint64 transmitStamp = ntpReadTimestamp(answer, 40);
    // A zero stamp carries no time and would otherwise be read as the year 1900.
    if (transmitStamp == 0)
        throw std::runtime_error("Received malformed response.");
    const qint64 receive = fromNtpTimestamp(ntpReadTimestamp(answer, 32));
    const qint64 transmit = fromNtpTimestamp(transmitStamp);
    // With originate 1000, receive 1600, transmit 1610 and arrival 1110 this is (600 + 500) / 2 =
    // 550. The 50 ms delay each way cancels out; unequal delays would shift the result by half
    // their difference.
    co_return ((receive - originate) + (transmit - arrival)) / 2;
}

} // namespace tovra
