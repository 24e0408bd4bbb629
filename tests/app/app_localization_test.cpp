#include "app/app_localization.h"

#include "core/i18n.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

namespace tovra::test {
namespace {

TEST(AppLocalization, StartsInVietnameseAndRestoresTheSavedLocale)
{
    QTemporaryDir folder;
    initLocalization(folder.path());
    EXPECT_EQ(currentLocale(), QStringLiteral("vi"));
    EXPECT_EQ(i18n(QStringLiteral("cancel")), QStringLiteral("Hủy"));

    EXPECT_FALSE(setAppLocale(QStringLiteral("fr")));
    EXPECT_TRUE(setAppLocale(QStringLiteral("en")));

    // The next start.
    loadTranslations(QStringLiteral("vi"));
    initLocalization(folder.path());
    EXPECT_EQ(currentLocale(), QStringLiteral("en"));
    EXPECT_EQ(i18n(QStringLiteral("cancel")), QStringLiteral("Cancel"));

    // A locale that is not offered is never restored.
    QSettings(folder.filePath(QStringLiteral("locale.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("locale"), QStringLiteral("fr"));
    initLocalization(folder.path());
    EXPECT_EQ(currentLocale(), QStringLiteral("vi"));
}

} // namespace
} // namespace tovra::test
