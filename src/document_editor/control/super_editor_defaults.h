#pragma once

#include "document_editor/ui/super_editor_parts.h"

namespace tovra::document_editor {

/// The editor's own layers for `SuperEditor::Args::parts`: the input-method client and the
/// keyboard interactor, the mouse interactor over the document scrollable, and the Android and
/// iOS touch interactors.
[[nodiscard]] SuperEditorParts defaultSuperEditorParts();

} // namespace tovra::document_editor
