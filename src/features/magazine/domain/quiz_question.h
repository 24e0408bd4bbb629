#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tovra::magazine {

/// One question page's content: the options are the document's `li` elements in order, the
/// correct one the first `li` that holds an element (its text wrapped in markup).
struct QuizQuestion
{
    /// The content without its `li` elements.
    QString questionHtml;
    /// Each option's whole text, trimmed.
    QStringList options;
    /// None when no option holds markup.
    std::optional<QString> correct;
};

/// Parses the page's HTML with the HTML parser; a content it cannot read gives no options.
[[nodiscard]] QuizQuestion parseQuizQuestion(const QString &html);

} // namespace tovra::magazine
