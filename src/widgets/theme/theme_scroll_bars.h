#pragma once

#include <QString>

namespace tovra {

/// The scroll bars of the phone-shaped window: a thin rounded handle on a clear track, without
/// arrow buttons, in the theme's colours.
[[nodiscard]] QString themeScrollBarStyleSheet();
/// Gives every scroll bar of the application that look; called once at start-up.
void installThemeScrollBars();

} // namespace tovra
