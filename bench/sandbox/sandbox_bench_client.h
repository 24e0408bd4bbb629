#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QNetworkAccessManager;
class QWebSocket;

namespace tovra::sandbox::bench {

/// Sends one request and spins the event loop until its answer is in; the answer's body.
QByteArray benchSend(QNetworkAccessManager &network, const QByteArray &method, const QString &url,
                     const QByteArray &body, const QByteArray &token = {});

/// An identity call ("accounts:signUp", "accounts:signInWithPassword") with an e-mail and a
/// password; the parsed answer.
nlohmann::ordered_json benchIdentity(QNetworkAccessManager &network, const QString &baseUrl,
                                     const QString &action, const QString &email,
                                     const QString &password);

/// A live socket signed in with `token` that adds each (target id, document name) target once
/// connected; `onText` sees every message it receives.
std::unique_ptr<QWebSocket> benchListener(const QString &baseUrl, const QByteArray &token,
                                          const std::vector<std::pair<int, std::string>> &targets,
                                          std::function<void(const QString &)> onText);

/// Spins the event loop until `done()`.
void benchSpinUntil(const std::function<bool()> &done);

/// Reads one HTTP answer at a time off a kept-alive socket.
struct BenchAnswerReader
{
    QByteArray buffer;
    /// Takes one complete answer off the buffer; its status, or 0 while incomplete.
    int take();
};

} // namespace tovra::sandbox::bench
