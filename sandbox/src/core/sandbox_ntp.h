#pragma once

#include <QByteArray>

namespace tovra::sandbox {

/// The 48-byte SNTP server answer (mode 4) to a client request (mode 3) at `nowMs`; empty when the
/// datagram is not a client request.
[[nodiscard]] QByteArray sntpAnswer(const QByteArray &request, qint64 nowMs);

} // namespace tovra::sandbox
