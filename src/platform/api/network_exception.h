#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QString>

#include <exception>

namespace tovra {

/// A transport failure of the HTTP layer: no connection, name resolution, TLS, a dropped
/// connection or an answer that never came.
class NetworkException : public std::exception
{
public:
    NetworkException(QNetworkReply::NetworkError error, QString message,
                     bool mayHaveGoneThrough = false)
        : m_error(error)
        , m_message(std::move(message))
        , m_what(m_message.toUtf8())
        , m_mayHaveGoneThrough(mayHaveGoneThrough)
    {}

    [[nodiscard]] QNetworkReply::NetworkError error() const { return m_error; }
    [[nodiscard]] const QString &message() const { return m_message; }
    /// A connection that failed to open or broke off (the dialog shows its network text).
    [[nodiscard]] bool isSocketError() const
    {
        return m_error >= QNetworkReply::ConnectionRefusedError &&
               m_error <= QNetworkReply::UnknownNetworkError;
    }
    /// The answer to a request that moves money did not arrive whole: the server may have
    /// carried it out all the same.
    [[nodiscard]] bool mayHaveGoneThrough() const { return m_mayHaveGoneThrough; }
    /// The request went out and only its answer was lost (a time-out, a connection broken off,
    /// a cut body); a refused or unresolved connection sent nothing.
    [[nodiscard]] bool afterSending() const { return m_afterSending; }
    [[nodiscard]] static NetworkException lostAnswer(QNetworkReply::NetworkError error,
                                                     QString message)
    {
        NetworkException failure(error, std::move(message));
        failure.m_afterSending = true;
        return failure;
    }
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

private:
    QNetworkReply::NetworkError m_error;
    QString m_message;
    QByteArray m_what;
    bool m_mayHaveGoneThrough = false;
    bool m_afterSending = false;
};

} // namespace tovra
