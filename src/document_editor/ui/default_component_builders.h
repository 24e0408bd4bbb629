/*
 * Declares the builders that turn document nodes into widgets in two steps: createViewModel()
 * reads one node of the document into a view model, and createComponent() turns a view model into
 * a widget. The second step takes neither the document nor the node as a parameter, so whatever
 * the widget needs from them has to travel in the view model or the context. The builders for
 * concrete blocks override both steps, while the fallback overrides only the drawing one.
 */
#pragma once

#include "document_editor/default_editor/layout_single_column/component_builder.h"

namespace tovra::document_editor {

// Declares no fields, and both overrides are const, so the one instance shared through
// defaultComponentBuilders() carries nothing of its own from one node to the next.
class BlockquoteComponentBuilder final : public ComponentBuilder
{
public:
    // The document is const here: making a view model reads it and must not edit it.
    [[nodiscard]] ComponentViewModelPtr createViewModel(const MutableDocument &document,
                                                        const DocumentNode &node) const override;
    [[nodiscard]] QWidget *
    createComponent(const SingleColumnDocumentComponentContext &context,
                    const SingleColumnLayoutComponentViewModel &viewModel) const override;
};

class ParagraphComponentBuilder final : public ComponentBuilder
{
public:
    [[nodiscard]] ComponentViewModelPtr createViewModel(const MutableDocument &document,
                                                        const DocumentNode &node) const override;
    [[nodiscard]] QWidget *
    createComponent(const SingleColumnDocumentComponentContext &context,
                    const SingleColumnLayoutComponentViewModel &viewModel) const override;
};

// By the rule of ordinalValueOf(), ordered items at levels 0, 0, 1, 0 are numbered 1, 2, 1, 3: the
// deeper item does not break the outer count.
class ListItemComponentBuilder final : public ComponentBuilder
{
public:
    [[nodiscard]] ComponentViewModelPtr createViewModel(const MutableDocument &document,
                                                        const DocumentNode &node) const override;
    [[nodiscard]] QWidget *
    createComponent(const SingleColumnDocumentComponentContext &context,
                    const SingleColumnLayoutComponentViewModel &viewModel) const override;
};

class ImageComponentBuilder final : public ComponentBuilder
{
public:
    [[nodiscard]] ComponentViewModelPtr createViewModel(const MutableDocument &document,
                                                        const DocumentNode &node) const override;
    [[nodiscard]] QWidget *
    createComponent(const SingleColumnDocumentComponentContext &context,
                    const SingleColumnLayoutComponentViewModel &viewModel) const override;
};

class HorizontalRuleComponentBuilder final : public ComponentBuilder
{
public:
    [[nodiscard]] ComponentViewModelPtr createViewModel(const MutableDocument &document,
                                                        const DocumentNode &node) const override;
    [[nodiscard]] QWidget *
    createComponent(const SingleColumnDocumentComponentContext &context,
                    const SingleColumnLayoutComponentViewModel &viewModel) const override;
};

/// Makes no view models; draws a placeholder for any view model that no other builder drew.
class UnknownComponentBuilder final : public ComponentBuilder
{
public:
    // The view model can be of any kind, so only the SingleColumnLayoutComponentViewModel
    // interface can be relied on here.
    [[nodiscard]] QWidget *
    createComponent(const SingleColumnDocumentComponentContext &context,
                    const SingleColumnLayoutComponentViewModel &viewModel) const override;
};

/// Blockquote, paragraph, list item, image, horizontal rule: built once for the process.
[[nodiscard]] const ComponentBuilders &defaultComponentBuilders();

/// The number of an ordered list item: consecutive ordered items at its level count up, deeper
/// ones in between are skipped, anything else restarts at 1.
[[nodiscard]] int ordinalValueOf(const MutableDocument &document, const ListItemNode &node);

} // namespace tovra::document_editor
