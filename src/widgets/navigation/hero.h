#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

namespace tovra {

/// Shared-element transitions between pages. A widget tagged here is a hero: when the navigator
/// pushes or pops a page and both the page left and the page entered show a hero of the same tag,
/// the picture of the first flies to the place of the second.

/// Tags `widget`; an empty tag makes it a plain widget again. Reused rows retag as they rebind.
void setHeroTag(QWidget &widget, const QString &tag);
[[nodiscard]] QString heroTag(const QWidget &widget);

/// The first hero of `page` (the page itself included) with `tag` that shows at least a part of
/// itself inside the page, or null. Works on a page that is hidden for the moment: only the
/// widgets' own visibility and the clipping of their parents count.
[[nodiscard]] QWidget *findHero(QWidget &page, const QString &tag);

/// One flight between two heroes of the same tag; the rectangles are in the coordinates of the
/// pages, which fill the navigator's host.
struct HeroFlightPlan
{
    QString tag;
    QPointer<QWidget> from;
    QPointer<QWidget> to;
    QRect start;
    QRect end;
};

/// One flight for every tag shown on both pages; none when either page lacks it.
[[nodiscard]] QList<HeroFlightPlan> planHeroFlights(QWidget &fromPage, QWidget &toPage);

} // namespace tovra
