#pragma once

#include "document_editor/input/text_editing_value.h"

namespace tovra::document_editor {

/// One step of a desktop input method, as `QInputMethodEvent` carries it: text to commit, the
/// new text still being composed, and an optional range around the cursor that the commit
/// replaces (offsets relative to the start of the composing text, or the selection).
struct InputMethodEdit
{
    QString commitString;
    QString preeditString;
    int preeditCursor = -1; // -1: behind the composing text
    int replacementStart = 0;
    int replacementLength = 0;
};

/// The deltas that turn `value` into what the input method now shows: the composing text (else
/// the selection) is replaced by the commit followed by the new composing text.
[[nodiscard]] TextEditingDeltas deltasForInputMethodEdit(const TextEditingValue &value,
                                                         const InputMethodEdit &edit);

} // namespace tovra::document_editor
