/*
 * Declares the editor commands that change text nodes. A command stores its arguments by value,
 * and execute looks the nodes up by position or id in the document it is given, so a command can
 * be built before the node it names exists. Whether the target fits is decided in execute.
 */
#pragma once

#include "document_editor/attributed/attributed_text.h"
#include "document_editor/core/document_editor.h"

namespace tovra::document_editor {

/// Inserts plain text carrying exactly `attributions`; logs and does nothing outside a text node.
class InsertTextCommand final : public EditorCommand
{
public:
    InsertTextCommand(DocumentPosition position, QString text, AttributionSet attributions)
        : m_position(std::move(position))
        , m_text(std::move(text))
        , m_attributions(std::move(attributions))
    {}
    void execute(MutableDocument &document, DocumentEditorTransaction &transaction) override;

private:
    DocumentPosition m_position;
    QString m_text;
    AttributionSet m_attributions;
};

// Inserts text that already carries its attributions. Like InsertTextCommand, it logs and does
// nothing outside a text node.
class InsertAttributedTextCommand final : public EditorCommand
{
public:
    InsertAttributedTextCommand(DocumentPosition position, AttributedText text)
        : m_position(std::move(position)), m_text(std::move(text))
    {}
    void execute(MutableDocument &document, DocumentEditorTransaction &transaction) override;

private:
    DocumentPosition m_position;
    AttributedText m_text;
};

// Cuts a paragraph in two at splitPosition. The first part stays in the existing node, and the
// rest goes into a new paragraph right after it; a node that is not a paragraph is left as it is.
class SplitParagraphCommand final : public EditorCommand
{
public:
    SplitParagraphCommand(QString nodeId, TextNodePosition splitPosition, QString newNodeId,
                          bool replicateMetadata)
        : m_nodeId(std::move(nodeId))
        , m_splitPosition(splitPosition)
        , m_newNodeId(std::move(newNodeId))
        , m_replicateMetadata(replicateMetadata)
    {}
    void execute(MutableDocument &document, DocumentEditorTransaction &transaction) override;

private:
    QString m_nodeId;
    TextNodePosition m_splitPosition;
    // Chosen by the caller, who can then refer to the new paragraph, for example to place the
    // caret in it. It must be unique in the document.
    QString m_newNodeId;
    // When false, the new paragraph starts with the default paragraph block type.
    bool m_replicateMetadata;
};

/// Merges the node `secondNodeId` into the node directly above it, `firstNodeId`.
class CombineParagraphsCommand final : public EditorCommand
{
public:
    CombineParagraphsCommand(QString firstNodeId, QString secondNodeId)
        : m_firstNodeId(std::move(firstNodeId)), m_secondNodeId(std::move(secondNodeId))
    {}
    void execute(MutableDocument &document, DocumentEditorTransaction &transaction) override;

private:
    // Serves as a check: nothing is merged unless this node is directly above the second.
    QString m_firstNodeId;
    QString m_secondNodeId;
};

/// Toggles each attribution over the selected text of every text node, node by node.
class ToggleTextAttributionsCommand final : public EditorCommand
{
public:
    ToggleTextAttributionsCommand(DocumentSelection selection, AttributionSet attributions)
        : m_selection(std::move(selection)), m_attributions(std::move(attributions))
    {}
    void execute(MutableDocument &document, DocumentEditorTransaction &transaction) override;

private:
    // Base and extent may be in either order.
    DocumentSelection m_selection;
    AttributionSet m_attributions;
};

} // namespace tovra::document_editor
