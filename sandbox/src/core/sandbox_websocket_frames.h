#pragma once

#include <QByteArray>

namespace tovra::sandbox {

/// One unmasked text frame (the server's side of a WebSocket) holding `utf8`: built once, the same
/// bytes can be written to every socket that is sent the message.
[[nodiscard]] QByteArray webSocketTextFrame(const QByteArray &utf8);

} // namespace tovra::sandbox
