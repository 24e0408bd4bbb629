#pragma once

#include "document_editor/core/keyboard_action.h"

namespace tovra::document_editor {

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
