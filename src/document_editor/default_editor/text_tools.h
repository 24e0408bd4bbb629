#pragma once

#include "document_editor/core/document_selection.h"

#include <QString>

#include <optional>

namespace tovra::document_editor {

class DocumentLayout;

/// 0 at 0; otherwise the start of the character that ends at, or contains, `offset`.
[[nodiscard]] int getCharacterStartBounds(const QString &text, int offset);
/// The length at the length; otherwise the end of the character that starts at, or contains, it.
[[nodiscard]] int getCharacterEndBounds(const QString &text, int offset);

enum class TextDirection : int { ltr, rtl };

/// Decided by the first code point after leading white space only.
[[nodiscard]] TextDirection getParagraphDirection(const QString &text);

/// None unless the position is a text position in a node drawn by a text component.
[[nodiscard]] std::optional<DocumentSelection>
getWordSelection(const DocumentLayout &documentLayout, const DocumentPosition &position);
[[nodiscard]] std::optional<DocumentSelection>
getParagraphSelection(const DocumentLayout &documentLayout, const DocumentPosition &position);

} // namespace tovra::document_editor
