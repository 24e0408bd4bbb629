#pragma once

#include <QStringList>

class QWidget;

namespace tovra::test {

/// Whether `text` holds a letter only Vietnamese writes; the đồng's sign after a figure is no word.
[[nodiscard]] bool looksVietnamese(const QString &text);

/// What `root` and its children not hidden show a person that looks Vietnamese: label texts
/// (rich text read as plain), button texts, placeholders, tab titles and accessible names.
[[nodiscard]] QStringList vietnameseTexts(const QWidget &root);

/// Every text `root` and its children not hidden show a person, as `vietnameseTexts` reads them.
[[nodiscard]] QStringList shownTexts(const QWidget &root);

} // namespace tovra::test
