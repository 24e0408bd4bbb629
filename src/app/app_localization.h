#pragma once

#include <QString>
#include <QStringList>

namespace tovra {

/// "vi" and "en", language codes only.
[[nodiscard]] const QStringList &supportedLocales();

/// Restores the locale saved in `dataFolder` (the start locale "vi" without one) and loads its
/// translations.
void initLocalization(const QString &dataFolder);

/// Switches to `locale` and saves it for the next start; false for an unsupported locale.
bool setAppLocale(const QString &locale);

} // namespace tovra
