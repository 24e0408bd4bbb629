#pragma once

#include "widgets/animation/painted_loop.h"

namespace tovra::authentication {

/// The welcome picture, painted: a gift box whose lid bobs, under falling confetti.
class OnboardingGiftAnimation final : public PaintedLoop
{
    Q_OBJECT

public:
    static constexpr int kLoopMs = 3000;

    explicit OnboardingGiftAnimation(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tovra::authentication
