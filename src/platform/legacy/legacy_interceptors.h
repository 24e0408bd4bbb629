#pragma once

#include "platform/legacy/base_response.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace tovra {

/// One request of the older client, as the interceptors see it.
struct LegacyRequest
{
    QByteArray method = "GET";
    QUrl uri;
    QList<QPair<QString, QString>> headers;
    std::optional<nlohmann::ordered_json> data;

    void setHeader(const QString &name, const QString &value);
};

/// Sets "content-type", "device-id" and "app-version" on every request.
class HeaderInterceptor
{
public:
    HeaderInterceptor(std::function<QString()> deviceId, std::function<QString()> appVersion);
    void onRequest(LegacyRequest &request) const;

private:
    std::function<QString()> m_deviceId;
    std::function<QString()> m_appVersion;
};

/// Writes requests, answers and failures to the debug log (which redacts secrets); the
/// authorization header is never written.
class LoggerInterceptor
{
public:
    void onRequest(const LegacyRequest &request) const;
    void onResponse(const LegacyRequest &request, const LegacyAnswer &answer) const;
    void onError(const LegacyRequest &request, const std::optional<LegacyAnswer> &answer) const;
};

} // namespace tovra
