#pragma once

#include <QString>

namespace tovra::ekyc {

/// The stock an award gives: how many shares of which company.
struct CampaignRewardStock
{
    qint64 quantity = 0;
    QString symbol;
    QString companyName;

    [[nodiscard]] static CampaignRewardStock empty() { return {}; }
    bool operator==(const CampaignRewardStock &) const = default;
};

} // namespace tovra::ekyc
