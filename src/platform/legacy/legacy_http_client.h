#pragma once

#include "platform/legacy/base_response.h"
#include "platform/legacy/legacy_interceptors.h"

#include <QCoroTask>
#include <QString>

#include <functional>

namespace tovra {

/// The older backend client of order entry, portfolio and promotions: 5 s to connect, 15 s to
/// receive, the bare ID token as "authorization", interceptors on every request. Its calls
/// report through `BaseResponse` and never throw.
class LegacyHttpClient
{
public:
    using TokenProvider = std::function<QCoro::Task<QString>()>;

    LegacyHttpClient(QString baseUrl, TokenProvider token, HeaderInterceptor headers);

    /// The repository contract: 200 with a payload is a `DataSuccess` of the parsed JSON; any
    /// other answer or a failure is recorded with the analytics facade and is a `DataFailed`.
    [[nodiscard]] QCoro::Task<BaseResponse<nlohmann::ordered_json>>
    fetch(QByteArray method, QString path,
          std::optional<nlohmann::ordered_json> data = std::nullopt);

    /// One request with `token` as the bare "authorization" (left out when none), logged by the
    /// interceptors. Any status is an answer; none when the transport failed, which is recorded.
    /// With a `requestId` (sent as "Idempotency-Key") an answer lost after the request went out,
    /// or one that is no readable envelope, is an unconfirmed answer (status 0) instead.
    [[nodiscard]] QCoro::Task<std::optional<LegacyAnswer>>
    exchange(QByteArray method, QString path, std::optional<nlohmann::ordered_json> data,
             std::optional<QString> token, std::optional<QString> requestId = std::nullopt);

    static constexpr int kConnectTimeoutMs = 5000;
    static constexpr int kReceiveTimeoutMs = 15000;

private:
    QString m_baseUrl;
    TokenProvider m_token;
    HeaderInterceptor m_headers;
    LoggerInterceptor m_logger;
};

} // namespace tovra
