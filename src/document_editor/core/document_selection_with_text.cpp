/*
 * Checks whether the text between the two ends of a selection carries given attributions, stopping
 * at the first node that reports them. The document supplies the touched nodes in list order and
 * the ordered range, so a selection dragged backwards gives the same answer as one dragged
 * forwards.
 */
#include "document_editor/core/mutable_document.h"

#include "document_editor/default_editor/text_node.h"

namespace tovra::document_editor {

bool MutableDocument::doesSelectedTextContainAttributions(const DocumentSelection &selection,
                                                          const AttributionSet &attributions) const
{
    const auto nodes = getNodesInside(selection.base, selection.extent);
    if (nodes.isEmpty())
        return false;
    const DocumentRange range = getRangeBetween(selection.base, selection.extent);
    const auto offsetOf = [](const DocumentPosition &position) {
        const auto *text = asText(position.nodePosition);
        return text ? text->offset : 0;
    };
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const auto *textNode = dynamic_cast<const TextNode *>(nodes[i].get());
        if (!textNode)
            continue;
        // Both bounds are inclusive, so an end offset is lowered by one: base 7 and extent 3 in a
        // single node check characters 3 to 6. Nodes between the first and last keep 0 to
        // lastIndex.
        const int lastIndex = std::max(0, textNode->text().length() - 1);
        int start = 0;
        int end = lastIndex;
        if (nodes.size() == 1) {
            const int base = offsetOf(selection.base);
            const int extent = offsetOf(selection.extent);
            start = std::min(base, extent);
            end = std::max(base, extent) - 1;
        } else if (i == 0) {
            start = offsetOf(range.start);
        } else if (i == nodes.size() - 1) {
            end = offsetOf(range.end) - 1;
        }
        if (textNode->text().hasAttributionsWithin(attributions, start, end))
            return true;
    }
    return false;
}

} // namespace tovra::document_editor
