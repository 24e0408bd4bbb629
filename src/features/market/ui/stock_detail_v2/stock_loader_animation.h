#pragma once

#include "widgets/animation/painted_loop.h"

namespace tovra::market {

/// The waiting picture of the stock pages: a price line that draws itself upwards with a dot at
/// its head over a soft fill above a baseline, holds a moment and fades before it starts again.
class StockLoaderAnimation final : public PaintedLoop
{
    Q_OBJECT

public:
    static constexpr int kLoopMs = 1800;
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 72;
    /// The progress at which the line is whole; it rests there while no loop runs.
    static constexpr double kWholeAt = 0.6;
    /// The progress from which it fades away.
    static constexpr double kFadeFrom = 0.8;

    explicit StockLoaderAnimation(QWidget *parent = nullptr);

    /// How much of the line shows at `progress` (0..1) and how opaque the picture is.
    [[nodiscard]] static double drawnFraction(double progress);
    [[nodiscard]] static double opacity(double progress);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tovra::market
