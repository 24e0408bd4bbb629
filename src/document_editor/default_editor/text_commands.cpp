/*
 * Carries out the text edits of the document: inserting, splitting, merging and toggling
 * attributions. Each command looks its nodes up when it runs, and logs and returns without a
 * change when they are not of the kind it needs. Character edits build a new text and hand it to
 * the node through setText, while attribution toggles work on the held text in place. Added or
 * removed nodes go through the transaction.
 */
#include "document_editor/default_editor/text_commands.h"

#include "document_editor/default_editor/text_node.h"
#include "document_editor/infrastructure/editor_log.h"

namespace tovra::document_editor {

namespace {

constexpr const char *kLogger = "editor.document";

QString describe(const DocumentNodePtr &node)
{
    return node ? node->toString() : QStringLiteral("null");
}

// Returns null after logging when the position leads to no node or to one that holds no text, so
// callers must check before using the result.
TextNode *textNodeFor(MutableDocument &document, const DocumentPosition &position)
{
    auto *node = dynamic_cast<TextNode *>(document.getNode(position).get());
    if (!node) {
        editorLog(kLogger, LogLevel::severe,
                  QStringLiteral("ERROR: can't insert text in a node that isn't a TextNode: ") +
                      describe(document.getNode(position)));
    }
    return node;
}

// Meant for text positions only: another kind stops a build with assertions and counts as offset 0
// in one without.
int offsetOf(const DocumentPosition &position)
{
    const auto *text = asText(position.nodePosition);
    Q_ASSERT(text);
    return text ? text->offset : 0;
}

} // namespace

void InsertTextCommand::execute(MutableDocument &document, DocumentEditorTransaction &)
{
    auto *node = textNodeFor(document, m_position);
    if (!node)
        return;
    node->setText(node->text().insertString(m_text, offsetOf(m_position), m_attributions));
}

void InsertAttributedTextCommand::execute(MutableDocument &document, DocumentEditorTransaction &)
{
    auto *node = textNodeFor(document, m_position);
    if (!node)
        return;
    // The inserted text brings its own attributions, so none are passed here.
    node->setText(node->text().insert(m_text, offsetOf(m_position)));
}

void SplitParagraphCommand::execute(MutableDocument &document,
                                    DocumentEditorTransaction &transaction)
{
    const auto node = document.getNodeById(m_nodeId);
    auto *paragraph = dynamic_cast<ParagraphNode *>(node.get());
    if (!paragraph) {
        editorLog(kLogger, LogLevel::info,
                  QStringLiteral("WARNING: Cannot split paragraph for node of type: ") +
                      describe(node) + QStringLiteral("."));
        return;
    }
    // Both halves are copied before setText replaces the text they come from. Splitting "Hello" at
    // 2 gives "He" and "llo"; a split at the end leaves the new paragraph empty.
    const AttributedText startText = paragraph->text().copyText(0, m_splitPosition.offset);
    const AttributedText endText = paragraph->text().copyText(m_splitPosition.offset);
    paragraph->setText(startText);
    // Without replication the metadata stays empty, and the ParagraphNode constructor then fills
    // in the plain paragraph block type. With it, the new paragraph keeps the block type of the
    // one it was split from.
    const QVariantMap metadata = m_replicateMetadata ? paragraph->copyMetadata() : QVariantMap();
    transaction.insertNodeAfter(*paragraph,
                                std::make_shared<ParagraphNode>(m_newNodeId, endText, metadata));
}

void CombineParagraphsCommand::execute(MutableDocument &document,
                                       DocumentEditorTransaction &transaction)
{
    const auto second = document.getNodeById(m_secondNodeId);
    auto *lower = dynamic_cast<TextNode *>(second.get());
    if (!lower) {
        editorLog(kLogger, LogLevel::info,
                  QStringLiteral("WARNING: Cannot merge node of type: ") + describe(second) +
                      QStringLiteral(" into node above."));
        return;
    }
    const auto above = document.getNodeBefore(*lower);
    if (!above) {
        editorLog(kLogger, LogLevel::info,
                  QStringLiteral("At top of document. Cannot merge with node above."));
        return;
    }
    // The caller's idea of the order may be out of date, so the merge goes ahead only if the named
    // first node is directly above the second.
    if (above->id() != m_firstNodeId) {
        editorLog(
            kLogger, LogLevel::info,
            QStringLiteral("The specified `firstNodeId` is not the node before `secondNodeId`."));
        return;
    }
    auto *upper = dynamic_cast<TextNode *>(above.get());
    if (!upper) {
        editorLog(kLogger, LogLevel::info,
                  QStringLiteral("Cannot merge ParagraphNode into node of type: ") +
                      describe(above));
        return;
    }
    // The length is read before the append, since afterwards it would include the lower text. An
    // empty upper node has no content of its own to keep styled, so it takes over the lower node's
    // metadata.
    const int upperLength = upper->text().length();
    upper->setText(upper->text().copyAndAppend(lower->text()));
    if (upperLength == 0)
        upper->setMetadata(lower->metadata());
    if (!transaction.deleteNode(*lower)) {
        editorLog(kLogger, LogLevel::severe,
                  QStringLiteral("ERROR: Failed to delete the currently selected node from the "
                                 "document."));
    }
}

void ToggleTextAttributionsCommand::execute(MutableDocument &document, DocumentEditorTransaction &)
{
    QList<DocumentNodePtr> nodes;
    // Both ends must resolve before the nodes between them are asked for; if either is missing,
    // the list stays empty and the command ends below.
    if (document.getNode(m_selection.base) && document.getNode(m_selection.extent))
        nodes = document.getNodesInside(m_selection.base, m_selection.extent);
    if (nodes.isEmpty()) {
        editorLog(kLogger, LogLevel::severe,
                  QStringLiteral(" - Bad DocumentSelection. Could not get range of nodes. "
                                 "Selection: ") +
                      m_selection.toString());
        return;
    }
    const DocumentRange range = document.getRangeBetween(m_selection.base, m_selection.extent);
    const auto offset = [](const DocumentPosition &position) {
        const auto *text = asText(position.nodePosition);
        return text ? text->offset : 0;
    };

    // Spans are collected for the whole selection first and the toggles run afterwards. The raw
    // pointers stay valid because the nodes list holds the nodes until the end.
    QList<std::pair<TextNode *, SpanRange>> ranges;
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        auto *node = dynamic_cast<TextNode *>(nodes[i].get());
        if (!node)
            continue;
        const int lastIndex = std::max(0, node->text().length() - 1);
        SpanRange span{0, lastIndex};
        if (nodes.size() == 1) {
            // Span ends are inclusive, while a selection ends before its last offset, hence the
            // minus one: offsets 2 and 5 in either order give 2 to 4. A collapsed selection at 3
            // gives 3 to 2 and is skipped below.
            span = SpanRange{std::min(offset(m_selection.base), offset(m_selection.extent)),
                             std::max(offset(m_selection.base), offset(m_selection.extent)) - 1};
        } else if (i == 0) {
            // From offset 3 in "Hello" the first node's span is 3 to 4. If the last node's
            // selection ends at offset 2, its span is 0 to 1; nodes between them are covered in
            // full.
            span = SpanRange{offset(range.start), lastIndex};
        } else if (i == nodes.size() - 1) {
            span = SpanRange{0, offset(range.end) - 1};
        }
        // A node whose part of the selection holds no character has nothing to toggle; an
        // inverted range would make the span removal throw.
        if (span.end < span.start)
            continue;
        // A node gets one span at most, because toggling it twice would undo the first toggle.
        const bool seen = std::any_of(ranges.cbegin(), ranges.cend(),
                                      [node](const auto &entry) { return entry.first == node; });
        if (!seen)
            ranges.append({node, span});
    }
    for (const auto &[node, span] : ranges) {
        for (const auto &attribution : m_attributions)
            node->mutableText().toggleAttribution(attribution, span);
    }
}

} // namespace tovra::document_editor
