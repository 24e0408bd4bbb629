#include "document_editor/input/software_keyboard_handler.h"

#include "document_editor/core/document_composer.h"
#include "document_editor/core/document_editor.h"
#include "document_editor/default_editor/common_editor_operations.h"
#include "document_editor/default_editor/text_node.h"
#include "document_editor/infrastructure/editor_exception.h"
#include "document_editor/infrastructure/target_platform.h"
#include "document_editor/input/document_ime_serializer.h"
#include "document_editor/input/input_logs.h"

namespace tovra::document_editor {
SoftwareKeyboardHandler::SoftwareKeyboardHandler(DocumentEditor &editor, DocumentComposer &composer,
                                                 CommonEditorOperations &operations)
    : m_editor(editor), m_composer(composer), m_operations(operations)
{}

void SoftwareKeyboardHandler::applyDeltas(const TextEditingDeltas &deltas)
{
    imeLog(LogLevel::fine,
           QStringLiteral("Applying %1 IME deltas to document").arg(qsizetype(deltas.size())));
    for (const auto &delta : deltas) {
        try {
            applyDelta(delta);
        } catch (const EditorException &error) {
            // The input method and the document disagree; the next synchronisation re-sends
            // the document's image, which brings the input method back in line.
            imeLog(LogLevel::severe,
                   QStringLiteral("Dropping an IME delta that can't be applied: ") +
                       toString(delta) + QStringLiteral(" - ") + error.message());
        }
    }
}

void SoftwareKeyboardHandler::applyDelta(const TextEditingDelta &delta)
{
    if (const auto *insertion = std::get_if<TextEditingDeltaInsertion>(&delta)) {
        applyInsertion(*insertion);
    } else if (const auto *replacement = std::get_if<TextEditingDeltaReplacement>(&delta)) {
        applyReplacement(*replacement);
    } else if (const auto *deletion = std::get_if<TextEditingDeltaDeletion>(&delta)) {
        deleteRange(deletion->deletedRange);
    } else {
        const auto &update = std::get<TextEditingDeltaNonTextUpdate>(delta);
        imeLog(LogLevel::fine, QStringLiteral("Non-text change: ") + update.selection.toString() +
                                   QStringLiteral(", composing ") + update.composing.toString());
    }
}

void SoftwareKeyboardHandler::applyInsertion(const TextEditingDeltaInsertion &delta)
{
    const MutableDocument &document = m_editor.document();
    if (delta.textInserted == u"\n") {
        const auto &nodes = document.nodes();
        const auto *only =
            nodes.size() == 1 ? dynamic_cast<const ParagraphNode *>(nodes[0].get()) : nullptr;
        if (only && only->text().text().isEmpty())
            return;
        if (targetPlatform() == TargetPlatform::android) {
            imeLog(LogLevel::fine, QStringLiteral("Received a newline insertion on Android. "
                                                  "Forwarding to newline input action."));
            performAction(TextInputAction::newline);
        } else {
            imeLog(LogLevel::fine,
                   QStringLiteral("Skipping insertion delta because its a newline"));
        }
        return;
    }
    if (delta.textInserted == u"\t" && targetPlatform() == TargetPlatform::iOS) {
        m_operations.indentListItem();
        return;
    }

    int offset = delta.insertionOffset;
    // An input method that lost its text inserts at 0, inside the placeholder; the text belongs
    // just behind it. Without a placeholder (a caret in the first node) its own offset is right.
    const bool imeLostItsText =
        document.nodes().size() > 1 && delta.oldText.isEmpty() && !delta.textInserted.isEmpty();
    if (imeLostItsText && m_composer.selection() &&
        DocumentImeSerializer(document, *m_composer.selection()).didPrependPlaceholder()) {
        offset = int(DocumentImeSerializer::kPlaceholder.size());
    }
    insert(TextSelection::collapsed(offset, delta.selection.affinity), delta.textInserted);
}

void SoftwareKeyboardHandler::insert(const TextSelection &insertionPosition, const QString &text)
{
    if (text == u"\n")
        return;
    const auto current = m_composer.selection();
    if (!current) {
        imeLog(LogLevel::warning, QStringLiteral("Tried to insert text without a selection"));
        return;
    }
    const DocumentImeSerializer serializer(m_editor.document(), *current);
    const auto mapped = serializer.imeToDocumentSelection(insertionPosition);
    m_composer.setSelection(mapped);
    if (!m_operations.insertPlainText(text)) {
        imeLog(LogLevel::fine,
               QStringLiteral("Failed to insert characters. Restoring previous selection."));
        m_composer.setSelection(current);
    }
    convertByPatternAtExtent();
}

void SoftwareKeyboardHandler::applyReplacement(const TextEditingDeltaReplacement &delta)
{
    if (delta.replacementText == u"\n") {
        if (targetPlatform() == TargetPlatform::android) {
            imeLog(LogLevel::fine, QStringLiteral("Received a newline replacement on Android. "
                                                  "Forwarding to newline input action."));
            performAction(TextInputAction::newline);
        } else {
            imeLog(LogLevel::fine,
                   QStringLiteral("Skipping replacement delta because its a newline"));
        }
        return;
    }
    if (delta.replacementText == u"\t" && targetPlatform() == TargetPlatform::iOS) {
        m_operations.indentListItem();
        return;
    }
    replace(delta.replacedRange, delta.replacementText);
}

void SoftwareKeyboardHandler::replace(const TextRange &replacedRange, const QString &text)
{
    const auto current = m_composer.selection();
    if (!current)
        return;
    const DocumentImeSerializer serializer(m_editor.document(), *current);
    const auto mapped =
        serializer.imeToDocumentSelection(TextSelection{replacedRange.start, replacedRange.end});
    if (mapped)
        m_composer.setSelection(mapped);
    if (text == u"\n") {
        performAction(TextInputAction::newline);
        return;
    }
    m_operations.insertPlainText(text);
    convertByPatternAtExtent();
}

void SoftwareKeyboardHandler::deleteRange(const TextRange &deletedRange)
{
    const auto current = m_composer.selection();
    if (!current)
        return;
    const MutableDocument &document = m_editor.document();
    const DocumentImeSerializer serializer(document, *current);
    const auto mapped =
        serializer.imeToDocumentSelection(TextSelection{deletedRange.start, deletedRange.end});
    if (!mapped) {
        // A backward deletion inside the placeholder: the node merges into the one above.
        if (document.getNodeIndexById(current->extent.nodeId) > 0) {
            m_operations.deleteUpstream();
            imeLog(LogLevel::fine,
                   QStringLiteral("New selection after deleting upstream: ") +
                       (m_composer.selection() ? m_composer.selection()->toString() : QString()));
        }
        return;
    }
    m_composer.setSelection(mapped);
    m_operations.deleteSelection();
}

void SoftwareKeyboardHandler::performAction(TextInputAction action)
{
    switch (action) {
    case TextInputAction::newline:
        if (m_composer.selection() && !m_composer.selection()->isCollapsed())
            m_operations.deleteSelection();
        m_operations.insertBlockLevelNewline();
        return;
    case TextInputAction::none:
        return;
    default:
        imeLog(LogLevel::warning,
               QStringLiteral("User pressed unhandled action button: ") + toString(action));
    }
}

void SoftwareKeyboardHandler::convertByPatternAtExtent()
{
    if (const auto &selection = m_composer.selection())
        m_operations.convertParagraphByPatternMatching(selection->extent.nodeId);
}

} // namespace tovra::document_editor
