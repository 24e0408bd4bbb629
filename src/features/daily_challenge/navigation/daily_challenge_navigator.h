#pragma once

#include "core/registry/per_request.h"
#include "features/daily_challenge/domain/model/daily_challenge_public_time.h"

#include <functional>
#include <optional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::daily_challenge {

/// The challenge's pages and dialogs. Nothing here is awaited by its callers: what follows a
/// dialog runs once it closes.
class DailyChallengeNavigator
{
public:
    virtual ~DailyChallengeNavigator() = default;

    [[nodiscard]] virtual NavigationServiceType &navigation() = 0;
    /// Pushes "/daily_challenge".
    virtual void toMainPage() = 0;
    /// The notice of a closed window (`window` none when unknown), then back to the main tab bar.
    virtual void toPublicDialog(std::optional<DailyChallengePublic> window) = 0;
    virtual void toReadyDialog(std::function<void()> start, qint64 seconds) = 0;
    /// The dialog, then back to "/daily_challenge".
    virtual void toSuccessDialog() = 0;
    /// The dialog, then back to "/daily_challenge"; "Ôn kiến thức" then opens the course.
    virtual void toFailureDialog() = 0;
    virtual void toTimeOffDialog() = 0;
    /// The page of the challenge's campaign, without its call to action.
    virtual void toCampaign() = 0;
    virtual void toHelperCenter() = 0;
    virtual void toDetailDialog() = 0;
    /// Pushes "/education".
    virtual void toEducation() = 0;
};

PerRequest registryKind(const DailyChallengeNavigator *);

/// How the navigator opens the campaign page, which another feature owns.
using OpenChallengeCampaign = std::function<void(const QString &campaignId)>;

class DailyChallengeNavigatorImpl final : public DailyChallengeNavigator
{
public:
    DailyChallengeNavigatorImpl(NavigationServiceType &navigation, OpenChallengeCampaign campaign);

    [[nodiscard]] NavigationServiceType &navigation() override { return m_navigation; }
    void toMainPage() override;
    void toPublicDialog(std::optional<DailyChallengePublic> window) override;
    void toReadyDialog(std::function<void()> start, qint64 seconds) override;
    void toSuccessDialog() override;
    void toFailureDialog() override;
    void toTimeOffDialog() override;
    void toCampaign() override;
    void toHelperCenter() override;
    void toDetailDialog() override;
    void toEducation() override;

private:
    NavigationServiceType &m_navigation;
    OpenChallengeCampaign m_campaign;
};

} // namespace tovra::daily_challenge
