/*
 * The one way from the community's services to the backend client: one helper encodes ids for a
 * path, the other sends a request and returns its data.
 */
#include "features/community/data/cm_backend_call.h"

#include "platform/api/api_manager_v2.h"

#include <nlohmann/json.hpp>

#include <QUrl>

namespace tovra::community {

QString backendSegment(const QString &id)
{
    // Encoding turns "a/b" into "a%2Fb"; the result is plain ASCII, so reading it as Latin-1 loses
    // nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

QCoro::Task<nlohmann::ordered_json> backendSend(QString url, HTTPMethodAPI method,
                                                APIInput::Options options)
{
    APIInput input(std::move(url), method, std::move(options));
    auto task = ApiManagerV2::shared().request(std::move(input));
    const nlohmann::ordered_json data = co_await std::move(task);
    co_return data;
}

} // namespace tovra::community
