#pragma once

#include <QString>

namespace tovra::test {

/// Where a test writes its pictures: $TOVRA_SCREENSHOT_DIR (created when missing) when someone
/// asked for them, otherwise a temporary folder removed when the test program ends.
[[nodiscard]] QString screenshotFolder();

} // namespace tovra::test
