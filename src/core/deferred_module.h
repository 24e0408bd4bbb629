#pragma once

class QString;

namespace tovra {

/// The symbol `entry` of the module (a shared library built beside the application) at
/// `path`. The module is loaded at the first call and stays loaded, so what it links is not
/// loaded at start-up. Throws std::runtime_error when the module or its entry is missing.
[[nodiscard]] void *deferredModuleEntry(const QString &path, const char *entry);

} // namespace tovra
