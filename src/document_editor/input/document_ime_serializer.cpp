/*
 * Flattens the selected nodes into one string for the input method and translates selections
 * between that string and the document. The constructor does the building: it decides on the
 * placeholder, then walks the nodes once and records the range each one takes up. After that the
 * object is a snapshot, and the conversions in both directions read the recorded ranges. Ranges
 * count the placeholder's characters, so offsets coming from the input method have to be freed of
 * it before they are looked up.
 */
#include "document_editor/input/document_ime_serializer.h"

#include "document_editor/core/document_node.h"
#include "document_editor/default_editor/text_node.h"
#include "document_editor/infrastructure/editor_exception.h"
#include "document_editor/input/input_logs.h"

namespace tovra::document_editor {
DocumentImeSerializer::DocumentImeSerializer(const MutableDocument &document,
                                             DocumentSelection selection)
    : m_document(document), m_selection(std::move(selection))
{
    // The placeholder has to be settled before the walk below, because its length is the starting
    // offset: with it the first node begins at 2, without it at 0.
    if (shouldPrependPlaceholder())
        m_prependedPlaceholder = kPlaceholder;
    QString text = m_prependedPlaceholder;
    int offset = int(text.size());
    bool first = true;
    for (const auto &node : m_document.getNodesInContentOrder(m_selection)) {
        // The newline belongs to no range, so the end of one node and the start of the next stay
        // distinct offsets. An expanded selection over a paragraph "ab", a non-text block and a
        // paragraph "cd" gives "ab\n~\ncd" with the ranges 0–2, 3–4 and 5–7.
        if (!first) {
            text += u'\n';
            offset += 1;
        }
        first = false;
        TextRange range;
        if (const auto *textNode = dynamic_cast<const TextNode *>(node.get())) {
            const QString &plain = textNode->text().text();
            range = TextRange{offset, offset + int(plain.size())};
            text += plain;
            offset += int(plain.size());
        } else {
            range = TextRange{offset, offset + 1};
            text += u'~';
            offset += 1;
        }
        m_imeRangesToNodeIds.append({range, node->id()});
        m_nodeIdsToImeRanges.insert(node->id(), range);
    }
    m_imeText = text;
}

bool DocumentImeSerializer::shouldPrependPlaceholder() const
{
    if (!m_selection.isCollapsed())
        return false;
    const auto node = m_document.getNode(m_selection.extent);
    // An index of 0 is the first node, which has nothing above it to merge into; a negative index
    // is turned away by the same test.
    if (!node || m_document.getNodeIndexById(node->id()) <= 0)
        return false;
    const NodePosition startOfNode =
        isTextNode(node.get()) ? NodePosition{TextNodePosition{0, TextAffinity::downstream}}
                               : NodePosition{UpstreamDownstreamNodePosition::upstream()};
    return m_selection.extent.nodePosition == startOfNode;
}

TextEditingValue DocumentImeSerializer::toTextEditingValue() const
{
    return TextEditingValue{m_imeText, documentToImeSelection(m_selection), TextRange::empty()};
}

TextSelection
DocumentImeSerializer::documentToImeSelection(const DocumentSelection &selection) const
{
    // Document order decides which end comes first, so a selection whose base is at 5 and extent
    // at 2 in one text node starts at that node's offset 2.
    const bool forward = m_document.getAffinityForSelection(selection) == TextAffinity::downstream;
    const DocumentPosition &upstream = forward ? selection.base : selection.extent;
    const DocumentPosition &downstream = forward ? selection.extent : selection.base;
    return TextSelection{documentToImePosition(upstream), documentToImePosition(downstream),
                         TextAffinity::downstream};
}

int DocumentImeSerializer::documentToImePosition(const DocumentPosition &position) const
{
    // Positions resolve just for nodes that were in the selection given to the constructor.
    const auto range = m_nodeIdsToImeRanges.constFind(position.nodeId);
    if (range == m_nodeIdsToImeRanges.cend())
        throw EditorException(QStringLiteral("No such document position in the IME content: ") +
                              position.toString());
    if (const auto *text = asText(position.nodePosition))
        return range->start + text->offset;
    const auto *edge = asEdge(position.nodePosition);
    // A block is the single character "~", so its upstream edge lies before that character and its
    // downstream edge one further on.
    return edge->affinity == TextAffinity::upstream ? range->start : range->start + 1;
}

DocumentPosition DocumentImeSerializer::imeToDocumentPosition(int imeOffset) const
{
    for (const auto &[range, nodeId] : m_imeRangesToNodeIds) {
        // Both ends are inclusive, so a caret after the last character still belongs to its node,
        // and an empty text node, whose start and end are equal, can be found too. Offsets 0 and 1
        // of a placeholder match nothing and end in the exception.
        if (imeOffset < range.start || imeOffset > range.end)
            continue;
        const auto node = m_document.getNodeById(nodeId);
        if (isTextNode(node.get()))
            return DocumentPosition{nodeId, TextNodePosition{imeOffset - range.start}};
        return DocumentPosition{nodeId, imeOffset == range.start
                                            ? UpstreamDownstreamNodePosition::upstream()
                                            : UpstreamDownstreamNodePosition::downstream()};
    }
    const QString message =
        QStringLiteral("Couldn't map an IME position to a document position. IME position: ") +
        QString::number(imeOffset);
    editorLog(kImeLog, LogLevel::severe, message);
    throw EditorException(message);
}

std::optional<DocumentSelection>
DocumentImeSerializer::imeToDocumentSelection(const TextSelection &imeSelection) const
{
    TextSelection selection = imeSelection;
    const int placeholderLength = int(m_prependedPlaceholder.size());
    // With the two-character placeholder, a caret at 0, 1 or 2 touches it, and so does an expanded
    // selection starting at 0 or 1.
    const bool touchesPlaceholder =
        (!selection.isCollapsed() && selection.start() < placeholderLength) ||
        (selection.isCollapsed() && selection.extentOffset <= placeholderLength);
    if (didPrependPlaceholder() && touchesPlaceholder) {
        // A caret at 0 or 1, or a selection that ends exactly at 2, covers no document content. A
        // caret at 2 is the start of the node and passes on.
        const bool insidePlaceholder =
            (selection.isCollapsed() && selection.extentOffset < placeholderLength) ||
            (selection.start() < placeholderLength && selection.end() == placeholderLength);
        if (insidePlaceholder) {
            editorLog(kImeLog, LogLevel::fine, QStringLiteral("Returning null doc selection"));
            return std::nullopt;
        }
        editorLog(kImeLog, LogLevel::fine,
                  QStringLiteral("Removing arbitrary character from IME selection"));
        // Clamping cuts the placeholder part off: 1 to 5 becomes 2 to 5. Without it
        // imeToDocumentPosition would throw for the offset 1.
        selection.baseOffset = std::max(selection.baseOffset, placeholderLength);
        selection.extentOffset = std::max(selection.extentOffset, placeholderLength);
    }
    // The ends are mapped separately, so a backward selection keeps its direction.
    return DocumentSelection{imeToDocumentPosition(selection.baseOffset),
                             imeToDocumentPosition(selection.extentOffset)};
}

} // namespace tovra::document_editor
