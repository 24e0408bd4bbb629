#pragma once

#include <QList>
#include <QString>

namespace tovra::document_editor {

/// A plain text selection: base and extent offsets, start <= end; all -1 when invalid.
struct PlainTextSelection
{
    int baseOffset = -1;
    int extentOffset = -1;

    [[nodiscard]] int start() const { return std::min(baseOffset, extentOffset); }
    [[nodiscard]] int end() const { return std::max(baseOffset, extentOffset); }
    [[nodiscard]] bool isValid() const { return baseOffset >= 0 && extentOffset >= 0; }
    bool operator==(const PlainTextSelection &) const = default;
};

/// Start and exclusive end of a range of text.
struct PlainTextRange
{
    int start = 0;
    int end = 0;
    bool operator==(const PlainTextRange &) const = default;
};

/// The word around `offset`, words being separated by the space character only.
[[nodiscard]] PlainTextSelection expandPositionToWord(const QString &text, int offset);
[[nodiscard]] QList<PlainTextRange> calculateAllWordBoundaries(const QString &text);

} // namespace tovra::document_editor
