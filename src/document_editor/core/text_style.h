#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QFont;
class QTextCharFormat;

namespace tovra::document_editor {

/// A text style whose unset properties let another style's show through when merged.
struct TextStyle
{
    /// Logical pixels.
    std::optional<double> fontSize;
    /// A factor of the font size; unset means the font's own line height.
    std::optional<double> lineHeight;
    std::optional<QColor> color;
    std::optional<QColor> backgroundColor;
    /// `QFont::Weight` values (400 normal, 700 bold).
    std::optional<int> fontWeight;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> strikethrough;
    std::optional<QString> fontFamily;

    /// This style with every property that `other` sets replaced by `other`'s.
    [[nodiscard]] TextStyle merge(const TextStyle &other) const;
    [[nodiscard]] QFont font() const;
    [[nodiscard]] QTextCharFormat charFormat() const;
    bool operator==(const TextStyle &) const = default;
};

/// Font size 16 and line height 1.0: the style of text that no stylesheet reached.
[[nodiscard]] TextStyle defaultTextStyle();

} // namespace tovra::document_editor
