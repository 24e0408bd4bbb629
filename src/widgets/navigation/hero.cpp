/*
 * Pairs tagged widgets of two pages by tag and works out where each flight starts and ends. The
 * tag lives in a dynamic property of the widget itself, so no table has to follow widget
 * lifetimes. `planHeroFlights` walks the tagged widgets of the page left, drops those clipped away
 * and asks `findHero` for the partner on the page entered.
 */
#include "widgets/navigation/hero.h"

#include <QVariant>

namespace tovra {

namespace {

constexpr char kHeroTagProperty[] = "tovraHeroTag";

/// The part of `widget` its parents up to `page` let through, in the page's coordinates.
QRect heroShownRect(QWidget &page, QWidget &widget)
{
    if (&widget == &page)
        return page.rect();
    if (!widget.isVisibleTo(&page))
        return {};
    QRect shown(widget.mapTo(&page, QPoint(0, 0)), widget.size());
    for (QWidget *parent = widget.parentWidget(); parent && shown.isValid();
         parent = parent->parentWidget()) {
        if (parent == &page) {
            shown &= page.rect();
            break;
        }
        // Each parent clips in turn: a row at y 650 in a viewport 600 high ends up empty though
        // nothing hides it.
        shown &= QRect(parent->mapTo(&page, QPoint(0, 0)), parent->size());
    }
    return shown.isValid() ? shown : QRect();
}

QList<QWidget *> heroesOf(QWidget &page)
{
    QList<QWidget *> heroes;
    if (!heroTag(page).isEmpty())
        heroes.append(&page);
    for (QWidget *child : page.findChildren<QWidget *>()) {
        if (!heroTag(*child).isEmpty())
            heroes.append(child);
    }
    return heroes;
}

} // namespace

void setHeroTag(QWidget &widget, const QString &tag)
{
    // Setting an invalid QVariant removes the dynamic property.
    widget.setProperty(kHeroTagProperty, tag.isEmpty() ? QVariant() : QVariant(tag));
}

QString heroTag(const QWidget &widget)
{
    return widget.property(kHeroTagProperty).toString();
}

QWidget *findHero(QWidget &page, const QString &tag)
{
    if (tag.isEmpty())
        return nullptr;
    for (QWidget *hero : heroesOf(page)) {
        if (heroTag(*hero) == tag && !heroShownRect(page, *hero).isEmpty())
            return hero;
    }
    return nullptr;
}

QList<HeroFlightPlan> planHeroFlights(QWidget &fromPage, QWidget &toPage)
{
    QList<HeroFlightPlan> plans;
    QStringList flown;
    for (QWidget *from : heroesOf(fromPage)) {
        const QString tag = heroTag(*from);
        if (flown.contains(tag) || heroShownRect(fromPage, *from).isEmpty())
            continue;
        QWidget *to = findHero(toPage, tag);
        if (!to)
            continue;
        // A tag counts as flown only once a pair is found, so later duplicates of it are skipped.
        flown.append(tag);
        // These rectangles are unclipped: a half-hidden hero flies from its full place.
        plans.append({.tag = tag,
                      .from = from,
                      .to = to,
                      .start = QRect(from->mapTo(&fromPage, QPoint(0, 0)), from->size()),
                      .end = QRect(to->mapTo(&toPage, QPoint(0, 0)), to->size())});
    }
    return plans;
}

} // namespace tovra
