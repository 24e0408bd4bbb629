/*
 * Pastes plain text at a position in a paragraph and moves the composer's caret to the end of what
 * was pasted. The first piece joins the target paragraph, and further pieces become paragraphs of
 * their own after it. Text behind the paste position is split off first, so that it ends up below
 * the last pasted piece.
 */
#include "document_editor/default_editor/paste_editor_command.h"

#include "document_editor/core/document_composer.h"
#include "document_editor/default_editor/text_commands.h"
#include "document_editor/default_editor/text_node.h"
#include "document_editor/infrastructure/editor_exception.h"
#include "document_editor/infrastructure/editor_log.h"

#include <typeinfo>

namespace tovra::document_editor {

void PasteEditorCommand::execute(MutableDocument &document, DocumentEditorTransaction &transaction)
{
    const auto node = document.getNode(m_pastePosition);
    // The exact type is compared, so list items and classes derived from ParagraphNode are refused
    // too.
    if (!node || typeid(*node) != typeid(ParagraphNode)) {
        throw EditorException(QStringLiteral("Can't handle pasting text within node of type: ") +
                              (node ? node->toString() : QStringLiteral("null")));
    }
    auto *paragraph = static_cast<ParagraphNode *>(node.get());
    editorLog("editor.ops", LogLevel::info,
              QStringLiteral("Pasting clipboard content in document."));

    // Empty pieces are kept, so the list has at least one entry and first() is valid even for
    // empty content.
    const QStringList lines = m_content.split(QStringLiteral("\n\n"));
    const auto *position = asText(m_pastePosition.nodePosition);
    const int pasteOffset = position ? position->offset : 0;

    // Pasting "A\n\nB" at offset 5 of "HelloWorld" first splits off "World", then gives "HelloA",
    // "B", "World". At the end of the text there is nothing to split off.
    if (lines.size() > 1 && pasteOffset < paragraph->text().length()) {
        SplitParagraphCommand split(paragraph->id(), TextNodePosition{pasteOffset},
                                    DocumentEditor::createNodeId(), true);
        split.execute(document, transaction);
    }

    InsertAttributedTextCommand insertFirst(m_pastePosition, AttributedText(lines.first()));
    insertFirst.execute(document, transaction);

    DocumentNodePtr previous = node;
    QList<DocumentNodePtr> inserted;
    inserted.reserve(lines.size() - 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        previous = std::make_shared<ParagraphNode>(DocumentEditor::createNodeId(),
                                                   AttributedText(lines[i]));
        inserted.append(previous);
    }
    // The pasted paragraphs go in together: one by one, each would look its place up again.
    if (const int index = document.getNodeIndex(*node); index >= 0 && !inserted.isEmpty())
        transaction.insertNodesAt(index + 1, std::move(inserted));

    // With several pieces the caret goes behind the last new paragraph's text; with one it moves
    // on from the paste offset by the piece's length.
    const DocumentPosition caret =
        lines.size() > 1
            ? DocumentPosition{previous->id(), TextNodePosition{int(lines.last().size())}}
            : DocumentPosition{paragraph->id(),
                               TextNodePosition{pasteOffset + int(lines.first().size())}};
    m_composer.setSelection(DocumentSelection::collapsed(caret));
}

} // namespace tovra::document_editor
