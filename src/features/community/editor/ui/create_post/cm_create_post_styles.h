#pragma once

#include "document_editor/default_editor/common_editor_operations.h"
#include "document_editor/default_editor/layout_single_column/component_builder.h"

namespace tovra::community {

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
