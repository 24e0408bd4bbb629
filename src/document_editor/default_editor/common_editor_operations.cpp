/*
 * Moves the caret, selects, copies, cuts, pastes and deletes by reading the composer's selection,
 * asking layout components for positions and sending changes to the editor as commands. Caret
 * moves try the component at the selection's extent first and then a neighbouring selectable node.
 * Deleting an expanded selection computes the resulting caret, runs the command and then sets the
 * caret, in that order, because the computation needs nodes the command may remove. A paste
 * finishes in a clipboard callback guarded by m_alive, which the destructor clears.
 */
#include "document_editor/default_editor/common_editor_operations.h"

#include "document_editor/core/document_composer.h"
#include "document_editor/core/document_editor.h"
#include "document_editor/core/document_layout.h"
#include "document_editor/default_editor/block_node.h"
#include "document_editor/default_editor/editor_clipboard.h"
#include "document_editor/default_editor/image_url_check.h"
#include "document_editor/default_editor/multi_node_editing.h"
#include "document_editor/default_editor/paste_editor_command.h"
#include "document_editor/infrastructure/editor_exception.h"
#include "document_editor/infrastructure/editor_log.h"

namespace tovra::document_editor {

// The editor and the composer are kept by reference and must outlive this object. The clipboard
// and image check are shared, and a null one is replaced here, so the other methods use them
// without a test.
CommonEditorOperations::CommonEditorOperations(DocumentEditor &editor, DocumentComposer &composer,
                                               DocumentLayoutResolver documentLayoutResolver,
                                               std::shared_ptr<EditorClipboard> clipboard,
                                               std::shared_ptr<ImageUrlCheck> imageUrlCheck)
    : m_editor(editor)
    , m_composer(composer)
    , m_documentLayoutResolver(std::move(documentLayoutResolver))
    , m_clipboard(clipboard ? std::move(clipboard) : std::shared_ptr(makeSystemClipboard()))
    , m_imageUrlCheck(imageUrlCheck ? std::move(imageUrlCheck)
                                    : std::shared_ptr(makeNetworkImageUrlCheck()))
{}

// Pending callbacks hold weak pointers to this flag. They test both that it still exists and that
// it is true before they touch any member.
CommonEditorOperations::~CommonEditorOperations()
{
    *m_alive = false;
}

MutableDocument &CommonEditorOperations::document() const
{
    return m_editor.document();
}

// The layout is asked for afresh on each call and not kept. Without a resolver or a layout the
// result is null, so callers must test it.
const DocumentComponent *CommonEditorOperations::componentFor(const QString &nodeId) const
{
    const DocumentLayout *layout = m_documentLayoutResolver ? m_documentLayoutResolver() : nullptr;
    return layout ? layout->getComponentByNodeId(nodeId) : nullptr;
}

// Steps through the document from `node` in one direction, passing over nodes that have no
// component or whose component shows no selection. Returns null at the document's edge or when
// `node` is not in the document. A node returned here had a component, which is why the callers
// use componentFor() on it without a test.
DocumentNodePtr CommonEditorOperations::nextSelectableNode(const DocumentNode &node,
                                                           bool forwards) const
{
    const auto &nodes = document().nodes();
    int index = document().getNodeIndex(node);
    if (index < 0)
        return nullptr;
    for (index += forwards ? 1 : -1; index >= 0 && index < nodes.size();
         index += forwards ? 1 : -1) {
        const auto *component = componentFor(nodes[index]->id());
        if (component && component->isVisualSelectionSupported())
            return nodes[index];
    }
    return nullptr;
}

void CommonEditorOperations::setCaret(const DocumentPosition &position)
{
    m_composer.setSelection(DocumentSelection::collapsed(position));
}

// With `expand` the base stays and the extent moves to `position`. That path dereferences the
// composer's selection, so callers must have made sure there is one.
void CommonEditorOperations::placeSelection(bool expand, const DocumentPosition &position)
{
    if (expand)
        m_composer.setSelection(m_composer.selection()->expandTo(position));
    else
        setCaret(position);
}

bool CommonEditorOperations::moveCaretDownstream(bool expand,
                                                 std::optional<MovementModifier> movementModifier)
{
    return moveCaretSideways(expand, movementModifier, true);
}

bool CommonEditorOperations::moveCaretUpstream(bool expand,
                                               std::optional<MovementModifier> movementModifier)
{
    return moveCaretSideways(expand, movementModifier, false);
}

// Returns false when there is no selection, no component for the extent's node, or no selectable
// node further on, and the selection is then unchanged.
bool CommonEditorOperations::moveCaretSideways(bool expand,
                                               std::optional<MovementModifier> movementModifier,
                                               bool downstream)
{
    const auto selection = m_composer.selection();
    if (!selection)
        return false;
    // Moving without expanding first closes an open selection at the side of travel. The caret
    // takes no further step: with characters 2 to 5 selected, moving downstream leaves it at 5,
    // not 6.
    if (!selection->isCollapsed() && !expand) {
        m_composer.setSelection(downstream ? selection->collapseDownstream(document())
                                           : selection->collapseUpstream(document()));
        return true;
    }
    const auto node = document().getNode(selection->extent);
    const auto *component = node ? componentFor(node->id()) : nullptr;
    if (!component)
        return false;
    DocumentPosition newPosition = selection->extent;
    const NodePosition &from = selection->extent.nodePosition;
    // An empty result means the component has no position further that way, so the caret crosses
    // into the neighbour.
    if (const auto moved = downstream ? component->movePositionRight(from, movementModifier)
                                      : component->movePositionLeft(from, movementModifier)) {
        newPosition.nodePosition = *moved;
    } else {
        const auto next = nextSelectableNode(*node, downstream);
        if (!next)
            return false;
        const auto *nextComponent = componentFor(next->id());
        // Going downstream enters the neighbour at its beginning, going upstream at its end, so
        // the caret lands on the near side.
        newPosition =
            DocumentPosition{next->id(), downstream ? nextComponent->getBeginningPosition()
                                                    : nextComponent->getEndPosition()};
    }
    placeSelection(expand, newPosition);
    return true;
}

// Tries a line further down in the same node, then the next selectable node, then the end of the
// current node. Because of that last fallback it reports true in the last node even if the caret
// is already at the end, unlike the sideways moves. An open selection is not closed first: the
// move starts from its extent.
bool CommonEditorOperations::moveCaretDown(bool expand)
{
    const auto selection = m_composer.selection();
    if (!selection)
        return false;
    const auto node = document().getNode(selection->extent);
    const auto *component = node ? componentFor(node->id()) : nullptr;
    if (!component)
        return false;
    DocumentPosition newPosition = selection->extent;
    if (const auto moved = component->movePositionDown(selection->extent.nodePosition)) {
        newPosition.nodePosition = *moved;
    } else if (const auto next = nextSelectableNode(*node, true)) {
        // The caret's horizontal offset is handed to the next node so that the caret stays in
        // about the same column.
        const double x = component->getOffsetForPosition(selection->extent.nodePosition).x();
        newPosition =
            DocumentPosition{next->id(), componentFor(next->id())->getBeginningPositionNearX(x)};
    } else {
        newPosition.nodePosition = component->getEndPosition();
    }
    placeSelection(expand, newPosition);
    return true;
}

// Mirror of moveCaretDown(): a neighbour above is entered through its end near the same x, and
// without one the caret goes to the beginning of the current node.
bool CommonEditorOperations::moveCaretUp(bool expand)
{
    const auto selection = m_composer.selection();
    if (!selection)
        return false;
    const auto node = document().getNode(selection->extent);
    const auto *component = node ? componentFor(node->id()) : nullptr;
    if (!component)
        return false;
    DocumentPosition newPosition = selection->extent;
    if (const auto moved = component->movePositionUp(selection->extent.nodePosition)) {
        newPosition.nodePosition = *moved;
    } else if (const auto previous = nextSelectableNode(*node, false)) {
        const double x = component->getOffsetForPosition(selection->extent.nodePosition).x();
        newPosition =
            DocumentPosition{previous->id(), componentFor(previous->id())->getEndPositionNearX(x)};
    } else {
        newPosition.nodePosition = component->getBeginningPosition();
    }
    placeSelection(expand, newPosition);
    return true;
}

// Takes the outermost positions from the nodes themselves, not from their components, so it works
// without a layout.
bool CommonEditorOperations::selectAll()
{
    const auto &nodes = document().nodes();
    if (nodes.isEmpty())
        return false;
    m_composer.setSelection(
        DocumentSelection{DocumentPosition{nodes.first()->id(), nodes.first()->beginningPosition()},
                          DocumentPosition{nodes.last()->id(), nodes.last()->endPosition()}});
    return true;
}

// Cuts the first and last node at the selection's ends and takes the nodes between them whole.
QString CommonEditorOperations::textInSelection(const DocumentSelection &selection) const
{
    const auto nodes = document().getNodesInside(selection.base, selection.extent);
    QString text;
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const auto &node = nodes[i];
        const bool isBase = node->id() == selection.base.nodeId;
        // The end that lies in this node, whichever way the selection was made. If the base is in
        // the third node and the extent in the first, the first node is cut at the extent and the
        // third at the base.
        const NodePosition &ownEnd =
            isBase ? selection.base.nodePosition : selection.extent.nodePosition;
        NodePosition from = node->beginningPosition();
        NodePosition to = node->endPosition();
        // Both ends are in one node, so neither beginning nor end of the node applies. This must
        // be tested before i == 0, which is true here as well.
        if (nodes.size() == 1) {
            from = selection.base.nodePosition;
            to = selection.extent.nodePosition;
        } else if (i == 0) {
            from = ownEnd;
        } else if (i == nodes.size() - 1) {
            to = ownEnd;
        }
        const auto content = node->copyContent(node->computeSelection(from, to));
        // A node with nothing to copy, such as a block with a collapsed selection, adds neither
        // text nor a line feed of its own.
        if (!content)
            continue;
        text += *content;
        if (i < nodes.size() - 1)
            text += QLatin1Char('\n');
    }
    return text;
}

void CommonEditorOperations::copy()
{
    const auto selection = m_composer.selection();
    if (!selection)
        return;
    m_clipboard->setPlainText(textInSelection(*selection));
}

void CommonEditorOperations::cut()
{
    if (!m_composer.selection())
        return;
    // The copy must come first, as it reads the text that the deletion removes.
    copy();
    deleteSelection();
}

// Works in two steps: the selection is deleted now, and the text is inserted when the clipboard
// answers.
void CommonEditorOperations::paste()
{
    const auto selection = m_composer.selection();
    if (!selection)
        return;
    DocumentPosition pastePosition = selection->extent;
    if (!selection->isCollapsed()) {
        // Must run before the command, since it looks up both end nodes and throws if one is
        // missing.
        pastePosition = getDocumentPositionAfterExpandedDeletion(document(), *selection);
        m_editor.executeCommand(DeleteSelectionCommand(*selection));
        // The old selection may name nodes that are now gone, so the caret is set without waiting
        // for the clipboard.
        setCaret(pastePosition);
    }
    // The position is captured by value: moving the caret before the answer arrives does not
    // change where the text goes.
    m_clipboard->readPlainText(
        [this, alive = std::weak_ptr<bool>(m_alive), pastePosition](std::optional<QString> text) {
            // Holding the locked pointer keeps the flag readable for the whole callback.
            const auto guard = alive.lock();
            if (!guard || !*guard)
                return;
            // No text on the clipboard is treated as an empty paste.
            pasteText(pastePosition, text.value_or(QString()));
        });
}

// Either kind of failure is logged and then passed to the owner's callback, if one is set. A
// selection that paste() deleted beforehand is not brought back here.
void CommonEditorOperations::pasteText(const DocumentPosition &pastePosition,
                                       const QString &content)
{
    // This runs as an event-loop callback, where an escaping exception would end the program.
    try {
        m_editor.executeCommand(PasteEditorCommand(content, pastePosition, m_composer));
    } catch (const EditorException &error) {
        editorLog("editor.ops", LogLevel::severe, error.message());
        if (m_onPasteRefused)
            m_onPasteRefused();
    } catch (const std::exception &error) {
        editorLog("editor.ops", LogLevel::severe, QString::fromUtf8(error.what()));
        if (m_onPasteRefused)
            m_onPasteRefused();
    }
}

// Needs a selection that exists, which deleteSelection() checks, along with its being expanded.
void CommonEditorOperations::deleteExpandedSelection()
{
    const DocumentSelection selection = *m_composer.selection();
    const DocumentPosition caret = getDocumentPositionAfterExpandedDeletion(document(), selection);
    m_editor.executeCommand(DeleteSelectionCommand(selection));
    setCaret(caret);
}

bool CommonEditorOperations::deleteSelection()
{
    const auto selection = m_composer.selection();
    if (!selection || selection->isCollapsed())
        return false;
    deleteExpandedSelection();
    return true;
}

// Predicts, from the document as it is before the deletion, where the caret belongs afterwards. It
// changes nothing itself. The result may name a text position in a node that is still a block now,
// so it is meant to be applied after DeleteSelectionCommand has run.
DocumentPosition
CommonEditorOperations::getDocumentPositionAfterExpandedDeletion(const MutableDocument &document,
                                                                 const DocumentSelection &selection)
{
    const auto baseNode = document.getNode(selection.base);
    if (!baseNode) {
        throw EditorException(QStringLiteral(
            "Failed to _getDocumentPositionAfterDeletion because the base node no longer exists."));
    }
    const auto extentNode = document.getNode(selection.extent);
    if (!extentNode) {
        throw EditorException(QStringLiteral("Failed to _getDocumentPositionAfterDeletion because "
                                             "the extent node no longer exists."));
    }
    const int baseIndex = document.getNodeIndex(*baseNode);
    const int extentIndex = document.getNodeIndex(*extentNode);
    // Sorts the two ends by document order, because a selection made upwards has its base below
    // its extent.
    const bool baseAbove = baseIndex < extentIndex;
    const auto &upperNode = baseAbove ? baseNode : extentNode;
    const auto &lowerNode = baseAbove ? extentNode : baseNode;
    const DocumentPosition &upper = baseAbove ? selection.base : selection.extent;
    const DocumentPosition &lower = baseAbove ? selection.extent : selection.base;

    if (baseIndex == extentIndex) {
        // A text position for a block's id counts on a text node standing under that id once the
        // block is deleted.
        if (asEdge(selection.base.nodePosition))
            return DocumentPosition{baseNode->id(), TextNodePosition{0}};
        const auto *base = asText(selection.base.nodePosition);
        const auto *extent = asText(selection.extent.nodePosition);
        // The text closes up at the smaller offset: base 7 and extent 3 put the caret at 3.
        if (base && extent)
            return DocumentPosition{baseNode->id(),
                                    TextNodePosition{std::min(base->offset, extent->offset)}};
        throw EditorException(QStringLiteral("Unknown selection position type: ") +
                              toString(selection.base.nodePosition) +
                              QStringLiteral(", for node: ") + baseNode->toString() +
                              QStringLiteral(", within document selection: ") +
                              selection.toString());
    }

    // From here the ends are in different nodes. What counts is whether the selection covers the
    // upper node from its beginning and the lower one to its end, as such a node keeps no content.
    const bool upperAtBeginning = upper.nodePosition == upperNode->beginningPosition();
    const bool lowerAtEnd = lower.nodePosition == lowerNode->endPosition();
    // Both end nodes are covered whole, so the caret goes to offset 0 under the base node's id,
    // again counting on a text node there.
    if (upperAtBeginning && lowerAtEnd)
        return DocumentPosition{baseNode->id(), TextNodePosition{0}};
    // The upper node is covered whole but the lower one keeps its tail, so the caret goes to the
    // start of that node.
    if (upperAtBeginning)
        return DocumentPosition{lowerNode->id(), lowerNode->beginningPosition()};
    // The upper node keeps its head, and its cut point remains a valid position.
    if (lowerAtEnd)
        return upper;
    // Both nodes keep a part, so the document is asked for the upstream one of the two ends.
    return document.selectUpstreamPosition(selection.base, selection.extent);
}

} // namespace tovra::document_editor
