#pragma once

namespace tovra::sandbox {

// A kill switch for the crash tests, reached only through the test controls: the process ends
// at once, as if killed, just before its Nth write to the store from now, so that a test can
// stop a route between any two of its writes and look at what a restart finds.

/// Ends the process at the `writes`th write from now; 0 disarms.
void armCrashAtWrite(int writes);
/// Called before every write of the store.
void crashPointReached();

} // namespace tovra::sandbox
