/*
 * Restores, switches and saves the display language. initLocalization comes first because it sets
 * the path setAppLocale writes to; without it a switch works but is not saved.
 */
#include "app/app_localization.h"

#include "core/i18n.h"

#include <QDir>
#include <QSettings>

namespace tovra {

namespace {

const QString kLocaleStart = QStringLiteral("vi");
const QString kLocaleSettingKey = QStringLiteral("locale");

QString &localeSettingsFile()
{
    static QString path;
    return path;
}

} // namespace

const QStringList &supportedLocales()
{
    static const QStringList locales{QStringLiteral("vi"), QStringLiteral("en")};
    return locales;
}

void initLocalization(const QString &dataFolder)
{
    localeSettingsFile() = QDir(dataFolder).filePath(QStringLiteral("locale.ini"));
    QString locale = kLocaleStart;
    if (QFile::exists(localeSettingsFile())) {
        const QSettings settings(localeSettingsFile(), QSettings::IniFormat);
        const QString saved = settings.value(kLocaleSettingKey).toString();
        // Only exact codes count: a saved "en_US" is ignored and "vi" stays.
        if (supportedLocales().contains(saved))
            locale = saved;
    }
    if (!loadTranslations(locale))
        loadTranslations(kLocaleStart);
}

bool setAppLocale(const QString &locale)
{
    // The file is written only after the translations loaded, so a failed switch leaves the saved
    // locale alone.
    if (!supportedLocales().contains(locale) || !loadTranslations(locale))
        return false;
    if (!localeSettingsFile().isEmpty()) {
        QSettings settings(localeSettingsFile(), QSettings::IniFormat);
        settings.setValue(kLocaleSettingKey, locale);
    }
    return true;
}

} // namespace tovra
