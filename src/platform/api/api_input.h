#pragma once

#include "platform/api/http_method_api.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace tovra {

/// One backend request, built once. Copies share the retry budget, so a request that is sent
/// again by its owner starts with what is left.
class APIInput
{
public:
    using Parameters = QList<QPair<QString, QVariant>>;
    using Headers = QList<QPair<QString, QString>>;

    struct Options
    {
        std::optional<nlohmann::ordered_json> body;
        std::optional<Parameters> parameters;
        Headers customHeaders;
        bool requireAccessToken = true;
        std::optional<QString> accessToken;
        /// The request moves money: an answer that did not arrive whole says it may have gone
        /// through, not that it failed.
        bool movesMoney = false;
        /// The id of the user's action, sent as "Idempotency-Key"; the same across its retries.
        std::optional<QString> requestId;
    };

    APIInput(QString url, HTTPMethodAPI method);
    APIInput(QString url, HTTPMethodAPI method, Options options);

    [[nodiscard]] const QString &url() const { return m_url; }
    [[nodiscard]] HTTPMethodAPI method() const { return m_method; }
    [[nodiscard]] const std::optional<nlohmann::ordered_json> &body() const
    {
        return m_options.body;
    }
    [[nodiscard]] const std::optional<Parameters> &parameters() const
    {
        return m_options.parameters;
    }
    [[nodiscard]] const Headers &customHeaders() const { return m_options.customHeaders; }
    [[nodiscard]] bool requireAccessToken() const { return m_options.requireAccessToken; }
    [[nodiscard]] const std::optional<QString> &accessToken() const
    {
        return m_options.accessToken;
    }
    [[nodiscard]] bool movesMoney() const { return m_options.movesMoney; }
    [[nodiscard]] const std::optional<QString> &requestId() const { return m_options.requestId; }
    [[nodiscard]] int retryCount() const { return *m_retryCount; }
    void setRetryCount(int count) { *m_retryCount = count; }
    /// `url` followed by the query text, fixed at construction.
    [[nodiscard]] const QUrl &requestUrl() const { return m_requestUrl; }
    /// "?k=v&k2=v2&" (the last pair keeps its "&"), or empty without parameters.
    [[nodiscard]] QString queryParams() const;

    /// A parameter value as sent: texts unchanged, numbers in decimal, date-times in UTC
    /// "yyyy-MM-ddTHH:mm:ss.SSSZ", anything else its text form.
    [[nodiscard]] static QString formatValue(const QVariant &value);

private:
    QString m_url;
    HTTPMethodAPI m_method;
    Options m_options;
    std::shared_ptr<int> m_retryCount;
    QUrl m_requestUrl;
};

} // namespace tovra
