/*
 * Keeps the loaded values as optionals, so a page can tell "not arrived" from a value. Reading the
 * referral code may fill its cache, which is why that getter is not const.
 */
#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/ekyc/data/campaigns_response.h"

#include <functional>
#include <memory>
#include <optional>

namespace tovra::ekyc {

class EkycCampaignRepository;
class InviteMeNavigator;

/// The older invite-friends page: one invite-me campaign and the background picture.
class InviteMeChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    InviteMeChangeNotifier(InviteMeNavigator &navigator,
                           std::shared_ptr<EkycCampaignRepository> repository,
                           std::function<std::optional<QString>()> currentCode,
                           QObject *parent = nullptr);

    [[nodiscard]] InviteMeNavigator &navigator() const { return m_navigator; }
    [[nodiscard]] const std::optional<Campaign> &campaign() const { return m_campaign; }
    [[nodiscard]] const std::optional<QString> &backgroundImage() const { return m_background; }
    /// Read once from the held identity record, then kept.
    [[nodiscard]] QString referralCode();

private:
    // Held by reference, so the navigator must outlive this object; the repository is shared.
    InviteMeNavigator &m_navigator;
    std::shared_ptr<EkycCampaignRepository> m_repository;
    // May be empty; the referral code is then an empty string.
    std::function<std::optional<QString>()> m_currentCode;
    std::optional<Campaign> m_campaign;
    std::optional<QString> m_background;
    // Unset means not asked yet; an empty string means asked and none found.
    std::optional<QString> m_referralCode;
};

} // namespace tovra::ekyc
