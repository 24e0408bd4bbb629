#pragma once

#include <QByteArray>

class QTcpSocket;

namespace tovra::sandbox {

/// One unmasked text frame (the server's side of a WebSocket) holding `utf8`: built once, the same
/// bytes can be written to every socket that is sent the message.
[[nodiscard]] QByteArray webSocketTextFrame(const QByteArray &utf8);

/// Writes whole frames to an upgraded connection, behind what it still holds to send, and hands
/// them to the system now rather than at the next turn of the event loop.
void writeWebSocketFrames(QTcpSocket &transport, const QByteArray &frames);

} // namespace tovra::sandbox
