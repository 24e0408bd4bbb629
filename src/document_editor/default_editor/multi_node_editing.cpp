/*
 * Deletes a selection that may start and end in nodes of different kinds. A selection inside one
 * node is settled by deleteWithinNode. A wider one drops the nodes in between, trims the two end
 * nodes and then mends the seam: two surviving text nodes are joined, and an empty paragraph goes
 * in when neither end survives. The order matters, because the indices are read before anything is
 * deleted and the seam depends on which ends the trims left in the document.
 */
#include "document_editor/default_editor/multi_node_editing.h"

#include "document_editor/default_editor/block_node.h"
#include "document_editor/default_editor/text_node.h"
#include "document_editor/infrastructure/editor_exception.h"

namespace tovra::document_editor {

namespace {

[[noreturn]] void unknownPosition(const NodePosition &position, const DocumentNode &node)
{
    throw EditorException(QStringLiteral("Unknown node position type: ") + toString(position) +
                          QStringLiteral(", for node: ") + node.toString());
}

// Removes what lies after `position` (toEnd) or before it; a node left with nothing goes.
void trimAround(const DocumentNodePtr &node, const NodePosition &position, bool toEnd,
                DocumentEditorTransaction &transaction)
{
    const auto *edge = asEdge(position);
    // A block can't be cut in part, so its edge decides. Trimming to the end removes it at the
    // upstream edge, where the whole block lies after the position, and keeps it at the downstream
    // edge; trimming from the beginning is the mirror case.
    if (edge && dynamic_cast<BlockNode *>(node.get())) {
        if (edge->affinity == (toEnd ? TextAffinity::upstream : TextAffinity::downstream))
            transaction.deleteNode(*node);
        return;
    }
    auto *textNode = dynamic_cast<TextNode *>(node.get());
    const auto *text = asText(position);
    if (!textNode || !text)
        unknownPosition(position, *node);
    // A cut that would leave no characters removes the node instead. For "Hello" that is offset 0
    // when trimming to the end and offset 5 when trimming from the beginning.
    if (position == (toEnd ? textNode->beginningPosition() : textNode->endPosition())) {
        transaction.deleteNode(*node);
        return;
    }
    const AttributedText &all = textNode->text();
    textNode->setText(toEnd ? all.removeRegion(text->offset, all.length())
                            : all.removeRegion(0, text->offset));
}

void trimFromPositionToEnd(const DocumentNodePtr &node, const NodePosition &position,
                           DocumentEditorTransaction &transaction)
{
    trimAround(node, position, true, transaction);
}

void trimFromBeginningToPosition(const DocumentNodePtr &node, const NodePosition &position,
                                 DocumentEditorTransaction &transaction)
{
    trimAround(node, position, false, transaction);
}

} // namespace

void DeleteSelectionCommand::execute(MutableDocument &document,
                                     DocumentEditorTransaction &transaction)
{
    const auto nodes = document.getNodesInside(m_selection.base, m_selection.extent);
    if (nodes.size() == 1) {
        deleteWithinNode(nodes.first(), transaction);
        return;
    }

    const DocumentRange range = document.getRangeBetween(m_selection.base, m_selection.extent);
    const auto startNode = document.getNode(range.start);
    if (!startNode) {
        throw EditorException(QStringLiteral("Could not locate start node for "
                                             "DeleteSelectionCommand: ") +
                              range.start.toString());
    }
    // The range is in document order, but base may lie after extent. In a backward selection the
    // start node therefore takes the extent's position and the end node the base's.
    const bool startIsBase = startNode->id() == m_selection.base.nodeId;
    const NodePosition startPosition =
        startIsBase ? m_selection.base.nodePosition : m_selection.extent.nodePosition;
    const int startIndex = document.getNodeIndex(*startNode);
    const QString baseNodeId = m_selection.base.nodeId;

    const auto endNode = document.getNode(range.end);
    if (!endNode) {
        throw EditorException(QStringLiteral("Could not locate end node for "
                                             "DeleteSelectionCommand: ") +
                              range.end.toString());
    }
    const NodePosition endPosition =
        startIsBase ? m_selection.extent.nodePosition : m_selection.base.nodePosition;
    const int endIndex = document.getNodeIndex(*endNode);

    // Going from the back keeps the remaining indices valid. Both ends stay out: with start 2 and
    // end 5, nodes 4 and 3 go.
    for (int index = endIndex - 1; index > startIndex; --index)
        document.deleteNodeAt(index);

    trimFromPositionToEnd(startNode, startPosition, transaction);
    trimFromBeginningToPosition(endNode, endPosition, transaction);

    // The pointers keep trimmed nodes alive even after deletion, so only a lookup by id tells
    // whether they are still in the document.
    const bool startKept = document.getNodeById(startNode->id()) != nullptr;
    const bool endKept = document.getNodeById(endNode->id()) != nullptr;
    if (!startKept && !endKept) {
        // Nothing before the start node was removed, so its old index is still the right place.
        // Reusing the base's id lets that id still resolve to a node.
        transaction.insertNodeAt(std::min(startIndex, endIndex),
                                 std::make_shared<ParagraphNode>(baseNodeId, AttributedText()));
        return;
    }
    auto *startText = dynamic_cast<TextNode *>(startNode.get());
    auto *endText = dynamic_cast<TextNode *>(endNode.get());
    if (startKept && endKept && startText && endText) {
        // With "Hello" cut at 2 and "World" cut at 3, "He" and "ld" become "Held" in the start
        // node, which keeps its id.
        startText->setText(startText->text().copyAndAppend(endText->text()));
        transaction.deleteNode(*endNode);
    }
}

void DeleteSelectionCommand::deleteWithinNode(const DocumentNodePtr &node,
                                              DocumentEditorTransaction &transaction)
{
    const NodePosition &base = m_selection.base.nodePosition;
    const NodePosition &extent = m_selection.extent.nodePosition;
    if (!asEdge(base)) {
        auto *textNode = dynamic_cast<TextNode *>(node.get());
        const auto *baseText = asText(base);
        const auto *extentText = asText(extent);
        if (!textNode || !baseText || !extentText)
            return;
        // Base and extent may come in either order, so the offsets are sorted before the region is
        // removed.
        const int start = std::min(baseText->offset, extentText->offset);
        const int end = std::max(baseText->offset, extentText->offset);
        textNode->setText(textNode->text().removeRegion(start, end));
        return;
    }
    // Equal edges select nothing. Different ones span the whole block, which gives way to an empty
    // paragraph under the same id.
    if (base == extent)
        return;
    transaction.replaceNode(*node, std::make_shared<ParagraphNode>(node->id(), AttributedText()));
}

} // namespace tovra::document_editor
