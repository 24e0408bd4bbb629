#pragma once

#include "widgets/navigation/hero.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace tovra {

/// The picture that flies between two heroes, above everything in the navigator's host: it
/// moves and resizes from the hero left to the hero entered while the first picture fades into
/// the second. Both heroes stay hidden (kept in the layout) until it lands; then it goes.
class HeroFlight final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFlightMs = 300;

    /// Starts the flight of `plan` in `host`; the pictures are taken at once, so the page left
    /// may go right after.
    static HeroFlight *start(QWidget &host, const HeroFlightPlan &plan);
    /// Lands every flight still running in `host` (a new transition begins).
    static void landAll(QWidget &host);

    /// Ends the flight now: the heroes show again and the picture goes.
    void land();
    /// Holds the flight at `progress` (0..1) until it lands; for previews.
    void pauseAt(double progress);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    HeroFlight(QWidget &host, const HeroFlightPlan &plan);
    void setProgress(double progress);

    HeroFlightPlan m_plan;
    QPixmap m_fromPicture;
    QPixmap m_toPicture;
    double m_progress = 0;
    QVariantAnimation *m_animation;
    bool m_landed = false;
};

} // namespace tovra
