#pragma once

#include <QHash>
#include <QString>
#include <QTcpServer>
#include <QWebSocketServer>

#include <functional>
#include <memory>
#include <vector>

class QTcpSocket;
class QWebSocket;

namespace tovra::sandbox::bench {

/// A bare Qt WebSocket server with its clients on this thread: the peer that the sandbox's
/// fan-outs are measured against. Upgraded connections are kept by the client's port, as the
/// sandbox keeps them, so that prepared frames can be written to them directly.
class BenchBareFanOut
{
public:
    /// Opens `clients` connections; `onText` sees every message a client receives.
    BenchBareFanOut(int clients, std::function<void(const QString &)> onText);
    ~BenchBareFanOut();
    BenchBareFanOut(const BenchBareFanOut &) = delete;
    BenchBareFanOut &operator=(const BenchBareFanOut &) = delete;

    /// Empty once every client is connected and its connection in reach; else what failed.
    [[nodiscard]] QString errorString() const { return m_error; }
    /// Through each server-side socket, which converts and copies the text per client.
    void sendToAll(const QString &message);
    /// The upgraded connections, for prepared frames written to them as they are.
    [[nodiscard]] const std::vector<QTcpSocket *> &transports() const { return m_transports; }

private:
    QTcpServer m_tcp;
    QWebSocketServer m_server;
    QHash<quint16, QTcpSocket *> m_upgraded;
    std::vector<QWebSocket *> m_serverSide;
    std::vector<QTcpSocket *> m_transports;
    std::vector<std::unique_ptr<QWebSocket>> m_clients;
    QString m_error;
};

} // namespace tovra::sandbox::bench
