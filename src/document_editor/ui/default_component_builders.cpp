/*
 * Turns document nodes into widgets in two steps. A builder first makes a view model from a node,
 * and later makes or updates a widget from a view model; the builders for known blocks return null
 * in either step for a kind that is not theirs, so they can be tried in turn. The component key
 * links one build to the next: it remembers the block widget, which is updated when its type still
 * fits, and the inner widget that answers for document positions. A placeholder covers view models
 * of an unknown kind.
 */
#include "document_editor/ui/default_component_builders.h"

#include "document_editor/core/mutable_document.h"
#include "document_editor/default_editor/block_node.h"
#include "document_editor/infrastructure/editor_colours.h"
#include "document_editor/infrastructure/editor_log.h"
#include "document_editor/ui/blockquote_component.h"
#include "document_editor/ui/box_component.h"
#include "document_editor/ui/component_key.h"
#include "document_editor/ui/horizontal_rule_component.h"
#include "document_editor/ui/image_component.h"
#include "document_editor/ui/list_item_component.h"
#include "document_editor/ui/text_component.h"

#include <QPainter>

namespace tovra::document_editor {

namespace {

constexpr int kPlaceholderHeight = 100;
constexpr QRgb kPlaceholderColor = colours::kUnknownBlock;

class UnknownBlockPlaceholder final : public QWidget
{
public:
    UnknownBlockPlaceholder()
    {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // Ignores the width, so the block keeps its height however narrow the column gets.
    [[nodiscard]] int heightForWidth(int) const override { return kPlaceholderHeight; }
    [[nodiscard]] QSize sizeHint() const override { return QSize(100, kPlaceholderHeight); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgba(kPlaceholderColor), 2.0));
        // Inset by 1, half of the pen's width of 2, so the outer half of the outline is not
        // clipped at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(1.0, 1.0, -1.0, -1.0);
        painter.drawRect(box);
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomLeft());
    }
};

// Prefers the alignment named in the node's metadata and falls back on the text direction. The
// comparison is exact, so "Center" matches nothing and ends at the fallback: right for
// right-to-left text, left otherwise.
TextAlignment alignmentOf(const DocumentNode &node, TextDirection direction)
{
    const QString align = node.getMetadataValue(QStringLiteral("textAlign")).toString();
    if (align == QLatin1String("left"))
        return TextAlignment::left;
    if (align == QLatin1String("center"))
        return TextAlignment::center;
    if (align == QLatin1String("right"))
        return TextAlignment::right;
    if (align == QLatin1String("justify"))
        return TextAlignment::justify;
    return direction == TextDirection::rtl ? TextAlignment::right : TextAlignment::left;
}

std::optional<Attribution> blockAttributionOf(const DocumentNode &node)
{
    const QVariant value = node.getMetadataValue(kBlockTypeKey);
    // The stored type is checked first because value<Attribution>() on some other type may yield a
    // default-constructed result, which would then pass for a real block type.
    if (value.metaType() != QMetaType::fromType<Attribution>())
        return std::nullopt;
    return value.value<Attribution>();
}

TextComponent::Args textArgs(const TextComponentViewModel &viewModel, QVariantMap metadata = {})
{
    // The values are positional, so they have to follow the member order of TextComponent::Args; a
    // member added in the middle there needs a change here.
    return TextComponent::Args{viewModel.text,           std::nullopt,
                               viewModel.textDirection,  viewModel.textStyleBuilder,
                               std::move(metadata),      viewModel.selection,
                               viewModel.selectionColor, viewModel.highlightWhenEmpty};
}

// Updates the block the key already holds when it is a Block, and otherwise creates one, so a
// rebuild with the same key keeps the same widget. `keyed` picks the part of the block that
// answers as the document component: the inner text for a quote, the block itself for a paragraph.
// The key must not be null, since it is written to on both paths.
template<typename Block, typename Args, typename Keyed>
QWidget *reuseOrCreate(const ComponentKey &key, Args args, Keyed keyed)
{
    Block *block = reusableBlock<Block>(key);
    if (block != nullptr) {
        block->setArgs(std::move(args));
    } else {
        block = new Block(std::move(args));
        // The key stores a QPointer and so owns nothing: a block of another type it held before is
        // let go, not deleted. No parent is passed to the new block either, so the caller has to
        // give it one.
        key->block = block;
    }
    // Runs after reuse as well as after creation, so the key's component belongs to the block
    // being returned.
    attachToKey(key, keyed(block));
    return block;
}

} // namespace

ComponentViewModelPtr BlockquoteComponentBuilder::createViewModel(const MutableDocument &,
                                                                  const DocumentNode &node) const
{
    const auto *paragraph = dynamic_cast<const ParagraphNode *>(&node);
    // A quote is a paragraph node marked by its block type, so the node's class alone does not
    // decide. A paragraph without a block type compares unequal too and is left to the paragraph
    // builder.
    if (paragraph == nullptr || blockAttributionOf(node) != blockquoteAttribution())
        return nullptr;
    auto viewModel = std::make_shared<BlockquoteComponentViewModel>(node.id(), paragraph->text());
    // The direction has to be set first, because alignmentOf() falls back on it.
    viewModel->textDirection = getParagraphDirection(paragraph->text().text());
    viewModel->textAlignment = alignmentOf(node, viewModel->textDirection);
    return viewModel;
}

QWidget *BlockquoteComponentBuilder::createComponent(
    const SingleColumnDocumentComponentContext &context,
    const SingleColumnLayoutComponentViewModel &viewModel) const
{
    const auto *quote = dynamic_cast<const BlockquoteComponentViewModel *>(&viewModel);
    if (quote == nullptr)
        return nullptr;
    BlockquoteComponent::Args args{textArgs(*quote), quote->backgroundColor, quote->borderRadius};
    return reuseOrCreate<BlockquoteComponent>(context.componentKey, std::move(args),
                                              [](auto *block) { return &block->textComponent(); });
}

ComponentViewModelPtr ParagraphComponentBuilder::createViewModel(const MutableDocument &,
                                                                 const DocumentNode &node) const
{
    const auto *paragraph = dynamic_cast<const ParagraphNode *>(&node);
    if (paragraph == nullptr)
        return nullptr;
    auto viewModel = std::make_shared<ParagraphComponentViewModel>(node.id(), paragraph->text());
    // Empty when the node has no block type; createComponent() then passes no metadata on.
    viewModel->blockType = blockAttributionOf(node);
    viewModel->textDirection = getParagraphDirection(paragraph->text().text());
    viewModel->textAlignment = alignmentOf(node, viewModel->textDirection);
    return viewModel;
}

QWidget *ParagraphComponentBuilder::createComponent(
    const SingleColumnDocumentComponentContext &context,
    const SingleColumnLayoutComponentViewModel &viewModel) const
{
    const auto *paragraph = dynamic_cast<const ParagraphComponentViewModel *>(&viewModel);
    if (paragraph == nullptr)
        return nullptr;
    QVariantMap metadata;
    // Uses the same key and the same Attribution type as the node's own metadata, so a reader can
    // look the block type up in the same way in both.
    if (paragraph->blockType)
        metadata.insert(kBlockTypeKey, QVariant::fromValue(*paragraph->blockType));
    TextComponent::Args args = textArgs(*paragraph, std::move(metadata));
    // textArgs() does not carry the view model's alignment over, so it is set separately.
    args.textAlign = paragraph->textAlignment;
    return reuseOrCreate<TextComponent>(context.componentKey, std::move(args),
                                        [](auto *block) { return block; });
}

ComponentViewModelPtr ListItemComponentBuilder::createViewModel(const MutableDocument &document,
                                                                const DocumentNode &node) const
{
    const auto *item = dynamic_cast<const ListItemNode *>(&node);
    if (item == nullptr)
        return nullptr;
    auto viewModel = std::make_shared<ListItemComponentViewModel>(node.id(), item->type(),
                                                                  item->indent(), item->text());
    // Finding the number means walking back through the document, so it is done only for items
    // that show one.
    if (item->type() == ListItemType::ordered)
        viewModel->ordinalValue = ordinalValueOf(document, *item);
    return viewModel;
}

QWidget *ListItemComponentBuilder::createComponent(
    const SingleColumnDocumentComponentContext &context,
    const SingleColumnLayoutComponentViewModel &viewModel) const
{
    const auto *item = dynamic_cast<const ListItemComponentViewModel *>(&viewModel);
    if (item == nullptr)
        return nullptr;
    // The type is optional in the view model, and without it neither kind of list item can be
    // chosen. The warning sets this case apart from the silent null for a view model of another
    // kind.
    if (!item->type) {
        editorLog(kLayoutLogger, LogLevel::warning,
                  QStringLiteral("Tried to build a component for a list item view model without a "
                                 "list item type: ") +
                      item->toString());
        return nullptr;
    }
    // Takes the base class, so one lambda serves both the unordered and the ordered widget.
    const auto keyed = [](ListItemComponent *block) { return &block->textComponent(); };
    // createViewModel() sets no ordinal for an unordered item, hence the plain 0 in its arguments.
    if (*item->type == ListItemType::unordered)
        return reuseOrCreate<UnorderedListItemComponent>(
            context.componentKey,
            ListItemComponent::Args{textArgs(*item), item->indent, defaultIndentCalculator,
                                    defaultDotPainter, 0},
            keyed);
    // createViewModel() fills in the ordinal for each ordered item, so it can be absent only in a
    // view model made or changed elsewhere. With assertions on, that stops the program here; with
    // them off, the item is numbered 1.
    Q_ASSERT(item->ordinalValue);
    return reuseOrCreate<OrderedListItemComponent>(
        context.componentKey,
        ListItemComponent::Args{textArgs(*item), item->indent, defaultIndentCalculator,
                                defaultNumeralPainter, item->ordinalValue.value_or(1)},
        keyed);
}

ComponentViewModelPtr ImageComponentBuilder::createViewModel(const MutableDocument &,
                                                             const DocumentNode &node) const
{
    const auto *image = dynamic_cast<const ImageNode *>(&node);
    if (image == nullptr)
        return nullptr;
    return std::make_shared<ImageComponentViewModel>(node.id(), image->imageUrl());
}

QWidget *
ImageComponentBuilder::createComponent(const SingleColumnDocumentComponentContext &context,
                                       const SingleColumnLayoutComponentViewModel &viewModel) const
{
    const auto *image = dynamic_cast<const ImageComponentViewModel *>(&viewModel);
    if (image == nullptr)
        return nullptr;
    // The key receives the block's inner box component rather than the image block, so document
    // positions are asked of the box.
    return reuseOrCreate<ImageComponent>(
        context.componentKey,
        ImageComponent::Args{image->imageUrl, image->selectionColor, image->selection},
        [](auto *block) { return &block->boxComponent(); });
}

ComponentViewModelPtr
HorizontalRuleComponentBuilder::createViewModel(const MutableDocument &,
                                                const DocumentNode &node) const
{
    // Only the node's class is tested; nothing but its id goes into the view model.
    if (dynamic_cast<const HorizontalRuleNode *>(&node) == nullptr)
        return nullptr;
    return std::make_shared<HorizontalRuleComponentViewModel>(node.id());
}

QWidget *HorizontalRuleComponentBuilder::createComponent(
    const SingleColumnDocumentComponentContext &context,
    const SingleColumnLayoutComponentViewModel &viewModel) const
{
    const auto *rule = dynamic_cast<const HorizontalRuleComponentViewModel *>(&viewModel);
    if (rule == nullptr)
        return nullptr;
    // Filled in by name, so any other member of Args keeps its default.
    HorizontalRuleComponent::Args args;
    args.selectionColor = rule->selectionColor;
    args.selection = rule->selection;
    return reuseOrCreate<HorizontalRuleComponent>(
        context.componentKey, std::move(args), [](auto *block) { return &block->boxComponent(); });
}

QWidget *UnknownComponentBuilder::createComponent(
    const SingleColumnDocumentComponentContext &context,
    const SingleColumnLayoutComponentViewModel &viewModel) const
{
    // Accepts any view model, unlike the other builders, so it belongs after them as the last
    // resort. Each build logs again, including one that reuses the placeholder.
    editorLog(kLayoutLogger, LogLevel::warning,
              QStringLiteral("Building component widget for unknown component: ") +
                  viewModel.toString());
    auto *placeholder = reusableBlock<UnknownBlockPlaceholder>(context.componentKey);
    if (placeholder == nullptr) {
        placeholder = new UnknownBlockPlaceholder();
        context.componentKey->block = placeholder;
    }
    // Set by hand because the placeholder is not a DocumentComponent, which attachToKey()
    // requires. Clearing the component matters when the key served another block before:
    // liveComponent() would otherwise see a live widget and return the old block's pointer.
    context.componentKey->componentWidget = placeholder;
    context.componentKey->component = nullptr;
    return placeholder;
}

const ComponentBuilders &defaultComponentBuilders()
{
    // The order matters: the paragraph builder accepts any paragraph node, so the quote builder
    // has to come before it or quotes would show as plain paragraphs. The list is made on the
    // first call and shared by all later ones. The builder for unknown blocks is not in it, so a
    // caller has to provide for that case.
    static const ComponentBuilders builders{std::make_shared<BlockquoteComponentBuilder>(),
                                            std::make_shared<ParagraphComponentBuilder>(),
                                            std::make_shared<ListItemComponentBuilder>(),
                                            std::make_shared<ImageComponentBuilder>(),
                                            std::make_shared<HorizontalRuleComponentBuilder>()};
    return builders;
}

// Derives an item's number by walking back through the ordered items before it, so no number is
// stored that could go stale. Items at the same indent add one and deeper ones are passed over.
// For ordered items with indents 0, 1, 1, 0 the numbers are 1, 1, 2, 2. Each call walks the run
// anew, so numbering a whole list takes time that grows with the square of its length.
int ordinalValueOf(const MutableDocument &document, const ListItemNode &node)
{
    int ordinal = 1;
    for (DocumentNodePtr before = document.getNodeBefore(node); before;
         before = document.getNodeBefore(*before)) {
        const auto *item = dynamic_cast<const ListItemNode *>(before.get());
        // The run ends at another kind of block, at an unordered item of whatever indent, or at a
        // shallower item, which is the parent of a nested list. The null test comes first because
        // the other two read the item.
        if (item == nullptr || item->type() != ListItemType::ordered ||
            item->indent() < node.indent())
            break;
        // Only equal or deeper items get this far; a deeper one belongs to a nested list with its
        // own count.
        if (item->indent() == node.indent())
            ++ordinal;
    }
    return ordinal;
}

} // namespace tovra::document_editor
