#pragma once

#include <QString>

namespace tovra::test {

/// Where a test writes its pictures: $TOVRA_SCREENSHOT_DIR (created when missing) when someone
/// asked for them, otherwise a temporary folder removed when the test program ends.
[[nodiscard]] QString screenshotFolder();

/// True when someone asked for pictures ($TOVRA_SCREENSHOT_DIR is set).
[[nodiscard]] bool picturesAsked();

/// Lets fades, slides and loading pictures finish before a picture someone will look at. Only
/// the look depends on it, so a run that keeps no pictures does not wait.
void settleForPicture(int ms);

} // namespace tovra::test
