#pragma once

#include "widgets/animation/painted_loop.h"

namespace tovra::market {

/// The pulsing dot that marks a live price: a solid dot with a ring widening and fading out.
class LiveDotAnimation final : public PaintedLoop
{
    Q_OBJECT

public:
    static constexpr int kLoopMs = 1400;

    /// `red` for charts drawn in white, where the usual green would not show the session.
    explicit LiveDotAnimation(bool red, int diameter, QWidget *parent = nullptr);

    [[nodiscard]] bool isRed() const { return m_red; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_red;
};

} // namespace tovra::market
