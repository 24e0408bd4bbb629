#include "core/notification_center.h"

#include "core/debug_log.h"
#include "core/tracking_service.h"

#include <QCoreApplication>
#include <QHash>
#include <QTimer>

#include <vector>

namespace tovra {

namespace {

struct Registration
{
    const void *observer;
    NotificationCenter::Callback callback;
};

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
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [callback = registration.callback, payload] {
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
            registration.callback = std::move(callback);
            return;
        }
    }
    list.push_back({observer, std::move(callback)});
}

void NotificationCenter::unsubscribe(const QString &name, const void *observer)
{
    const auto it = registry().find(name);
    if (it != registry().end())
        std::erase_if(*it, [observer](const Registration &r) { return r.observer == observer; });
}

} // namespace tovra
