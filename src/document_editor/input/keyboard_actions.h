#pragma once

#include "document_editor/core/edit_context.h"
#include "document_editor/input/editor_key_event.h"

#include <functional>
#include <vector>

namespace tovra::document_editor {

enum class ExecutionInstruction : int {
    continueExecution, // declined: the next action runs
    haltExecution,     // handled: the run stops
    blocked,           // the run stops and the key counts as not handled
};

using KeyboardAction =
    std::function<ExecutionInstruction(const EditContext &editContext, const EditorKeyEvent &)>;
using KeyboardActions = std::vector<KeyboardAction>;

ExecutionInstruction doNothingWhenThereIsNoSelection(const EditContext &, const EditorKeyEvent &);
ExecutionInstruction pasteWhenCmdVIsPressed(const EditContext &, const EditorKeyEvent &);
ExecutionInstruction copyWhenCmdCIsPressed(const EditContext &, const EditorKeyEvent &);
ExecutionInstruction cutWhenCmdXIsPressed(const EditContext &, const EditorKeyEvent &);
ExecutionInstruction selectAllWhenCmdAIsPressed(const EditContext &, const EditorKeyEvent &);
ExecutionInstruction moveUpDownLeftAndRightWithArrowKeys(const EditContext &,
                                                         const EditorKeyEvent &);
ExecutionInstruction moveToLineStartWithHome(const EditContext &, const EditorKeyEvent &);
ExecutionInstruction moveToLineEndWithEnd(const EditContext &, const EditorKeyEvent &);
ExecutionInstruction tabToIndentListItem(const EditContext &, const EditorKeyEvent &);
ExecutionInstruction shiftTabToUnIndentListItem(const EditContext &, const EditorKeyEvent &);
ExecutionInstruction backspaceToUnIndentListItem(const EditContext &, const EditorKeyEvent &);
ExecutionInstruction backspaceToClearParagraphBlockType(const EditContext &,
                                                        const EditorKeyEvent &);
ExecutionInstruction cmdBToToggleBold(const EditContext &, const EditorKeyEvent &);
ExecutionInstruction cmdIToToggleItalics(const EditContext &, const EditorKeyEvent &);
ExecutionInstruction shiftEnterToInsertNewlineInBlock(const EditContext &, const EditorKeyEvent &);
ExecutionInstruction backspaceToRemoveUpstreamContent(const EditContext &, const EditorKeyEvent &);
ExecutionInstruction deleteToRemoveDownstreamContent(const EditContext &, const EditorKeyEvent &);

/// The editor's list, in the order that gives list items and block types their own Backspace.
[[nodiscard]] const KeyboardActions &defaultImeKeyboardActions();

/// Runs `actions` from the top until one decides; true when the key counts as handled. Releases
/// run nothing and count as handled.
bool runKeyboardActions(const KeyboardActions &actions, const EditContext &editContext,
                        const EditorKeyEvent &keyEvent);

} // namespace tovra::document_editor
