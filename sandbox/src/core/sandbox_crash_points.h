#pragma once

namespace tovra::sandbox {

// Faults at the store's writes for the crash and disk tests, reached only through the test
// controls. A kill: the process ends at once, as if killed, just before its Nth write to the
// store from now, so that a test can stop a route between any two of its writes and look at
// what a restart finds. A full disk: every write fails as SQLite fails when the disk is full.

/// Ends the process at the `writes`th write from now; 0 disarms.
void armCrashAtWrite(int writes);
/// While set, every write throws `SandboxStoreFull`.
void setStoreFull(bool full);
/// Called before every write of the store.
void crashPointReached();

} // namespace tovra::sandbox
