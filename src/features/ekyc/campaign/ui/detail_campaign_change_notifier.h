#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/ekyc/data/campaigns_response.h"

#include <exception>
#include <memory>
#include <optional>

namespace tovra::ekyc {

class EkycCampaignRepository;

/// One campaign loaded by id; a failed load is recorded and kept for the page to say so.
class DetailCampaignChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    DetailCampaignChangeNotifier(QString id, std::shared_ptr<EkycCampaignRepository> repository,
                                 QObject *parent = nullptr);

    [[nodiscard]] const QString &id() const { return m_id; }
    [[nodiscard]] const std::optional<Campaign> &campaign() const { return m_campaign; }
    /// The last load's failure; none while loading or once loaded.
    [[nodiscard]] std::exception_ptr failure() const { return m_failure; }
    void loadData();

private:
    QString m_id;
    std::shared_ptr<EkycCampaignRepository> m_repository;
    std::optional<Campaign> m_campaign;
    std::exception_ptr m_failure;
};

} // namespace tovra::ekyc
