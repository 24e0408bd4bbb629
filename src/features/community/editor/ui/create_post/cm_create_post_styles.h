#pragma once

#include "document_editor/core/stylesheet.h"
#include "document_editor/default_editor/common_editor_operations.h"
#include "document_editor/default_editor/layout_single_column/component_builder.h"

#include <memory>

namespace tovra::community {

/// How the post editor styles a run: a hashtag is blue and bold and nothing else; bold,
/// italics, underline and strikethrough as named.
[[nodiscard]] document_editor::TextStyle
cmPostEditorStyleBuilder(const document_editor::AttributionSet &attributions);

/// The editor's blocks: 16 at the sides, 14-pixel text on 20-pixel lines, list items without
/// a gap above and the last block without one below.
[[nodiscard]] std::shared_ptr<const document_editor::Stylesheet> cmPostEditorStylesheet();

/// What typing turns into another block: only the flat lists the stored post keeps. A lone
/// address and "-- " stay text, "> " makes no quote, and Tab indents nothing.
[[nodiscard]] document_editor::EditorConversions cmPostEditorConversions();

/// Draws the hint paragraph with the editor's invitation while it is empty.
class TextWithHintComponentBuilder final : public document_editor::ComponentBuilder
{
public:
    [[nodiscard]] QWidget *createComponent(
        const document_editor::SingleColumnDocumentComponentContext &context,
        const document_editor::SingleColumnLayoutComponentViewModel &viewModel) const override;
};

} // namespace tovra::community
