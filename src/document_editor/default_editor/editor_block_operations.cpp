// Block conversion, indentation, styles and conversion by typed prefix of
// CommonEditorOperations.

#include "document_editor/default_editor/common_editor_operations.h"

#include "document_editor/core/document_composer.h"
#include "document_editor/core/document_editor.h"
#include "document_editor/default_editor/block_node.h"
#include "document_editor/default_editor/image_url_check.h"
#include "document_editor/default_editor/list_item_commands.h"
#include "document_editor/default_editor/text_commands.h"
#include "document_editor/default_editor/url_detector.h"
#include "document_editor/infrastructure/editor_log.h"

#include <QRegularExpression>

#include <typeinfo>

namespace tovra::document_editor {

namespace {

// The node both ends of the selection are in, or none.
DocumentNodePtr singleSelectedNode(const MutableDocument &document,
                                   const std::optional<DocumentSelection> &selection)
{
    // Without a selection, or with one that spans two nodes, there is no single node, and the
    // conversions that rely on this decline.
    if (!selection || selection->base.nodeId != selection->extent.nodeId)
        return nullptr;
    return document.getNode(selection->extent);
}

// How far a typed prefix reaches: to the caret and over the spaces right after it.
int prefixEnd(const QString &text, int caret)
{
    int end = caret;
    // With text "*  b" and the caret at 2, the space at index 2 is passed over and the result is
    // 3, so the remaining text starts at "b". Just plain spaces are skipped, not tabs.
    while (end < text.size() && text[end] == QLatin1Char(' '))
        ++end;
    return end;
}

} // namespace

bool CommonEditorOperations::convertToParagraph()
{
    const auto node = singleSelectedNode(document(), m_composer.selection());
    // A paragraph or any other node that is not a list item is left as it is, and false lets the
    // caller try something else.
    if (!node || !dynamic_cast<ListItemNode *>(node.get()))
        return false;
    m_editor.executeCommand(
        EditorCommandFunction([node](MutableDocument &, DocumentEditorTransaction &transaction) {
            auto *item = static_cast<ListItemNode *>(node.get());
            // The paragraph takes over the item's id, so positions that name the node still find
            // it.
            transaction.replaceNode(*item,
                                    std::make_shared<ParagraphNode>(item->id(), item->takeText()));
        }));
    return true;
}

// The new item gets `text`, not the node's own text, so the caller decides what is kept. Any text
// node qualifies.
bool CommonEditorOperations::convertToListItem(ListItemType type, const AttributedText &text)
{
    const auto node = singleSelectedNode(document(), m_composer.selection());
    if (!isTextNode(node.get()))
        return false;
    m_editor.executeCommand(EditorCommandFunction(
        [node, type, text](MutableDocument &, DocumentEditorTransaction &transaction) {
            transaction.replaceNode(*node, std::make_shared<ListItemNode>(node->id(), type, text));
        }));
    return true;
}

// Both ends must lie in list items, and the listIndent conversion must be on.
bool CommonEditorOperations::indentListItem()
{
    const auto selection = m_composer.selection();
    if (!selection || !m_conversions.listIndent)
        return false;
    const auto base = document().getNode(selection->base);
    const auto extent = document().getNode(selection->extent);
    if (!dynamic_cast<ListItemNode *>(base.get()) || !dynamic_cast<ListItemNode *>(extent.get()))
        return false;
    m_editor.executeCommand(IndentListItemCommand(extent->id()));
    return true;
}

// Works on a selection inside one item and, unlike indenting, does not depend on the listIndent
// conversion.
bool CommonEditorOperations::unindentListItem()
{
    const auto node = singleSelectedNode(document(), m_composer.selection());
    if (!dynamic_cast<ListItemNode *>(node.get()))
        return false;
    m_editor.executeCommand(UnIndentListItemCommand(node->id()));
    return true;
}

bool CommonEditorOperations::toggleAttributionsOnSelection(const AttributionSet &attributions)
{
    const auto selection = m_composer.selection();
    if (!selection || selection->isCollapsed())
        return false;
    m_editor.executeCommand(ToggleTextAttributionsCommand(*selection, attributions));
    return true;
}

// Changes the composer's current styles, not the document, so it needs no selection and always
// reports true.
bool CommonEditorOperations::toggleComposerAttributions(const AttributionSet &attributions)
{
    m_composer.preferences().toggleStyles(attributions);
    return true;
}

// Tries list, rule and quote on the text before the caret, and then a lone image address on the
// whole paragraph. The first match wins. The prefix patterns end in white space, so a conversion
// happens once the space is typed.
bool CommonEditorOperations::convertParagraphByPatternMatching(const QString &nodeId)
{
    // Matches "* " and "- ", but neither "*" alone nor "*a ".
    static const QRegularExpression unorderedList(QStringLiteral("^\\s*[\\*-]\\s+$"));
    // Matches "1. " and "1) ". Other numbers do not start a list.
    static const QRegularExpression orderedList(QStringLiteral("^\\s*1[.)]\\s+$"));
    // Two hyphens, any number more, then one white space: "-- " and "---- " match, while "- " is
    // left to the list pattern.
    static const QRegularExpression horizontalRule(QStringLiteral("^---*\\s$"));
    static const QRegularExpression blockquote(QStringLiteral("^>\\s$"));

    const auto node = document().getNodeById(nodeId);
    // Compares the exact type, so a node of a class derived from ParagraphNode is not converted.
    if (!node || typeid(*node) != typeid(ParagraphNode))
        return false;
    auto paragraph = std::static_pointer_cast<ParagraphNode>(node);
    const auto selection = m_composer.selection();
    const auto *caret = selection ? asText(selection->extent.nodePosition) : nullptr;
    const QString &text = paragraph->text().text();
    // Without a text caret the offset is 0 and `before` is empty. No prefix pattern matches that,
    // which leaves the image address.
    const int caretOffset = caret ? std::clamp(caret->offset, 0, int(text.size())) : 0;
    const QString before = text.left(caretOffset);

    const bool unordered = m_conversions.lists && unorderedList.match(before).hasMatch();
    if (unordered || (m_conversions.lists && orderedList.match(before).hasMatch())) {
        // Drops the typed prefix and the spaces behind the caret: "* item" with the caret at 2
        // leaves "item".
        const AttributedText rest = paragraph->text().copyText(prefixEnd(text, caretOffset));
        const auto type = unordered ? ListItemType::unordered : ListItemType::ordered;
        m_editor.executeCommand(EditorCommandFunction(
            [paragraph, rest, type](MutableDocument &, DocumentEditorTransaction &transaction) {
                auto item = type == ListItemType::unordered
                                ? ListItemNode::unordered(paragraph->id(), rest)
                                : ListItemNode::ordered(paragraph->id(), rest);
                transaction.replaceNode(*paragraph, std::move(item));
            }));
        // The old offset counted the removed prefix, so the caret starts again at the beginning of
        // the node, which kept its id.
        setCaret(DocumentPosition{nodeId, TextNodePosition{0}});
        return true;
    }

    const auto rule = horizontalRule.match(before);
    if (m_conversions.horizontalRule && rule.hasMatch()) {
        m_editor.executeCommand(EditorCommandFunction(
            [paragraph](MutableDocument &document, DocumentEditorTransaction &transaction) {
                // Inserting at the paragraph's own index pushes the paragraph down, so the rule
                // appears above it and typing goes on below.
                transaction.insertNodeAt(
                    document.getNodeIndex(*paragraph),
                    std::make_shared<HorizontalRuleNode>(DocumentEditor::createNodeId()));
            }));
        // The match starts at 0, so its length is the number of characters to drop: 4 for "--- ".
        // Spaces behind the caret stay, unlike in the list case.
        paragraph->setText(paragraph->text().copyText(int(rule.capturedLength())));
        setCaret(DocumentPosition{nodeId, TextNodePosition{0}});
        return true;
    }

    if (m_conversions.blockquote && blockquote.match(before).hasMatch()) {
        const AttributedText rest = paragraph->text().copyText(prefixEnd(text, caretOffset));
        m_editor.executeCommand(EditorCommandFunction(
            [paragraph, rest](MutableDocument &, DocumentEditorTransaction &transaction) {
                // A quote is an ordinary ParagraphNode that differs by its block type, and the new
                // metadata holds nothing else.
                const QVariantMap metadata{
                    {kBlockTypeKey, QVariant::fromValue(blockquoteAttribution())}};
                transaction.replaceNode(
                    *paragraph, std::make_shared<ParagraphNode>(paragraph->id(), rest, metadata));
            }));
        setCaret(DocumentPosition{nodeId, TextNodePosition{0}});
        return true;
    }

    if (!m_conversions.imageUrl)
        return false;
    const auto elements = linkify(text);
    QString url;
    int urlCount = 0;
    QString otherText;
    for (const auto &element : elements) {
        if (element.kind == LinkElementKind::url) {
            ++urlCount;
            url = element.text;
        } else if (element.kind == LinkElementKind::text) {
            // Trimming lets an address with spaces around it still count as alone, while any word
            // beside it ends up in otherText.
            otherText += element.text.trimmed();
        } else {
            otherText += element.text;
        }
    }
    // Two addresses, or one with other text, make an ordinary paragraph.
    if (urlCount != 1 || !otherText.isEmpty())
        return false;
    startImageCheck(nodeId, text, url);
    return true;
}

// Asks whether the address is an image and replaces the paragraph when the answer is yes. The user
// may go on editing meanwhile, so the callback keeps the id and the text and looks the node up
// again.
void CommonEditorOperations::startImageCheck(const QString &nodeId, const QString &paragraphText,
                                             const QString &url)
{
    m_imageUrlCheck->isImage(url, [this, alive = std::weak_ptr<bool>(m_alive), nodeId,
                                   expected = paragraphText.trimmed(), url](bool isImage) {
        const auto guard = alive.lock();
        if (!guard || !*guard || !isImage)
            return;
        const auto node = document().getNodeById(nodeId);
        const auto *paragraph = dynamic_cast<ParagraphNode *>(node.get());
        // The node must still be a plain paragraph with the same text apart from outer white
        // space. A paragraph that was deleted, converted or edited further is left alone.
        if (!paragraph || typeid(*paragraph) != typeid(ParagraphNode) ||
            paragraph->text().text().trimmed() != expected) {
            editorLog("editor.ops", LogLevel::fine,
                      QStringLiteral("The paragraph changed before the image check answered."));
            return;
        }
        m_editor.executeCommand(EditorCommandFunction(
            [node, nodeId, url](MutableDocument &, DocumentEditorTransaction &transaction) {
                transaction.replaceNode(*node, std::make_shared<ImageNode>(nodeId, url));
            }));
        // Keep a caret the user has moved elsewhere meanwhile where it is.
        const auto selection = m_composer.selection();
        // A text offset has no meaning in an image, so a selection inside the replaced node
        // becomes a caret on its downstream edge.
        if (selection && selection->base.nodeId == nodeId && selection->extent.nodeId == nodeId)
            setCaret(DocumentPosition{nodeId, UpstreamDownstreamNodePosition::downstream()});
    });
}

} // namespace tovra::document_editor
