#pragma once

// The check of the rows that claim the phone's screen: drawn into memory (offscreen, minimal)
// they would measure another thing, so they refuse there.

#include <string>

namespace tovra::bench {

/// Why a row that claims the phone's screen cannot measure here: an offscreen or minimal
/// platform draws into memory only. Empty on a real screen.
[[nodiscard]] std::string screenProblem();
/// Without a platform set, the display's when there is one, else offscreen (where the rows that
/// claim a screen refuse). Call before the application is made.
void defaultPlatform();

} // namespace tovra::bench
