#pragma once

#include "document_editor/core/document_selection.h"
#include "document_editor/core/mutable_document.h"
#include "document_editor/input/text_editing_value.h"

#include <QHash>
#include <QList>

#include <optional>
#include <utility>

namespace tovra::document_editor {

/// The plain-text image of the selected nodes that the input method edits: text nodes as their
/// text, other blocks as "~", nodes joined by "\n". A caret at the start of a node other than
/// the first gets the placeholder "¬¬" in front, so that the input method has something to
/// delete backwards and the deletion can merge the node into the one above.
class DocumentImeSerializer
{
public:
    static inline const QString kPlaceholder = QStringLiteral("\u00AC\u00AC");

    DocumentImeSerializer(const MutableDocument &document, DocumentSelection selection);

    [[nodiscard]] const QString &imeText() const { return m_imeText; }
    [[nodiscard]] const QString &prependedPlaceholder() const { return m_prependedPlaceholder; }
    [[nodiscard]] bool didPrependPlaceholder() const { return !m_prependedPlaceholder.isEmpty(); }
    [[nodiscard]] const DocumentSelection &selection() const { return m_selection; }
    /// Each selected node's range in the image, in document order.
    [[nodiscard]] const QList<std::pair<TextRange, QString>> &imeRangesToNodeIds() const
    {
        return m_imeRangesToNodeIds;
    }

    [[nodiscard]] TextEditingValue toTextEditingValue() const;
    /// Always forward: the upstream end becomes the base. Throws for a position outside the image.
    [[nodiscard]] TextSelection documentToImeSelection(const DocumentSelection &selection) const;
    /// None when the selection lies inside the placeholder; throws for an offset outside every
    /// node's range.
    [[nodiscard]] std::optional<DocumentSelection>
    imeToDocumentSelection(const TextSelection &imeSelection) const;

private:
    [[nodiscard]] bool shouldPrependPlaceholder() const;
    [[nodiscard]] int documentToImePosition(const DocumentPosition &position) const;
    [[nodiscard]] DocumentPosition imeToDocumentPosition(int imeOffset) const;

    const MutableDocument &m_document;
    DocumentSelection m_selection;
    QList<std::pair<TextRange, QString>> m_imeRangesToNodeIds;
    QHash<QString, TextRange> m_nodeIdsToImeRanges;
    QString m_prependedPlaceholder;
    QString m_imeText;
};

} // namespace tovra::document_editor
