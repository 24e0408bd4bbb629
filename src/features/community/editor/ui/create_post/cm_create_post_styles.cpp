/*
 * Supplies what the post editor adds to the generic document editor: the choice of typed
 * shortcuts, and a builder for the paragraph that shows the invitation. The builder claims one
 * paragraph by its node id, copies that view model into component arguments, and hands them to a
 * block that lives in the component key between builds.
 */
#include "features/community/editor/ui/create_post/cm_create_post_styles.h"

#include "core/i18n.h"
#include "document_editor/ui/component_key.h"
#include "document_editor/ui/text_with_hint_component.h"
#include "features/community/editor/ui/create_post/cm_post_draft.h"
#include "widgets/theme/community_create_post_palette.h"

namespace tovra::community {

namespace de = document_editor;
namespace editor_colors = palette::community_create_post;

de::EditorConversions cmPostEditorConversions()
{
    return de::EditorConversions{.lists = true,
                                 .horizontalRule = false,
                                 .blockquote = false,
                                 .imageUrl = false,
                                 .listIndent = false};
}

QWidget *TextWithHintComponentBuilder::createComponent(
    const de::SingleColumnDocumentComponentContext &context,
    const de::SingleColumnLayoutComponentViewModel &viewModel) const
{
    const auto *paragraph = dynamic_cast<const de::ParagraphComponentViewModel *>(&viewModel);
    // Null means this builder does not draw the node: another component kind, or a paragraph other
    // than the hint one.
    if (!paragraph || paragraph->nodeId != kCmPostHintId)
        return nullptr;
    de::TextWithHintComponent::Args args;
    args.text = paragraph->text;
    args.hintText = de::AttributedText(i18n(QStringLiteral("cm_editor_hint")));
    args.hintStyleBuilder = [](const de::AttributionSet &) -> std::optional<de::TextStyle> {
        // The line height is a factor of the font size: 24.0 / 14 times 14 gives 24. With two
        // integers the division would yield 1.
        return de::TextStyle{.fontSize = 14,
                             .lineHeight = 24.0 / 14,
                             .color = QColor(editor_colors::kMuted),
                             .fontWeight = 400};
    };
    args.textStyleBuilder = paragraph->textStyleBuilder;
    if (paragraph->blockType)
        args.metadata.insert(de::kBlockTypeKey, QVariant::fromValue(*paragraph->blockType));
    args.textSelection = paragraph->selection;
    args.selectionColor = paragraph->selectionColor;
    // A block found under the key takes the new arguments and stays the same widget; otherwise a
    // new one is made and stored in the key.
    auto *block = de::reusableBlock<de::TextWithHintComponent>(context.componentKey);
    if (block) {
        block->setArgs(std::move(args));
    } else {
        block = new de::TextWithHintComponent(std::move(args));
        context.componentKey->block = block;
    }
    de::attachToKey(context.componentKey, block);
    return block;
}

} // namespace tovra::community
