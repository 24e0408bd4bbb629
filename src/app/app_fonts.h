#pragma once

#include <QString>

namespace tovra {

/// Loads the Roboto faces into the application's font database and makes Roboto the default
/// font (pixel-sized, so the system text size does not change the pages). Returns how many
/// faces were loaded; 0 when the fonts are not installed.
int loadAppFonts(const QString &folder = QString());

} // namespace tovra
