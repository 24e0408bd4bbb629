#pragma once

#include <optional>

namespace tovra::document_editor {

enum class TargetPlatform : int { windows, linux, macOS, android, iOS, fuchsia };

/// The platform whose editing conventions the editor follows. Desktop builds other than macOS
/// follow Windows: the product is the Windows client, whatever system it is built on.
[[nodiscard]] TargetPlatform targetPlatform();
/// Replaces the answer of `targetPlatform` (tests, previews); none restores the host's.
void overrideTargetPlatform(std::optional<TargetPlatform> platform);

/// The host operating system is macOS: decides which key is the primary shortcut key.
[[nodiscard]] bool hostIsMac();

} // namespace tovra::document_editor
