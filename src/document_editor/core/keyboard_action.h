#pragma once

#include "document_editor/core/edit_context.h"
#include "document_editor/infrastructure/editor_key_event.h"

#include <functional>
#include <vector>

namespace tovra::document_editor {

enum class ExecutionInstruction : int {
    continueExecution, // declined: the next action runs
    haltExecution,     // handled: the run stops
    blocked,           // the run stops and the key counts as not handled
};

/// Looks at one key and acts on the document or declines; keeps no state of its own.
using KeyboardAction =
    std::function<ExecutionInstruction(const EditContext &editContext, const EditorKeyEvent &)>;
using KeyboardActions = std::vector<KeyboardAction>;

} // namespace tovra::document_editor
