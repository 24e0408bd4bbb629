#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace tovra {

/// A failure of the identity service. `code()` is the kebab-case code the exception dialog maps
/// to its texts ("wrong-password", "user-not-found", "email-already-in-use", …).
class IdentityException : public std::exception
{
public:
    IdentityException(QString code, QString message)
        : m_code(std::move(code))
        , m_message(std::move(message))
        , m_what((m_code + QStringLiteral(": ") + m_message).toUtf8())
    {}

    [[nodiscard]] const QString &code() const { return m_code; }
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

    /// Maps the identity service's error text (e.g. "EMAIL_EXISTS", "INVALID_PASSWORD : …")
    /// to the code and message of the exception.
    [[nodiscard]] static IdentityException fromServiceError(const QString &serviceMessage);

private:
    QString m_code;
    QString m_message;
    QByteArray m_what;
};

} // namespace tovra
