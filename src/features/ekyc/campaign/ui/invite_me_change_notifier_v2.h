#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/ekyc/data/campaigns_response.h"
#include "features/ekyc/data/referral_stats.h"

#include <QCoroTask>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace tovra::ekyc {

class EkycCampaignRepository;
class GetReferralStateUseCase;
class InviteMeNavigator;

/// What the invite-friends page reads: its campaigns and their header pictures, the referral
/// statistics and the user's own code.
class InviteMeChangeNotifierV2 final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    struct Deps
    {
        InviteMeNavigator &navigator;
        std::shared_ptr<EkycCampaignRepository> repository;
        /// The code of the identity record the application holds; none when none is held.
        std::function<std::optional<QString>()> currentCode;
        /// Reloads the identity record and gives its code.
        std::function<QCoro::Task<QString>()> reloadCode;
        GetReferralStateUseCase &referralStats;
        /// The header of a campaign without a picture of its own.
        QString defaultHeaderImage;
    };

    /// Starts loading the campaigns and, without waiting, the statistics.
    explicit InviteMeChangeNotifierV2(Deps deps, QObject *parent = nullptr);

    [[nodiscard]] InviteMeNavigator &navigator() const { return m_deps.navigator; }
    [[nodiscard]] const QList<Campaign> &campaigns() const { return m_campaigns; }
    /// One per campaign; none until the campaigns arrive.
    [[nodiscard]] const std::optional<QStringList> &headerImages() const { return m_headerImages; }
    [[nodiscard]] const std::optional<ReferralStats> &referralStats() const { return m_stats; }
    /// Read once from the held identity record, then kept.
    [[nodiscard]] QString referralCode();
    /// Reloads the identity record and shows its code; a failure keeps the code shown.
    void refreshRefCode();

private:
    Deps m_deps;
    QList<Campaign> m_campaigns;
    std::optional<QStringList> m_headerImages;
    std::optional<ReferralStats> m_stats;
    std::optional<QString> m_referralCode;
};

} // namespace tovra::ekyc
