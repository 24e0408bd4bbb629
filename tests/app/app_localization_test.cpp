/*
 * Checks that a chosen language outlives a restart and that the English texts write money as the
 * app's figures do. In the first test a temporary folder links the simulated starts: setAppLocale
 * saves the choice and a later initLocalization reads it back. The second test reads the English
 * JSON asset directly.
 */
#include "app/app_localization.h"

#include "core/i18n.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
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
    // Vietnamese was loaded again just before, so the English expected here has to come from the
    // folder and not from texts still in memory.
    initLocalization(folder.path());
    EXPECT_EQ(currentLocale(), QStringLiteral("en"));
    EXPECT_EQ(i18n(QStringLiteral("cancel")), QStringLiteral("Cancel"));

    // A locale that is not offered is never restored.
    QSettings(folder.filePath(QStringLiteral("locale.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("locale"), QStringLiteral("fr"));
    initLocalization(folder.path());
    EXPECT_EQ(currentLocale(), QStringLiteral("vi"));
}

// Amounts in đồng are grouped with dots in both languages, as every figure the app formats.
TEST(AppLocalization, EnglishTextsGroupDongLikeTheFigures)
{
    QFile file(assetsDir() + QStringLiteral("/translations/en.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject texts = QJsonDocument::fromJson(file.readAll()).object();
    ASSERT_FALSE(texts.isEmpty());
    const QRegularExpression commaGrouped(QStringLiteral("\\d,\\d{3}(,\\d{3})*đ"));
    // A text with "1,500đ" matches and fails, while "1.500đ" passes. A value that is not a string
    // reads as empty and passes as well.
    for (auto it = texts.constBegin(); it != texts.constEnd(); ++it)
        EXPECT_FALSE(commaGrouped.match(it.value().toString()).hasMatch())
            << it.key().toStdString() << ": " << it.value().toString().toStdString();
}

} // namespace
} // namespace tovra::test
