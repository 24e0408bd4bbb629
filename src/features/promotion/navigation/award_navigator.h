#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::promotion {

struct Award;

/// The identity feature's pages the awards lead to: a campaign (its call to action allowed) and
/// the card game of an award.
struct AwardRoutes
{
    std::function<void(const QString &campaignId)> openCampaign;
    std::function<void(const QString &awardId)> openCardGame;
};
void setAwardRoutes(AwardRoutes routes);
[[nodiscard]] const AwardRoutes &awardRoutes();

class AwardNavigator
{
public:
    virtual ~AwardNavigator() = default;
    /// Pushes "/award" on the given tab (none: the first).
    virtual void start(std::optional<int> tabIndex = std::nullopt) = 0;
    /// The detail sheet; its button opens the award's campaign.
    virtual void showDetailAward(const Award &award) = 0;
    virtual void showCongratulation(const Award &award) = 0;
    /// The card game, which receives the award itself.
    virtual void toFlipCard(const QString &awardId) = 0;
    virtual void toPromotion() = 0;
};

class AwardNavigatorImpl final : public AwardNavigator
{
public:
    AwardNavigatorImpl(NavigationServiceType &navigation, AwardRoutes routes);

    void start(std::optional<int> tabIndex = std::nullopt) override;
    void showDetailAward(const Award &award) override;
    void showCongratulation(const Award &award) override;
    void toFlipCard(const QString &awardId) override;
    void toPromotion() override;

    /// The wait between closing the detail sheet and opening the campaign.
    static constexpr int kCampaignDelayMs = 250;

private:
    NavigationServiceType &m_navigation;
    AwardRoutes m_routes;
};

} // namespace tovra::promotion
