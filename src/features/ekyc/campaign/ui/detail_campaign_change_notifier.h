#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/ekyc/data/campaigns_response.h"

#include <memory>
#include <optional>

namespace tovra::ekyc {

class EkycCampaignRepository;

/// One campaign loaded by id; a failed load is recorded and the page keeps waiting.
class DetailCampaignChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    DetailCampaignChangeNotifier(QString id, std::shared_ptr<EkycCampaignRepository> repository,
                                 QObject *parent = nullptr);

    [[nodiscard]] const QString &id() const { return m_id; }
    [[nodiscard]] const std::optional<Campaign> &campaign() const { return m_campaign; }
    void loadData();

private:
    QString m_id;
    std::shared_ptr<EkycCampaignRepository> m_repository;
    std::optional<Campaign> m_campaign;
};

} // namespace tovra::ekyc
