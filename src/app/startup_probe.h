#pragma once

namespace tovra {

class MainWindow;

/// With TOVRA_EXIT_AFTER_FIRST_FRAME set, writes "first-frame <ms> <route>" (milliseconds since
/// the process started, and the first route) to standard output once the first route's page has
/// been painted, then quits. Used by the start-up benchmark; does nothing otherwise.
void installFirstFrameProbe(MainWindow &window);

} // namespace tovra
