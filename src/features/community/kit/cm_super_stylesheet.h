#pragma once

#include "document_editor/core/stylesheet.h"

#include <memory>

namespace tovra::community {

/// How the community styles a run: a hashtag is blue and bold and nothing else; bold,
/// italics, underline and strikethrough as named.
[[nodiscard]] document_editor::TextStyle
cmSuperStyleBuilder(const document_editor::AttributionSet &attributions);

/// The one look of a post's rich body, in the post editor and wherever a post is read: 16 at
/// the sides, 14-pixel text on 20-pixel lines, list items without a gap above and the last
/// block without one below.
[[nodiscard]] std::shared_ptr<const document_editor::Stylesheet> cmSuperStylesheet();

} // namespace tovra::community
