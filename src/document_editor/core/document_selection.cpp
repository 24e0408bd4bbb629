/*
 * Turns positions, selections and ranges into readable text and collapses a selection to one of
 * its ends. The text is built from the inside out: a document position or node selection prints
 * its node id and lets the type held in the variant print itself. Collapsing needs the document,
 * because the values alone do not tell which of two nodes comes first.
 */
#include "document_editor/core/document_selection.h"

#include "document_editor/core/document_node.h"
#include "document_editor/core/mutable_document.h"

namespace tovra::document_editor {

QString toString(TextAffinity affinity)
{
    return affinity == TextAffinity::upstream ? QStringLiteral("TextAffinity.upstream")
                                              : QStringLiteral("TextAffinity.downstream");
}

QString TextNodePosition::toString() const
{
    // The namespace is spelled out because the member toString() would otherwise hide the free
    // function.
    return QStringLiteral("[TextNodePosition] - offset: ") + QString::number(offset) +
           QStringLiteral(", affinity: ") + document_editor::toString(affinity);
}

QString UpstreamDownstreamNodePosition::toString() const
{
    return QStringLiteral("[UpstreamDownstreamNodePosition] - ") +
           document_editor::toString(affinity);
}

QString toString(const NodePosition &position)
{
    // The generic lambda is compiled for each alternative, so a new kind of position must have its
    // own toString().
    return std::visit([](const auto &p) { return p.toString(); }, position);
}

QString typeName(const NodePosition &position)
{
    // Whatever is not text gets the edge name, so a third alternative would need its own branch.
    return asText(position) ? QStringLiteral("TextNodePosition")
                            : QStringLiteral("UpstreamDownstreamNodePosition");
}

QString TextNodeSelection::toString() const
{
    // Affinity and isDirectional are left out, so two unequal selections can print the same text.
    return QStringLiteral("[TextNodeSelection] - base: ") + QString::number(baseOffset) +
           QStringLiteral(", extent: ") + QString::number(extentOffset);
}

QString UpstreamDownstreamNodeSelection::toString() const
{
    return QStringLiteral("[UpstreamDownstreamNodeSelection] - base: ") + base.toString() +
           QStringLiteral(", extent: ") + extent.toString();
}

QString toString(const NodeSelection &selection)
{
    return std::visit([](const auto &s) { return s.toString(); }, selection);
}

QString DocumentPosition::toString() const
{
    return QStringLiteral("[DocumentPosition] - node: \"") + nodeId +
           QStringLiteral("\", position: (") + document_editor::toString(nodePosition) +
           QStringLiteral(")");
}

namespace {

DocumentSelection collapseTowards(const DocumentSelection &selection,
                                  const MutableDocument &document, bool upstream)
{
    // Returned before any node lookup, so a collapsed selection needs no nodes in the document.
    if (selection.isCollapsed())
        return selection;
    const auto baseNode = document.getNodeById(selection.base.nodeId);
    const auto extentNode = document.getNodeById(selection.extent.nodeId);
    Q_ASSERT(baseNode && extentNode);
    if (baseNode->equals(*extentNode)) {
        const NodePosition chosen =
            upstream ? baseNode->selectUpstreamPosition(selection.base.nodePosition,
                                                        selection.extent.nodePosition)
                     : baseNode->selectDownstreamPosition(selection.base.nodePosition,
                                                          selection.extent.nodePosition);
        return DocumentSelection::collapsed(DocumentPosition{selection.extent.nodeId, chosen});
    }
    // Here the order of the nodes decides, and the positions inside them play no part. With base
    // in node 3 and extent in node 1, baseFirst is false: upstream takes the extent, downstream
    // takes the base.
    const bool baseFirst = document.getNodeIndex(*baseNode) < document.getNodeIndex(*extentNode);
    const bool takeBase = upstream ? baseFirst : !baseFirst;
    return DocumentSelection::collapsed(takeBase ? selection.base : selection.extent);
}

} // namespace

DocumentSelection DocumentSelection::collapseUpstream(const MutableDocument &document) const
{
    return collapseTowards(*this, document, true);
}

DocumentSelection DocumentSelection::collapseDownstream(const MutableDocument &document) const
{
    return collapseTowards(*this, document, false);
}

QString DocumentSelection::toString() const
{
    // Puts line breaks before base and extent, which the other texts here do not have.
    return QStringLiteral("[DocumentSelection] - \n  base: (") + base.toString() +
           QStringLiteral("),\n  extent: (") + extent.toString() + QStringLiteral(")");
}

QString DocumentRange::toString() const
{
    return QStringLiteral("[DocumentRange] - from: (") + start.toString() +
           QStringLiteral("), to: (") + end.toString() + QStringLiteral(")");
}

QString DocumentNodeSelection::toString() const
{
    // The two flags are not printed, just as they are not compared.
    return QStringLiteral("[DocumentNodeSelection] - node: \"") + nodeId +
           QStringLiteral("\", selection: (") + document_editor::toString(nodeSelection) +
           QStringLiteral(")");
}

} // namespace tovra::document_editor
