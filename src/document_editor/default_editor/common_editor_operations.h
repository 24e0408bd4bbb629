#pragma once

#include "document_editor/attributed/attributed_text.h"
#include "document_editor/core/document_selection.h"
#include "document_editor/core/mutable_document.h"
#include "document_editor/default_editor/text_node.h"
#include "document_editor/infrastructure/character_movement.h"

#include <functional>
#include <memory>
#include <optional>

namespace tovra::document_editor {

class DocumentComposer;
class DocumentComponent;
class DocumentEditor;
class DocumentLayout;
class EditorClipboard;
class ImageUrlCheck;

/// Which typed prefixes turn a paragraph into another block, and whether list items indent.
/// An editor whose stored form keeps only paragraphs and flat lists turns some of them off, so
/// that it shows what will be kept.
struct EditorConversions
{
    /// "* ", "- " and "1. " make list items.
    bool lists = true;
    /// "-- " (two or more hyphens) makes a horizontal rule.
    bool horizontalRule = true;
    /// "> " makes a block quote.
    bool blockquote = true;
    /// A paragraph holding only an image's address becomes that image.
    bool imageUrl = true;
    /// Tab indents a list item.
    bool listIndent = true;

    bool operator==(const EditorConversions &) const = default;
};

/// The editing behaviours every input path shares. Each reports a handled flag: true when it
/// changed the document or the selection or consumed the request, false when it did not apply.
class CommonEditorOperations
{
public:
    using DocumentLayoutResolver = std::function<const DocumentLayout *()>;

    /// Without a clipboard or an image check the system clipboard and the network are used.
    CommonEditorOperations(DocumentEditor &editor, DocumentComposer &composer,
                           DocumentLayoutResolver documentLayoutResolver,
                           std::shared_ptr<EditorClipboard> clipboard = nullptr,
                           std::shared_ptr<ImageUrlCheck> imageUrlCheck = nullptr);
    ~CommonEditorOperations();

    void setConversions(EditorConversions conversions) { m_conversions = conversions; }
    [[nodiscard]] const EditorConversions &conversions() const { return m_conversions; }
    /// Told when the clipboard's text could not be pasted, so that the owner can say why.
    void setOnPasteRefused(std::function<void()> onPasteRefused)
    {
        m_onPasteRefused = std::move(onPasteRefused);
    }

    bool moveCaretUpstream(bool expand = false,
                           std::optional<MovementModifier> movementModifier = std::nullopt);
    bool moveCaretDownstream(bool expand = false,
                             std::optional<MovementModifier> movementModifier = std::nullopt);
    bool moveCaretUp(bool expand = false);
    bool moveCaretDown(bool expand = false);
    bool selectAll();

    void copy();
    void cut();
    /// Deletes an expanded selection at once; the text arrives later from the clipboard.
    void paste();

    bool deleteUpstream();
    bool deleteDownstream();
    bool deleteSelection();
    /// Throws when the base or extent node is missing; the deletion has not started then.
    [[nodiscard]] static DocumentPosition
    getDocumentPositionAfterExpandedDeletion(const MutableDocument &document,
                                             const DocumentSelection &selection);
    bool insertPlainText(const QString &text);
    bool insertBlockLevelNewline();

    bool convertToParagraph();
    bool convertToListItem(ListItemType type, const AttributedText &text);
    bool indentListItem();
    bool unindentListItem();
    bool toggleAttributionsOnSelection(const AttributionSet &attributions);
    bool toggleComposerAttributions(const AttributionSet &attributions);
    /// May start a background image check of a lone address and report true without waiting.
    bool convertParagraphByPatternMatching(const QString &nodeId);

    /// The plain text of a selection, nodes separated by line feeds.
    [[nodiscard]] QString textInSelection(const DocumentSelection &selection) const;

private:
    [[nodiscard]] MutableDocument &document() const;
    [[nodiscard]] const DocumentComponent *componentFor(const QString &nodeId) const;
    [[nodiscard]] DocumentNodePtr nextSelectableNode(const DocumentNode &node, bool forwards) const;
    void setCaret(const DocumentPosition &position);
    void placeSelection(bool expand, const DocumentPosition &position);
    /// One step right (downstream) or left, into the next selectable node at a node's edge.
    bool moveCaretSideways(bool expand, std::optional<MovementModifier> movementModifier,
                           bool downstream);
    void deleteExpandedSelection();
    void pasteText(const DocumentPosition &pastePosition, const QString &content);

    bool deleteCharacterBeforeCaret();
    bool deleteCharacterAfterCaret();
    bool mergeWithNodeBelow();
    bool mergeWithNodeAbove();
    bool moveToBeginningOfNextNode();
    bool moveToEndOfPrecedingNode();
    bool replaceBlockByEmptyParagraph(const QString &blockId);

    void startImageCheck(const QString &nodeId, const QString &paragraphText, const QString &url);

    DocumentEditor &m_editor;
    DocumentComposer &m_composer;
    DocumentLayoutResolver m_documentLayoutResolver;
    std::shared_ptr<EditorClipboard> m_clipboard;
    std::shared_ptr<ImageUrlCheck> m_imageUrlCheck;
    EditorConversions m_conversions;
    std::function<void()> m_onPasteRefused;
    // Answers of the clipboard and the image check that arrive after we are gone are dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tovra::document_editor
