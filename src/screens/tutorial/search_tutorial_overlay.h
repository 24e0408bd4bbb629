#pragma once

#include "screens/tutorial/spotlight_overlay.h"

namespace tovra::screens {

/// The search tour over the given targets (the host gives the home header's search box and
/// the portfolio one).
class SearchTutorialOverlay final : public SpotlightOverlay
{
    Q_OBJECT

public:
    static constexpr double kHoleSize = 40;

    SearchTutorialOverlay(QWidget *host, std::vector<CenterTargetKey> targetKeys, OnFinish onFinish,
                          std::function<void()> onTourEnd);

protected:
    [[nodiscard]] SpotlightHole holeFor(const CenterTargetKey &, QPointF center) const override
    {
        return {center, kHoleSize, kHoleSize};
    }
    void onBarrierTap(const CenterTargetKey &key) override;
};

} // namespace tovra::screens
