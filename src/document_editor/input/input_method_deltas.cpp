/*
 * Turns one input method edit, with its commit string, composing text and optional replacement
 * range, into a single text delta against the current value. deltasForInputMethodEdit first works
 * out which range of the old text changes and what the new text is, then deltaReplacing picks the
 * delta type that describes it. Offsets count QString's UTF-16 units.
 */
#include "document_editor/input/input_method_deltas.h"

namespace tovra::document_editor {
namespace {

TextEditingDelta deltaReplacing(const QString &oldText, TextRange range, const QString &newText,
                                TextSelection selection, TextRange composing,
                                bool committingComposedText = false)
{
    // The order matters: once this case is ruled out, a collapsed range must be an insertion, and
    // empty text over a wider range must be a deletion.
    if (range.isCollapsed() && newText.isEmpty())
        return TextEditingDeltaNonTextUpdate{oldText, selection, composing};
    if (range.isCollapsed())
        return TextEditingDeltaInsertion{oldText, newText, range.start, selection, composing};
    if (newText.isEmpty())
        return TextEditingDeltaDeletion{oldText, range, selection, composing};
    // Committing what was composed changes no text, only the composing range.
    if (committingComposedText && oldText.mid(range.start, range.end - range.start) == newText)
        return TextEditingDeltaNonTextUpdate{oldText, selection, composing};
    return TextEditingDeltaReplacement{oldText, newText, range, selection, composing};
}

} // namespace

TextEditingDeltas deltasForInputMethodEdit(const TextEditingValue &value,
                                           const InputMethodEdit &edit)
{
    // Without a valid selection there is no place to apply the edit, so no delta results.
    if (!value.selection.isValid())
        return {};
    const int length = int(value.text.size());
    // A composing range that is collapsed or runs past the text is ignored, and the edit then
    // applies to the selection.
    const bool composing = value.composing.isValid() && !value.composing.isCollapsed() &&
                           value.composing.end <= length;
    TextRange target =
        composing ? value.composing : TextRange{value.selection.start(), value.selection.end()};
    // End is clamped before start, so that start <= end <= length holds afterwards.
    target.end = std::min(target.end, length);
    target.start = std::min(target.start, target.end);

    // Qt puts the commit where the replaced text was and the composing text at the cursor;
    // text between the two stays, so the cursor keeps its place behind it.
    QString head = edit.commitString;
    QString tail;
    if (edit.replacementStart != 0 || edit.replacementLength > 0) {
        const int from = std::clamp(target.start + edit.replacementStart, 0, length);
        const TextRange around{from, std::clamp(from + edit.replacementLength, from, length)};
        // The replaced range lies wholly before the target. With "abcd", the cursor at 4,
        // replacementStart -3, length 1 and commit "X", around is 1 to 2, head becomes "Xcd" and
        // the target 1 to 4, giving "aXcd" with the cursor still at 4.
        if (around.end < target.start) {
            head += value.text.mid(around.end, target.start - around.end);
            target.start = around.start;
        } else if (around.start > target.end) {
            // Here the replaced range lies after the target, so the commit moves into the tail,
            // behind the text kept between them, and the composing text goes in front of both.
            tail = value.text.mid(target.end, around.start - target.end) + edit.commitString;
            head.clear();
            target.end = around.end;
        } else {
            // Ranges that overlap or touch leave nothing to keep between them, so their union is
            // replaced.
            target =
                TextRange{std::min(around.start, target.start), std::max(around.end, target.end)};
        }
    }

    const QString newText = head + edit.preeditString + tail;
    const int composingStart = target.start + int(head.size());
    // A negative cursor means the end of the composing text, and a larger one is capped there: for
    // "abc", both -1 and 5 give 3.
    const int cursorInPreedit = edit.preeditCursor < 0
                                    ? int(edit.preeditString.size())
                                    : std::min(edit.preeditCursor, int(edit.preeditString.size()));
    const TextSelection selection = TextSelection::collapsed(composingStart + cursorInPreedit);
    const TextRange newComposing =
        edit.preeditString.isEmpty()
            ? TextRange::empty()
            : TextRange{composingStart, composingStart + int(edit.preeditString.size())};
    return {deltaReplacing(value.text, target, newText, selection, newComposing, composing)};
}

} // namespace tovra::document_editor
