#pragma once

#include <QString>

#include <optional>

namespace tovra::document_editor {

/// A caret step by word or by line instead of by character; none means one character.
struct MovementModifier
{
    QString id;

    static MovementModifier word() { return MovementModifier{QStringLiteral("word")}; }
    static MovementModifier line() { return MovementModifier{QStringLiteral("line")}; }
    bool operator==(const MovementModifier &) const = default;
};

// Offsets are UTF-16 code units; a character is an extended grapheme cluster. Each throws
// `EditorException` ("Index '...' is out of string range.") for an offset outside 0..length, and
// gives none when there is nothing to move over.
[[nodiscard]] std::optional<int> moveOffsetUpstreamByCharacter(const QString &text, int offset);
[[nodiscard]] std::optional<int> moveOffsetDownstreamByCharacter(const QString &text, int offset);
[[nodiscard]] std::optional<int> moveOffsetUpstreamByWord(const QString &text, int offset);
[[nodiscard]] std::optional<int> moveOffsetDownstreamByWord(const QString &text, int offset);

/// The grapheme boundary at or before `offset`, and the ones next to a boundary.
[[nodiscard]] int graphemeBoundaryAtOrBefore(const QString &text, int offset);
[[nodiscard]] int previousGraphemeBoundary(const QString &text, int offset);
[[nodiscard]] int nextGraphemeBoundary(const QString &text, int offset);

} // namespace tovra::document_editor
