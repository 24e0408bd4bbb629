/*
 * Maps key presses to editing operations through an ordered list of small actions.
 * runKeyboardActions offers a key to one action after another until one answers with something
 * other than continueExecution. An action passes on keys it does not know, and mostly also those
 * whose operation reports that it did nothing, so a later, more general action can still take
 * them. The order in defaultImeKeyboardActions is therefore part of the behaviour.
 */
#include "document_editor/input/keyboard_actions.h"

#include "document_editor/core/document_composer.h"
#include "document_editor/core/document_editor.h"
#include "document_editor/default_editor/text_node.h"
#include "document_editor/infrastructure/target_platform.h"
#include "document_editor/input/input_logs.h"

#include <Qt>

namespace tovra::document_editor {
namespace {

using enum ExecutionInstruction;

// Turns an operation's result into the chain's answer: false lets the next action try the same
// key.
ExecutionInstruction haltIf(bool handled)
{
    return handled ? haltExecution : continueExecution;
}

const std::optional<DocumentSelection> &selectionOf(const EditContext &context)
{
    return context.composer.selection();
}

bool isShortcut(const EditorKeyEvent &event, Qt::Key key)
{
    return isPrimaryShortcutKeyPressed(event) && event.key == key;
}

bool isWindowsOrLinux()
{
    const TargetPlatform platform = targetPlatform();
    return platform == TargetPlatform::windows || platform == TargetPlatform::linux;
}

// The collapsed caret's text offset in a node of type `Node`, or none.
template<typename Node> std::optional<int> collapsedTextOffsetIn(const EditContext &context)
{
    const auto &selection = selectionOf(context);
    if (!selection || !selection->isCollapsed())
        return std::nullopt;
    // The cast also fails for a null node, so a selection pointing at a node that no longer exists
    // gives none.
    const auto node = context.editor.document().getNode(selection->extent);
    if (!dynamic_cast<const Node *>(node.get()))
        return std::nullopt;
    // A position that is not a text position has no offset to report.
    const auto *position = asText(selection->extent.nodePosition);
    if (!position)
        return std::nullopt;
    return position->offset;
}

ExecutionInstruction toggleStyle(const EditContext &context, const Attribution &attribution)
{
    // Dereferences the selection unchecked, so callers must be sure there is one. With a caret the
    // style changes on the composer, with a range on the selected text.
    const AttributionSet attributions{attribution};
    if (selectionOf(context)->isCollapsed())
        context.operations.toggleComposerAttributions(attributions);
    else
        context.operations.toggleAttributionsOnSelection(attributions);
    return haltExecution;
}

} // namespace

ExecutionInstruction doNothingWhenThereIsNoSelection(const EditContext &context,
                                                     const EditorKeyEvent &)
{
    // Halting here spares the later actions in the list a missing selection, and also means that
    // no key reaches them without one.
    return selectionOf(context) ? continueExecution : haltExecution;
}

ExecutionInstruction pasteWhenCmdVIsPressed(const EditContext &context, const EditorKeyEvent &event)
{
    // The selection is tested here too, so the action also holds when used in a list without the
    // guard in front.
    if (!isShortcut(event, Qt::Key_V) || !selectionOf(context))
        return continueExecution;
    context.operations.paste();
    return haltExecution;
}

ExecutionInstruction copyWhenCmdCIsPressed(const EditContext &context, const EditorKeyEvent &event)
{
    if (!isShortcut(event, Qt::Key_C) || !selectionOf(context))
        return continueExecution;
    // With only a caret there is nothing to copy, but the shortcut is still used up, so no later
    // action sees it.
    if (!selectionOf(context)->isCollapsed())
        context.operations.copy();
    return haltExecution;
}

ExecutionInstruction cutWhenCmdXIsPressed(const EditContext &context, const EditorKeyEvent &event)
{
    if (!isShortcut(event, Qt::Key_X) || !selectionOf(context))
        return continueExecution;
    // As with copying, a caret cuts nothing and still consumes the key.
    if (!selectionOf(context)->isCollapsed())
        context.operations.cut();
    return haltExecution;
}

ExecutionInstruction selectAllWhenCmdAIsPressed(const EditContext &context,
                                                const EditorKeyEvent &event)
{
    if (!isShortcut(event, Qt::Key_A))
        return continueExecution;
    // In the default list the selection guard runs first, so this is reached only when there
    // already is a selection.
    return haltIf(context.operations.selectAll());
}

ExecutionInstruction moveUpDownLeftAndRightWithArrowKeys(const EditContext &context,
                                                         const EditorKeyEvent &event)
{
    const int key = event.key;
    const bool sideways = key == Qt::Key_Left || key == Qt::Key_Right;
    if (!sideways && key != Qt::Key_Up && key != Qt::Key_Down)
        return continueExecution;
    const TargetPlatform platform = targetPlatform();
    // Alt with an arrow belongs to the system there.
    if (platform == TargetPlatform::windows && event.alt)
        return continueExecution;
    // Unlike on Windows, Alt with Left or Right goes on here; it adds no modifier and moves by the
    // plain step.
    if (platform == TargetPlatform::linux && event.alt && !sideways)
        return continueExecution;

    if (!sideways) {
        // Vertical moves look at Shift only; Control and Meta make no difference to them.
        return haltIf(key == Qt::Key_Up ? context.operations.moveCaretUp(event.shift)
                                        : context.operations.moveCaretDown(event.shift));
    }
    // Left empty, it stands for the plain step. On macOS Meta is tested before Alt, so
    // Meta+Alt+Left moves by line, not by word.
    std::optional<MovementModifier> modifier;
    if (isWindowsOrLinux() && event.control)
        modifier = MovementModifier::word();
    else if (platform == TargetPlatform::macOS && event.meta)
        modifier = MovementModifier::line();
    else if (platform == TargetPlatform::macOS && event.alt)
        modifier = MovementModifier::word();
    return haltIf(key == Qt::Key_Left
                      ? context.operations.moveCaretUpstream(event.shift, modifier)
                      : context.operations.moveCaretDownstream(event.shift, modifier));
}

ExecutionInstruction moveToLineStartWithHome(const EditContext &context,
                                             const EditorKeyEvent &event)
{
    // On macOS the key is passed on; there Meta with an arrow does the line movement.
    if (!isWindowsOrLinux() || event.key != Qt::Key_Home)
        return continueExecution;
    return haltIf(context.operations.moveCaretUpstream(event.shift, MovementModifier::line()));
}

ExecutionInstruction moveToLineEndWithEnd(const EditContext &context, const EditorKeyEvent &event)
{
    if (!isWindowsOrLinux() || event.key != Qt::Key_End)
        return continueExecution;
    return haltIf(context.operations.moveCaretDownstream(event.shift, MovementModifier::line()));
}

ExecutionInstruction tabToIndentListItem(const EditContext &context, const EditorKeyEvent &event)
{
    // Qt reports Shift+Tab as Backtab.
    if (event.key != Qt::Key_Tab || event.shift)
        return continueExecution;
    // Outside a list item, an operation that reports false leaves the Tab to the actions after
    // this one.
    return haltIf(context.operations.indentListItem());
}

ExecutionInstruction shiftTabToUnIndentListItem(const EditContext &context,
                                                const EditorKeyEvent &event)
{
    // Accepts both forms, so it does not matter whether the event arrives as Backtab or as Tab
    // with Shift.
    const bool shiftTab = event.key == Qt::Key_Backtab || (event.key == Qt::Key_Tab && event.shift);
    if (!shiftTab)
        return continueExecution;
    return haltIf(context.operations.unindentListItem());
}

ExecutionInstruction backspaceToUnIndentListItem(const EditContext &context,
                                                 const EditorKeyEvent &event)
{
    // An empty optional also differs from 0, so a range, another node type or a caret at offset 3
    // all pass the key on. Only a caret right at the start of a list item unindents.
    if (event.key != Qt::Key_Backspace || collapsedTextOffsetIn<ListItemNode>(context) != 0)
        return continueExecution;
    return haltIf(context.operations.unindentListItem());
}

ExecutionInstruction backspaceToClearParagraphBlockType(const EditContext &context,
                                                        const EditorKeyEvent &event)
{
    // Same test for paragraphs. If the conversion reports false, the key goes on to
    // backspaceToRemoveUpstreamContent.
    if (event.key != Qt::Key_Backspace || collapsedTextOffsetIn<ParagraphNode>(context) != 0)
        return continueExecution;
    return haltIf(context.operations.convertToParagraph());
}

// Reached only behind doNothingWhenThereIsNoSelection, which guarantees a selection.
ExecutionInstruction cmdBToToggleBold(const EditContext &context, const EditorKeyEvent &event)
{
    if (!isShortcut(event, Qt::Key_B))
        return continueExecution;
    return toggleStyle(context, boldAttribution());
}

ExecutionInstruction cmdIToToggleItalics(const EditContext &context, const EditorKeyEvent &event)
{
    if (!isShortcut(event, Qt::Key_I))
        return continueExecution;
    return toggleStyle(context, italicsAttribution());
}

ExecutionInstruction shiftEnterToInsertNewlineInBlock(const EditContext &context,
                                                      const EditorKeyEvent &event)
{
    const bool enter = event.key == Qt::Key_Return || event.key == Qt::Key_Enter;
    // Enter without Shift is not handled here and passes on.
    if (!enter || !event.shift)
        return continueExecution;
    return haltIf(context.operations.insertPlainText(QStringLiteral("\n")));
}

ExecutionInstruction backspaceToRemoveUpstreamContent(const EditContext &context,
                                                      const EditorKeyEvent &event)
{
    // Backspace with Meta or Alt is left to others; Control is not tested and deletes like the
    // plain key.
    if (event.key != Qt::Key_Backspace || event.meta || event.alt)
        return continueExecution;
    return haltIf(context.operations.deleteUpstream());
}

ExecutionInstruction deleteToRemoveDownstreamContent(const EditContext &context,
                                                     const EditorKeyEvent &event)
{
    if (event.key != Qt::Key_Delete)
        return continueExecution;
    return haltIf(context.operations.deleteDownstream());
}

const KeyboardActions &defaultImeKeyboardActions()
{
    // Built once, on the first call. The selection guard must stay first, because toggleStyle
    // relies on it. The two Backspace actions for the start of a block must stay ahead of the
    // general one, which would otherwise delete upstream before they get a chance.
    static const KeyboardActions actions{
        doNothingWhenThereIsNoSelection,
        pasteWhenCmdVIsPressed,
        copyWhenCmdCIsPressed,
        cutWhenCmdXIsPressed,
        selectAllWhenCmdAIsPressed,
        moveUpDownLeftAndRightWithArrowKeys,
        moveToLineStartWithHome,
        moveToLineEndWithEnd,
        tabToIndentListItem,
        shiftTabToUnIndentListItem,
        backspaceToUnIndentListItem,
        backspaceToClearParagraphBlockType,
        cmdBToToggleBold,
        cmdIToToggleItalics,
        shiftEnterToInsertNewlineInBlock,
        backspaceToRemoveUpstreamContent,
        deleteToRemoveDownstreamContent,
    };
    return actions;
}

bool runKeyboardActions(const KeyboardActions &actions, const EditContext &editContext,
                        const EditorKeyEvent &keyEvent)
{
    if (!keyEvent.isDown) {
        editorLog(
            kKeysLog, LogLevel::finer,
            QStringLiteral("Received key event, but ignoring because it's not a down event: ") +
                keyEvent.toString());
        // A key release counts as handled, so the caller sees true although no action ran.
        return true;
    }
    editorLog(kKeysLog, LogLevel::info,
              QStringLiteral("Handling key press: ") + keyEvent.toString());
    ExecutionInstruction instruction = continueExecution;
    for (const auto &action : actions) {
        instruction = action(editContext, keyEvent);
        // Any answer other than continueExecution ends the chain, but only haltExecution is
        // reported as handled. An empty list, or one where every action passes, gives false.
        if (instruction != continueExecution)
            break;
    }
    return instruction == haltExecution;
}

} // namespace tovra::document_editor
