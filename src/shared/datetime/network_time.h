#pragma once

#include <QCoroTask>
#include <QDateTime>

namespace tovra {

/// A second network-time offset, asked once per process, for the community's timers.
class NetworkTime
{
public:
    /// The single instance; its creation starts the time-server request without waiting.
    static NetworkTime &nTime();

    /// The device clock plus this instance's offset.
    [[nodiscard]] QDateTime now() const;
    [[nodiscard]] qint64 offset() const { return m_offset; }

private:
    NetworkTime() = default;
    /// Logs and records a failure and keeps the offset.
    [[nodiscard]] QCoro::Task<> adjustTimeOffset();

    qint64 m_offset = 0;
};

} // namespace tovra
