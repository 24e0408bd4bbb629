/*
 * Keeps the installation's identifier in a process-wide string, filled once from the cache and
 * then read without waiting.
 */
#include "app/device_helper.h"

#include "platform/cache/cache_service.h"

#include <QUuid>

namespace tovra::device_helper {

namespace {

QString &deviceHelperValue()
{
    static QString value;
    return value;
}

} // namespace

QString deviceId()
{
    return deviceHelperValue();
}

QCoro::Task<> initPlatformState()
{
    QString id = co_await CacheService::shared().getDeviceId();
    if (id.isEmpty()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        co_await CacheService::shared().storeDeviceId(id);
    }
    // Set last, so if storing a new identifier throws, deviceId() is not given the unsaved one.
    deviceHelperValue() = id;
}

} // namespace tovra::device_helper
