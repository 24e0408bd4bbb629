#include "sandbox_websocket_frames.h"

#include <QTcpSocket>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <sys/socket.h>

#include <cerrno>
#endif

namespace tovra::sandbox {

QByteArray webSocketTextFrame(const QByteArray &utf8)
{
    return webSocketTextFrame({QByteArrayView(utf8)});
}

QByteArray webSocketTextFrame(std::initializer_list<QByteArrayView> parts)
{
    quint64 length = 0;
    for (const QByteArrayView part : parts)
        length += quint64(part.size());
    // FIN and the text opcode, then the length in 7 bits, 16 bits or 64 bits, big-endian.
    char header[10] = {char(0x81)};
    qsizetype headerSize = 2;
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
    frame.reserve(headerSize + qsizetype(length));
    frame.append(header, headerSize);
    for (const QByteArrayView part : parts)
        frame.append(part);
    return frame;
}

void writeWebSocketFrames(QTcpSocket &transport, const QByteArray &frames)
{
    qsizetype written = 0;
#ifdef Q_OS_UNIX
    // With nothing queued, the frames go to the system in one call: the socket's own write would
    // copy them into its buffer and switch its write notifier on and off for every listener.
    if (transport.bytesToWrite() == 0 && transport.state() == QAbstractSocket::ConnectedState) {
        ssize_t sent = 0;
        do {
            sent = ::send(int(transport.socketDescriptor()), frames.constData(),
                          size_t(frames.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        } while (sent < 0 && errno == EINTR);
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return; // the connection is gone; its socket finds out when it reads
        written = std::max<qsizetype>(0, sent);
    }
#endif
    // What the system did not take waits in the socket, which sends it when it can.
    if (written < frames.size()) {
        transport.write(frames.constData() + written, frames.size() - written);
        transport.flush();
    }
}

} // namespace tovra::sandbox
