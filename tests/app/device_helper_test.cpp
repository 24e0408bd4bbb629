/*
 * Checks that the device id is made once, stored in the preferences and read back from there. Each
 * test installs a cache over its own temporary folder and then runs initPlatformState(), after
 * which deviceId() gives the result. No secure store is installed, so the id has to live in the
 * preferences.
 */
#include "app/device_helper.h"

#include "platform/cache/cache_service.h"
#include "platform/storage/preference_store.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUuid>

namespace tovra::test {
namespace {

TEST(DeviceHelper, MakesARandomIdOnceAndKeepsIt)
{
    QTemporaryDir folder;
    auto preferences = std::make_shared<PreferenceStore>(folder.path());
    CacheService::shared().install(preferences, nullptr);

    runTask(device_helper::initPlatformState());
    const QString first = device_helper::deviceId();
    EXPECT_FALSE(QUuid::fromString(first).isNull());
    EXPECT_EQ(preferences->getString(QStringLiteral("device_id")), first);

    runTask(device_helper::initPlatformState());
    EXPECT_EQ(device_helper::deviceId(), first);

    // Another installation makes another id.
    QTemporaryDir otherFolder;
    // An empty store stands for a new installation. An id merely kept in memory would survive this
    // switch and fail the check below.
    CacheService::shared().install(std::make_shared<PreferenceStore>(otherFolder.path()), nullptr);
    runTask(device_helper::initPlatformState());
    EXPECT_NE(device_helper::deviceId(), first);
}

TEST(DeviceHelper, UsesTheStoredId)
{
    QTemporaryDir folder;
    auto preferences = std::make_shared<PreferenceStore>(folder.path());
    preferences->setString(QStringLiteral("device_id"), QStringLiteral("stored-id"));
    CacheService::shared().install(preferences, nullptr);

    runTask(device_helper::initPlatformState());
    // "stored-id" is no UUID, so the test also shows that a stored value is taken as it is.
    EXPECT_EQ(device_helper::deviceId(), QStringLiteral("stored-id"));
}

} // namespace
} // namespace tovra::test
