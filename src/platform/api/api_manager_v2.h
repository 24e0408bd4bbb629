#pragma once

#include "platform/api/api_input.h"

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>

namespace tovra {

namespace net {
struct HttpAnswer;
}

/// What the backend client takes from the rest of the application.
struct ApiEnvironment
{
    /// The signed-in user's ID token; `true` forces a new one.
    std::function<QCoro::Task<QString>(bool forceRefresh)> accessToken;
    std::function<QString()> deviceId;
    QString appVersion;
    int buildNumber = 0;
};

/// The one client of the backend: default headers, the user's ID token, the envelope
/// {"status","data","message"} and the retry after an expired token.
class ApiManagerV2
{
public:
    [[nodiscard]] static ApiManagerV2 &shared();

    /// Replaces what the client takes from the application (the token source, header values).
    void setEnvironment(ApiEnvironment environment);

    /// Sends `input` and completes with the envelope's "data" (null when absent); fails with
    /// `ApiException`, `DataApiException` or the transport's `NetworkException`. An answer that
    /// cannot be read is an `ApiException` with a text of ours; for a request that moves money it
    /// is, like an answer lost after sending, a `NetworkException` that may have gone through.
    [[nodiscard]] QCoro::Task<nlohmann::ordered_json> request(APIInput input);

    /// "content-type", "device-id", "app-version", "build-number", "platform", in that order.
    [[nodiscard]] APIInput::Headers defaultHeader() const;
    /// The header lines of the curl-style debug line.
    [[nodiscard]] static QString curl(const APIInput::Headers &headers);

private:
    ApiManagerV2();

    [[nodiscard]] QCoro::Task<nlohmann::ordered_json> send(APIInput input, bool refreshToken);
    enum class Outcome { value, retry };
    [[nodiscard]] Outcome handleResponse(const net::HttpAnswer &answer, APIInput &input,
                                         nlohmann::ordered_json &value) const;

    ApiEnvironment m_environment;
};

} // namespace tovra
