/*
 * Carries out edits on one list item, found by its id: splitting it, changing its indent, or
 * turning it into a paragraph. Indent moves one step at a time between 0 and `kMaxListItemIndent`,
 * and going below 0 hands over to the paragraph conversion. Nodes are added or replaced through
 * the transaction, while text and indent are set on the item itself.
 */
#include "document_editor/default_editor/list_item_commands.h"

#include "document_editor/default_editor/text_node.h"
#include "document_editor/infrastructure/editor_exception.h"

namespace tovra::document_editor {

namespace {

// The cast gives null both for an unknown id and for a node of another kind, so both throw.
std::shared_ptr<ListItemNode> listItem(MutableDocument &document, const QString &nodeId)
{
    auto item = std::dynamic_pointer_cast<ListItemNode>(document.getNodeById(nodeId));
    if (!item)
        throw EditorException(QStringLiteral("Expected a ListItemNode with id: ") + nodeId);
    return item;
}

} // namespace

void SplitListItemCommand::execute(MutableDocument &document,
                                   DocumentEditorTransaction &transaction)
{
    const auto item = listItem(document, m_nodeId);
    const int offset = m_splitPosition.offset;
    const AttributedText startText = item->text().copyText(0, offset);
    // Both halves are copied before `setText` shortens the item. Splitting "abc" at 1 gives "a"
    // and "bc"; at 3 the new item starts empty.
    const AttributedText endText =
        offset < item->text().length() ? item->text().copyText(offset) : AttributedText();
    item->setText(startText);
    auto newItem = item->type() == ListItemType::ordered
                       ? ListItemNode::ordered(m_newNodeId, endText, item->indent())
                       : ListItemNode::unordered(m_newNodeId, endText, item->indent());
    transaction.insertNodeAfter(*item, std::move(newItem));
}

void IndentListItemCommand::execute(MutableDocument &document, DocumentEditorTransaction &)
{
    const auto item = listItem(document, m_nodeId);
    if (item->indent() < kMaxListItemIndent)
        item->setIndent(item->indent() + 1);
}

void UnIndentListItemCommand::execute(MutableDocument &document,
                                      DocumentEditorTransaction &transaction)
{
    const auto item = listItem(document, m_nodeId);
    if (item->indent() > 0) {
        item->setIndent(item->indent() - 1);
        return;
    }
    ConvertListItemToParagraphCommand convert(m_nodeId);
    convert.execute(document, transaction);
}

void ConvertListItemToParagraphCommand::execute(MutableDocument &document,
                                                DocumentEditorTransaction &transaction)
{
    const auto item = listItem(document, m_nodeId);
    // The paragraph takes over the item's id, so positions that name that id still find a node.
    auto paragraph = std::make_shared<ParagraphNode>(item->id(), item->takeText());
    transaction.replaceNode(*item, std::move(paragraph));
}

} // namespace tovra::document_editor
