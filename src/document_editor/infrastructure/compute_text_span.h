#pragma once

#include "document_editor/attributed/attributed_text.h"
#include "document_editor/core/text_style.h"

#include <QList>
#include <QRegularExpression>

#include <functional>
#include <optional>

namespace tovra::document_editor {

/// A "#" and one or more tag letters, at the start of a line or after one whitespace character
/// (which then belongs to the match).
[[nodiscard]] const QRegularExpression &hashTagRegExp();

/// A copy of `text` whose "hashtag" spans are the matches of the hashtag pattern, each run
/// carrying its tag (the match without the whitespace around it).
[[nodiscard]] AttributedText withHashtagSpans(const AttributedText &text);

/// One styled run of a text; `hashtag` is set on a run that a tap on a hashtag reaches.
struct TextRun
{
    int start = 0;
    int length = 0;
    AttributionSet attributions;
    TextStyle style;
    std::optional<QString> hashtag;

    bool operator==(const TextRun &) const = default;
};

/// The styled runs of `text`: its own hashtag spans are replaced by the matches of the hashtag
/// pattern, then each collapsed span becomes a run styled by `styleBuilder`. An empty text gives
/// one empty run styled for the empty set. `text` itself is not changed.
[[nodiscard]] QList<TextRun>
computeTextSpan(const AttributedText &text,
                const std::function<TextStyle(const AttributionSet &)> &styleBuilder);

} // namespace tovra::document_editor
