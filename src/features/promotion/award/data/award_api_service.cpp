#include "features/promotion/award/data/award_api_service.h"

#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"

#include <QUrl>

#include <nlohmann/json.hpp>

namespace tovra::promotion {

QString AwardApiService::receiveUrl(const QString &awardId)
{
    // The id is one path segment, whatever it holds.
    return Config::baseUrl() + QStringLiteral("promotions/rewards/") +
           QString::fromLatin1(QUrl::toPercentEncoding(awardId));
}

QCoro::Task<Award> AwardApiService::receiveAwardById(QString awardId)
{
    const nlohmann::ordered_json data =
        co_await ApiManagerV2::shared().request(APIInput(receiveUrl(awardId), HTTPMethodAPI::put));
    Award award = Award::fromJson(data);
    if (award.id.isEmpty())
        award.id = awardId;
    const auto it = std::find_if(m_unreceived.begin(), m_unreceived.end(),
                                 [&awardId](const Award &item) { return item.id == awardId; });
    if (it != m_unreceived.end())
        m_unreceived.erase(it);
    m_received.removeIf([&awardId](const Award &item) { return item.id == awardId; });
    m_received.append(award);
    co_return award;
}

} // namespace tovra::promotion
