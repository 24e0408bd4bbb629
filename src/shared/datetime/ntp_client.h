#pragma once

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

namespace tovra {

/// One SNTP request over UDP.
class NtpClient
{
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{3000};

    /// The device clock's offset to the time server in whole milliseconds: the standard
    /// ((receive - originate) + (transmit - arrival)) / 2. `localTimeMs` is the transmit time to
    /// send (the clock's now by default); arrival is read from tovra::clock().
    /// Throws std::runtime_error when the host does not resolve, no answer comes within
    /// `timeout`, or the answer is not an NTP packet.
    [[nodiscard]] static QCoro::Task<qint64>
    getNtpOffset(QString host, quint16 port = 123,
                 std::chrono::milliseconds timeout = kDefaultTimeout,
                 std::optional<qint64> localTimeMs = std::nullopt);

    // NTP timestamps (seconds since 1900 with a 32-bit fraction) <-> Unix milliseconds.
    [[nodiscard]] static quint64 toNtpTimestamp(qint64 unixMs);
    [[nodiscard]] static qint64 fromNtpTimestamp(quint64 ntpTimestamp);
};

} // namespace tovra
