/*
 * Shows the contest's period as a centred ribbon, rebuilt by a MoxCountdownV2 at each tick through
 * ribbon(). The band is a MoxRibbon that paints its own trapezoid under the icon, label and time.
 * While the contest runs with a week or more to go, the builder returns an empty holder, so the
 * ribbon appears by itself at a later tick.
 */
#include "features/mox/ui/controls/mox_countdown_contestant.h"

#include "core/i18n.h"
#include "features/mox/domain/mox_period.h"
#include "features/mox/ui/controls/mox_countdown_v2.h"
#include "features/mox/ui/controls/mox_ui_kit.h"
#include "widgets/theme/contest_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace tovra::mox {

namespace {

// A day in milliseconds, the unit of `remaining`.
constexpr qint64 kDayMs = 86'400'000;

QWidget *ribbon(MoxPeriod period, std::chrono::milliseconds remaining, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    // The division drops the fraction: exactly 604'800'000 ms gives 7 and hides the band, one
    // millisecond less gives 6 and shows it. The holder is returned without a band rather than
    // null, so the countdown still has a widget to place.
    if (period == MoxPeriod::ongoing && remaining.count() / kDayMs >= 7)
        return holder;
    auto *band = new MoxRibbon(holder);
    auto *row = new QHBoxLayout(band);
    // The side margin of 20 is wider than the 12 that MoxRibbon's slanted ends take, so the icon
    // and the text stay on the band.
    row->setContentsMargins(20, 6, 20, 6);
    row->setSpacing(6);
    row->addWidget(moxIcon(QStringLiteral("clock.svg"), 16, band));
    const QString key = period == MoxPeriod::before    ? QStringLiteral("mox_ribbon_before")
                        : period == MoxPeriod::ongoing ? QStringLiteral("mox_ribbon_ongoing")
                                                       : QStringLiteral("mox_ribbon_after");
    auto *label = moxLabel(i18n(key), 13, 500, Qt::white, band);
    label->setObjectName(QStringLiteral("moxRibbonLabel"));
    row->addWidget(label);
    // After the end there is no time left to show, so a search for moxRibbonTime finds nothing in
    // this content.
    if (period != MoxPeriod::after) {
        auto *time = moxLabel(moxCountdownText(remaining), 13, 700,
                              QColor::fromRgba(palette::contest::kPnlYellow), band);
        time->setObjectName(QStringLiteral("moxRibbonTime"));
        row->addWidget(time);
    }
    // Equal stretches on both sides centre the band and keep it at its own width.
    centre->addStretch(1);
    centre->addWidget(band);
    centre->addStretch(1);
    return holder;
}

} // namespace

MoxCountdownContestant::MoxCountdownContestant(QWidget *parent)
    : QWidget(parent), m_countdown(new MoxCountdownV2(&ribbon, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_countdown);
}

MoxRibbon::MoxRibbon(QWidget *parent) : QWidget(parent) {}

void MoxRibbon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    QPainterPath clip;
    // Clockwise from the lower left corner; at a width of 200 the top edge runs from 12 to 188.
    clip.moveTo(0, h);
    clip.lineTo(12, 0);
    clip.lineTo(w - 12, 0);
    clip.lineTo(w, h);
    clip.closeSubpath();
    painter.fillPath(clip, QColor::fromRgba(palette::contest::kDarkBlue));
}

} // namespace tovra::mox
