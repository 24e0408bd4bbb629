#pragma once

#include "core/bases/core_injector.h"

#include <QString>

#include <functional>

namespace tovra {
class Container;
namespace firestore {
class DocumentClient;
}
} // namespace tovra

namespace tovra::daily_challenge {

/// The own container of this feature.
[[nodiscard]] Container &dailyChallengeInjector();

/// What the challenge takes from the application: the document database and the way to the
/// campaign page; set before the first lookup.
struct DailyChallengeHooks
{
    std::function<firestore::DocumentClient &()> documents;
    std::function<void(const QString &campaignId)> openCampaign;
};
void configureDailyChallenge(DailyChallengeHooks hooks);

/// Registers factories only: every lookup makes a new object. There is no reset step.
class DailyChallengeInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return dailyChallengeInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::daily_challenge
