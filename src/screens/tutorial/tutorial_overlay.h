#pragma once

#include "screens/tutorial/spotlight_overlay.h"

namespace tovra::screens {

/// The home tour over the market and portfolio tab icons and, while identity verification is
/// incomplete, the first-time-user card.
class TutorialOverlay final : public SpotlightOverlay
{
    Q_OBJECT

public:
    struct Options
    {
        /// The signed-in user's verification status is `incomplete`.
        bool ekycIncomplete = false;
        /// The application state's watch-list tour flag.
        bool watchListTour = false;
        OnFinish onFinish;
        /// Clears the home-tour flag of the host.
        std::function<void()> onTourEnd;
    };

    TutorialOverlay(QWidget *host, Options options);

    /// The steps for a user, in order.
    [[nodiscard]] static std::vector<CenterTargetKey> stepsFor(bool ekycIncomplete,
                                                               bool watchListTour);
    [[nodiscard]] static SpotlightHole homeHole(const CenterTargetKey &key, QPointF center);

protected:
    [[nodiscard]] SpotlightHole holeFor(const CenterTargetKey &key, QPointF center) const override
    {
        return homeHole(key, center);
    }
    void onBarrierTap(const CenterTargetKey &key) override;
};

} // namespace tovra::screens
