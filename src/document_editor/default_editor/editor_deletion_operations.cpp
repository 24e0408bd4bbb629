// Backspace, delete, typing and enter of CommonEditorOperations.

#include "document_editor/default_editor/common_editor_operations.h"

#include "document_editor/core/document_composer.h"
#include "document_editor/core/document_editor.h"
#include "document_editor/default_editor/block_node.h"
#include "document_editor/default_editor/list_item_commands.h"
#include "document_editor/default_editor/multi_node_editing.h"
#include "document_editor/default_editor/text_commands.h"
#include "document_editor/default_editor/text_tools.h"
#include "document_editor/infrastructure/editor_log.h"

namespace tovra::document_editor {

namespace {

// False for a position inside text as well, because asEdge gives null there.
bool isEdge(const NodePosition &position, TextAffinity affinity)
{
    const auto *edge = asEdge(position);
    return edge && edge->affinity == affinity;
}

} // namespace

// Returns true when something was deleted or the caret moved. The cases are tried in order: an
// expanded selection, the start of a list item, the edges of a block, a character inside text, and
// last the start of a text node, where the node above decides.
bool CommonEditorOperations::deleteUpstream()
{
    const auto selection = m_composer.selection();
    if (!selection)
        return false;
    if (!selection->isCollapsed()) {
        deleteExpandedSelection();
        return true;
    }
    const DocumentPosition caret = selection->extent;
    const auto node = document().getNode(caret);
    if (!node)
        return false;
    const auto *text = asText(caret.nodePosition);

    // Has to come before the merge further down, or backspace at the start of a list item would
    // join it to the node above instead of unindenting it.
    if (dynamic_cast<ListItemNode *>(node.get()) && text && text->offset == 0)
        return unindentListItem();
    // The caret stands after the block, so backspace takes the block itself.
    if (isEdge(caret.nodePosition, TextAffinity::downstream))
        return replaceBlockByEmptyParagraph(node->id());
    // The caret stands before the block, which is kept. An empty text node above is deleted, and
    // the caret may stay because its own node survives; above any other node the caret only moves
    // up.
    if (isEdge(caret.nodePosition, TextAffinity::upstream)) {
        const auto before = document().getNodeBefore(*node);
        if (!before)
            return false;
        const auto *beforeText = dynamic_cast<TextNode *>(before.get());
        if (beforeText && beforeText->text().text().isEmpty()) {
            m_editor.executeCommand(
                EditorCommandFunction([before](MutableDocument &, DocumentEditorTransaction &tx) {
                    tx.deleteNode(*before);
                }));
            return true;
        }
        return moveToEndOfPrecedingNode();
    }
    if (!text)
        return false;
    if (text->offset > 0)
        return deleteCharacterBeforeCaret();

    // From here the caret is at offset 0 of text that is not a list item.
    const auto before = document().getNodeBefore(*node);
    if (!before)
        return false;
    if (isTextNode(before.get()))
        return mergeWithNodeAbove();
    // The node above is not text, so there is nothing to merge with. A node that has text is kept
    // and only the caret leaves it; an empty one is deleted below.
    const auto *textNode = dynamic_cast<TextNode *>(node.get());
    if (textNode && !textNode->text().text().isEmpty())
        return moveToEndOfPrecedingNode();
    // The caret moves before the node is deleted: the move finds its target through the node the
    // caret is in, and the selection must not be left in a deleted node.
    if (!moveToEndOfPrecedingNode())
        return false;
    m_editor.executeCommand(
        EditorCommandFunction([node](MutableDocument &, DocumentEditorTransaction &transaction) {
            transaction.deleteNode(*node);
        }));
    return true;
}

// Needs a selection, which it reads without a check; deleteUpstream calls it only with a caret
// past offset 0.
bool CommonEditorOperations::deleteCharacterBeforeCaret()
{
    const DocumentPosition caret = m_composer.selection()->extent;
    const auto *node = dynamic_cast<TextNode *>(document().getNode(caret).get());
    const auto *text = asText(caret.nodePosition);
    if (!node || !text)
        return false;
    // The start comes from getCharacterStartBounds rather than offset - 1, since one character can
    // take several UTF-16 units.
    const int start = getCharacterStartBounds(node->text().text(), text->offset);
    const DocumentPosition startPosition{caret.nodeId, TextNodePosition{start}};
    m_editor.executeCommand(DeleteSelectionCommand(DocumentSelection{caret, startPosition}));
    // The old offset lay behind the deleted text, so the caret goes to where that text began.
    setCaret(startPosition);
    return true;
}

// The mirror of deleteUpstream, with the edges swapped: after a block the caret moves on to the
// next node, before a block the block is replaced. List items get no case of their own here.
bool CommonEditorOperations::deleteDownstream()
{
    const auto selection = m_composer.selection();
    if (!selection)
        return false;
    if (!selection->isCollapsed()) {
        deleteExpandedSelection();
        return true;
    }
    const DocumentPosition caret = selection->extent;
    const auto node = document().getNode(caret);
    if (!node)
        return false;
    if (isEdge(caret.nodePosition, TextAffinity::downstream))
        return moveToBeginningOfNextNode();
    if (isEdge(caret.nodePosition, TextAffinity::upstream))
        return replaceBlockByEmptyParagraph(node->id());
    const auto *text = asText(caret.nodePosition);
    const auto *textNode = dynamic_cast<TextNode *>(node.get());
    if (!text)
        return false;
    // A text position in a node that is not a TextNode also ends up here, and
    // deleteCharacterAfterCaret answers false for it.
    if (!textNode || text->offset < textNode->text().length())
        return deleteCharacterAfterCaret();

    // The caret is at the end of the text. A text node below is merged into this one; any other
    // block is kept and the caret moves to its beginning.
    const auto after = document().getNodeAfter(*node);
    if (!after)
        return false;
    if (isTextNode(after.get()))
        return mergeWithNodeBelow();
    return moveToBeginningOfNextNode();
}

// Needs a selection, like its counterpart. The caret is not set again, because the deleted text
// lies after it and its offset still holds.
bool CommonEditorOperations::deleteCharacterAfterCaret()
{
    const DocumentPosition caret = m_composer.selection()->extent;
    const auto *node = dynamic_cast<TextNode *>(document().getNode(caret).get());
    const auto *text = asText(caret.nodePosition);
    if (!node || !text || text->offset >= node->text().length())
        return false;
    const int end = getCharacterEndBounds(node->text().text(), text->offset);
    m_editor.executeCommand(DeleteSelectionCommand(
        DocumentSelection{caret, DocumentPosition{caret.nodeId, TextNodePosition{end}}}));
    return true;
}

bool CommonEditorOperations::mergeWithNodeBelow()
{
    const DocumentPosition caret = m_composer.selection()->extent;
    const auto node = document().getNode(caret);
    const auto after = node ? document().getNodeAfter(*node) : nullptr;
    const auto *textNode = dynamic_cast<TextNode *>(node.get());
    if (!textNode || !isTextNode(after.get()))
        return false;
    // Taken before the nodes are combined, while it is still the length of the upper text alone.
    // With "abc" above "de" the caret goes to offset 3, between the two.
    const int junction = textNode->text().length();
    m_editor.executeCommand(CombineParagraphsCommand(node->id(), after->id()));
    setCaret(DocumentPosition{node->id(), TextNodePosition{junction}});
    return true;
}

// Here the caret's node is the second one given to the command, so the caret has to change to the
// id of the node above.
bool CommonEditorOperations::mergeWithNodeAbove()
{
    const DocumentPosition caret = m_composer.selection()->extent;
    const auto node = document().getNode(caret);
    const auto before = node ? document().getNodeBefore(*node) : nullptr;
    const auto *beforeText = dynamic_cast<TextNode *>(before.get());
    if (!beforeText)
        return false;
    const int junction = beforeText->text().length();
    m_editor.executeCommand(CombineParagraphsCommand(before->id(), node->id()));
    setCaret(DocumentPosition{before->id(), TextNodePosition{junction}});
    return true;
}

bool CommonEditorOperations::moveToBeginningOfNextNode()
{
    const auto selection = m_composer.selection();
    const auto node = selection ? document().getNode(selection->extent) : nullptr;
    const auto after = node ? document().getNodeAfter(*node) : nullptr;
    if (!after)
        return false;
    // The node supplies its own beginning position, so this works for text and for blocks with
    // edges alike.
    setCaret(DocumentPosition{after->id(), after->beginningPosition()});
    return true;
}

bool CommonEditorOperations::moveToEndOfPrecedingNode()
{
    const auto selection = m_composer.selection();
    const auto node = selection ? document().getNode(selection->extent) : nullptr;
    const auto before = node ? document().getNodeBefore(*node) : nullptr;
    if (!before)
        return false;
    setCaret(DocumentPosition{before->id(), before->endPosition()});
    return true;
}

// The new paragraph takes over the block's id. The caret is set again although the id stays the
// same, because an edge position does not fit a text node.
bool CommonEditorOperations::replaceBlockByEmptyParagraph(const QString &blockId)
{
    m_editor.executeCommand(EditorCommandFunction(
        [this, blockId](MutableDocument &document, DocumentEditorTransaction &transaction) {
            const auto block = document.getNodeById(blockId);
            if (!block)
                return;
            transaction.replaceNode(*block,
                                    std::make_shared<ParagraphNode>(blockId, AttributedText()));
            setCaret(DocumentPosition{blockId, TextNodePosition{0}});
        }));
    return true;
}

// Brings the selection down to a caret in text first: an expanded selection is deleted, and a
// caret at a block's edge gets a new paragraph to type into.
bool CommonEditorOperations::insertPlainText(const QString &text)
{
    editorLog("editor.ops", LogLevel::fine, QStringLiteral("Inserting plain text: ") + text);
    if (!m_composer.selection())
        return false;
    if (!m_composer.selection()->isCollapsed())
        deleteExpandedSelection();
    if (asEdge(m_composer.selection()->extent.nodePosition))
        insertBlockLevelNewline();

    // Read again because both steps above can move the caret.
    const DocumentPosition caret = m_composer.selection()->extent;
    const auto *textPosition = asText(caret.nodePosition);
    if (!isTextNode(document().getNode(caret).get()) || !textPosition)
        return false;
    m_editor.executeCommand(InsertTextCommand(caret, text, m_composer.preferences().styles()));
    // Offsets count UTF-16 units, as QString::size does: inserting "abc" at offset 4 puts the
    // caret at 7.
    setCaret(
        DocumentPosition{caret.nodeId, TextNodePosition{textPosition->offset + int(text.size())}});
    return true;
}

bool CommonEditorOperations::insertBlockLevelNewline()
{
    const auto selection = m_composer.selection();
    if (!selection)
        return false;
    // A selection across several nodes is refused before anything is deleted.
    if (selection->base.nodeId != selection->extent.nodeId)
        return false;
    if (!selection->isCollapsed())
        deleteExpandedSelection();

    // Chosen here so that the new node and the caret set at the end share the same id.
    const QString newNodeId = DocumentEditor::createNodeId();
    const DocumentPosition caret = m_composer.selection()->extent;
    const auto node = document().getNode(caret);
    if (!node)
        return false;
    const auto *text = asText(caret.nodePosition);

    if (const auto *item = dynamic_cast<ListItemNode *>(node.get())) {
        // Enter in an empty item turns it into a paragraph instead of adding another empty item.
        if (item->text().text().isEmpty())
            return convertToParagraph();
        if (!text)
            return false;
        m_editor.executeCommand(SplitListItemCommand(node->id(), *text, newNodeId));
    } else if (const auto *paragraph = dynamic_cast<ParagraphNode *>(node.get())) {
        if (!text)
            return false;
        // In "abcd" a split at offset 4 passes false as the last argument, a split at offset 2
        // passes true.
        const bool atEnd = text->offset == paragraph->text().length();
        m_editor.executeCommand(SplitParagraphCommand(node->id(), *text, newNodeId, !atEnd));
    } else if (asEdge(caret.nodePosition)) {
        // After a block the empty paragraph goes below it, before a block it goes above.
        const bool after = isEdge(caret.nodePosition, TextAffinity::downstream);
        m_editor.executeCommand(EditorCommandFunction(
            [node, newNodeId, after](MutableDocument &, DocumentEditorTransaction &transaction) {
                auto paragraph = std::make_shared<ParagraphNode>(newNodeId, AttributedText());
                if (after)
                    transaction.insertNodeAfter(*node, std::move(paragraph));
                else
                    transaction.insertNodeBefore(*node, std::move(paragraph));
            }));
    } else {
        return false;
    }
    setCaret(DocumentPosition{newNodeId, TextNodePosition{0}});
    return true;
}

} // namespace tovra::document_editor
