#include "sandbox_crash_points.h"
#include "sandbox_store.h"

#include <cstdio>
#include <cstdlib>

namespace tovra::sandbox {

namespace {

// Process-wide, like the crash it stands for; the server thread alone writes the store.
int g_writesLeft = 0;
bool g_storeFull = false;

} // namespace

void armCrashAtWrite(int writes)
{
    g_writesLeft = writes > 0 ? writes : 0;
}

void setStoreFull(bool full)
{
    g_storeFull = full;
}

void crashPointReached()
{
    if (g_storeFull)
        throw SandboxStoreFull("database or disk is full");
    if (g_writesLeft == 0 || --g_writesLeft > 0)
        return;
    std::fputs("sandbox: stopped at the armed write\n", stderr);
    std::_Exit(86); // no clean-up, no commit: what a kill leaves
}

} // namespace tovra::sandbox
