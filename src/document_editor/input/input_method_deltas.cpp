#include "document_editor/input/input_method_deltas.h"

namespace tovra::document_editor {
namespace {

TextEditingDelta deltaReplacing(const QString &oldText, TextRange range, const QString &newText,
                                TextSelection selection, TextRange composing,
                                bool committingComposedText = false)
{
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

QString applied(const QString &text, TextRange range, const QString &newText)
{
    return text.left(range.start) + newText + text.mid(range.end);
}

} // namespace

TextEditingDeltas deltasForInputMethodEdit(const TextEditingValue &value,
                                           const InputMethodEdit &edit)
{
    if (!value.selection.isValid())
        return {};
    const int length = int(value.text.size());
    const bool composing = value.composing.isValid() && !value.composing.isCollapsed() &&
                           value.composing.end <= length;
    TextRange target =
        composing ? value.composing : TextRange{value.selection.start(), value.selection.end()};
    target.end = std::min(target.end, length);
    target.start = std::min(target.start, target.end);

    TextEditingDeltas deltas;
    QString text = value.text;
    if (edit.replacementStart != 0 || edit.replacementLength > 0) {
        const int from = std::clamp(target.start + edit.replacementStart, 0, length);
        const TextRange around{from, std::clamp(from + edit.replacementLength, from, length)};
        if (around.end >= target.start && around.start <= target.end) {
            target =
                TextRange{std::min(around.start, target.start), std::max(around.end, target.end)};
        } else {
            // Text away from the cursor goes first; the target moves when it lay behind it.
            const TextSelection caret = TextSelection::collapsed(
                around.start < target.start ? target.start - (around.end - around.start)
                                            : target.start);
            deltas.push_back(deltaReplacing(text, around, QString(), caret, TextRange::empty()));
            text = applied(text, around, QString());
            if (around.start < target.start) {
                target.start -= around.end - around.start;
                target.end -= around.end - around.start;
            }
        }
    }

    const QString newText = edit.commitString + edit.preeditString;
    const int composingStart = target.start + int(edit.commitString.size());
    const int cursorInPreedit = edit.preeditCursor < 0
                                    ? int(edit.preeditString.size())
                                    : std::min(edit.preeditCursor, int(edit.preeditString.size()));
    const TextSelection selection = TextSelection::collapsed(composingStart + cursorInPreedit);
    const TextRange newComposing =
        edit.preeditString.isEmpty()
            ? TextRange::empty()
            : TextRange{composingStart, composingStart + int(edit.preeditString.size())};
    deltas.push_back(deltaReplacing(text, target, newText, selection, newComposing, composing));
    return deltas;
}

} // namespace tovra::document_editor
