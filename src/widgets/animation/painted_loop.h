#pragma once

#include "widgets/animation/motion_curves.h"

#include <QWidget>

namespace tovra {

class PacedAnimation;

/// A painted picture that repeats: `progress()` runs from 0 to 1 over `loopMs` again and again
/// while the widget is shown, at `framesPerSecond`, and stops while it is hidden.
/// Subclasses paint the frame.
class PaintedLoop : public QWidget
{
    Q_OBJECT

public:
    PaintedLoop(int loopMs, double restingProgress, QWidget *parent = nullptr,
                int framesPerSecond = kPacedFramesPerSecond);

    [[nodiscard]] double progress() const { return m_progress; }
    /// Draws the frame at `progress` (0..1); public for previews and tests.
    void setProgress(double progress);

protected:
    /// Where a shown loop starts: 0 by default; a picture that grows from nothing can start
    /// whole, so that the first frame it is seen in already shows it.
    void setShownFrom(double progress) { m_shownFrom = progress; }

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    double m_progress;
    double m_shownFrom = 0;
    PacedAnimation *m_frames;
};

} // namespace tovra
