#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <type_traits>
#include <variant>

namespace tovra {

/// One answer of the older client.
struct LegacyAnswer
{
    int statusCode = 0;
    QString statusMessage;
    QList<QPair<QString, QString>> headers;
    QByteArray body;
    /// A request with an id whose answer did not arrive whole (status 0): the server may have
    /// carried it out, and only a retry with the same id is safe.
    bool unconfirmed = false;
};

/// The result of one call of the older client: success or failure, never an exception.
template<class T> class BaseResponse
{
public:
    BaseResponse(std::optional<T> data, int statusCode)
        : m_data(std::move(data)), m_statusCode(statusCode)
    {}

    [[nodiscard]] const std::optional<T> &data() const { return m_data; }
    /// 200 on success; the failed answer's status; -1 when no answer arrived.
    [[nodiscard]] int statusCode() const { return m_statusCode; }
    /// "Unknow error" for a status of 200 (a success without usable data), else `data`.
    [[nodiscard]] std::variant<QString, std::optional<T>> errorMessage() const
    {
        if (m_statusCode == 200)
            return QStringLiteral("Unknow error");
        return m_data;
    }

private:
    std::optional<T> m_data;
    int m_statusCode;
};

template<class T> class DataSuccess : public BaseResponse<T>
{
public:
    explicit DataSuccess(T payload) : BaseResponse<T>(std::move(payload), 200) {}
};

/// Built from the failed answer, which may be absent. The body becomes `data` when it has the
/// result's type (a text result takes the raw body; a JSON result the parsed body).
template<class T> class DataFailed : public BaseResponse<T>
{
public:
    explicit DataFailed(const std::optional<LegacyAnswer> &answer)
        : BaseResponse<T>(bodyAs(answer), answer ? answer->statusCode : -1)
    {}

private:
    static std::optional<T> bodyAs(const std::optional<LegacyAnswer> &answer)
    {
        if (!answer)
            return std::nullopt;
        if constexpr (std::is_same_v<T, QString>) {
            return QString::fromUtf8(answer->body);
        } else if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
            auto parsed = nlohmann::ordered_json::parse(answer->body.toStdString(), nullptr, false);
            if (parsed.is_discarded())
                return std::nullopt;
            return parsed;
        } else {
            return std::nullopt;
        }
    }
};

} // namespace tovra
