#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <initializer_list>

class QTcpSocket;

namespace tovra::sandbox {

/// One unmasked text frame (the server's side of a WebSocket) holding `utf8`: built once, the same
/// bytes can be written to every socket that is sent the message.
[[nodiscard]] QByteArray webSocketTextFrame(const QByteArray &utf8);
/// The same of a text given in parts, copied once.
[[nodiscard]] QByteArray webSocketTextFrame(std::initializer_list<QByteArrayView> parts);

/// Writes whole frames to an upgraded connection, behind what it still holds to send, and hands
/// them to the system now rather than at the next turn of the event loop.
void writeWebSocketFrames(QTcpSocket &transport, const QByteArray &frames);

} // namespace tovra::sandbox
