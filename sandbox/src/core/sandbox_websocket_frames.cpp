#include "sandbox_websocket_frames.h"

#include <QTcpSocket>

namespace tovra::sandbox {

QByteArray webSocketTextFrame(const QByteArray &utf8)
{
    // FIN and the text opcode, then the length in 7 bits, 16 bits or 64 bits, big-endian.
    char header[10] = {char(0x81)};
    qsizetype headerSize = 2;
    const quint64 length = quint64(utf8.size());
    if (length < 126) {
        header[1] = char(length);
    } else if (length <= 0xFFFF) {
        header[1] = char(126);
        header[2] = char(length >> 8);
        header[3] = char(length);
        headerSize = 4;
    } else {
        header[1] = char(127);
        for (int i = 0; i < 8; ++i)
            header[2 + i] = char(length >> (56 - 8 * i));
        headerSize = 10;
    }
    QByteArray frame;
    frame.reserve(headerSize + utf8.size());
    frame.append(header, headerSize);
    frame.append(utf8);
    return frame;
}

void writeWebSocketFrames(QTcpSocket &transport, const QByteArray &frames)
{
    transport.write(frames);
    transport.flush();
}

} // namespace tovra::sandbox
