#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <exception>
#include <memory>
#include <optional>

namespace tovra {

/// One backend error: the answer's own message and status, shown by the exception dialog.
/// Features also throw it for local validation failures (status 0).
class ApiException : public std::exception
{
public:
    ApiException(QString message, int statusCode, std::optional<int> errorCode = std::nullopt)
        : m_message(std::move(message))
        , m_statusCode(statusCode)
        , m_errorCode(errorCode)
        , m_what(m_message.toUtf8())
    {}

    [[nodiscard]] const QString &message() const { return m_message; }
    /// The body's "status" of an error inside an HTTP 200 answer, else the HTTP status.
    [[nodiscard]] int statusCode() const { return m_statusCode; }
    /// The body's "status" of an HTTP error answer whose "data" is no object.
    [[nodiscard]] std::optional<int> errorCode() const { return m_errorCode; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    int m_statusCode;
    std::optional<int> m_errorCode;
    QByteArray m_what;
};

/// A backend error whose answer carried a "data" object with field details.
class DataApiException : public ApiException
{
public:
    DataApiException(QString message, int statusCode, const nlohmann::ordered_json &data);

    /// The error answer's "data" object.
    [[nodiscard]] const nlohmann::ordered_json &data() const { return *m_data; }

private:
    std::shared_ptr<const nlohmann::ordered_json> m_data;
};

} // namespace tovra
