#pragma once

namespace tovra {

class MainWindow;

/// With TOVRA_EXIT_AFTER_FIRST_FRAME set, writes "first-frame <ms> <route>" (milliseconds since
/// the process started, and the first route) to standard output once the first route's page has
/// been painted, then quits. Used by the start-up benchmark; does nothing otherwise.
void installFirstFrameProbe(MainWindow &window);

/// With TOVRA_STARTUP_TRACE set, writes "startup <ms> <what>" (milliseconds since the process
/// started) to the error output: where a start spends its time. Does nothing otherwise.
void startupMark(const char *what);

} // namespace tovra
