#pragma once

#include <QHash>
#include <QString>

namespace tovra {

/// The translated text of `key` in the current locale, with "{name}" placeholders filled from
/// `named`. An unknown key gives the key itself.
[[nodiscard]] QString i18n(const QString &key, const QHash<QString, QString> &named = {});

/// True when `text` is one of the current locale's translated texts, as thrown by a feature
/// that translated its message before raising it.
[[nodiscard]] bool isTranslatedText(const QString &text);

/// Loads assets/translations/<locale>.json; returns false (keeping the previous texts) when the
/// file is missing or malformed.
bool loadTranslations(const QString &locale);
[[nodiscard]] QString currentLocale();

/// The folder of the application's assets: $TOVRA_ASSETS_DIR, else "assets" beside the
/// executable, else the source tree's assets folder.
[[nodiscard]] QString assetsDir();

} // namespace tovra
