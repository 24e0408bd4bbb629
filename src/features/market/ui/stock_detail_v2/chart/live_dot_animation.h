#pragma once

#include "widgets/animation/painted_loop.h"

#include <QColor>

namespace tovra::market {

/// The pulsing dot that marks a live price: a solid dot with a ring widening and fading out.
class LiveDotAnimation final : public PaintedLoop
{
    Q_OBJECT

public:
    static constexpr int kLoopMs = 1400;
    /// The ring widens by about half a pixel a frame at this rate, which shows as smoothly as a
    /// faster one; the dot pulses for as long as a stock page is open, and every frame of it is
    /// a pass over the window.
    static constexpr int kFramesPerSecond = 8;

    LiveDotAnimation(QColor color, int diameter, QWidget *parent = nullptr);
    /// A truth value or a number would silently become an opaque colour (false: black).
    LiveDotAnimation(bool, int, QWidget * = nullptr) = delete;

    /// The session dot of the period buttons: red for charts drawn in white, where the usual
    /// green would not show the session.
    [[nodiscard]] static QColor sessionColor(bool red);
    /// The colour of the dot animation `asset` ("assets/animations/…"); the session green when
    /// the asset cannot be read.
    [[nodiscard]] static QColor colorOfAsset(const QString &asset);

    [[nodiscard]] QColor color() const { return m_color; }
    [[nodiscard]] bool isRed() const { return m_color == sessionColor(true); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};

} // namespace tovra::market
