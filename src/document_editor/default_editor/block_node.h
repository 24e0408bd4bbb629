/*
 * Declares the base for blocks without inner positions and its two concrete kinds. BlockNode
 * answers the position, selection and copy questions once for its subclasses, which supply
 * identity, a name and the text to copy. Upstream counts as the beginning and downstream as the
 * end, so a selection over the whole block runs from the first to the second.
 */
#pragma once

#include "document_editor/core/document_node.h"

namespace tovra::document_editor {

/// A node whose only positions are its upstream and downstream edges.
class BlockNode : public DocumentNode
{
public:
    using DocumentNode::DocumentNode;

    [[nodiscard]] NodePosition beginningPosition() const override
    {
        return UpstreamDownstreamNodePosition::upstream();
    }
    [[nodiscard]] NodePosition endPosition() const override
    {
        return UpstreamDownstreamNodePosition::downstream();
    }
    [[nodiscard]] NodePosition selectUpstreamPosition(const NodePosition &position1,
                                                      const NodePosition &position2) const override;
    [[nodiscard]] NodePosition
    selectDownstreamPosition(const NodePosition &position1,
                             const NodePosition &position2) const override;
    [[nodiscard]] NodeSelection computeSelection(const NodePosition &base,
                                                 const NodePosition &extent) const override;
    [[nodiscard]] std::optional<QString> copyContent(const NodeSelection &selection) const override;

protected:
    // Used in the message of the exception that copyContent() throws for a wrong selection kind.
    [[nodiscard]] virtual QString className() const = 0;
    /// What a selection over the whole block copies.
    [[nodiscard]] virtual QString content() const = 0;
};

// An image known by its address, which is also what copying it yields. Two are equal when id and
// address match.
class ImageNode : public BlockNode
{
public:
    ImageNode(QString id, QString imageUrl);

    [[nodiscard]] const QString &imageUrl() const { return m_imageUrl; }
    // Always empty, as the node stores no description.
    [[nodiscard]] QString altText() const { return {}; }

    [[nodiscard]] bool equals(const DocumentNode &other) const override;
    [[nodiscard]] size_t hash() const override;
    [[nodiscard]] QString toString() const override;

protected:
    [[nodiscard]] QString className() const override { return QStringLiteral("ImageNode"); }
    [[nodiscard]] QString content() const override { return m_imageUrl; }

private:
    QString m_imageUrl;
};

// A dividing line that carries no data beyond its id, so equality and hash rest on the type and
// the id alone.
class HorizontalRuleNode : public BlockNode
{
public:
    explicit HorizontalRuleNode(QString id);

    [[nodiscard]] bool equals(const DocumentNode &other) const override;
    [[nodiscard]] size_t hash() const override { return qHash(id()); }
    [[nodiscard]] QString toString() const override;

protected:
    [[nodiscard]] QString className() const override
    {
        return QStringLiteral("HorizontalRuleNode");
    }
    // The copied text is itself hyphens, the character whose repetition at the start of a
    // paragraph makes a rule.
    [[nodiscard]] QString content() const override { return QStringLiteral("---"); }
};

} // namespace tovra::document_editor
