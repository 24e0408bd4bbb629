#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace tovra {

/// The in-process bus by message name. Delivery is deferred: each subscriber's callback runs
/// in its own event-loop task after the poster's current step, in subscription order, if it is
/// still subscribed then (an observer unsubscribes as it goes).
class NotificationCenter
{
public:
    using Callback = std::function<void(const QVariant &payload)>;

    static void post(const QString &name, const QVariant &payload = {});
    /// A second subscription by the same observer replaces its callback and keeps its position.
    static void subscribe(const QString &name, const void *observer, Callback callback);
    static void unsubscribe(const QString &name, const void *observer);
};

} // namespace tovra
