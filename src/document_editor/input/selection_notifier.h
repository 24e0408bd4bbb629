#pragma once

#include "document_editor/core/document_selection.h"
#include "document_editor/infrastructure/change_notifier.h"

#include <optional>

namespace tovra::document_editor {

/// The composer's selection as the gesture code reads and writes it.
using SelectionNotifier = ValueNotifier<std::optional<DocumentSelection>>;

} // namespace tovra::document_editor
