/*
 * Keeps subscribers per message name in one process-wide map and delivers each post through
 * zero-delay timers. `post` queues a timer for each registration present at that moment, carrying
 * only the name, the registration's id and the payload; the timer then looks the callback up
 * again. Deliveries run on the application's thread and the map has no lock, so subscribing and
 * posting belong on that thread too.
 */
#include "core/notification_center.h"

#include "core/debug_log.h"
#include "core/tracking_service.h"

#include <QCoreApplication>
#include <QHash>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace tovra {

namespace {

struct Registration
{
    const void *observer;
    NotificationCenter::Callback callback;
    /// Told apart from a later observer at the same address.
    quint64 id;
};

quint64 nextId()
{
    static quint64 last = 0;
    return ++last;
}

QHash<QString, std::vector<Registration>> &registry()
{
    static QHash<QString, std::vector<Registration>> map;
    return map;
}

} // namespace

void NotificationCenter::post(const QString &name, const QVariant &payload)
{
    debugLog(QStringLiteral("NOTIFICATION_CENTER_POST: ") + name + QLatin1Char(' ') +
             variantText(payload));
    const auto it = registry().constFind(name);
    if (it == registry().constEnd())
        return;
    for (const auto &registration : *it) {
        // The observer may unsubscribe (and go) before the delivery: its registration is looked
        // up when it runs, never a callback copied now.
        QTimer::singleShot(0, QCoreApplication::instance(), [name, id = registration.id, payload] {
            // Searched afresh, since the map and its lists may have changed since the post.
            const auto list = registry().constFind(name);
            if (list == registry().constEnd())
                return;
            const auto found = std::find_if(list->begin(), list->end(),
                                            [id](const Registration &r) { return r.id == id; });
            if (found == list->end())
                return;
            // A copy: the callback may unsubscribe itself.
            const NotificationCenter::Callback callback = found->callback;
            // An exception must not unwind into Qt's event loop, so it is recorded and later
            // deliveries still run.
            try {
                callback(payload);
            } catch (...) {
                TrackingService::shared().recordError(std::current_exception());
            }
        });
    }
}

void NotificationCenter::subscribe(const QString &name, const void *observer, Callback callback)
{
    auto &list = registry()[name];
    for (auto &registration : list) {
        if (registration.observer == observer) {
            // The id stays the same, so a delivery already queued for this observer runs the new
            // callback.
            registration.callback = std::move(callback);
            return;
        }
    }
    // The fresh id keeps deliveries queued before an unsubscribe from reaching an observer that
    // subscribes again afterwards.
    list.push_back({observer, std::move(callback), nextId()});
}

void NotificationCenter::unsubscribe(const QString &name, const void *observer)
{
    const auto it = registry().find(name);
    if (it != registry().end())
        std::erase_if(*it, [observer](const Registration &r) { return r.observer == observer; });
}

} // namespace tovra
