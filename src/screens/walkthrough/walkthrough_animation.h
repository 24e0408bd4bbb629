#pragma once

#include "widgets/animation/painted_loop.h"

namespace tovra::screens {

/// The looping picture of one introduction page, painted: 1 a rising chart, 2 growing coin
/// stacks, 3 a shield with a check mark.
class WalkthroughAnimation final : public PaintedLoop
{
    Q_OBJECT

public:
    static constexpr int kLoopMs = 2600;
    /// Where in the loop every part of the picture is drawn.
    static constexpr double kWholePicture = 0.75;

    explicit WalkthroughAnimation(int number, QWidget *parent = nullptr);

    [[nodiscard]] int number() const { return m_number; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_number;
};

} // namespace tovra::screens
