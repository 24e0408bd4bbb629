/*
 * Implements nodes that are selected as a whole, with an image and a horizontal rule as the
 * concrete kinds. Positions arrive as a general variant, and requireEdge() narrows them to an edge
 * or throws before they are compared or put in a selection. Copying is shared in BlockNode, which
 * asks the subclass for the text through content() and for its name in errors through className().
 */
#include "document_editor/default_editor/block_node.h"

#include "document_editor/attributed/attribution.h"
#include "document_editor/infrastructure/editor_exception.h"

#include <typeinfo>

namespace tovra::document_editor {

namespace {

// Returns a reference into `position`, so the argument must outlive the result. `name` is the
// caller's parameter name and appears in the error text.
const UpstreamDownstreamNodePosition &requireEdge(const NodePosition &position, const char *name)
{
    if (const auto *edge = asEdge(position))
        return *edge;
    throw EditorException(QStringLiteral("Expected a UpstreamDownstreamNodePosition for ") +
                          QString::fromLatin1(name) + QStringLiteral(" but received a ") +
                          typeName(position));
}

} // namespace

NodePosition BlockNode::selectUpstreamPosition(const NodePosition &position1,
                                               const NodePosition &position2) const
{
    const auto &p1 = requireEdge(position1, "position1");
    const auto &p2 = requireEdge(position2, "position2");
    // One upstream edge is enough: upstream with downstream gives upstream, and downstream comes
    // back just when both are downstream. The order of the arguments does not matter.
    const bool anyUpstream =
        p1.affinity == TextAffinity::upstream || p2.affinity == TextAffinity::upstream;
    return anyUpstream ? UpstreamDownstreamNodePosition::upstream()
                       : UpstreamDownstreamNodePosition::downstream();
}

NodePosition BlockNode::selectDownstreamPosition(const NodePosition &position1,
                                                 const NodePosition &position2) const
{
    const auto &p1 = requireEdge(position1, "position1");
    const auto &p2 = requireEdge(position2, "position2");
    // Mirror of the upstream choice: upstream with downstream gives downstream here.
    const bool anyDownstream =
        p1.affinity == TextAffinity::downstream || p2.affinity == TextAffinity::downstream;
    return anyDownstream ? UpstreamDownstreamNodePosition::downstream()
                         : UpstreamDownstreamNodePosition::upstream();
}

NodeSelection BlockNode::computeSelection(const NodePosition &base,
                                          const NodePosition &extent) const
{
    return UpstreamDownstreamNodeSelection{requireEdge(base, "base"),
                                           requireEdge(extent, "extent")};
}

// A block cannot be copied in part: the result is the full content() or nothing. A selection of
// another kind throws.
std::optional<QString> BlockNode::copyContent(const NodeSelection &selection) const
{
    const auto *edges = std::get_if<UpstreamDownstreamNodeSelection>(&selection);
    if (!edges) {
        throw EditorException(className() + QStringLiteral(" can only copy content from a "
                                                           "UpstreamDownstreamNodeSelection."));
    }
    // Both ends on the same edge enclose nothing. nullopt lets the caller tell this from a block
    // whose content is an empty string.
    if (edges->isCollapsed())
        return std::nullopt;
    return content();
}

ImageNode::ImageNode(QString id, QString imageUrl)
    : BlockNode(std::move(id)), m_imageUrl(std::move(imageUrl))
{
    // The block type is stored as metadata too, so code that reads kBlockTypeKey can recognise the
    // node without a cast.
    putMetadataValue(kBlockTypeKey, QVariant::fromValue(imageAttribution()));
}

bool ImageNode::equals(const DocumentNode &other) const
{
    // The typeid comparison must come first, since the static_cast after it is valid only for an
    // ImageNode.
    return typeid(*this) == typeid(other) && id() == other.id() &&
           m_imageUrl == static_cast<const ImageNode &>(other).m_imageUrl;
}

size_t ImageNode::hash() const
{
    // Built from the same fields equals() compares, so equal nodes get equal hashes. Keep the two
    // in step.
    return qHash(id()) ^ qHash(m_imageUrl);
}

QString ImageNode::toString() const
{
    return QStringLiteral("[ImageNode] - id: ") + id() + QStringLiteral(", imageUrl: ") +
           m_imageUrl;
}

HorizontalRuleNode::HorizontalRuleNode(QString id) : BlockNode(std::move(id))
{
    putMetadataValue(kBlockTypeKey, QVariant::fromValue(horizontalRuleAttribution()));
}

bool HorizontalRuleNode::equals(const DocumentNode &other) const
{
    return typeid(*this) == typeid(other) && id() == other.id();
}

QString HorizontalRuleNode::toString() const
{
    return QStringLiteral("[HorizontalRuleNode] - id: ") + id();
}

} // namespace tovra::document_editor
