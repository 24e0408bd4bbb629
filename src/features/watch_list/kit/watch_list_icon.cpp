/*
 * Loads icons from the assets folder on first use and keeps them in one hash shared by all
 * callers.
 */
#include "features/watch_list/kit/watch_list_icon.h"

#include "core/i18n.h"

#include <QCoreApplication>
#include <QHash>
#include <QIcon>

namespace tovra::watch_list {

namespace {

QHash<QString, QIcon> &watchListIcons()
{
    static QHash<QString, QIcon> icons;
    return icons;
}

} // namespace

const QIcon &watchListIcon(const QString &asset)
{
    QHash<QString, QIcon> &icons = watchListIcons();
    // The hash is empty on the first call, so the clean-up is registered then.
    if (icons.isEmpty())
        qAddPostRoutine([] { watchListIcons().clear(); });
    auto it = icons.find(asset);
    if (it == icons.end())
        it = icons.insert(asset, QIcon(assetsDir() + QLatin1Char('/') + asset));
    // Refers into the hash, where a later insert can move the entry; copy the icon to keep it.
    return *it;
}

} // namespace tovra::watch_list
