#pragma once

#include "document_editor/attributed/attributed_text.h"
#include "document_editor/core/document_node.h"

namespace tovra::document_editor {

/// A node of attributed text. Character edits swap in a new text through `setText`; attribution
/// changes made in the held text reach the node's listeners.
class TextNode : public DocumentNode
{
public:
    TextNode(QString id, AttributedText text, QVariantMap metadata = {});
    ~TextNode() override;

    [[nodiscard]] const AttributedText &text() const { return m_text; }
    /// The held text itself, for attribution changes in place.
    [[nodiscard]] AttributedText &mutableText() { return m_text; }
    void setText(AttributedText text);
    /// Hands the held text over to another node, leaving this one empty and unsubscribed.
    [[nodiscard]] AttributedText takeText();

    [[nodiscard]] NodePosition beginningPosition() const override { return TextNodePosition{0}; }
    [[nodiscard]] NodePosition endPosition() const override
    {
        return TextNodePosition{m_text.length()};
    }
    [[nodiscard]] NodePosition selectUpstreamPosition(const NodePosition &position1,
                                                      const NodePosition &position2) const override;
    [[nodiscard]] NodePosition
    selectDownstreamPosition(const NodePosition &position1,
                             const NodePosition &position2) const override;
    [[nodiscard]] NodeSelection computeSelection(const NodePosition &base,
                                                 const NodePosition &extent) const override;
    [[nodiscard]] std::optional<QString> copyContent(const NodeSelection &selection) const override;

    [[nodiscard]] bool equals(const DocumentNode &other) const override;
    [[nodiscard]] size_t hash() const override;
    [[nodiscard]] QString toString() const override;
    void dispose() override;

private:
    void listenToText();

    AttributedText m_text;
    ListenerId m_textListener = 0;
};

class ParagraphNode : public TextNode
{
public:
    /// Takes the block type "paragraph" unless `metadata` already holds one.
    ParagraphNode(QString id, AttributedText text, QVariantMap metadata = {});
};

enum class ListItemType : int { ordered, unordered };

class ListItemNode : public TextNode
{
public:
    static std::shared_ptr<ListItemNode> ordered(QString id, AttributedText text, int indent = 0);
    static std::shared_ptr<ListItemNode> unordered(QString id, AttributedText text, int indent = 0);
    /// Without metadata, hence without a block type.
    ListItemNode(QString id, ListItemType type, AttributedText text, int indent = 0);

    [[nodiscard]] ListItemType type() const { return m_type; }
    [[nodiscard]] int indent() const { return m_indent; }
    void setIndent(int indent);

    [[nodiscard]] bool equals(const DocumentNode &other) const override;
    [[nodiscard]] size_t hash() const override;

private:
    ListItemType m_type;
    int m_indent;
};

[[nodiscard]] inline bool isTextNode(const DocumentNode *node)
{
    return dynamic_cast<const TextNode *>(node) != nullptr;
}

} // namespace tovra::document_editor
