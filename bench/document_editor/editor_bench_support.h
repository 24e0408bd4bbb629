#pragma once

#include "document_editor/attributed/attributed_text.h"
#include "document_editor/core/stylesheet.h"

#include <memory>

namespace tovra::document_editor::bench {

/// 14 px text with 1.5 line height, padded 16 on every side; bold drawn bold.
[[nodiscard]] std::shared_ptr<const Stylesheet> benchStylesheet();
/// A paragraph of a market note, its first six characters bold, ending in a hashtag.
[[nodiscard]] AttributedText benchParagraph(int index);

} // namespace tovra::document_editor::bench
