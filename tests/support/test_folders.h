#pragma once

#include <QString>

namespace tovra::test {

/// Points the process's home, data, cache, config, runtime and temporary folders into one fresh
/// temporary folder, and the session bus at nothing (so no keyring is touched), before anything
/// reads them; the folder is removed when the process exits, after the last static object that
/// writes back into it (the preferences) is gone. Call first thing in main.
void isolateTestFolders();

/// The folder `isolateTestFolders` made; empty before it ran.
[[nodiscard]] QString testFoldersRoot();

} // namespace tovra::test
