#pragma once

#include "document_editor/attributed/attributed_text.h"
#include "document_editor/core/mutable_document.h"
#include "document_editor/core/stylesheet.h"

#include <QList>

#include <memory>

namespace tovra::document_editor::bench {

/// 14 px text with 1.5 line height, padded 16 on every side; bold drawn bold.
[[nodiscard]] std::shared_ptr<const Stylesheet> benchStylesheet();
/// The benchmarks' document: paragraphs of a market note, each with its first six characters
/// bold and ending in a hashtag; keystrokes go to the middle one.
inline constexpr int kParagraphs = 200;
inline constexpr int kEditedParagraph = 100;
[[nodiscard]] QList<DocumentNodePtr> benchParagraphs(int count = kParagraphs);

} // namespace tovra::document_editor::bench
