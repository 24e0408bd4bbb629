/*
 * Carries what passes between the editor and an input method as plain values: a snapshot of text,
 * selection and composing range, and four kinds of edit to such a snapshot. Each delta holds the
 * old text together with a selection and a composing range, so it can be read without looking up
 * any other state. The four kinds form one variant, and the free functions take that variant, so
 * callers need not unpack it for these common questions.
 */
#pragma once

#include "document_editor/core/document_selection.h"

#include <QString>

#include <variant>
#include <vector>

namespace tovra::document_editor {

/// A range of UTF-16 offsets in the input method's text; (-1, -1) is no range.
struct TextRange
{
    int start = -1;
    int end = -1;

    [[nodiscard]] static TextRange empty() { return {}; }
    // Checks only that both ends are set, not their order: (5, 2) is valid but not normalized.
    [[nodiscard]] bool isValid() const { return start >= 0 && end >= 0; }
    [[nodiscard]] bool isNormalized() const { return start <= end; }
    // Also true for (-1, -1), so ask isValid() first where no range and an empty range must
    // differ.
    [[nodiscard]] bool isCollapsed() const { return start == end; }
    bool operator==(const TextRange &) const = default;
    [[nodiscard]] QString toString() const;
};

/// A selection in the input method's text; base may lie after extent.
struct TextSelection
{
    int baseOffset = -1;
    int extentOffset = -1;
    TextAffinity affinity = TextAffinity::downstream;

    [[nodiscard]] static TextSelection collapsed(int offset,
                                                 TextAffinity affinity = TextAffinity::downstream)
    {
        return {offset, offset, affinity};
    }
    // Gives the lower offset whichever way the selection runs: base 7 and extent 3 give start 3
    // and end 7.
    [[nodiscard]] int start() const { return std::min(baseOffset, extentOffset); }
    [[nodiscard]] int end() const { return std::max(baseOffset, extentOffset); }
    [[nodiscard]] bool isCollapsed() const { return baseOffset == extentOffset; }
    [[nodiscard]] bool isValid() const { return baseOffset >= 0 && extentOffset >= 0; }
    // Direction and affinity count: base 3 with extent 7 differs from base 7 with extent 3, though
    // both cover the same text.
    bool operator==(const TextSelection &) const = default;
    [[nodiscard]] QString toString() const;
};

/// What the input method sees: plain text, a selection and the range still being composed.
struct TextEditingValue
{
    QString text;
    TextSelection selection;
    TextRange composing;

    bool operator==(const TextEditingValue &) const = default;
    [[nodiscard]] QString toString() const;
};

struct TextEditingDeltaInsertion
{
    QString oldText;
    QString textInserted;
    // Starts at 0, which is a real offset, unlike the ranges, whose -1 marks them as unset.
    int insertionOffset = 0;
    TextSelection selection;
    TextRange composing;
};

struct TextEditingDeltaDeletion
{
    QString oldText;
    TextRange deletedRange;
    TextSelection selection;
    TextRange composing;
};

struct TextEditingDeltaReplacement
{
    QString oldText;
    QString replacementText;
    TextRange replacedRange;
    TextSelection selection;
    TextRange composing;
};

/// Only the selection or the composing range changed.
struct TextEditingDeltaNonTextUpdate
{
    QString oldText;
    TextSelection selection;
    TextRange composing;
};

using TextEditingDelta = std::variant<TextEditingDeltaInsertion, TextEditingDeltaDeletion,
                                      TextEditingDeltaReplacement, TextEditingDeltaNonTextUpdate>;
using TextEditingDeltas = std::vector<TextEditingDelta>;

[[nodiscard]] TextRange composingOf(const TextEditingDelta &delta);
[[nodiscard]] bool isNonTextUpdate(const TextEditingDelta &delta);
[[nodiscard]] QString toString(const TextEditingDelta &delta);

enum class TextInputAction : int {
    none,
    unspecified,
    done,
    go,
    search,
    send,
    next,
    previous,
    continueAction,
    join,
    route,
    emergencyCall,
    newline,
};

[[nodiscard]] QString toString(TextInputAction action);

} // namespace tovra::document_editor
